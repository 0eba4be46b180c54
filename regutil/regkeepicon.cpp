/*
 * Paints the program icon into pixmaps and puts them in one QIcon. drawIcon draws in a fixed
 * 32-unit coordinate space scaled to the requested size, so both sizes share one set of
 * coordinates.
 */
#include "regutil/regkeepicon.h"

#include <QPainter>
#include <QPixmap>

namespace regkeep {

namespace {

QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    // The transparent fill keeps the corners outside the body see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // At size 16 the scale is 0.5, so the 26-unit body covers 13 pixels.
    painter.scale(size / 32.0, size / 32.0);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(0, 0, 128)); // body
    painter.drawRect(3, 3, 26, 26);
    painter.setBrush(QColor(192, 192, 192)); // shutter
    painter.drawRect(9, 3, 14, 9);
    painter.setBrush(QColor(0, 0, 128)); // its window
    painter.drawRect(18, 5, 3, 5);
    painter.setBrush(Qt::white); // label
    painter.drawRect(7, 16, 18, 11);
    painter.setPen(QColor(128, 0, 0)); // lines written on the label
    for (int y : {19, 22, 25})
        painter.drawLine(9, y, 23, y);
    return pixmap;
}

} // namespace

QIcon RegkeepIcon()
{
    QIcon icon;
    icon.addPixmap(drawIcon(32));
    icon.addPixmap(drawIcon(16));
    return icon;
}

} // namespace regkeep
