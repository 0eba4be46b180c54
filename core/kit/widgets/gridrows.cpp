/*
 * Holds a grid's rows as a table model whose row 0 is the column titles and whose model row r is
 * grid row r + 1. read takes over a select and pulls its rows in blocks of BlockRows as views or
 * has ask for them. Once the result is counted, rows past those read in order come from the
 * statement run again with limit and offset, a few blocks kept at a time, and edits to them live
 * in setPast. Rows straight from a result keep their raw values and are shown through the
 * reading's cellText until an edit settles them into texts. Row and column changes are bracketed
 * by the model's begin and end calls, so attached views stay in step.
 */
#include "core/kit/widgets/gridrows.h"

#include "core/log.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <limits>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <set>
#include <utility>

namespace {

// Blocks past the rows read in order that are kept at once: the view's and
// the few a move or a drag left behind.
constexpr size_t KeptBlocks = 8;

int blockOf(int row)
{
    // Row 0 is the titles, so rows 1 to BlockRows are block 0 and row BlockRows + 1 starts block
    // 1.
    return (row - 1) / TGridRows::BlockRows;
}

// The fields of a select that give, in its one pass over the rows, what the
// widest text of each expression lies among.
QString extremesOf(const QStringList &expressions)
{
    QStringList fields;
    // Three fields per expression, for c2 "max(c2), min(c2), max(length(c2))"; widestAmong reads
    // them at first + 3k in this order.
    for (const QString &expression : expressions)
        fields << QStringLiteral("max(%1), min(%1), max(length(%1))").arg(expression);
    return fields.join(QStringLiteral(", "));
}

} // namespace

TGridRows::TGridRows(QObject *parent)
    : QAbstractTableModel(parent)
{
}

TGridRows::~TGridRows()
{
    // The allocator keeps what is freed for the process's next use: rows read
    // by the thousand go back to the system with the list that read them.
    const bool many = heldRows() > 4 * BlockRows;
    // Emptied before the trim, so their memory is already freed when malloc_trim hands it back.
    rows = {};
    blocks = {};
#ifdef __GLIBC__
    if (many)
        malloc_trim(0);
#endif
}

int TGridRows::rowCount(const QModelIndex &parent) const
{
    // The titles row is no model row: a counted list reports total - 1, any other the rows read -
    // 1, and a list without even a titles row reports 0.
    return parent.isValid() ? 0 : qMax(0, (counted() ? total : int(rows.size())) - 1);
}

int TGridRows::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns;
}

QVariant TGridRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Model rows are shifted by one past the titles row.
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
    // True while the forward-only source still has a result, so a scrolling view pulls the next
    // block.
    return !parent.isValid() && source.isActive();
}

void TGridRows::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        readBlock(BlockRows);
}

// Reads on from the source as needed, at least a block or as many as reach row. Once counted, rows
// below total exist without being read; farRow fetches them when shown.
bool TGridRows::has(int row)
{
    if (row < 0)
        return false;
    if (row < int(rows.size()))
        return true;
    if (counted())
        return row < total;
    if (source.isActive())
        readBlock(qMax(BlockRows, row + 1 - int(rows.size())));
    return row < int(rows.size());
}

int TGridRows::count()
{
    if (counted())
        return total;
    if (!source.isActive())
        return int(rows.size());
    // Wraps the saved statement as a subselect to count its rows without reading them.
    std::optional<QSqlQuery> counter = runAgain(QStringLiteral("select count(*) from ("), QStringLiteral(")"), {});
    if (!counter || !counter->next()) {
        // Not to be counted: read to its end.
        readBlock(std::numeric_limits<int>::max());
        return int(rows.size());
    }
    takeCount(counter->value(0).toLongLong());
    return total;
}

// The count gains one for the titles row, is clamped to int's range, and never drops below the
// rows already read. Ending the source here means rows past those read come from farRow from now
// on. For example, 11 rows read and a count of 25 give counts 26, inserting model rows 10 to 24.
void TGridRows::takeCount(qint64 resultCount)
{
    const int counts =
        qMax(int(rows.size()), int(qMin<qint64>(resultCount + 1, std::numeric_limits<int>::max())));
    const int before = int(rows.size());
    endReading();
    if (counts > before)
        beginInsertRows({}, before - 1, counts - 2);
    total = resultRows = counts;
    if (counts > before)
        endInsertRows();
}

