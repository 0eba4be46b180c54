#pragma once
// The title row of a list grid: it stands fixed above the rows, whichever of
// them are in view, and never takes the selection. Its titles are painted
// grey as a fixed row, in the grid's title type, wrapped where a column is
// narrower than its title.

#include <QHeaderView>

class TStringGrid;

class TGridTitles : public QHeaderView
{
    Q_OBJECT

public:
    explicit TGridTitles(TStringGrid *grid);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    TStringGrid *grid;
};
