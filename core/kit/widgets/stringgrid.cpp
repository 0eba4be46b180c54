#include "core/kit/widgets/stringgrid.h"

#include "core/kit/widgets/afterfirstpaint.h"
#include "core/kit/widgets/gridrows.h"
#include "core/kit/widgets/gridtitles.h"
#include "core/kit/widgets/gridwidths.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Blank pixels between a cell's edges and its text.
constexpr int Padding = 2;

// More than the rows a list's frame shows at once.
constexpr int OpeningRows = 32;

// Paints the data rows: white, or navy with white text where selected; cells
// of lines by DrawMultiLineCell inside their inset, other cells by their lines.
class CellDelegate : public QStyledItemDelegate
{
public:
    explicit CellDelegate(TStringGrid *grid)
        : QStyledItemDelegate(grid), grid(grid)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const int row = index.row() + 1;
        painter->save();
        painter->fillRect(option.rect, selected ? QColor(0, 0, 128) : QColor(Qt::white));
        painter->setPen(selected ? Qt::white : Qt::black);
        painter->setClipRect(option.rect, Qt::IntersectClip);
        if (grid->cellWrap(index.column(), row) == CellWrap::Lines)
            DrawMultiLineCell(*painter, option.rect.adjusted(LinesInset, LinesInset, -LinesInset, -LinesInset), grid,
                              index.column(), row);
        else
            grid->paintLines(*painter, option.rect, index.column(), row);
        painter->restore();
    }

private:
    TStringGrid *grid;
};

void widen(CellExtent &widest, const CellExtent &cell)
{
    widest = {qMax(widest.natural, cell.natural), qMax(widest.word, cell.word), qMax(widest.piece, cell.piece)};
}

int rowOf(const QModelIndex &index)
{
    return index.isValid() ? index.row() + 1 : -1;
}

} // namespace

