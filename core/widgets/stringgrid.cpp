#include "core/widgets/stringgrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Hands painting to the grid's owner-draw painter when one is set; the title
// row is drawn grey like a fixed row.
class CellDelegate : public QStyledItemDelegate
{
public:
    explicit CellDelegate(TStringGrid *grid)
        : QStyledItemDelegate(grid), grid(grid)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool title = index.row() == 0;
        const bool selected = !title && (option.state & QStyle::State_Selected);
        painter->save();
        painter->fillRect(option.rect, title ? QColor(0xD4, 0xD0, 0xC8)
                                             : selected ? QColor(0, 0, 128) : QColor(Qt::white));
        painter->setPen(selected ? Qt::white : Qt::black);
        painter->setClipRect(option.rect);
        if (grid->drawCell())
            grid->drawCell()(*painter, option.rect, index.column(), index.row());
        else
            painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft,
                              index.data().toString());
        painter->restore();
    }

private:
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
    setRowCount(1);
}

QString TStringGrid::cell(int col, int row) const
{
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

void TStringGrid::setCell(int col, int row, const QString &text)
{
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

void TStringGrid::setDefaultRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
}

void TStringGrid::setDrawCell(DrawCell painter)
{
    painterFn = std::move(painter);
    viewport()->update();
}
