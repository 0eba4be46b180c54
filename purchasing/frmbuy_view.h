#pragma once
// The mart purchase list: the lines of one date and supplier, optionally
// narrowed by a barcode or name, with their total; deletes one line or all of
// them after a question, and uploads the new items and then every purchase
// line to the PC.

#include "link/frmlist.h"

class TFrmBuy_view : public TListScreen
{
    Q_OBJECT

public:
    explicit TFrmBuy_view(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    SqlStatement ListSelect() const override;
    SqlStatement CountSelect() const override;
    QString CountText(const QSqlRecord &row) const override;
    QString DeleteQuestion(int row) const override;
    SqlStatement DeleteOne(const QVariantList &key) const override;
    SqlStatement DeleteAll() const override;
    QString DeleteAllQuestion() const override;
    QString SelectionText(int row) const override;
    bool CanQuery() const override;

private:
    void b_com_nmClick();
    void b_buy_dtClick();
    // Shows date on b_buy_dt and works by it from now on.
    void showDate(const QString &date);
    // The date, supplier and search conditions every statement shares.
    SqlStatement linesOfTheDay(const QString &columns) const;

    TSpeedButton *const b_buy_dt = bind<TSpeedButton>("b_buy_dt");
    QString shownBuyDt; // the date b_buy_dt shows: what the list shows and deletes
    TSpeedButton *const b_com_nm = bind<TSpeedButton>("b_com_nm");
};

extern QPointer<TFrmBuy_view> FrmBuy_view;