TStringGrid::TStringGrid(QWidget *parent)
    : QTableView(parent), rows(new TGridRows(this)), titles(new TGridTitles(this))
{
    setHorizontalHeader(titles);
    setModel(rows);
    titles->hide();
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setItemDelegate(new CellDelegate(this));
    // The widths a screen gives its columns are the grid's whole width: no
    // frame takes pixels from them.
    setFrameShape(QFrame::NoFrame);
    // A tap selects and the view stays where it is; the move buttons bring
    // their row into view up or down (scrollTo).
    setAutoScroll(false);
    // Sideways by pixels, where the figures and codes are wider than the frame.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    defaultRowHeight = verticalHeader()->defaultSectionSize();
    setRowCount(1);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { emit cellClicked(rowOf(index), index.column()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { emit cellDoubleClicked(rowOf(index), index.column()); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now, const QModelIndex &before) {
                emit currentCellChanged(rowOf(now), now.column(), rowOf(before), before.column());
            });
    // Cells set anew are rows loaded anew: the columns are fitted to them.
    connect(rows, &QAbstractItemModel::dataChanged, this, [this] { forgetMeasures(); });
    connect(rows, &QAbstractItemModel::headerDataChanged, this, [this] {
        bool anyTitle = false;
        for (int col = 0; col < colCount() && !anyTitle; ++col)
            anyTitle = !cell(col, 0).isEmpty();
        titles->setVisible(anyTitle);
        forgetMeasures();
        // The title row takes its height now, so that no paint moves the rows under it.
        fitTitles();
        viewport()->update();
    });
}

void TStringGrid::applyLayout(const GridLayout &layout)
{
    setColCount(int(layout.columns.size()));
    lineGap = layout.lineGap;
    for (int col = 0; col < int(layout.columns.size()); ++col) {
        const GridColumn &column = layout.columns[col];
        setCell(col, 0, QString::fromUtf8(column.title));
        if (column.width > 0)
            setColWidth(col, column.width);
        setColKind(col, column.kind);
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

TStringGrid::ColumnNeed &TStringGrid::need(int col)
{
    while (int(needs.size()) <= col) {
        ColumnNeed column;
        column.start = horizontalHeader()->defaultSectionSize();
        needs.push_back(column);
    }
    return needs[size_t(col)];
}

void TStringGrid::setColWidth(int col, int width)
{
    need(col).start = width;
    setColumnWidth(col, width);
    forgetMeasures();
}

void TStringGrid::setColKind(int col, ColumnKind kind)
{
    need(col).kind = kind;
    setColumnHidden(col, kind == ColumnKind::Hidden);
    forgetMeasures();
}

ColumnKind TStringGrid::colKind(int col) const
{
    return col < int(needs.size()) ? needs[size_t(col)].kind : ColumnKind::Figure;
}

void TStringGrid::setColAlignment(int col, Qt::Alignment align)
{
    need(col).align = align;
    viewport()->update();
}

Qt::Alignment TStringGrid::colAlignment(int col) const
{
    return col < int(needs.size()) ? needs[size_t(col)].align : Qt::AlignLeft;
}

Qt::Alignment TStringGrid::cellAlignment(int col, int row) const
{
    return row == 0 && titleAlignment ? titleAlignment : colAlignment(col);
}

QFont TStringGrid::titleFont() const
{
    return rows->titleFont().value_or(font());
}

CellWrap TStringGrid::cellWrap(int col, int row) const
{
    if (lineGap >= 0 && row >= 1)
        return CellWrap::Lines;
    return colKind(col) == ColumnKind::Text || lineGap >= 0 ? CellWrap::Words : CellWrap::None;
}

const QFontMetrics TStringGrid::metricsOf(int row) const
{
    return QFontMetrics(row == 0 ? titleFont() : font());
}

int TStringGrid::textWidth(int col, int row, int columnWidth) const
{
    const int gridLine = showGrid() ? 1 : 0;
    if (cellWrap(col, row) == CellWrap::Lines)
        return columnWidth - LinesExtra - gridLine;
    return columnWidth - 2 * Padding - gridLine;
}

QStringList TStringGrid::shownLines(int col, int row) const
{
    return CellLines(cell(col, row), metricsOf(row), textWidth(col, row, columnWidth(col)), cellWrap(col, row));
}

void TStringGrid::paintLines(QPainter &painter, const QRect &rect, int col, int row) const
{
    const QStringList lines = shownLines(col, row);
    const int h = painter.fontMetrics().height();
    const int top = rect.top() + (rect.height() - h * int(lines.size())) / 2;
    const Qt::Alignment across = cellAlignment(col, row) & Qt::AlignHorizontal_Mask;
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QRect(rect.left() + Padding, top + h * i, rect.width() - 2 * Padding, h),
                         Qt::AlignVCenter | across, lines.at(i));
}

CellExtent TStringGrid::extentOf(int col, int row, const QString &text) const
{
    const CellExtent extent =
        MeasureCell(text.isNull() ? cell(col, row) : text, metricsOf(row), cellWrap(col, row));
    const int room = -textWidth(col, row, 0); // what the column takes beside the text
    return {extent.natural + room, extent.word + room, extent.piece + room};
}

int TStringGrid::heightOf(int row) const
{
    const QFontMetrics metrics = metricsOf(row);
    const int gridLine = showGrid() ? 1 : 0;
    int height = row == 0 ? 0 : defaultRowHeight;
    for (int col = 0; col < colCount(); ++col) {
        if (isColumnHidden(col) || (row == 0 && cell(col, 0).isEmpty()))
            continue;
        if (cellWrap(col, row) == CellWrap::Lines)
            height = qMax(height, MultiLineCellHeight(cell(col, row), metrics, textWidth(col, row, columnWidth(col)),
                                                      lineGap));
        else
            height = qMax(height, int(shownLines(col, row).size()) * metrics.height() + Padding + gridLine);
    }
    return height;
}

bool TStringGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Paint)
        fitToView();
    return QTableView::viewportEvent(event);
}

void TStringGrid::showEvent(QShowEvent *event)
{
    // Fitted before the first paint, the opening view is painted once, as it stays.
    QTableView::showEvent(event);
    fitToView();
}

void TStringGrid::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        forgetMeasures();
    QTableView::changeEvent(event);
}

void TStringGrid::resizeEvent(QResizeEvent *event)
{
    const int frame = viewport()->width();
    QTableView::resizeEvent(event);
    if (viewport()->width() != frame)
        forgetMeasures();
}

QItemSelectionModel::SelectionFlags TStringGrid::selectionCommand(const QModelIndex &index,
                                                                  const QEvent *event) const
{
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    return QTableView::selectionCommand(index, event);
}

void TStringGrid::fitToView()
{
    if (!fitted)
        fitColumnsOnce();
    // The rows in view take their heights one after the other, so that a row
    // of many lines leaves the ones it pushes out of view as they are.
    for (int round = 0; round < 4; ++round) {
        const int count = rows->rowCount();
        int row = count > 0 ? qMax(0, rowAt(0)) : 0;
        for (int top = rowViewportPosition(row); row < count && top < viewport()->height(); ++row) {
            fitRowHeights(row, row);
            top += rowHeight(row);
        }
        if (!fitTitles())
            return;
    }
}

void TStringGrid::fitColumnsOnce()
{
    fitted = true;
    for (ColumnNeed &column : needs)
        column.cells = {};
    // A select not read to its end is measured in the rows of its opening
    // view; the widest figures of the rest follow once it is painted.
    const int measured = rows->readToEnd() ? rows->rowsInOrder() : qMin(rows->rowsInOrder(), 1 + OpeningRows);
    for (int col = 0; col < colCount(); ++col)
        if (!isColumnHidden(col))
            for (int row = 1; row < measured; ++row)
                widen(need(col).cells, extentOf(col, row));
    fitColumns();
}

