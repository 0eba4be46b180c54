#pragma once
// A grid of text cells addressed as (column, row), row 0 being the title row,
// with whole-row selection, an optional owner-draw painter per cell, and for
// each data row the raw key of the record it shows: deletes use that key,
// never a text read back from a formatted cell.
//
// A figure is never shown cut: each cell, as it is painted, widens its column
// and heightens its row to its text (they only grow, never below the widths
// the screen gives), and a grid wider than its frame scrolls sideways.
// Measuring while painting costs only the rows in view, however long the list.

#include <QTableWidget>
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

class TStringGrid : public QTableWidget
{
    Q_OBJECT

public:
    // Paints one cell; the painter is clipped to rect.
    using DrawCell = std::function<void(QPainter &painter, const QRect &rect, int col, int row)>;

    explicit TStringGrid(QWidget *parent);

    // Columns, titles, widths, alignment and row heights as the layout says.
    void applyLayout(const GridLayout &layout);

    int colCount() const { return columnCount(); }
    void setColCount(int count) { setColumnCount(count); }
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString &text);
    // Empties every cell and leaves the title row alone when keepTitle.
    void clearCells(bool keepTitle);
    // Removes every data row (row 0, the title row, stays).
    void clearRows();
    // The number of data rows (rows below the title row).
    int dataRows() const { return qMax(0, rowCount() - 1); }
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

private:
    DrawCell painterFn;
    QList<Qt::Alignment> alignments;
    Qt::Alignment titleAlignment;
};
