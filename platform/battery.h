#pragma once

namespace platform {

// Battery life in percent: 0-100, or 255 when the system does not know it.
// A host without a battery reads as 100.
int GetBatteryPercent();

} // namespace platform
