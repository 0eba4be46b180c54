#pragma once
// One prepared insert on the SQLite C API for the rows of a master batch,
// inside the transaction that is open on the connection. Texts are bound as
// UTF-8 straight from the caller's buffer, without copies.

#include <QByteArrayView>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

class BulkInsert
{
public:
    BulkInsert(sqlite3 *db, const QString &sql);
    ~BulkInsert();
    BulkInsert(const BulkInsert &) = delete;
    BulkInsert &operator=(const BulkInsert &) = delete;

    bool Prepared() const { return statement != nullptr; }
    // Parameters are counted from 1; a text stays bound until the next Step.
    void BindInt(int parameter, qint64 value);
    void BindText(int parameter, QByteArrayView utf8);
    // Inserts the bound row; false when SQLite refused it.
    bool Step();
    // SQLite itself rolled the transaction back (after some failures it
    // does): nothing more can be added to the batch.
    bool TransactionLost() const;

private:
    sqlite3 *db;
    sqlite3_stmt *statement = nullptr;
};
