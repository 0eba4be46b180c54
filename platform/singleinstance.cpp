/*
 * Holds one lock file per lower-cased name in the runtime folder. A process-wide table keeps each
 * lock taken until ReleaseInstance removes it, and destroying the QLockFile unlocks it.
 */
#include "platform/singleinstance.h"

#include "platform/devicepath.h"

#include <QHash>
#include <QLockFile>
#include <memory>

namespace platform {

namespace {

QHash<QString, std::shared_ptr<QLockFile>> &heldLocks()
{
    static QHash<QString, std::shared_ptr<QLockFile>> locks;
    return locks;
}

} // namespace

bool IsAlreadyRunning(const QString &name)
{
    const QString key = name.toLower();
    if (heldLocks().contains(key))
        return false;
    auto lock = std::make_shared<QLockFile>(RuntimeDir() + QLatin1Char('/') + key + QLatin1String(".lock"));
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        heldLocks().insert(key, lock);
        return false;
    }
    // Only a lock that another process holds counts as running; any other lock error reports
    // false.
    return lock->error() == QLockFile::LockFailedError;
}

void ReleaseInstance(const QString &name)
{
    heldLocks().remove(name.toLower());
}

} // namespace platform
