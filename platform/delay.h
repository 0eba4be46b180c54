#pragma once

namespace platform {

// Waits ms milliseconds while processing window messages, so timers, socket
// events and screen events run inside. Delay(0) processes what is pending once.
void Delay(int ms);

} // namespace platform
