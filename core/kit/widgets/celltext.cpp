#include "core/kit/widgets/celltext.h"

#include "core/kit/widgets/stringgrid.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace {

bool isHangul(QChar c)
{
    return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3;
}

QString withoutTrailingBlanks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// Blanks at the end of a line take no room.
int advance(const QFontMetrics &metrics, const QString &text)
{
    return metrics.horizontalAdvance(withoutTrailingBlanks(text));
}

QStringList physicalLines(const QString &text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    return text.split(breaks);
}

bool betweenSyllables(const QString &text, qsizetype at)
{
    return at > 0 && at < text.size() && isHangul(text.at(at - 1)) && isHangul(text.at(at));
}

// Where the line-breaking rules let a line break, but for the breaks between
// Hangul syllables, which keep a Korean word together as Korean is set; each
// word keeps the blanks after it.
QStringList wordsOf(const QString &line)
{
    QStringList words;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, line);
    qsizetype from = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype at = finder.position();
        if (at > from && !betweenSyllables(line, at)) {
            words << line.mid(from, at - from);
            from = at;
        }
    }
    if (from < line.size())
        words << line.mid(from);
    return words;
}

// A word too wide for its column breaks only after a hyphen (a date, a
// range): its pieces are figures, never cut. Any other word wider than its
// column is one piece, and is elided.
QStringList piecesOf(const QString &word)
{
    QStringList pieces;
    qsizetype from = 0;
    for (qsizetype i = 1; i < word.size(); ++i) {
        if (word.at(i - 1) == u'-' && !word.at(i).isSpace()) {
            pieces << word.mid(from, i - from);
            from = i;
        }
    }
    pieces << word.mid(from);
    return pieces;
}

// A text elided at width: its start and an ellipsis, the ellipsis alone
// where nothing more fits.
QString elided(const QString &text, const QFontMetrics &metrics, int width)
{
    const QString shown = metrics.elidedText(text, Qt::ElideRight, width);
    return shown.isEmpty() ? QString(QChar(0x2026)) : shown;
}

// One line of text wrapped at width: between words, a word wider than the
// width in its pieces; a piece wider still is elided.
QStringList wrapLine(const QString &line, const QFontMetrics &metrics, int width)
{
    QStringList lines;
    QString current;
    const auto fits = [&](const QString &text) { return advance(metrics, text) <= width; };
    const auto flush = [&] {
        if (!current.isEmpty())
            lines << withoutTrailingBlanks(current);
        current.clear();
    };
    const auto add = [&](const QString &piece, bool broken) {
        if (fits(current + piece)) {
            current += piece;
            return true;
        }
        if (!broken)
            return false;
        flush();
        current = piece;
        if (!fits(current)) {
            const QString whole = withoutTrailingBlanks(current);
            lines << elided(whole, metrics, width);
            current.clear();
        }
        return true;
    };
    for (const QString &word : wordsOf(line)) {
        if (add(word, false))
            continue;
        if (fits(word)) {
            flush();
            current = word;
            continue;
        }
        // Too wide for any line: its pieces from where the line stands.
        for (const QString &piece : piecesOf(word))
            add(piece, true);
    }
    flush();
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

// The widest word of a line and the widest piece of its words.
void measureWords(const QString &line, const QFontMetrics &metrics, CellExtent *extent)
{
    for (const QString &word : wordsOf(line)) {
        extent->word = qMax(extent->word, advance(metrics, word));
        for (const QString &piece : piecesOf(word))
            extent->piece = qMax(extent->piece, advance(metrics, piece));
    }
}

} // namespace

CellExtent MeasureCell(const QString &text, const QFontMetrics &metrics, CellWrap wrap)
{
    if (wrap == CellWrap::None) {
        const int width = advance(metrics, text);
        return {width, width, width};
    }
    CellExtent extent;
    for (const QString &line : wrap == CellWrap::Lines ? physicalLines(text) : QStringList{text}) {
        extent.natural = qMax(extent.natural, advance(metrics, line));
        measureWords(line, metrics, &extent);
    }
    return extent;
}

QStringList CellLines(const QString &text, const QFontMetrics &metrics, int width, CellWrap wrap)
{
    switch (wrap) {
    case CellWrap::None:
        return {text};
    case CellWrap::Words:
        return wrapLine(text, metrics, width);
    case CellWrap::Lines:
        break;
    }
    QStringList lines;
    for (const QString &line : physicalLines(text))
        lines << wrapLine(line, metrics, width);
    return lines;
}

int MultiLineCellHeight(const QString &text, const QFontMetrics &metrics, int width, int lineGap)
{
    const int h = metrics.boundingRect(text).height();
    const qsizetype shown = CellLines(text, metrics, width, CellWrap::Lines).size();
    return int(shown) * (h + lineGap) + 2 * LinesInset;
}

void DrawMultiLineCell(QPainter &painter, const QRect &rect, const TStringGrid *grid, int col, int row)
{
    const QString text = grid->cell(col, row);
    const QFontMetrics metrics = painter.fontMetrics();
    const int h = metrics.boundingRect(text).height();
    const QStringList lines = CellLines(text, metrics, rect.width() - (LinesExtra - 2 * LinesInset), CellWrap::Lines);
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(rect.left(), rect.top() + h * i + 2 + metrics.ascent(), lines.at(i));
}
