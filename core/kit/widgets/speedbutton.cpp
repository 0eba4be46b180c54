/*
 * Paints the button itself rather than through the style: the face colour, a two-tone bevel whose
 * light and dark edges swap while it is pressed or checked, and the caption centred in the area
 * inside the bevel.
 */
#include "core/kit/widgets/speedbutton.h"

#include <QPainter>

TSpeedButton::TSpeedButton(QWidget *parent)
    : QToolButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

void TSpeedButton::setColor(TColor color)
{
    faceColor = color;
    update();
}

void TSpeedButton::setFontColor(TColor color)
{
    textColor = color;
    update();
}

void TSpeedButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, ToQColor(faceColor));
    const bool down = isDown() || isChecked();
    painter.setPen(down ? QColor(64, 64, 64) : QColor(255, 255, 255));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(down ? QColor(255, 255, 255) : QColor(64, 64, 64));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    // A disabled button shows grey text whatever its font colour.
    painter.setPen(isEnabled() ? ToQColor(textColor) : QColor(128, 128, 128));
    const FittedText caption = shownCaption();
    // The fitted font may be smaller than the button's own, so it replaces the painter's font.
    painter.setFont(caption.font);
    painter.drawText(face(), Qt::AlignCenter, caption.text);
}

FittedText TSpeedButton::shownCaption() const
{
    // Fitted to face(), the same rectangle the caption is drawn into, so the fit matches what is
    // painted.
    return FitText(text(), font(), face().size(), FitLines::Words);
}
