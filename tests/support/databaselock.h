#pragma once
// Another program holding the local database locked (begin exclusive) for a
// while, from a thread and a connection of its own.

#include "core/database.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <atomic>
#include <chrono>
#include <thread>

class DatabaseLock
{
public:
    // Takes the lock before it returns and holds it ms milliseconds.
    explicit DatabaseLock(int ms)
    {
        const QString file = Database1().Connection().databaseName();
        holder = std::thread([this, file, ms] {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lock"));
                db.setDatabaseName(file);
                db.open();
                QSqlQuery query(db);
                taken = query.exec(QStringLiteral("begin exclusive"));
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
                query.exec(QStringLiteral("commit"));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("lock"));
            done = true;
        });
        while (!taken && !done)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~DatabaseLock() { holder.join(); }
    DatabaseLock(const DatabaseLock &) = delete;
    DatabaseLock &operator=(const DatabaseLock &) = delete;

    bool held() const { return taken; }

private:
    std::atomic<bool> taken{false};
    std::atomic<bool> done{false};
    std::thread holder;
};
