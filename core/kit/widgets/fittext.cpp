#include "core/kit/widgets/fittext.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>

namespace {

// The lines text takes in width pixels.
QStringList wrapped(const QString &text, const QFont &font, int width, FitLines how)
{
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(how == FitLines::Words ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                              : QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// The room lines take, painted one below the other.
QSize extent(const QFontMetrics &metrics, const QStringList &lines)
{
    return metrics.boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft, lines.join(QLatin1Char('\n'))).size();
}

bool fits(QSize needed, QSize room)
{
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// The text as it shows in font, and whether it is whole in room.
FittedText laidOut(const QString &text, const QFont &font, QSize room, FitLines how)
{
    const QFontMetrics metrics(font);
    QStringList lines = how == FitLines::One ? QStringList() : wrapped(text, font, room.width(), how);
    if (lines.size() <= 1) // a text on one line keeps its blanks
        lines = QStringList{text};
    if (fits(extent(metrics, lines), room))
        return {font, lines.join(QLatin1Char('\n')), true};
    // Its start on the lines there is room for, the rest elided into the last.
    qsizetype holds = lines.size();
    while (holds > 1 && extent(metrics, lines.mid(0, holds)).height() > room.height())
        --holds;
    QStringList shown = lines.mid(0, holds - 1);
    shown << metrics.elidedText(lines.mid(holds - 1).join(QLatin1Char(' ')), Qt::ElideRight, room.width());
    return {font, shown.join(QLatin1Char('\n')), false};
}

} // namespace

FittedText FitText(const QString &text, const QFont &font, QSize room, FitLines how)
{
    const int designed = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    QFont shown = font;
    for (int pixels = designed; pixels >= qMin(designed, SmallestPixels); --pixels) {
        shown.setPixelSize(pixels);
        const FittedText fitted = laidOut(text, shown, room, how);
        if (fitted.whole || pixels <= SmallestPixels)
            return fitted;
    }
    return laidOut(text, shown, room, how);
}
