#pragma once
// While another program keeps the database locked, a statement waits for it,
// as long as the driver would (five seconds), and the screen stands still
// meanwhile: nothing else may run inside a statement. After a moment of such
// a wait the screen is told once, so it can show that it waits.

#include <QSqlDatabase>

#include <functional>

// How long a statement waits for a locked database, and after how long of
// it the screen is told.
inline constexpr int DatabaseWaitMs = 5000;
inline constexpr int DatabaseWaitShownAfterMs = 300;

// What tells the screen; it runs inside the statement, so it may paint but
// never run the event loop. Nothing by default.
using DatabaseWaitNotice = std::function<void()>;
void SetDatabaseWaitNotice(DatabaseWaitNotice notice);
const DatabaseWaitNotice &CurrentDatabaseWaitNotice();

// Makes the statements of the open connection db wait this way.
void WaitWhileLocked(const QSqlDatabase &db);
