/*
 * Builds the grid's horizontal header as a fixed, inert title row and paints each section itself:
 * a grey fill with a darker right and bottom edge, then the title text through the grid's own line
 * painter as row 0.
 */
#include "core/kit/widgets/gridtitles.h"

#include "core/kit/widgets/stringgrid.h"

#include <QPainter>

TGridTitles::TGridTitles(TStringGrid *grid)
    : QHeaderView(Qt::Horizontal, grid), grid(grid)
{
    // A tap on a title selects nothing, sorts nothing and moves nothing.
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setMinimumSectionSize(1);
}

void TGridTitles::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    painter->fillRect(rect, QColor(0xD4, 0xD0, 0xC8));
    painter->setPen(QColor(0x80, 0x80, 0x80));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->setPen(Qt::black);
    painter->setFont(grid->titleFont());
    // paintLines spaces lines by the painter's font height, so the title font must be set on the
    // painter before it.
    grid->paintLines(*painter, rect, logicalIndex, 0);
    painter->restore();
}
