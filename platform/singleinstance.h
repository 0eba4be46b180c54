#pragma once
// The named mutex that marks a running instance of a program.

#include <QString>

namespace platform {

// Takes the named mutex for the life of the process. True when another live
// process already holds it (this process then holds nothing); false when this
// process now holds it, or when it cannot be created at all. A mutex left by
// a process that died is taken over.
bool IsAlreadyRunning(const QString &name);

// Gives up the mutex this process took under name (tests start the program
// more than once in one process).
void ReleaseInstance(const QString &name);

} // namespace platform
