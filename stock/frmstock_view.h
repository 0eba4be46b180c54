#pragma once
// The list of the item stock counts: each counted item with its name, book
// stock, counted quantity and difference; deletes and the upload "x32".

#include "link/frmlist.h"

class TFrmStock_view : public TListScreen
{
    Q_OBJECT

public:
    explicit TFrmStock_view(QWidget *parent = nullptr);

protected:
    SqlStatement ListSelect() const override;
    SqlStatement CountSelect() const override;
    QString CountText(const QSqlRecord &row) const override;
    QString DeleteQuestion(int row) const override;
    SqlStatement DeleteOne(const QVariantList &key) const override;
    SqlStatement DeleteAll() const override;
};

extern QPointer<TFrmStock_view> FrmStock_view;
