#include "core/kit/widgets/gridrows.h"

#include "core/log.h"

#include <QSqlError>
#include <QSqlRecord>
#include <limits>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <utility>

TGridRows::TGridRows(QObject *parent)
    : QAbstractTableModel(parent)
{
}

TGridRows::~TGridRows()
{
    // The allocator keeps what is freed for the process's next use: rows read
    // by the thousand go back to the system with the list that read them.
    const bool many = rows.size() > 4 * BlockRows;
    rows = {};
#ifdef __GLIBC__
    if (many)
        malloc_trim(0);
#endif
}

int TGridRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : qMax(0, int(rows.size()) - 1);
}

int TGridRows::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns;
}

QVariant TGridRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return textOf(index.column(), index.row() + 1);
    return {};
}

QVariant TGridRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return textOf(section, 0);
    if (role == Qt::FontRole && titleFontValue)
        return *titleFontValue;
    return {};
}

Qt::ItemFlags TGridRows::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

bool TGridRows::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && source.isActive();
}

void TGridRows::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        readBlock(BlockRows);
}

bool TGridRows::has(int row)
{
    if (row >= int(rows.size()) && source.isActive())
        readBlock(qMax(BlockRows, row + 1 - int(rows.size())));
    return row >= 0 && row < int(rows.size());
}

int TGridRows::count()
{
    if (source.isActive())
        readBlock(std::numeric_limits<int>::max());
    return int(rows.size());
}

QString TGridRows::text(int col, int row)
{
    return has(row) ? textOf(col, row) : QString();
}

QString TGridRows::textOf(int col, int row) const
{
    if (row < 0 || row >= int(rows.size()) || col < 0)
        return {};
    const Row &r = rows[size_t(row)];
    if (r.fromResult)
        return col < reading.columns ? reading.cellText(r.values, col) : QString();
    return col < r.values.size() ? r.values.at(col).toString() : QString();
}

void TGridRows::ensureRow(int row)
{
    if (!has(row))
        append(std::vector<Row>(size_t(row + 1) - rows.size()));
}

void TGridRows::append(std::vector<Row> &&added)
{
    const int first = qMax(0, int(rows.size()) - 1);
    const int last = int(rows.size() + added.size()) - 2;
    const bool dataRows = last >= first;
    if (dataRows)
        beginInsertRows({}, first, last);
    rows.insert(rows.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    if (dataRows)
        endInsertRows();
}

void TGridRows::setText(int col, int row, const QString &text)
{
    if (row < 0 || col < 0)
        return;
    ensureRow(row);
    if (col >= columns)
        setColumns(col + 1);
    Row &r = rows[size_t(row)];
    settle(r);
    while (r.values.size() <= col)
        r.values.append(QString());
    r.values[col] = text;
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    const QModelIndex cell = cellIndex(row, col);
    emit dataChanged(cell, cell);
}

void TGridRows::settle(Row &row) const
{
    if (!row.fromResult)
        return;
    QVariantList texts;
    for (int col = 0; col < reading.columns; ++col)
        texts.append(reading.cellText(row.values, col));
    row = Row{texts, keyOf(row), false};
}

QVariantList TGridRows::keyOf(const Row &row) const
{
    if (!row.fromResult)
        return row.key;
    QVariantList key;
    for (int field : reading.keyFields)
        key.append(field >= 0 ? row.values.value(field) : QVariant());
    return key;
}

QVariantList TGridRows::key(int row)
{
    return has(row) ? keyOf(rows[size_t(row)]) : QVariantList();
}

void TGridRows::setKey(int row, const QVariantList &key)
{
    if (row < 0)
        return;
    ensureRow(row);
    Row &r = rows[size_t(row)];
    settle(r);
    r.key = key;
}

void TGridRows::setCount(int count)
{
    count = qMax(0, count);
    if (count > this->count()) {
        append(std::vector<Row>(size_t(count) - rows.size()));
    } else if (count < int(rows.size())) {
        endReading();
        const int first = qMax(0, count - 1);
        const int last = int(rows.size()) - 2;
        const bool dataRows = last >= first;
        if (dataRows)
            beginRemoveRows({}, first, last);
        rows.resize(size_t(count));
        if (dataRows)
            endRemoveRows();
        if (count == 0 && columns > 0)
            emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
    }
}

void TGridRows::setColumns(int count)
{
    count = qMax(0, count);
    if (count > columns) {
        beginInsertColumns({}, columns, count - 1);
        columns = count;
        endInsertColumns();
    } else if (count < columns) {
        beginRemoveColumns({}, count, columns - 1);
        columns = count;
        endRemoveColumns();
    }
}

void TGridRows::setTitleFont(const QFont &font)
{
    titleFontValue = font;
    if (columns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
}

void TGridRows::remove(int row)
{
    if (row < 1 || !has(row))
        return;
    beginRemoveRows({}, row - 1, row - 1);
    rows.erase(rows.begin() + row);
    endRemoveRows();
}

void TGridRows::clearData()
{
    endReading();
    setCount(1);
}

bool TGridRows::read(QSqlQuery &query, GridReading how)
{
    clearData();
    fields = query.record().count();
    reading = std::move(how);
    source = std::exchange(query, QSqlQuery());
    return readBlock(BlockRows);
}

bool TGridRows::readBlock(int count)
{
    std::vector<Row> block;
    block.reserve(size_t(qMin(count, BlockRows)));
    while (int(block.size()) < count && source.next()) {
        Row row;
        row.fromResult = true;
        row.values.reserve(fields);
        for (int i = 0; i < fields; ++i)
            row.values.append(source.value(i));
        block.push_back(std::move(row));
    }
    bool complete = true;
    if (int(block.size()) < count) {
        complete = !source.lastError().isValid();
        if (!complete)
            WriteLog(QStringLiteral("list incomplete after %1 rows: %2 (%3)")
                         .arg(qMax(0, int(rows.size() + block.size()) - 1))
                         .arg(source.lastError().text(), source.lastQuery()));
        endReading();
    }
    if (block.empty())
        return complete;
    if (reading.columns > columns)
        setColumns(reading.columns);
    append(std::move(block));
    return complete;
}

void TGridRows::endReading()
{
    source.finish();
    source = QSqlQuery();
}
