#pragma once
// A grid of text cells addressed as (column, row), row 0 being the title row,
// with whole-row selection, an optional owner-draw painter per cell, and for
// each data row the raw key of the record it shows: deletes use that key,
// never a text read back from a formatted cell.
//
// The grid is a view on its rows (TGridRows): a select it is given is read
// as its rows come into view, or when a caller asks for a row further on.
//
// A figure is never shown cut: each cell, as it is painted, widens its column
// and heightens its row to its text (they only grow, never below the widths
// the screen gives), and a grid wider than its frame scrolls sideways.
// Measuring while painting costs only the rows in view, however long the list.

#include <QTableView>
#include <QVariantList>
#include <functional>
#include <span>

// One column of a list grid, as its screen declares it beside its layout.
struct GridColumn
{
    const char *title; // UTF-8; "" for none
    int width;         // pixels; 0 keeps the grid's default
    Qt::Alignment align = Qt::AlignLeft;
    bool hidden = false; // carries what the screen's statements need (a row's identity); never shown
};

class QSqlQuery;
class TGridRows;
struct GridReading;

// A column that is never shown.
inline constexpr bool Hidden = true;

// A list grid's columns and rows, part of its screen's layout.
struct GridLayout
{
    std::span<const GridColumn> columns;
    int titlePoints = 0;        // type size of the title row; 0: the form's
    int rowHeight = 0;          // default row height; 0 keeps the grid's own
    bool verticalScroll = true; // else no vertical scroll bar
    int lineGap = -1;           // >= 0: cells hold lines (joined by CR), painted
                                // with this gap added per line; each row then
                                // takes the height its painted cell needs
    Qt::Alignment titleAlign = {}; // the title row's alignment; none: as its column
};

class TStringGrid : public QTableView
{
    Q_OBJECT

public:
    // Paints one cell; the painter is clipped to rect.
    using DrawCell = std::function<void(QPainter &painter, const QRect &rect, int col, int row)>;

    explicit TStringGrid(QWidget *parent);

    // Columns, titles, widths, alignment and row heights as the layout says.
    void applyLayout(const GridLayout &layout);

    int colCount() const;
    void setColCount(int count);
    // Every row, the title row included (a result is read to its end).
    int rowCount() const;
    void setRowCount(int count);
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString &text);
    // Where a cell lies in the viewport.
    QRect cellRect(int col, int row) const;
    // Removes every data row (row 0, the title row, stays).
    void clearRows();
    // Removes one data row; the rows below move up.
    void removeDataRow(int row);
    // Shows the rows of an open select in place of the data rows; the grid
    // takes the result over (query is left empty). False when the rows read
    // so far end in an error.
    bool readRows(QSqlQuery &query, GridReading reading);
    // The number of data rows (rows below the title row; a result is read to its end).
    int dataRows() const { return qMax(0, rowCount() - 1); }
    // Whether there is a data row at all (reads no further than the first).
    bool hasDataRows() const;
    int selectedRow() const;
    void selectRow(int row);
    // The move buttons: the first or last data row, or one up or down,
    // staying inside the data rows (and in view); nothing without rows.
    enum class Move { First, Prior, Next, Last };
    void moveSelection(Move move);
    void setColWidth(int col, int width) { setColumnWidth(col, width); }
    void setDefaultRowHeight(int height);
    void setColAlignment(int col, Qt::Alignment align);
    Qt::Alignment colAlignment(int col) const;
    void setDrawCell(DrawCell painter);
    const DrawCell &drawCell() const { return painterFn; }
    // Where a cell's text lies: the column's alignment, or for the title row
    // the layout's title alignment when it gives one.
    Qt::Alignment cellAlignment(int col, int row) const;

    // Widens the column and heightens the row to hold a cell of size needed
    // (gridline included); columns and rows only grow.
    void growToFit(int col, int row, QSize needed);

    // The raw key of the record shown in a data row (empty when none was kept).
    void setRowKey(int row, const QVariantList &key);
    QVariantList rowKey(int row) const;

Q_SIGNALS:
    // A tap on a cell, a double tap, and the selection moved (rows -1 for none).
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);
    void currentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);

private:
    TGridRows *const rows;
    DrawCell painterFn;
    QList<Qt::Alignment> alignments;
    Qt::Alignment titleAlignment;
};
