#pragma once
// How the text of a grid cell lies in its column: on one line (figures and
// codes, never cut), wrapped between words (names and other texts), or as
// lines of their own, each wrapped (cells of lines).
//
// A text wraps between words; a word wider than its column breaks after a
// hyphen (a date, a range, whose pieces are figures), and any piece wider
// than its column is elided: a single word never widens its column past
// the grid's frame.

#include <QFontMetrics>
#include <QString>
#include <QStringList>

class QPainter;
class QRect;
class TStringGrid;

enum class CellWrap { None, Words, Lines };

// The widths a cell's text asks of its column, the text alone: natural shows
// every line unwrapped, word keeps every word whole, piece is the narrowest
// that elides nothing (its words broken after their hyphens). A text on one
// line asks its natural width for all three.
struct CellExtent
{
    int natural = 0;
    int word = 0;
    int piece = 0;
};
CellExtent MeasureCell(const QString &text, const QFontMetrics &metrics, CellWrap wrap);

// The lines the text shows in a column whose text is width pixels wide.
QStringList CellLines(const QString &text, const QFontMetrics &metrics, int width, CellWrap wrap);

// Cells of lines: their lines are painted inside this inset, and their
// column gives the widest line this much more than its text (the inset on
// either side and as much again), besides its grid line.
inline constexpr int LinesInset = 3;
inline constexpr int LinesExtra = 12;

// The height a cell of lines takes where its text has width pixels: the
// height of its text per line shown, with lineGap added per line, inside its
// inset.
int MultiLineCellHeight(const QString &text, const QFontMetrics &metrics, int width, int lineGap);

// Paints a cell whose text holds several lines (joined by CR) into rect, the
// cell shrunk by the inset: each line wrapped at the column's width, drawn
// from the rectangle's left, one text height below the one before.
void DrawMultiLineCell(QPainter &painter, const QRect &rect, const TStringGrid *grid, int col, int row);
