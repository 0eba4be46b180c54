/*
 * Wraps one SQLite prepared statement. The constructor prepares it and leaves it null on failure,
 * which Prepared reports. Each Step runs the statement and resets it for the next row, and the
 * destructor finalizes it.
 */
#include "link/bulkinsert.h"

#include <sqlite3.h>

BulkInsert::BulkInsert(sqlite3 *db, const QString &sql) : db(db)
{
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
}

BulkInsert::~BulkInsert()
{
    sqlite3_finalize(statement);
}

void BulkInsert::BindInt(int parameter, qint64 value)
{
    sqlite3_bind_int64(statement, parameter, value);
}

void BulkInsert::BindText(int parameter, QByteArrayView utf8)
{
    // A null pointer would bind NULL: an empty field is the empty text.
    sqlite3_bind_text(statement, parameter, utf8.isEmpty() ? "" : utf8.data(), int(utf8.size()), SQLITE_STATIC);
}

bool BulkInsert::Step()
{
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    // Resetting keeps the bindings, so a caller can rebind only the parameters that change between
    // rows.
    sqlite3_reset(statement);
    return done;
}

bool BulkInsert::TransactionLost() const
{
    // With autocommit back on, no transaction is open on the connection any more.
    return sqlite3_get_autocommit(db) != 0;
}
