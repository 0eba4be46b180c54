#pragma once
// The rows of a list grid, row 0 being its title row: rows set cell by cell,
// or the rows of a select read block by block as the grid comes to show them.
// The view sees the data rows alone (its row 0 is the grid's row 1) and the
// titles as its horizontal header, which stands above the rows.
// A row of a result keeps only its raw values; its cells are formatted when
// they are shown and its key is taken from those values, so a list of any
// length costs the rows read so far, and a long result is read to its end
// only when a caller asks for its last row or its count.

#include <QAbstractTableModel>
#include <QFont>
#include <QSqlQuery>
#include <functional>
#include <optional>
#include <vector>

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

    // ---- the view's side: only the data rows read so far, and the titles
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
    // Every row, the result read to its end.
    int count();
    QString text(int col, int row);
    // Grows the rows and columns to hold the cell.
    void setText(int col, int row, const QString &text);
    QVariantList key(int row);
    void setKey(int row, const QVariantList &key);
    // Cuts or pads the rows to count (a result is read to its end first).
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

private:
    struct Row
    {
        QVariantList values; // the texts of a row set cell by cell, or a result row's raw values
        QVariantList key;    // a row set cell by cell: as it was set
        bool fromResult = false;
    };

    QString textOf(int col, int row) const;
    // Reads up to count rows more; false when the result ended in an error.
    bool readBlock(int count);
    void endReading();
    // A result row turned into texts, so that one cell can be set.
    void settle(Row &row) const;
    QVariantList keyOf(const Row &row) const;
    void ensureRow(int row);
    // Adds rows at the end; the view learns of those that are data rows.
    void append(std::vector<Row> &&added);

    std::vector<Row> rows;
    int columns = 0;
    std::optional<QFont> titleFontValue;
    QSqlQuery source; // the result still being read; inactive once read or dropped
    GridReading reading;
    int fields = 0;
};
