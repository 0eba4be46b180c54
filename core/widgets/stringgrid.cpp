/*
 * A QTableWidget shown as a plain text grid: headers hidden, row 0 used as the title row, cells
 * addressed column first. CellDelegate paints every cell. It fills the background for title,
 * selected or plain rows, then calls the owner-draw painter when one is set. Otherwise it draws
 * the text and grows the column and row through growToFit. Each data row keeps its record key
 * under KeyRole on its column 0 item. applyLayout sets columns, titles, alignments and row heights
 * from a GridLayout.
 */
#include "core/widgets/stringgrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Blank pixels between a cell's edges and its text.
constexpr int Padding = 2;

// Hands painting to the grid's owner-draw painter when one is set; the title
// row is drawn grey like a fixed row. A cell it paints itself grows its column
// and row to the text.
class CellDelegate : public QStyledItemDelegate
{
public:
    explicit CellDelegate(TStringGrid *grid)
        : QStyledItemDelegate(grid), grid(grid)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The title row never shows as selected, even when the current row is 0.
        const bool title = index.row() == 0;
        const bool selected = !title && (option.state & QStyle::State_Selected);
        painter->save();
        painter->fillRect(option.rect, title ? QColor(0xD4, 0xD0, 0xC8)
                                             : selected ? QColor(0, 0, 128) : QColor(Qt::white));
        painter->setPen(selected ? Qt::white : Qt::black);
        // Intersected with the existing clip, so neither painter can draw outside its cell.
        painter->setClipRect(option.rect, Qt::IntersectClip);
        // An owner-draw painter gets no growToFit call; only cells painted as text widen their
        // column and row.
        if (grid->drawCell())
            grid->drawCell()(*painter, option.rect, index.column(), index.row());
        else
            paintText(*painter, option.rect, index.column(), index.row());
        painter->restore();
    }

private:
    void paintText(QPainter &painter, const QRect &rect, int col, int row) const
    {
        const QString text = grid->cell(col, row);
        painter.drawText(rect.adjusted(Padding, 0, -Padding, 0), Qt::AlignVCenter | grid->cellAlignment(col, row), text);
        const QFontMetrics metrics = painter.fontMetrics();
        const int gridLine = grid->showGrid() ? 1 : 0;
        // A text 50 pixels wide in a font 14 high, with grid lines shown, needs 55 by 17.
        grid->growToFit(col, row,
                        QSize(metrics.horizontalAdvance(text) + 2 * Padding, metrics.height() + Padding) +
                            QSize(gridLine, gridLine));
    }

    TStringGrid *grid;
};

} // namespace

TStringGrid::TStringGrid(QWidget *parent)
    : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setItemDelegate(new CellDelegate(this));
    // The widths a screen gives its columns are the grid's whole width: no
    // frame takes pixels from them.
    setFrameShape(QFrame::NoFrame);
    // Sideways by pixels: a cell wider than the frame can be read to its end.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // One row from the start: the title row.
    setRowCount(1);
}

namespace {
constexpr int KeyRole = Qt::UserRole + 1;
}

