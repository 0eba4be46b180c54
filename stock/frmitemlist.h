#pragma once
// The lists of the tables kept one row per item code (promotions, label print
// requests): each row a cell of lines, its first two the code and the item's
// name; filtered by a part of the code or of the name; a row deleted by its
// stored code. The selection label and the delete question show the code and
// the name as read back from the cell's first two lines.

#include "link/frmlist.h"

class TItemListScreen : public TListScreen
{
    Q_OBJECT

public:
    // columns: the select list over table A joined with mm_items B, the code
    // first and the name second.
    TItemListScreen(const char *formName, const char *designTitle, const ListDef &def, const char *table,
                    const char *columns, QWidget *parent = nullptr);

protected:
    SqlStatement ListSelect() const override;
    SqlStatement CountSelect() const override;
    QString CountText(const QSqlRecord &row) const override;
    QString DeleteQuestion(int row) const override;
    SqlStatement DeleteOne(const QVariantList &key) const override;
    SqlStatement DeleteAll() const override;
    QString SelectionText(int row) const override;

private:
    // The trimmed text after the first ":" of the cell's line (up to a second ":").
    QString SelItem(int row, int line) const;
    SqlStatement joined(const QString &what) const;

    const QString table;
    const QString columns;
};
