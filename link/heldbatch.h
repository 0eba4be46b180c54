#pragma once
// A master batch as it arrives: its rows are held in memory from header to
// trailer and only then applied, in one transaction (delete, inserts,
// commit). A screen's statement or a single answer in between cannot roll it
// back, and the table keeps its old contents until the batch is complete.
//
// The rows go in through the SQLite C API on the one connection (one
// prepared statement, UTF-8 bound without copies), or through QtSql where
// Qt's driver runs on another SQLite library than this program.

#include "link/commandtable.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <functional>

class Utf8Record;

// A field's text as a bound value: a missing field is the empty text, not NULL.
QVariant BoundText(const QString &field);

class HeldBatch
{
public:
    explicit HeldBatch(const MasterBatch &batch) : kind(&batch) {}

    // The most row bytes one batch may hold: well above an item master of
    // 300,000 rows at their full widths; a batch that passes it is dropped.
    static constexpr qsizetype MaxBytes = 128 * 1024 * 1024;

    const MasterBatch &Batch() const { return *kind; }
    // The header announced this many rows: the first row sizes the buffer
    // for all of them (within MaxBytes), so it need not grow while they come.
    void ExpectRows(int count) { expected = count; }
    // The raw payload of one row frame (decoded only when applied); false,
    // and nothing held, when it would pass MaxBytes.
    bool AddRow(QByteArrayView payload);
    int RowCount() const { return rows; }

    struct Result
    {
        bool committed = false;
        int stored = 0; // rows inserted (failed inserts are logged and skipped)
    };
    // One transaction on Transaction1: empty the table (not for the price
    // answer), insert every held row, commit. Nothing changes unless the
    // commit succeeds.
    Result Apply() const;
    // Applies the rows held so far and lets go of them; the price answer's
    // rows added later are numbered on from there.
    Result ApplyAndRelease();

private:
    enum class RowResult { Inserted, Refused, TransactionLost };
    // Inserts one decoded row; key is key_ of a price row.
    using RowInsert = std::function<RowResult(qint64 key, const Utf8Record &record)>;

    QString insertStatement() const;
    bool numbered() const { return kind->kind == BatchKind::Prices; }
    // Every held row through insert; a refused row is logged with its
    // statement and skipped. False when the batch cannot go on.
    bool insertRows(const QString &insert, const RowInsert &rowInsert, Result &result) const;
    bool insertThroughSqlite(const QString &insert, Result &result) const;
    bool insertThroughQtSql(const QString &insert, Result &result) const;

    const MasterBatch *kind;
    QByteArray payloads; // row payloads, each followed by ETX (never inside a payload)
    int rows = 0;
    int expected = 0;
    int keyBase = 0; // price rows applied before these
};
