/*
 * Measures, with the metrics of the font each control draws in, whether its text is shown whole.
 * The grid checks first get the cells painted (every row scrolled into view and swept sideways, or
 * only what is in view now), then compare each non-empty cell's shown lines with its text, its
 * size with the cell's, and its right edge with how far scrolling can reach, noting every cell
 * that fails. CutText does the same for one edit, memo, label, check box or speed button, and
 * returns an empty string when nothing is cut.
 */
#include "tests/support/screens/shownwhole.h"

#include "core/kit/widgets/speedbutton.h"
#include "core/kit/widgets/stringgrid.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTableView>

namespace {

// Paints what the grid shows now, until painting changes nothing more.
void paintInView(QTableView *grid)
{
    // grab() renders the viewport into a pixmap that is thrown away; only the painting it sets off
    // matters, and processEvents lets the updates and layout that painting posts run before the
    // next round.
    for (int i = 0; i < 3; ++i) {
        grid->viewport()->grab();
        QCoreApplication::processEvents();
    }
}

// Scrolls the grid sideways through its whole width, painting at each stop,
// when it shows a scroll bar to do so.
void sweepSideways(QTableView *grid)
{
    QScrollBar *bar = grid->horizontalScrollBar();
    paintInView(grid);
    if (!bar->isVisible())
        return;
    // Steps a page at a time, at least one pixel so a page step of 0 still moves on; e.g. minimum
    // 0, maximum 250 and page 100 stop at 0, 100 and 200, then at 250 below, and the bar ends back
    // at 0.
    for (int value = bar->minimum(); value < bar->maximum(); value += qMax(1, bar->pageStep())) {
        bar->setValue(value);
        paintInView(grid);
    }
    bar->setValue(bar->maximum());
    paintInView(grid);
    bar->setValue(bar->minimum());
}

// Drops every whitespace character, so a text and its shown lines compare equal whatever blanks
// the wrapping removed or kept.
QString withoutBlanks(const QString &text)
{
    QString kept;
    for (QChar c : text)
        if (!c.isSpace())
            kept += c;
    return kept;
}

QString cellNote(int col, int row, const QString &text)
{
    return QStringLiteral("%1,%2: %3").arg(col).arg(row).arg(text);
}

QString need(const QString &what, QSize needed, QSize room)
{
    return QStringLiteral("%1 needs %2x%3 in %4x%5")
        .arg(what)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

// The room an edit gives its text: inside its frame and text margins, less
// the blank the edit keeps on either side of its text.
QSize editRoom(const QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->rect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit)
                               .marginsRemoved(edit->textMargins());
    constexpr int Blank = 2;
    return QSize(contents.width() - 2 * Blank, contents.height());
}

// Whether lines show text's words in order, each line whole or its end
// elided (what an elided line leaves out is skipped).
bool wordsInOrderOrElided(const QStringList &lines, const QString &text)
{
    // Worked case: "Fresh pork belly" shown as "Fresh pork" / "bel…". The first line must start
    // the text (at 0, ending at 9). The second follows a line that is not elided, so it must start
    // at 9; "belly" starts with "bel", so at becomes 12. The last line is elided, so the rest of
    // the text may be missing. A line after an elided one may start anywhere further on (indexOf),
    // since the words cut are skipped. An empty line with no ellipsis fails.
    const QString all = withoutBlanks(text);
    const QChar ellipsis(0x2026);
    qsizetype at = 0;
    bool elided = false;
    for (const QString &line : lines) {
        QString body = withoutBlanks(line);
        const bool cut = body.endsWith(ellipsis);
        if (cut)
            body.chop(1);
        const qsizetype found = elided ? all.indexOf(body, at) : (all.mid(at).startsWith(body) ? at : -1);
        if (found < 0 || (body.isEmpty() && !cut))
            return false;
        at = found + body.size();
        elided = cut;
    }
    return elided || at == all.size();
}

} // namespace

QStringList CellsCutInView(TStringGrid *grid)
{
    paintInView(grid);
    const QScrollBar *bar = grid->horizontalScrollBar();
    // How far right a sideways bar can still bring content in from where it stands: the viewport
    // width plus the scroll left up to the maximum, or just the viewport when there is no bar.
    const int reach = grid->viewport()->width() + (bar->isVisible() ? bar->maximum() - bar->value() : 0);
    QStringList cut;
    const int count = grid->model()->rowCount();
    // rowAt gives -1 when no row is at the top, hence the qMax. View row -1 is the title row,
    // which cell() indexes as row 0, and the jump to first skips the data rows above the view.
    const int first = qMax(0, grid->rowAt(0));
    for (int viewRow = -1; viewRow < count; ++viewRow) {
        if (viewRow >= 0 && viewRow < first)
            viewRow = first;
        const int row = viewRow + 1;
        // A row starting at or below the viewport's bottom is out of view, and so is every later
        // one.
        if (row > 0 && grid->rowViewportPosition(viewRow) >= grid->viewport()->height())
            break;
        const QFontMetrics metrics(row == 0 ? grid->titleFont() : grid->font());
        for (int col = 0; col < grid->colCount(); ++col) {
            const QString text = grid->cell(col, row);
            if (grid->isColumnHidden(col) || text.isEmpty())
                continue;
            const QRect cell = grid->cellRect(col, row);
            const QStringList lines = grid->shownLines(col, row);
            int widest = 0;
            for (const QString &line : lines)
                widest = qMax(widest, metrics.horizontalAdvance(line));
            const bool ofLines = grid->cellWrap(col, row) == CellWrap::Lines;
            const bool figure = grid->cellWrap(col, row) == CellWrap::None;
            // The room beside the text: LinesExtra for a cell of lines, else 4, two pixels on
            // either side.
            const int beside = ofLines ? LinesExtra : 4;
            // A figure (no wrapping) must show all its non-blank characters; any other cell passes
            // when its lines are its text's words in order, elision allowed.
            const bool readable = figure ? withoutBlanks(lines.join(QString())) == withoutBlanks(text)
                                         : wordsInOrderOrElided(lines, text);
            // A line of a cell of lines counts as tall as the bounding rect of the whole text; any
            // other line counts as the font's height.
            const int lineHeight = ofLines ? metrics.boundingRect(text).height() : metrics.height();
            if (!readable || widest + beside > cell.width() || int(lines.size()) * lineHeight > cell.height() ||
                cell.right() + 1 > reach)
                cut << cellNote(col, row, text) + QStringLiteral(" | ") + lines.join(QLatin1Char('/'));
        }
    }
    return cut;
}

