#pragma once
// The list of the meat purchase scans: every row of ds_buy_tmp by date and
// barcode, filtered by one whole barcode, deleted one by one or all at once,
// and uploaded to the PC as one batch.

#include "link/frmlist.h"

class TFrmDs_Buy_view : public TListScreen
{
    Q_OBJECT

public:
    explicit TFrmDs_Buy_view(QWidget *parent = nullptr);

protected:
    SqlStatement ListSelect() const override;
    SqlStatement CountSelect() const override;
    QString CountText(const QSqlRecord &row) const override;
    QString DeleteQuestion(int row) const override;
    SqlStatement DeleteOne(const QVariantList &key) const override;
    SqlStatement DeleteAll() const override;
};

extern QPointer<TFrmDs_Buy_view> FrmDs_Buy_view;
