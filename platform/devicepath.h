#pragma once
// The handheld's file system on a desktop: device paths ("\Flash Disk\Vexa\")
// live below one host folder, the device root.

#include <QString>

namespace platform {

// The host folder that stands for the device's "\": $VXPDA_DEVICE_ROOT, or
// ~/.local/share/vxpda/device. Neither this nor any other mapping creates a
// folder: a device without "\Flash Disk" must look like one.
QString DeviceRoot();

// Creates the device root and its own "Flash Disk" and "Windows" folders where
// they are missing (a folder that exists in another letter case is kept).
// What vxPda's start-up does; false when one of them cannot be made.
bool CreateDeviceFolders();

// The program's folder (where config.ini lives): $VXPDA_PROGRAM_DIR, or the
// folder of the executable.
QString ProgramDir();

// Host path of a device path. Backslashes become "/"; a component that does not
// exist as written is matched without regard to letter case, as on the device.
// A trailing backslash is kept as a trailing "/".
QString HostPath(const QString &devicePath);

// The device's Windows folder, as a device path ("\Windows").
QString WindowsFolder();

// A folder of the device root for vxPda's lock files, created (with the root)
// when missing. Regkeep, which must leave the root as it is, never uses it.
QString RuntimeDir();

} // namespace platform
