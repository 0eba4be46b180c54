/*
 * Makes statements on a Qt SQLite connection wait out a lock held elsewhere: WaitWhileLocked
 * installs a busy handler that sleeps 10 ms per retry until DatabaseWaitMs pass, calling the
 * stored notice once after DatabaseWaitShownAfterMs. The notice is one function-local static that
 * SetDatabaseWaitNotice replaces.
 */
#include "core/databasewait.h"

#include <QElapsedTimer>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {

DatabaseWaitNotice &notice()
{
    static DatabaseWaitNotice current;
    return current;
}

// SQLite asks again and again while the lock holds; tries is 0 at the first
// ask of each statement.
int waitWhileLocked(void *, int tries)
{
    static QElapsedTimer waiting;
    static bool told = false;
    if (tries == 0) {
        waiting.start();
        told = false;
    }
    // Returning 0 makes SQLite give up with a busy error; returning 1 makes it ask again.
    if (waiting.elapsed() >= DatabaseWaitMs)
        return 0;
    if (!told && waiting.elapsed() >= DatabaseWaitShownAfterMs) {
        told = true;
        if (notice())
            notice()();
    }
    sqlite3_sleep(10);
    return 1;
}

} // namespace

void SetDatabaseWaitNotice(DatabaseWaitNotice shown)
{
    notice() = std::move(shown);
}

const DatabaseWaitNotice &CurrentDatabaseWaitNotice()
{
    return notice();
}

void WaitWhileLocked(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    if (auto *connection = *static_cast<sqlite3 *const *>(handle.constData()))
        sqlite3_busy_handler(connection, waitWhileLocked, nullptr);
}
