#pragma once
// The sales history: the lines this terminal sold to the current customer on
// one date, their total weight and number, and the delete of the selected
// line after a question. The customer and date picked here are the program's.

#include "link/frmlist.h"

class TFrmDs_sale_tt : public TListScreen
{
    Q_OBJECT

public:
    explicit TFrmDs_sale_tt(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    SqlStatement ListSelect() const override;
    SqlStatement CountSelect() const override;
    QString CountText(const QSqlRecord &row) const override;
    QString DeleteQuestion(int row) const override;
    SqlStatement DeleteOne(const QVariantList &key) const override;
    SqlStatement DeleteAll() const override;
    bool CanQuery() const override;

private:
    void b_cust_nmClick();
    void b_sale_dtClick();
    // Shows date on b_sale_dt and works by it from now on.
    void showDate(const QString &date);
    // The values of the three conditions: terminal, the date shown, customer.
    QVariantList lineOwner() const;

    TSpeedButton *const b_sale_dt = bind<TSpeedButton>("b_sale_dt");
    QString shownSaleDt; // the date b_sale_dt shows: what the history lists and deletes
    TSpeedButton *const b_cust_nm = bind<TSpeedButton>("b_cust_nm");
};

extern QPointer<TFrmDs_sale_tt> FrmDs_sale_tt;