QString TGridRows::text(int col, int row)
{
    return has(row) ? textOf(col, row) : QString();
}

QString TGridRows::textOf(int col, int row) const
{
    if (row < 0 || col < 0)
        return {};
    // Rows read in order first, then, only when counted, the edited or block-cached far rows.
    const Row *r = row < int(rows.size()) ? &rows[size_t(row)] : counted() ? farRow(row) : nullptr;
    if (!r)
        return {};
    // Raw result values are formatted by the reading, only within its columns; settled rows hold
    // their texts.
    if (r->fromResult)
        return col < reading.columns ? reading.cellText(r->values, col) : QString();
    return col < r->values.size() ? r->values.at(col).toString() : QString();
}

const TGridRows::Row *TGridRows::farRow(int row) const
{
    // An edit of a far row outranks the stored result. Rows past resultRows were added by setCount
    // and are blank unless edited.
    if (const auto set = setPast.find(row); set != setPast.end())
        return &set->second;
    if (row >= resultRows)
        return nullptr;
    const int block = blockOf(row);
    auto kept = blocks.find(block);
    if (kept == blocks.end()) {
        std::vector<Row> read;
        if (std::optional<QSqlQuery> query =
                runAgain({}, QStringLiteral(" limit ? offset ?"), {BlockRows, block * BlockRows})) {
            while (query->next())
                read.push_back(rowOf(*query));
            // A failing read is logged and its short or empty block is still kept, so it is not
            // run again until evicted.
            if (query->lastError().isValid())
                WriteLog(QStringLiteral("list block %1 incomplete: %2").arg(block).arg(query->lastError().text()));
        }
        // The blocks farthest from the one shown go first.
        while (blocks.size() >= KeptBlocks) {
            // Evicts until there is room for the new block, dropping the block whose index lies
            // farthest from the one asked for.
            auto farthest = blocks.begin();
            for (auto it = blocks.begin(); it != blocks.end(); ++it)
                if (qAbs(it->first - block) > qAbs(farthest->first - block))
                    farthest = it;
            blocks.erase(farthest);
        }
        kept = blocks.emplace(block, std::move(read)).first;
    }
    const size_t at = size_t(row - 1 - block * BlockRows);
    // A row past the end of a short block shows as empty.
    return at < kept->second.size() ? &kept->second[at] : nullptr;
}

TGridRows::Row *TGridRows::editableRow(int row)
{
    if (row < int(rows.size()))
        return &rows[size_t(row)];
    auto set = setPast.find(row);
    if (set == setPast.end()) {
        const Row *shown = farRow(row);
        // A far row is copied into setPast on its first edit, so the edit survives its block being
        // evicted or read again.
        set = setPast.emplace(row, shown ? *shown : Row()).first;
    }
    return &set->second;
}

std::optional<QSqlQuery> TGridRows::runAgain(const QString &before, const QString &after,
                                             const QVariantList &more) const
{
    // Returns nothing, without logging, when no statement was saved.
    if (!again.driver || again.sql.isEmpty())
        return std::nullopt;
    QSqlQuery query(again.driver->createResult());
    query.setForwardOnly(true);
    if (!query.prepare(before + again.sql + after)) {
        WriteLog(QStringLiteral("list not read again: %1 (%2)").arg(query.lastError().text(), query.lastQuery()));
        return std::nullopt;
    }
    // The statement's own bound values come first, then more, for placeholders added after it
    // (limit and offset).
    for (const QVariant &value : again.values)
        query.addBindValue(value);
    for (const QVariant &value : more)
        query.addBindValue(value);
    if (!query.exec()) {
        WriteLog(QStringLiteral("list not read again: %1 (%2)").arg(query.lastError().text(), query.lastQuery()));
        return std::nullopt;
    }
    return query;
}

bool TGridRows::unreadRows() const
{
    return counted() ? resultRows > int(rows.size()) : source.isActive();
}

void TGridRows::ensureRow(int row)
{
    if (has(row))
        return;
    // A counted list grows its total; an uncounted one gets blank rows appended up to row.
    if (counted())
        setCount(row + 1);
    else
        append(std::vector<Row>(size_t(row + 1) - rows.size()));
}

