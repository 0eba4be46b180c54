#pragma once
// A grid of text cells addressed as (column, row), row 0 being the title row,
// with whole-row selection and an optional owner-draw painter per cell.

#include <QTableWidget>
#include <functional>

class TStringGrid : public QTableWidget
{
    Q_OBJECT

public:
    // Paints one cell; the painter is clipped to rect.
    using DrawCell = std::function<void(QPainter &painter, const QRect &rect, int col, int row)>;

    explicit TStringGrid(QWidget *parent);

    int colCount() const { return columnCount(); }
    void setColCount(int count) { setColumnCount(count); }
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString &text);
    // Empties every cell and leaves the title row alone when keepTitle.
    void clearCells(bool keepTitle);
    int selectedRow() const;
    void selectRow(int row);
    void setColWidth(int col, int width) { setColumnWidth(col, width); }
    void setDefaultRowHeight(int height);
    void setDrawCell(DrawCell painter);
    const DrawCell &drawCell() const { return painterFn; }

private:
    DrawCell painterFn;
};
