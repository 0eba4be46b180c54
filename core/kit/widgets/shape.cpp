/*
 * Paints TShape as its brush colour inside a one-pixel black border and TPanel as a plain fill;
 * each colour setter repaints at once.
 */
#include "core/kit/widgets/shape.h"

#include <QPainter>

TShape::TShape(QWidget *parent)
    : QWidget(parent)
{
    // Mouse events pass through the shape to the widgets beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::setBrushColor(TColor color)
{
    brush = color;
    update();
}

void TShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(brush));
    painter.setPen(Qt::black);
    // Shrunk by one pixel so the right and bottom border lines fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

TPanel::TPanel(QWidget *parent)
    : QWidget(parent)
{
}

void TPanel::setColor(TColor color)
{
    fill = color;
    update();
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), ToQColor(fill));
}