void TStringGrid::widenToTheRest()
{
    if (figuresApart)
        return;
    std::vector<int> figures;
    for (int col = 0; col < colCount(); ++col)
        if (!isColumnHidden(col) && cellWrap(col, 1) == CellWrap::None)
            figures.push_back(col);
    widenTo(figures, rows->widestUnread(figures));
}

void TStringGrid::widenFigures(const QSqlQuery &extremes, int first, const std::vector<int> &cols)
{
    widenTo(cols, rows->widestAmong(extremes, first, cols));
}

void TStringGrid::widenTo(const std::vector<int> &cols, const std::vector<QStringList> &widest)
{
    bool wider = false;
    for (size_t i = 0; i < widest.size() && i < cols.size(); ++i) {
        ColumnNeed &column = need(cols[i]);
        const int before = column.cells.natural;
        for (const QString &text : widest[i])
            widen(column.cells, extentOf(cols[i], 1, text));
        wider = wider || column.cells.natural > before;
    }
    // Only a wider figure moves the columns, before the clerk has done anything.
    if (wider && fitColumns())
        viewport()->update();
}

bool TStringGrid::fitColumns()
{
    std::vector<ColumnFit> fits;
    std::vector<int> shown;
    for (int col = 0; col < colCount(); ++col) {
        if (isColumnHidden(col))
            continue;
        const ColumnNeed &column = need(col);
        CellExtent widest = column.cells;
        if (!cell(col, 0).isEmpty())
            widen(widest, extentOf(col, 0));
        // A name keeps its words whole where it can, breaks them after their
        // hyphens where it must, and elides a word wider than what is left;
        // a cell of lines breaks its words as soon as it wraps.
        const CellWrap wrap = cellWrap(col, 1);
        const int least = wrap == CellWrap::Words ? widest.word : widest.piece;
        const int ellipsis = metricsOf(1).horizontalAdvance(QChar(0x2026)) - textWidth(col, 1, 0);
        fits.push_back({column.start, widest.piece, least, widest.natural, ellipsis, wrap != CellWrap::None});
        shown.push_back(col);
    }
    const std::vector<int> widths = FitColumns(fits, viewport()->width());
    bool moved = false;
    for (size_t i = 0; i < shown.size(); ++i)
        if (columnWidth(shown[i]) != widths[i]) {
            setColumnWidth(shown[i], widths[i]);
            moved = true;
        }
    return moved;
}

bool TStringGrid::fitTitles()
{
    if (titles->isHidden())
        return false;
    const int height = qMax(defaultRowHeight, heightOf(0));
    if (titles->height() == height)
        return false;
    titles->setFixedHeight(height);
    updateGeometries();
    return true;
}

bool TStringGrid::fitRowHeights(int first, int last)
{
    bool moved = false;
    for (int row = first; row <= last; ++row) {
        const int height = heightOf(row + 1);
        if (rowHeight(row) != height) {
            setRowHeight(row, height);
            moved = true;
        }
    }
    return moved;
}

void TStringGrid::forgetMeasures()
{
    fitted = false;
    viewport()->update();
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
    forgetMeasures();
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
    if (row == 0)
        return QRect(columnViewportPosition(col), -titles->height(), columnWidth(col), titles->height());
    return visualRect(rows->cellIndex(row, col));
}

void TStringGrid::clearRows()
{
    ++readings;
    rows->clearData();
    forgetMeasures();
}

void TStringGrid::removeDataRow(int row)
{
    // The columns keep their widths: what is left is no wider than before.
    rows->remove(row);
}

bool TStringGrid::readRows(QSqlQuery &query, GridReading reading)
{
    const bool complete = rows->read(query, std::move(reading));
    forgetMeasures();
    if (isVisible())
        fitToView();
    if (!rows->readToEnd()) {
        const int shown = ++readings;
        new AfterFirstPaint(viewport(), [this, shown] {
            if (shown == readings)
                widenToTheRest();
        });
    }
    return complete;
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
    return rowOf(currentIndex());
}

void TStringGrid::selectRow(int row)
{
    if (row >= 1 && rows->has(row))
        setCurrentIndex(rows->cellIndex(row, 0));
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
    scrollTo(rows->cellIndex(target, 0));
}

void TStringGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(sideways);
}

void TStringGrid::setDefaultRowHeight(int height)
{
    // A height of 0 lets the cells size each row: rows start small and grow.
    if (height <= 0) {
        verticalHeader()->setMinimumSectionSize(1);
        height = 1;
    }
    verticalHeader()->setDefaultSectionSize(height);
    defaultRowHeight = height;
}
