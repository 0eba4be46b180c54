#pragma once
// Small readers and writers of the local database for tests: every row of a
// select as texts, a table's row count, one statement in its own transaction.

#include "core/database.h"

#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

// Every row of a select, each as its fields' texts.
inline QList<QStringList> Rows(const QString &sql, const QVariantList &values = {})
{
    QList<QStringList> rows;
    QSqlQuery query(Database1().Connection());
    if (!OpenQuery(query, sql, values))
        return rows;
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < query.record().count(); ++i)
            row.append(query.value(i).toString());
        rows.append(row);
    }
    return rows;
}

// The first field of every row of a select.
inline QStringList Column(const QString &sql, const QVariantList &values = {})
{
    QStringList column;
    for (const QStringList &row : Rows(sql, values))
        column.append(row.value(0));
    return column;
}

// The number of rows of table, or -1 when it cannot be read.
inline int CountRows(const QString &table)
{
    const QList<QStringList> rows = Rows(QLatin1String("select count(*) from ") + table);
    return rows.isEmpty() ? -1 : rows.first().first().toInt();
}

inline bool Exec(const QString &sql, const QVariantList &values = {})
{
    return ExecQueryTx(QyInsert(), sql, values);
}

// Makes every delete from table fail, as a database that refuses it would.
inline bool RefuseDeletes(const QString &table)
{
    return Exec(QStringLiteral("create trigger refuse_delete_%1 before delete on %1 begin select raise(abort, 'kept'); end")
                    .arg(table));
}

// Makes every insert into table fail.
inline bool RefuseInserts(const QString &table)
{
    return Exec(QStringLiteral("create trigger refuse_insert_%1 before insert on %1 begin select raise(abort, 'kept'); end")
                    .arg(table));
}

// Hides a table from every statement while it lives (renamed away, then back),
// as a database that cannot be read.
class HiddenTable
{
public:
    explicit HiddenTable(const QString &table)
        : table(table), ok(Exec(QStringLiteral("alter table %1 rename to %1_hidden").arg(table)))
    {
    }
    ~HiddenTable() { restore(); }
    HiddenTable(const HiddenTable &) = delete;
    HiddenTable &operator=(const HiddenTable &) = delete;

    // The table is back for the statements that follow.
    bool restore()
    {
        if (ok)
            ok = !Exec(QStringLiteral("alter table %1_hidden rename to %1").arg(table));
        return !ok;
    }

    const QString table;
    bool ok; // hidden now
};
