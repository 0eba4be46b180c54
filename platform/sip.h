#pragma once
// The soft input panel (on-screen keyboard) of the handheld. A desktop has a
// real keyboard, so only the state is kept, for the program and its tests.

namespace platform {

// Shows (true) or hides (false) the soft input panel.
void ShowSip(bool show);
// Whether the soft input panel was last asked to show.
bool SipVisible();
// Hidden again, as on a device just started.
void ResetSip();

} // namespace platform
