#pragma once
// Whether a person reads a control's text whole, by the metrics of the font
// it is drawn in: nothing cut at an edge, wrapped out of sight or scrolled
// away where no scroll bar brings it back.

#include <QString>
#include <QStringList>

class QTableView;
class TStringGrid;
class QWidget;

// The cells of a grid (scrolled by pixels) that a person never sees whole,
// its titles included: each row is brought into view as the move buttons
// bring it and, where the grid shows a horizontal scroll bar, scrolled through
// sideways; the cells are painted at each stop. A cell is seen whole when the
// lines it shows hold all its text (nothing elided), each within the cell's
// width, all within its height, and the scroll bars can bring all of it into
// view. Each as "column,row: text".
QStringList CellsNotShownWhole(TStringGrid *grid);

// The cells in view now (the titles and the data rows the viewport shows,
// nothing scrolled) that a person does not read as they should: a figure or
// code not whole, or lying outside the frame where no sideways bar brings it
// in; a name or a cell of lines whose lines leave its cell, or that is not
// its text's words in order, each line whole or ending in an ellipsis. Each
// as "column,row: text | shown lines".
QStringList CellsCutInView(TStringGrid *grid);

// Empty when the control shows text (its own text when none is given) whole;
// else what is cut. Edits and speed buttons (as they show it: given a text,
// they take it), labels, check boxes and memos (whose lines must all lie
// within their width).
QString CutText(QWidget *control, const QString &text = QString());
