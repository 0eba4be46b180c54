/*
 * Fills a list grid from an open select result, formatting each cell from its field's type and
 * name. fill skips a query that is not active or not a select, builds a GridReading from the
 * result's record, hands query and reading to the grid's readRows, then selects row 1. A reading
 * is fixed once per result: a column count, a cell formatter that captures each field's Shown
 * kind, and the record indexes of the key columns. The three entry points differ only in the
 * reading they build.
 */
#include "core/kit/gridquery.h"

#include "core/kit/widgets/gridrows.h"
#include "core/kit/widgets/stringgrid.h"
#include "core/money.h"

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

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

// How one field of the result is shown; decided once per result from its
// field's type and name.
enum class Shown { Text, Number, Weight, ItemName };

Shown shownAs(const QSqlField &field, bool whole)
{
    const QString name = field.name().toLower();
    if (isNumeric(field))
        return !whole && name == QLatin1String("sale_wt") ? Shown::Weight : Shown::Number;
    return !whole && name == QLatin1String("item_nm") ? Shown::ItemName : Shown::Text;
}

QList<Shown> shownAs(const QSqlRecord &record, bool whole)
{
    QList<Shown> shown;
    for (int i = 0; i < record.count(); ++i)
        shown << shownAs(record.field(i), whole);
    return shown;
}

QString cellText(const QVariant &value, Shown how)
{
    switch (how) {
    case Shown::Number:
        return FormatNumber(StoredAmount(value));
    case Shown::Weight:
        return FormatNumber2(StoredAmount(value));
    case Shown::ItemName: {
        const QString text = value.toString();
        // A null or empty value gets the placeholder; any other text is shown as it is.
        return text.isEmpty() ? QStringLiteral("미등록") : text;
    }
    case Shown::Text:
        break;
    }
    return value.toString();
}

QList<int> keyFields(const QSqlRecord &record, const QStringList &keyColumns)
{
    QList<int> fields;
    for (const QString &column : keyColumns)
        fields << record.indexOf(column);
    return fields;
}

// One cell per field.
GridReading fieldCells(const QSqlRecord &record, bool whole, const QStringList &keyColumns)
{
    const QList<Shown> shown = shownAs(record, whole);
    // values.value gives an empty QVariant past the row's end, but col itself must stay below
    // shown.size() for shown.at.
    return {int(shown.size()),
            [shown](const QVariantList &values, int col) { return cellText(values.value(col), shown.at(col)); },
            keyFields(record, keyColumns)};
}

// One cell of lines: the labels, each followed by its field.
GridReading lineCell(const QSqlRecord &record, const QStringList &labels, const QStringList &keyColumns)
{
    const QList<Shown> shown = shownAs(record, true);
    return {1,
            [shown, labels](const QVariantList &values, int) {
                QStringList lines;
                // Stops at the shorter list: with 3 labels and 2 fields the cell has 2 lines.
                for (int i = 0; i < labels.size() && i < shown.size(); ++i)
                    lines << labels.at(i) + cellText(values.value(i), shown.at(i));
                return lines.join(QLatin1Char('\r'));
            },
            keyFields(record, keyColumns)};
}

// The result shown from grid row 1 on, read as its rows are shown.
template <typename Reading>
bool fill(QSqlQuery &query, TStringGrid *grid, Reading reading)
{
    // An inactive query (a failed exec) or a non-select leaves the grid untouched and counts as
    // success.
    if (!query.isActive() || !query.isSelect())
        return true;
    const bool complete = grid->readRows(query, reading(query.record()));
    grid->selectRow(1);
    return complete;
}

} // namespace

bool GridFromQuery(QSqlQuery &query, TStringGrid *grid, const QStringList &keyColumns)
{
    return fill(query, grid, [&](const QSqlRecord &record) { return fieldCells(record, false, keyColumns); });
}

bool GridFromQueryWhole(QSqlQuery &query, TStringGrid *grid, const QStringList &keyColumns)
{
    return fill(query, grid, [&](const QSqlRecord &record) { return fieldCells(record, true, keyColumns); });
}

bool GridFromQueryLines(QSqlQuery &query, TStringGrid *grid, const QStringList &labels, const QStringList &keyColumns)
{
    return fill(query, grid, [&](const QSqlRecord &record) { return lineCell(record, labels, keyColumns); });
}
