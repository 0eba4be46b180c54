#pragma once
// The list of the counted production labels: each label under its count
// date, an exact filter by label, deletes by (date, label) and the upload
// "x72".

#include "link/frmlist.h"

class TFrmDs_Stock_view : public TListScreen
{
    Q_OBJECT

public:
    explicit TFrmDs_Stock_view(QWidget *parent = nullptr);

protected:
    SqlStatement ListSelect() const override;
    SqlStatement CountSelect() const override;
    QString CountText(const QSqlRecord &row) const override;
    QString DeleteQuestion(int row) const override;
    SqlStatement DeleteOne(const QVariantList &key) const override;
    SqlStatement DeleteAll() const override;
};

extern QPointer<TFrmDs_Stock_view> FrmDs_Stock_view;
