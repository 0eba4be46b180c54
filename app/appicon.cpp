/*
 * Draws the program icon in code and collects it into one QIcon. drawIcon paints a grey handheld,
 * a dark blue screen, a red strip and six yellow keys on a 16-unit grid scaled to the requested
 * side. MainIcon adds one pixmap per listed size, so Qt can choose the closest size for each use.
 */
#include "app/appicon.h"

#include <QPainter>
#include <QPixmap>

namespace {

// A handheld with a dark blue screen and a red scan line.
QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // One unit is a sixteenth of the side. At 32 px, u = 2, so the body starts at (6, 1) and is 20
    // by 30 px.
    const qreal u = size / 16.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x40, 0x40, 0x40));
    painter.drawRoundedRect(QRectF(3 * u, 0.5 * u, 10 * u, 15 * u), 1.5 * u, 1.5 * u);
    painter.setBrush(QColor(0x00, 0x00, 0xA0));
    painter.drawRect(QRectF(4.5 * u, 2 * u, 7 * u, 6 * u));
    painter.setBrush(QColor(0xFF, 0x30, 0x30));
    painter.drawRect(QRectF(4.5 * u, 4.6 * u, 7 * u, 0.8 * u));
    painter.setBrush(QColor(0xFF, 0xFF, 0x00));
    // The keys form two rows of three at a 2.4u step. The third column ends at (4.6 + 4.8 + 1.8)u
    // = 11.2u, inside the body's right edge at 13u.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            painter.drawRect(QRectF((4.6 + col * 2.4) * u, (9.5 + row * 2.4) * u, 1.8 * u, 1.6 * u));
    return pixmap;
}

} // namespace

QIcon MainIcon()
{
    QIcon icon;
    for (int size : {256, 128, 64, 48, 32, 16})
        icon.addPixmap(drawIcon(size));
    return icon;
}
