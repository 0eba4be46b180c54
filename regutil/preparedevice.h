#pragma once

#include <QStringList>

namespace regkeep {

// Makes the device root look like an AT570 handheld to Regkeep: the device's
// own folders (the root, "Flash Disk", "Windows"), the three driver files in
// the Windows folder (empty when new; files already there are
// kept) and the keys HKCU "ControlPanel\AT570Key" and HKLM "Comm". Returns
// what could not be done, empty on success.
QStringList PrepareDevice();

} // namespace regkeep
