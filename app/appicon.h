#pragma once

#include <QIcon>

// The program's icon ("MAINICON"), drawn at 256, 128, 64, 48, 32 and 16 pixels.
QIcon MainIcon();
