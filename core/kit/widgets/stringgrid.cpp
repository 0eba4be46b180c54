#include "core/kit/widgets/stringgrid.h"

#include "core/kit/widgets/gridrows.h"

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
        // A row that the rows above it, grown in this same paint, pushed out
        // of view is painted (and grown) when it comes into view.
        if (grid->rowViewportPosition(index.row()) >= grid->viewport()->height())
            return;
        const bool title = index.row() == 0;
        const bool selected = !title && (option.state & QStyle::State_Selected);
        painter->save();
        painter->fillRect(option.rect, title ? QColor(0xD4, 0xD0, 0xC8)
                                             : selected ? QColor(0, 0, 128) : QColor(Qt::white));
        painter->setPen(selected ? Qt::white : Qt::black);
        painter->setClipRect(option.rect, Qt::IntersectClip);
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
        grid->growToFit(col, row,
                        QSize(metrics.horizontalAdvance(text) + 2 * Padding, metrics.height() + Padding) +
                            QSize(gridLine, gridLine));
    }

    TStringGrid *grid;
};

} // namespace

TStringGrid::TStringGrid(QWidget *parent)
    : QTableView(parent), rows(new TGridRows(this))
{
    setModel(rows);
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
    setRowCount(1);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { emit cellClicked(index.row(), index.column()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { emit cellDoubleClicked(index.row(), index.column()); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now, const QModelIndex &before) {
                emit currentCellChanged(now.row(), now.column(), before.row(), before.column());
            });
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
    }
    if (layout.titlePoints > 0) {
        QFont font = this->font();
        font.setPointSize(layout.titlePoints);
        rows->setTitleFont(font);
    }
    if (layout.lineGap >= 0)
        setDefaultRowHeight(0);
    else if (layout.rowHeight > 0)
        setDefaultRowHeight(layout.rowHeight);
    titleAlignment = layout.titleAlign;
    setVerticalScrollBarPolicy(layout.verticalScroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TStringGrid::setColAlignment(int col, Qt::Alignment align)
{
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
    return row == 0 && titleAlignment ? titleAlignment : colAlignment(col);
}

void TStringGrid::growToFit(int col, int row, QSize needed)
{
    if (columnWidth(col) < needed.width())
        setColumnWidth(col, needed.width());
    if (rowHeight(row) < needed.height())
        setRowHeight(row, needed.height());
}

int TStringGrid::colCount() const
{
    return rows->columnCount();
}

void TStringGrid::setColCount(int count)
{
    rows->setColumns(count);
}

int TStringGrid::rowCount() const
{
    return rows->count();
}

void TStringGrid::setRowCount(int count)
{
    rows->setCount(count);
}

QString TStringGrid::cell(int col, int row) const
{
    return rows->text(col, row);
}

void TStringGrid::setCell(int col, int row, const QString &text)
{
    rows->setText(col, row, text);
}

QRect TStringGrid::cellRect(int col, int row) const
{
    return visualRect(rows->index(row, col));
}

void TStringGrid::clearRows()
{
    rows->clearData();
}

void TStringGrid::removeDataRow(int row)
{
    rows->remove(row);
}

bool TStringGrid::readRows(QSqlQuery &query, GridReading reading)
{
    return rows->read(query, std::move(reading));
}

bool TStringGrid::hasDataRows() const
{
    return rows->has(1);
}

QVariantList TStringGrid::rowKey(int row) const
{
    return rows->key(row);
}

void TStringGrid::setRowKey(int row, const QVariantList &key)
{
    if (row >= 1)
        rows->setKey(row, key);
}

int TStringGrid::selectedRow() const
{
    return currentIndex().row();
}

void TStringGrid::selectRow(int row)
{
    if (rows->has(row))
        setCurrentIndex(rows->index(row, 0));
}

void TStringGrid::moveSelection(Move move)
{
    if (!hasDataRows())
        return;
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
        // The row below is read when it is not yet; only the last row needs the whole list.
        target = rows->has(now + 1) ? now + 1 : now;
        break;
    case Move::Last:
        target = dataRows();
        break;
    }
    selectRow(target);
    scrollTo(rows->index(target, 0));
}

void TStringGrid::setDefaultRowHeight(int height)
{
    // A height of 0 lets the painter size each row: rows start small and grow.
    if (height <= 0) {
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