void TStringGrid::applyLayout(const GridLayout &layout)
{
    setColCount(int(layout.columns.size()));
    alignments.clear();
    for (int col = 0; col < int(layout.columns.size()); ++col) {
        const GridColumn &column = layout.columns[col];
        setCell(col, 0, QString::fromUtf8(column.title));
        if (column.width > 0)
            setColWidth(col, column.width);
        setColumnHidden(col, column.hidden);
        setColAlignment(col, column.align);
        // Each title cell gets its own font; data rows keep the grid's.
        if (layout.titlePoints > 0) {
            QFont font = this->font();
            font.setPointSize(layout.titlePoints);
            item(0, col)->setFont(font);
        }
    }
    // With lineGap set, rows start at the minimum height and grow as they are painted. Otherwise a
    // positive rowHeight becomes the default, and 0 keeps the current one.
    if (layout.lineGap >= 0)
        setDefaultRowHeight(0);
    else if (layout.rowHeight > 0)
        setDefaultRowHeight(layout.rowHeight);
    titleAlignment = layout.titleAlign;
    setVerticalScrollBarPolicy(layout.verticalScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TStringGrid::clearRows()
{
    setRowCount(1);
}

void TStringGrid::setColAlignment(int col, Qt::Alignment align)
{
    // Missing columns are filled with left alignment: setting column 3 on an empty list makes four
    // entries.
    while (alignments.size() <= col)
        alignments.append(Qt::AlignLeft);
    alignments[col] = align;
    viewport()->update();
}

Qt::Alignment TStringGrid::colAlignment(int col) const
{
    return alignments.value(col, Qt::AlignLeft);
}

Qt::Alignment TStringGrid::cellAlignment(int col, int row) const
{
    // An empty title alignment counts as none, so the column's alignment applies.
    return row == 0 && titleAlignment ? titleAlignment : colAlignment(col);
}

void TStringGrid::growToFit(int col, int row, QSize needed)
{
    if (columnWidth(col) < needed.width())
        setColumnWidth(col, needed.width());
    if (rowHeight(row) < needed.height())
        setRowHeight(row, needed.height());
}

void TStringGrid::setRowKey(int row, const QVariantList &key)
{
    // The title row keeps no key.
    if (row < 1)
        return;
    // A row without a column 0 item gets an empty one to hold the key.
    if (!item(row, 0))
        setCell(0, row, QString());
    item(row, 0)->setData(KeyRole, key);
}

QVariantList TStringGrid::rowKey(int row) const
{
    const QTableWidgetItem *it = item(row, 0);
    return it ? it->data(KeyRole).toList() : QVariantList();
}

QString TStringGrid::cell(int col, int row) const
{
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

void TStringGrid::setCell(int col, int row, const QString &text)
{
    // Writing past the end grows the grid: cell (0, 5) in a one-row grid adds rows 1 to 4 with no
    // items, and those cells read empty.
    if (row >= rowCount())
        setRowCount(row + 1);
    if (col >= columnCount())
        setColumnCount(col + 1);
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, col, it); // the grid owns the item
    }
    it->setText(text);
}

// Only texts are cleared: the rows stay, and keys kept under KeyRole survive.
void TStringGrid::clearCells(bool keepTitle)
{
    for (int row = keepTitle ? 1 : 0; row < rowCount(); ++row)
        for (int col = 0; col < columnCount(); ++col)
            if (QTableWidgetItem *it = item(row, col))
                it->setText(QString());
}

int TStringGrid::selectedRow() const
{
    return currentRow();
}

void TStringGrid::selectRow(int row)
{
    if (row >= 0 && row < rowCount())
        setCurrentCell(row, 0);
}

void TStringGrid::moveSelection(Move move)
{
    const int rows = dataRows();
    if (rows == 0)
        return;
    // No selection (-1) or the title row counts as row 1. Next then goes to row 2, or stays at 1
    // when there is only one data row.
    const int now = qMax(1, selectedRow());
    int target = 1;
    switch (move) {
    case Move::First:
        target = 1;
        break;
    case Move::Prior:
        target = qMax(1, now - 1);
        break;
    case Move::Next:
        target = qMin(rows, now + 1);
        break;
    case Move::Last:
        target = rows;
        break;
    }
    selectRow(target);
    scrollToItem(item(target, 0));
}

void TStringGrid::setDefaultRowHeight(int height)
{
    // A height of 0 lets the painter size each row: rows start small and grow.
    if (height <= 0) {
        // Sections may then shrink to 1 pixel, and growToFit lifts each row to what its painted
        // cell needs.
        verticalHeader()->setMinimumSectionSize(1);
        height = 1;
    }
    verticalHeader()->setDefaultSectionSize(height);
}

void TStringGrid::setDrawCell(DrawCell painter)
{
    painterFn = std::move(painter);
    viewport()->update();
}
