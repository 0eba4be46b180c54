/*
 * Copies the rows of an open select into a list grid. The three entries differ only in the Fill
 * mode they pass to fill. Numbers formats numeric columns (sale_wt with FormatNumber2) and shows
 * an empty item_nm as 미등록; Whole formats every number with FormatNumber and substitutes nothing;
 * Lines puts each row into column 0 as labelled lines. When key columns are given, each grid row
 * also keeps those columns' values as its key.
 */
#include "core/gridquery.h"

#include "core/log.h"
#include "core/money.h"
#include "core/widgets/stringgrid.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Only these types count as numbers; every other column is shown as its text.
bool isNumeric(const QSqlField &field)
{
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

QString cellText(const QSqlField &field, bool whole)
{
    const QString name = field.name().toLower();
    if (isNumeric(field)) {
        const Money value = Money::fromDouble(field.value().toDouble());
        return !whole && name == QLatin1String("sale_wt") ? FormatNumber2(value) : FormatNumber(value);
    }
    const QString text = field.value().toString();
    if (!whole && text.isEmpty() && name == QLatin1String("item_nm"))
        return QStringLiteral("미등록");
    return text;
}

enum class Fill { Numbers, Whole, Lines };

// Each label is paired with the column at the same index and the pairs are joined by carriage
// returns; whichever list is longer has its extra entries dropped.
QString rowText(const QSqlRecord &record, const QStringList &labels)
{
    QStringList lines;
    for (int i = 0; i < labels.size() && i < record.count(); ++i)
        lines << labels.at(i) + cellText(record.field(i), true);
    return lines.join(QLatin1Char('\r'));
}

QVariantList keyOf(const QSqlRecord &record, const QStringList &keyColumns)
{
    QVariantList key;
    for (const QString &column : keyColumns)
        key << record.value(column);
    return key;
}

bool fill(QSqlQuery &query, TStringGrid *grid, Fill how, const QStringList &labels, const QStringList &keyColumns)
{
    // A query that is not active, or is not a select, leaves the grid untouched and counts as
    // success.
    if (!query.isActive() || !query.isSelect())
        return true;
    grid->setUpdatesEnabled(false);
    grid->clearCells(true);
    grid->setRowCount(1);
    int row = 1;
    while (query.next()) {
        const QSqlRecord record = query.record();
        grid->setRowCount(row + 1);
        if (how == Fill::Lines)
            grid->setCell(0, row, rowText(record, labels));
        else
            for (int i = 0; i < record.count(); ++i)
                grid->setCell(i, row, cellText(record.field(i), how == Fill::Whole));
        if (!keyColumns.isEmpty())
            grid->setRowKey(row, keyOf(record, keyColumns));
        ++row;
    }
    // At the end of the result, next() returns false without an error; an error means the read
    // stopped early.
    const bool complete = !query.lastError().isValid();
    if (!complete)
        WriteLog(QStringLiteral("list incomplete after %1 rows: %2 (%3)")
                     .arg(row - 1)
                     .arg(query.lastError().text(), query.lastQuery()));
    grid->setUpdatesEnabled(true);
    query.finish();
    grid->selectRow(1);
    return complete;
}

} // namespace

bool GridFromQuery(QSqlQuery &query, TStringGrid *grid, const QStringList &keyColumns)
{
    return fill(query, grid, Fill::Numbers, {}, keyColumns);
}

bool GridFromQueryWhole(QSqlQuery &query, TStringGrid *grid, const QStringList &keyColumns)
{
    return fill(query, grid, Fill::Whole, {}, keyColumns);
}

bool GridFromQueryLines(QSqlQuery &query, TStringGrid *grid, const QStringList &labels, const QStringList &keyColumns)
{
    return fill(query, grid, Fill::Lines, labels, keyColumns);
}
