#pragma once
// Filling a list grid from the open result of a select: one grid row per
// result row from row 1 on, row 0 staying the screen's title row.

class QSqlQuery;
class TStringGrid;

// Numbers with thousands separators (sale_wt with two decimals), an empty
// item_nm shown as "미등록". False, and logged, when the result could not be
// read to its end (the grid then holds the rows read so far).
bool GridFromQuery(QSqlQuery &query, TStringGrid *grid);
// The same with every number without decimals and no substitution.
bool GridFromQueryWhole(QSqlQuery &query, TStringGrid *grid);
