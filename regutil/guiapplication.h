#pragma once
// Regkeep's application object. Qt ends a program whose display (platform)
// cannot be opened with a fatal message and an abort; Regkeep ends with 0 on
// every path, so there it writes one line on stderr and ends with 0 instead.

#include <QApplication>
#include <memory>

namespace regkeep {

// The QApplication, or, when no window can be made, one line on stderr and
// the end of the process with code 0. What Qt reports while it opens the
// display is held back and passed on once the application exists.
std::unique_ptr<QApplication> CreateApplication(int &argc, char **argv);

} // namespace regkeep
