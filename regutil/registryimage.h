#pragma once
// The handheld's registry image "\Flash Disk\registry.dat": saved by the
// device when its registry saving is on and the registry is flushed.

namespace regkeep {

// Switches the device's registry saving on (HKLM "SYSTEM\DOT\REGLock"
// "EnableSave" = 1, the key created when missing), flushes the registry and
// tells whether this save wrote the image. An image left from an earlier save
// does not count: it must have appeared or changed.
bool SaveRegistry();

// Deletes the image; true when no image is left afterwards (also when there
// was none).
bool DeleteRegistryImage();

} // namespace regkeep
