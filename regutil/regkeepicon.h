#pragma once

#include <QIcon>

namespace regkeep {

// The program's icon in 32 x 32 and 16 x 16, drawn in the 16 standard colours:
// a floppy disk, for the registry kept on the flash disk.
QIcon RegkeepIcon();

} // namespace regkeep
