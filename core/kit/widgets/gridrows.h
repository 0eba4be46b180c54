#pragma once
// The rows of a list grid, row 0 being its title row: rows set cell by cell,
// or the rows of a select read block by block as the grid comes to show them.
// The view sees the data rows alone (its row 0 is the grid's row 1) and the
// titles as its horizontal header, which stands above the rows.
// A row of a result keeps only its raw values; its cells are formatted when
// they are shown and its key is taken from those values, so a list of any
// length costs the rows read so far. A caller that asks for the last row or
// the count has the select counted; from then on the rows past those read in
// order are read a block at a time where they are shown (the select again,
// from that block on), and only a few such blocks are kept.

#include <QAbstractTableModel>
#include <QFont>
#include <QPointer>
#include <QSqlQuery>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QSqlDriver;

// How the rows of a result are shown.
struct GridReading
{
    int columns = 0; // the columns its rows fill (a cell beyond them is empty)
    // A cell's text from the row's raw values, for col < columns.
    std::function<QString(const QVariantList &values, int col)> cellText;
    QList<int> keyFields; // the values that are a row's key; -1: a field the result lacks (null)
};

class TGridRows : public QAbstractTableModel
{
    Q_OBJECT

public:
    // Rows of a result read at a time as the view asks for more.
    static constexpr int BlockRows = 256;

    explicit TGridRows(QObject *parent);
    ~TGridRows() override;

    // ---- the view's side: the data rows read so far (every row once counted), and the titles
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The view's index of a grid row's cell (row >= 1).
    QModelIndex cellIndex(int row, int col) const { return index(row - 1, col); }
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // ---- the grid's side: any row, read when asked for
    // Whether the row exists.
    bool has(int row);
    // Every row (the select counted, not read).
    int count();
    QString text(int col, int row);
    // Grows the rows and columns to hold the cell.
    void setText(int col, int row, const QString &text);
    QVariantList key(int row);
    void setKey(int row, const QVariantList &key);
    // Cuts or pads the rows to count.
    void setCount(int count);
    void setColumns(int count);
    void setTitleFont(const QFont &font);
    const std::optional<QFont> &titleFont() const { return titleFontValue; }
    // Removes a data row; the rows after it move up.
    void remove(int row);
    // Leaves the title row alone (an empty one when there was none) and
    // drops every data row and the result being read.
    void clearData();
    // Takes over an open select (query is left empty) in place of the data
    // rows and reads its first block. False when the rows read so far end in
    // an error (logged, as is an error met further on).
    bool read(QSqlQuery &query, GridReading reading);

    // The rows held now, the title row included: rows read in order and the
    // blocks kept past them.
    int heldRows() const;
    // The rows read in order from the first, the title row included: they
    // are the rows a caller can measure without reading more.
    int rowsInOrder() const { return int(rows.size()); }
    // Whether every row of the result was read in order (or none came from one).
    bool readToEnd() const { return !unreadRows(); }
    // Texts among which the widest of a column lies, over the rows of the
    // result not read in order (one select of its extremes for every column
    // asked, which counts it too); none where every row is read. Columns
    // showing one field each.
    std::vector<QStringList> widestUnread(const std::vector<int> &cols);
    // The texts among which the widest of each column lies, from the current
    // row of a select of three fields per column from first on (the columns'
    // in their order): its largest and its smallest value, and for a text the
    // length of its longest (null where not asked). Columns showing one field each.
    std::vector<QStringList> widestAmong(const QSqlQuery &extremes, int first, const std::vector<int> &cols) const;

private:
    struct Row
    {
        QVariantList values; // the texts of a row set cell by cell, or a result row's raw values
        QVariantList key;    // a row set cell by cell: as it was set
        bool fromResult = false;
    };
    // The select the rows come from, run again for its count, its extremes
    // and its blocks past the rows read in order.
    struct Source
    {
        QString sql;
        QVariantList values;
        QPointer<const QSqlDriver> driver;
    };

    QString textOf(int col, int row) const;
    // A row past those read in order, from its block (read when not kept);
    // nullptr past the result.
    const Row *farRow(int row) const;
    Row *editableRow(int row);
    // The select run again with more text after it (or around it) and more values.
    std::optional<QSqlQuery> runAgain(const QString &before, const QString &after, const QVariantList &more) const;
    bool counted() const { return total >= 0; }
    // The result's rows are resultCount: the view has them all from now on.
    void takeCount(qint64 resultCount);
    bool unreadRows() const;
    // Reads up to count rows more; false when the result ended in an error.
    bool readBlock(int count);
    void endReading();
    void forgetSource();
    // A result row turned into texts, so that one cell can be set.
    void settle(Row &row) const;
    QVariantList keyOf(const Row &row) const;
    void ensureRow(int row);
    // Adds rows at the end; the view learns of those that are data rows.
    void append(std::vector<Row> &&added);
    Row rowOf(const QSqlQuery &query) const;

    std::vector<Row> rows; // read in order from the first, the title row included
    // Past them, once counted: blocks by their index, and rows set there.
    mutable std::map<int, std::vector<Row>> blocks;
    std::map<int, Row> setPast;
    int total = -1;      // every row once counted (the title row included); -1: not counted
    int resultRows = 0;  // of those, the rows of the result (the title row included)
    int columns = 0;
    std::optional<QFont> titleFontValue;
    QSqlQuery source; // the result still being read in order; inactive once read or dropped
    Source again;
    GridReading reading;
    int fields = 0;
};
