#pragma once
// The Windows CE task bar ("HHTaskBar"). A desktop has none to show or hide,
// so only its state is kept, for the program and its tests to read.

namespace platform {

void ShowTaskBar(bool show);
bool TaskBarVisible();
// Shown again, as on a device just started.
void ResetTaskBar();

} // namespace platform
