#pragma once
// A grid of text cells addressed as (column, row), row 0 being the title row,
// with whole-row selection and for each data row the raw key of the record
// it shows: deletes use that key, never a text read back from a formatted
// cell.
//
// The title row stands fixed above the data rows (a header of the view that
// never scrolls away and never takes the selection); Cells[c][0] still reads
// and writes the titles. The grid is a view on its rows (TGridRows): a select
// it is given is read as its rows come into view, or when a caller asks for a
// row further on.
//
// A figure is never cut: the grid fits its columns to its frame once, when
// its rows are loaded (gridwidths.h), from the rows it holds; a select not
// read to its end is measured in its opening view, and its figure columns
// take the widest figures of all its rows by one select as soon as that view
// is painted. Figure and code columns take the width of their widest text,
// name columns take what is left and wrap, their rows growing as they come
// into view, and a word wider than its column is elided. The grid scrolls
// sideways only where its figures and codes alone are wider than its frame.
// Rows that scroll into view never fit the columns again. A tap selects and
// never scrolls the grid; a tap where no row is leaves the selection as it was.

#include "core/kit/widgets/celltext.h"

#include <QTableView>
#include <QVariantList>
#include <span>
#include <vector>

// What a column shows, and so how it takes its width.
enum class ColumnKind {
    Figure, // figures and codes: one line, as wide as its widest text
    Text,   // names and other texts: takes what is left, wraps onto more lines
    Hidden, // carries what the screen's statements need (a row's identity); never shown
};
inline constexpr ColumnKind Wraps = ColumnKind::Text;
inline constexpr ColumnKind Hidden = ColumnKind::Hidden;

// One column of a list grid, as its screen declares it beside its layout.
struct GridColumn
{
    const char *title; // UTF-8; "" for none
    int width;         // pixels, the width it starts from; 0 keeps the grid's default
    Qt::Alignment align = Qt::AlignLeft;
    ColumnKind kind = ColumnKind::Figure;
};

class QSqlQuery;
class TGridRows;
class TGridTitles;
struct GridReading;

// A list grid's columns and rows, part of its screen's layout.
struct GridLayout
{
    std::span<const GridColumn> columns;
    int titlePoints = 0;        // type size of the title row; 0: the form's
    int rowHeight = 0;          // default row height; 0 keeps the grid's own
    bool verticalScroll = true; // else no vertical scroll bar
    int lineGap = -1;           // >= 0: cells hold lines (joined by CR), painted
                                // by DrawMultiLineCell with this gap added per
                                // line; each row takes the height its lines need
    Qt::Alignment titleAlign = {}; // the title row's alignment; none: as its column
};

class TStringGrid : public QTableView
{
    Q_OBJECT

public:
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
    // Where a cell lies in the viewport (the title row lies above it).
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
    // The selected data row; -1 for none.
    int selectedRow() const;
    void selectRow(int row);
    // The move buttons: the first or last data row, or one up or down,
    // staying inside the data rows (and in view); nothing without rows.
    enum class Move { First, Prior, Next, Last };
    void moveSelection(Move move);
    // The width a column starts from; the grid fits it to its frame.
    void setColWidth(int col, int width);
    void setColKind(int col, ColumnKind kind);
    ColumnKind colKind(int col) const;
    void setDefaultRowHeight(int height);
    void setColAlignment(int col, Qt::Alignment align);
    Qt::Alignment colAlignment(int col) const;
    // Where a cell's text lies: the column's alignment, or for the title row
    // the layout's title alignment when it gives one.
    Qt::Alignment cellAlignment(int col, int row) const;
    // The type of the title row.
    QFont titleFont() const;

    // How a cell's text lies in its column, and the lines it shows there
    // now, as they are painted (the title row's in the title type).
    CellWrap cellWrap(int col, int row) const;
    QStringList shownLines(int col, int row) const;
    // Paints a cell's lines into its rectangle, as its column lays them out.
    void paintLines(QPainter &painter, const QRect &rect, int col, int row) const;

    // The widest figures of a long select's rows not read are measured by
    // the caller, in a pass over its own table it makes anyway (widenFigures),
    // not by a select of the grid's own over the rows.
    void setFiguresMeasuredApart(bool apart) { figuresApart = apart; }
    // The figure columns cols widened to the extremes in the current row of
    // a select, three fields per column from first on (TGridRows::widestAmong).
    void widenFigures(const QSqlQuery &extremes, int first, const std::vector<int> &cols);

    // The raw key of the record shown in a data row (empty when none was kept).
    void setRowKey(int row, const QVariantList &key);
    QVariantList rowKey(int row) const;

    // Keeps the grid's sideways place: a row is brought into view up or down only.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

Q_SIGNALS:
    // A tap on a cell, a double tap, and the selection moved (rows -1 for none).
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);
    void currentCellChanged(int currentRow, int currentColumn, int previousRow, int previousColumn);

protected:
    bool viewportEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // A tap or drag where no row is selects nothing and clears nothing.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;

private:
    struct ColumnNeed
    {
        int start = 0;
        Qt::Alignment align = Qt::AlignLeft;
        ColumnKind kind = ColumnKind::Figure;
        CellExtent cells; // the widest of the rows measured so far
    };

    ColumnNeed &need(int col);
    const QFontMetrics metricsOf(int row) const;
    // The room a cell's text has in a column of that width.
    int textWidth(int col, int row, int columnWidth) const;
    // The widths a cell asks of its column, its room included (text: the
    // cell's own when null).
    CellExtent extentOf(int col, int row, const QString &text = QString()) const;
    int heightOf(int row) const;
    // Fits the columns when the rows changed, then the rows in view and the
    // titles, before they are painted.
    void fitToView();
    // The columns fitted to the rows held (those of the opening view, of a
    // select not read to its end).
    void fitColumnsOnce();
    // The figure columns widened to the widest figures of the rows not read,
    // by one select, once the opening view is painted.
    void widenToTheRest();
    void widenTo(const std::vector<int> &cols, const std::vector<QStringList> &widest);
    bool fitColumns();
    bool fitRowHeights(int first, int last);
    bool fitTitles();
    // The columns are fitted again before the next paint.
    void forgetMeasures();

    TGridRows *const rows;
    TGridTitles *const titles;
    std::vector<ColumnNeed> needs;
    bool fitted = false; // the columns are fitted to the rows loaded
    bool figuresApart = false;
    int readings = 0;    // the selects shown, the last one's rest measured
    Qt::Alignment titleAlignment;
    int lineGap = -1;
    int defaultRowHeight = 0;
};