void TGridRows::append(std::vector<Row> &&added)
{
    // Model rows are one below rows' indices: with only the titles row held, 3 rows added give
    // model rows 0 to 2; an added titles row alone inserts no model row.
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
    Row &r = *editableRow(row);
    // The row is turned into texts first, so the edited cell sits among texts and not raw values.
    settle(r);
    while (r.values.size() <= col)
        r.values.append(QString());
    r.values[col] = text;
    // Row 0 holds the titles, which views take from headerData.
    if (row == 0) {
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    const QModelIndex cell = cellIndex(row, col);
    emit dataChanged(cell, cell);
}

void TGridRows::settle(Row &row) const
{
    // Each raw value becomes the text cellText shows, and the key is taken from the key fields
    // before they are lost, so the row no longer depends on the reading.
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
    // A negative key field gives a null part of the key.
    for (int field : reading.keyFields)
        key.append(field >= 0 ? row.values.value(field) : QVariant());
    return key;
}

QVariantList TGridRows::key(int row)
{
    if (!has(row))
        return {};
    const Row *r = row < int(rows.size()) ? &rows[size_t(row)] : farRow(row);
    return r ? keyOf(*r) : QVariantList();
}

void TGridRows::setKey(int row, const QVariantList &key)
{
    if (row < 0)
        return;
    ensureRow(row);
    Row &r = *editableRow(row);
    settle(r);
    r.key = key;
}

void TGridRows::setCount(int count)
{
    count = qMax(0, count);
    if (count <= int(rows.size())) {
        // Nothing to do when the size is kept and no result is pending.
        if (count == int(rows.size()) && !counted() && !source.isActive())
            return;
        // Down to rows read in order: the result is done with.
        const int shown = rowCount();
        const int kept = qMax(0, count - 1);
        if (shown > kept)
            beginRemoveRows({}, kept, shown - 1);
        // Shrinking to rows read in order ends the source and drops blocks and far edits; at 0
        // even the titles row goes, hence the header signal.
        forgetSource();
        rows.resize(size_t(count));
        if (shown > kept)
            endRemoveRows();
        if (count == 0 && columns > 0)
            emit headerDataChanged(Qt::Horizontal, 0, columns - 1);
        return;
    }
    // An uncounted source is counted first, so growth is measured against the result's real size.
    if (!counted() && source.isActive())
        this->count();
    if (!counted()) {
        append(std::vector<Row>(size_t(count) - rows.size()));
        return;
    }
    if (count > total) {
        beginInsertRows({}, total - 1, count - 2);
        total = count;
        endInsertRows();
    } else if (count < total) {
        beginRemoveRows({}, count - 1, total - 2);
        total = count;
        resultRows = qMin(resultRows, count);
        // Far edits and blocks starting at or past the new count are dropped; resultRows caps
        // reads from kept blocks.
        setPast.erase(setPast.lower_bound(count), setPast.end());
        for (auto it = blocks.begin(); it != blocks.end();)
            it = it->first * BlockRows + 1 >= count ? blocks.erase(it) : std::next(it);
        endRemoveRows();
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
    // The titles row cannot be removed.
    if (row < 1 || !has(row))
        return;
    beginRemoveRows({}, row - 1, row - 1);
    if (row < int(rows.size())) {
        rows.erase(rows.begin() + row);
    }
    if (counted()) {
        // The record is gone from the table too: the blocks past the rows
        // read in order are read again from where they now begin.
        std::map<int, Row> moved;
        for (auto &[at, set] : setPast)
            if (at != row)
                moved.emplace(at > row ? at - 1 : at, std::move(set));
        setPast = std::move(moved);
        blocks.clear();
        if (row < resultRows)
            --resultRows;
        --total;
    }
    endRemoveRows();
}

void TGridRows::clearData()
{
    // Keeps only the titles row; forgetSource also runs when setCount returned early, so the count
    // and caches are reset either way.
    setCount(1);
    forgetSource();
}

bool TGridRows::read(QSqlQuery &query, GridReading how)
{
    clearData();
    fields = query.record().count();
    reading = std::move(how);
    again = {query.lastQuery(), query.boundValues(), query.driver()};
    // Takes the query over, leaving the caller's empty; its text, bound values and driver are kept
    // for runAgain. Returns whether the first block read without error.
    source = std::exchange(query, QSqlQuery());
    return readBlock(BlockRows);
}

int TGridRows::heldRows() const
{
    size_t held = rows.size() + setPast.size();
    for (const auto &[at, block] : blocks)
        held += block.size();
    return int(held);
}

std::vector<QStringList> TGridRows::widestUnread(const std::vector<int> &cols)
{
    std::vector<int> asked;
    for (int col : cols)
        if (col >= 0 && col < fields && col < reading.columns)
            asked.push_back(col);
    // Only columns both in the select and shown by the reading are asked; with every row read,
    // there is nothing to look for.
    if (asked.empty() || !unreadRows())
        return {};
    // One pass over the select: its count, and each column's extremes.
    QStringList names, expressions;
    for (int i = 0; i < fields; ++i)
        names << QStringLiteral("c%1").arg(i);
    for (int col : asked)
        expressions << QStringLiteral("c%1").arg(col);
    // A common table expression names the select's fields c0, c1, and so on, so the extremes can
    // name them whatever the select calls them.
    std::optional<QSqlQuery> query = runAgain(
        QStringLiteral("with grid_rows(%1) as (").arg(names.join(QLatin1Char(','))),
        QStringLiteral(") select count(*), %1 from grid_rows").arg(extremesOf(expressions)), {});
    if (!query || !query->next())
        return {};
    std::vector<QStringList> widest(cols.size());
    const std::vector<QStringList> found = widestAmong(*query, 1, asked);
    // asked keeps cols' order minus the refused ones, so k moves on only at a match and refused
    // columns stay empty.
    for (size_t i = 0, k = 0; i < cols.size() && k < asked.size(); ++i)
        if (asked[k] == cols[i])
            widest[i] = found[k++];
    // The count comes with the same pass, so it is taken at no extra cost.
    if (!counted())
        takeCount(query->value(0).toLongLong());
    return widest;
}

std::vector<QStringList> TGridRows::widestAmong(const QSqlQuery &extremes, int first, const std::vector<int> &cols) const
{
    std::vector<QStringList> widest(cols.size());
    for (size_t k = 0; k < cols.size(); ++k) {
        const int col = cols[k];
        const int at = first + int(3 * k);
        if (col < 0 || col >= fields || col >= reading.columns)
            continue;
        QStringList &texts = widest[k];
        QVariantList values(fields);
        for (int extreme = 0; extreme < 2; ++extreme) {
            values[col] = extremes.value(at + extreme);
            // Only column col is set, so cellText formats each extreme alone.
            texts << reading.cellText(values, col);
        }
        // A text as long as the longest: the longest read so far, drawn out
        // with each of its characters.
        const QVariant largest = extremes.value(at);
        // For text columns the longest text may be neither extreme: candidates of that length are
        // built from the longest text read so far, padded with each of its distinct characters.
        // For example, "AB" and a longest length of 5 give "ABAAA" and "ABBBB".
        if (!extremes.value(at + 2).isNull() && (largest.isNull() || largest.metaType().id() == QMetaType::QString)) {
            QString known = texts.first();
            for (int row = 1; row < int(rows.size()); ++row)
                if (const QString text = textOf(col, row); text.size() > known.size())
                    known = text;
            const qsizetype more = extremes.value(at + 2).toLongLong() - known.size();
            if (more > 0)
                for (QChar c : std::set<QChar>(known.begin(), known.end()))
                    texts << known + QString(more, c);
        }
    }
    return widest;
}

void TGridRows::forgetSource()
{
    endReading();
    blocks.clear();
    setPast.clear();
    // A total of -1 marks the list as not counted.
    total = -1;
    resultRows = 0;
}

bool TGridRows::readBlock(int count)
{
    std::vector<Row> block;
    block.reserve(size_t(qMin(count, BlockRows)));
    while (int(block.size()) < count && source.next())
        block.push_back(rowOf(source));
    bool complete = true;
    // A short read means the result ended or failed; lastError tells the two apart, and either way
    // the source is ended.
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
    // Columns are widened before rows are added, so views see the columns the new rows fill.
    if (reading.columns > columns)
        setColumns(reading.columns);
    append(std::move(block));
    return complete;
}

TGridRows::Row TGridRows::rowOf(const QSqlQuery &query) const
{
    Row row;
    row.fromResult = true;
    row.values.reserve(fields);
    // Every field's raw value is kept; cellText formats it only when shown.
    for (int i = 0; i < fields; ++i)
        row.values.append(query.value(i));
    return row;
}

void TGridRows::endReading()
{
    // finish releases the result before the query is replaced; an inactive source stops
    // canFetchMore and has from reading on.
    source.finish();
    source = QSqlQuery();
}