QStringList CellsNotShownWhole(TStringGrid *grid)
{
    const QAbstractItemModel *model = grid->model();
    int firstShown = 0;
    while (firstShown < model->columnCount() && grid->isColumnHidden(firstShown))
        ++firstShown;
    for (int row = 0; row < model->rowCount(); ++row) {
        // Each row is scrolled into view at the first visible column and swept sideways, so each
        // cell has been painted before its shown lines are read below.
        grid->scrollTo(model->index(row, firstShown));
        sweepSideways(grid);
    }
    const QScrollBar *bar = grid->horizontalScrollBar();
    // Here reach is the whole width scrolling can show, from minimum to maximum, because the sweep
    // visited all of it.
    const int reach = grid->viewport()->width() + (bar->isVisible() ? bar->maximum() - bar->minimum() : 0);
    QStringList cut;
    for (int row = 0; row <= grid->dataRows(); ++row) {
        const QFontMetrics metrics(row == 0 ? grid->titleFont() : grid->font());
        for (int col = firstShown; col < grid->colCount(); ++col) {
            const QString text = grid->cell(col, row);
            if (grid->isColumnHidden(col) || text.isEmpty())
                continue;
            const QRect cell = grid->cellRect(col, row);
            // The cell's right edge, measured from the first visible column and so independent of
            // where the bar now stands.
            const int right = grid->columnViewportPosition(col) - grid->columnViewportPosition(firstShown) + cell.width();
            const QStringList lines = grid->shownLines(col, row);
            int widest = 0;
            for (const QString &line : lines)
                widest = qMax(widest, metrics.horizontalAdvance(line));
            // A cell of lines keeps its inset and as much again beside its
            // text; any other a blank of two pixels on either side.
            const int beside = grid->cellWrap(col, row) == CellWrap::Lines ? LinesExtra : 4;
            if (withoutBlanks(lines.join(QString())) != withoutBlanks(text) || widest + beside > cell.width() ||
                int(lines.size()) * metrics.height() > cell.height() || right > reach)
                cut << cellNote(col, row, text);
        }
    }
    return cut;
}

QString CutText(QWidget *control, const QString &text)
{
    const QString name = control->objectName();
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        // A null text keeps the edit's own text; any other text, even an empty one, replaces it
        // first.
        if (!text.isNull())
            edit->setText(text);
        const QString shown = edit->text();
        const QFontMetrics metrics(edit->font());
        const QSize needed(metrics.horizontalAdvance(shown), metrics.height());
        const QSize room = editRoom(edit);
        return needed.width() <= room.width() && needed.height() <= room.height()
                   ? QString()
                   : need(name + QStringLiteral(" \"") + shown + QLatin1Char('"'), needed, room);
    }
    if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        // Every line of the memo within its width: wrapped, never scrolled sideways.
        const qreal width = memo->viewport()->width() - 2 * memo->document()->documentMargin();
        for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next())
            for (int i = 0; block.layout() && i < block.layout()->lineCount(); ++i) {
                const QTextLine line = block.layout()->lineAt(i);
                if (line.naturalTextWidth() > width)
                    return QStringLiteral("%1: \"%2\" needs %3 in %4")
                        .arg(name, block.text().mid(line.textStart(), line.textLength()))
                        .arg(line.naturalTextWidth())
                        .arg(width);
            }
        // Even with every line within the width, a sideways scroll range that is still left counts
        // as cut.
        return memo->horizontalScrollBar()->maximum() > 0 ? name + QStringLiteral(" scrolls sideways") : QString();
    }
    if (qobject_cast<QLabel *>(control) || qobject_cast<QCheckBox *>(control)) {
        // Labels and check boxes are measured by their size hint against their actual size; the
        // text argument is not used for them.
        const QSize needed = control->sizeHint();
        const QSize room = control->size();
        return needed.width() <= room.width() && needed.height() <= room.height() ? QString() : need(name, needed, room);
    }
    if (auto *button = qobject_cast<TSpeedButton *>(control)) {
        // A speed button paints its caption inside its bevel, as it fits it there.
        if (!text.isNull())
            button->setText(text);
        const FittedText caption = button->shownCaption();
        const QRect face = button->face();
        // Measured in a rect as wide as the face and tall enough never to limit the height,
        // centred horizontally, so a caption that is too wide or too tall for the face shows in
        // the result.
        const QRect needed = QFontMetrics(caption.font).boundingRect(QRect(0, 0, face.width(), 10000),
                                                                     Qt::AlignHCenter, caption.text);
        return needed.width() <= face.width() && needed.height() <= face.height()
                   ? QString()
                   : need(name, needed.size(), face.size());
    }
    return name + QStringLiteral(": no text to measure");
}
