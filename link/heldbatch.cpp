/*
 * Holds a master batch's row payloads in one buffer, each ended by ETX, and decodes them only when
 * applied. Apply opens one TransactionScope, empties the table unless it is the price answer, and
 * builds the insert statement. It then feeds every row through insertRows, using the SQLite C API
 * when a shared handle exists and QtSql otherwise, and commits only if no step stopped the batch.
 * ApplyAndRelease moves keyBase on by the rows applied, so price rows added later get new key_
 * values.
 */
#include "link/heldbatch.h"

#include "core/database.h"
#include "core/log.h"
#include "core/transactionscope.h"
#include "link/bulkinsert.h"
#include "link/pcframe.h"
#include "link/sqliteapi.h"
#include "link/utf8record.h"

#include <QSqlQuery>
#include <QVariantList>

QVariant BoundText(const QString &field)
{
    // A null QString becomes an empty text here, so a missing field is never bound as NULL.
    return field.isNull() ? QVariant(QStringLiteral("")) : QVariant(field);
}

bool HeldBatch::AddRow(QByteArrayView payload)
{
    // The +1 is the ETX that follows the payload. For example, 1,000 bytes already held plus a
    // 99-byte row need 1,100 bytes.
    const qsizetype size = payloads.size() + payload.size() + 1;
    if (size > MaxBytes)
        return false;
    // Only the first row reserves. With a 99-byte first row and 1,000 announced rows, it reserves
    // 100 * 1000 * 3 / 2 = 150,000 bytes, capped at MaxBytes.
    if (rows == 0 && expected > 1) // room for all announced rows, half again for longer ones
        payloads.reserve(qMin<qsizetype>(MaxBytes, (payload.size() + 1) * qsizetype(expected) * 3 / 2));
    payloads += payload;
    payloads += ETX;
    ++rows;
    return true;
}

QString HeldBatch::insertStatement() const
{
    QStringList columns = kind->columns;
    if (numbered())
        columns.prepend(QStringLiteral("key_"));
    return InsertStatement(kind->table, columns);
}

bool HeldBatch::insertRows(const QString &insert, const RowInsert &rowInsert, Result &result) const
{
    Utf8Record record(int(kind->columns.size()));
    QByteArrayView rest(payloads);
    for (int row = 1; row <= rows; ++row) {
        const qsizetype end = rest.indexOf(ETX);
        // Each ETX ends one row, which is decoded into the same record before rowInsert sees it.
        record.Decode(rest.first(end));
        rest = rest.sliced(end + 1);
        const qint64 key = keyBase + row; // key_ of the price answer, numbered from 1
        const RowResult inserted = rowInsert(key, record);
        if (inserted == RowResult::Inserted) {
            ++result.stored;
            continue;
        }
        // A refused row is logged as its statement with the bound values, key_ first for prices,
        // and then skipped.
        QVariantList values = record.Values();
        if (numbered())
            values.prepend(key);
        WriteLog(StatementText(insert, values));
        // A lost transaction ends the whole batch, so Apply returns before the commit.
        if (inserted == RowResult::TransactionLost) {
            WriteLog(QLatin1String("the database rolled back the batch of ") + kind->table);
            return false;
        }
    }
    return true;
}

bool HeldBatch::insertThroughSqlite(const QString &insert, Result &result) const
{
    BulkInsert bulk(SharedSqliteHandle(), insert);
    if (!bulk.Prepared()) {
        WriteLog(insert);
        return false;
    }
    // SQLite parameters count from 1, so when key_ takes 1 the fields start at 2.
    const int first = numbered() ? 2 : 1;
    return insertRows(insert, [&](qint64 key, const Utf8Record &record) {
        if (numbered())
            bulk.BindInt(1, key);
        for (int i = 0; i < record.Count(); ++i)
            bulk.BindText(first + i, record.Field(i));
        if (bulk.Step())
            return RowResult::Inserted;
        return bulk.TransactionLost() ? RowResult::TransactionLost : RowResult::Refused;
    }, result);
}

bool HeldBatch::insertThroughQtSql(const QString &insert, Result &result) const
{
    QSqlQuery query(Database1().Connection());
    if (!query.prepare(insert)) {
        WriteLog(insert);
        return false;
    }
    // QtSql positions count from 0, so when key_ takes 0 the fields start at 1.
    const int first = numbered() ? 1 : 0;
    return insertRows(insert, [&](qint64 key, const Utf8Record &record) {
        if (numbered())
            query.bindValue(0, key);
        for (int i = 0; i < record.Count(); ++i)
            query.bindValue(first + i, record.Text(i));
        return query.exec() ? RowResult::Inserted : RowResult::Refused;
    }, result);
}

HeldBatch::Result HeldBatch::Apply() const
{
    Result result;
    TransactionScope tx;
    // The price answer adds to what the lookup left (it empties tt_web
    // itself); a table that cannot be emptied is not refilled on top of its
    // old rows.
    if (!numbered() && !tx.Exec(QLatin1String("delete from ") + kind->table))
        return result;
    const QString insert = insertStatement();
    const bool inserted = SharedSqliteHandle() ? insertThroughSqlite(insert, result) : insertThroughQtSql(insert, result);
    if (!inserted)
        return result;
    if (!tx.Commit()) {
        WriteLog(QLatin1String("commit of ") + kind->table);
        return result;
    }
    result.committed = true;
    return result;
}

HeldBatch::Result HeldBatch::ApplyAndRelease()
{
    const Result result = Apply();
    // keyBase moves on even when Apply failed, so later price rows are numbered after these.
    keyBase += rows;
    rows = 0;
    payloads.clear();
    return result;
}
