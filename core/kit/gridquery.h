#pragma once
// Filling a list grid from the open result of a select: one grid row per
// result row from row 1 on, row 0 staying the screen's title row, and row 1
// selected. Each row keeps the raw values of the key columns named (by their
// result names), so a delete uses the record's own key, never a formatted
// cell. The grid takes the result over (query is left empty) and reads its
// rows as they are shown; a cell is formatted when it is shown. A result that
// is not open leaves the grid as it is.

#include <QStringList>

class QSqlQuery;
class TStringGrid;

// Numbers with thousands separators (sale_wt with two decimals), an empty
// item_nm shown as "미등록". False, and logged, when the rows read at once end
// in an error (an error met further on is logged when it is met); the grid
// then holds the rows read so far.
bool GridFromQuery(QSqlQuery &query, TStringGrid *grid, const QStringList &keyColumns = {});
// The same with every number without decimals and no substitution.
bool GridFromQueryWhole(QSqlQuery &query, TStringGrid *grid, const QStringList &keyColumns = {});
// One cell per row in column 0, its lines joined by CR: line n is labels[n]
// followed by field n (numbers with thousands separators, no decimals).
bool GridFromQueryLines(QSqlQuery &query, TStringGrid *grid, const QStringList &labels,
                        const QStringList &keyColumns = {});
