#pragma once
// The meat-product stock count: every packed product's production label is
// scanned and recorded once per count date, at once with "자동저장" or on
// "저장"; the last stored label can be taken back with "직전취소".

#include "core/kit/screen.h"
#include "core/kit/widgets/controls.h"
#include "core/productionlabel.h"

class TFrmDs_Stock : public TScreen
{
    Q_OBJECT

public:
    explicit TFrmDs_Stock(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void b_queryClick();
    void b_saveClick();
    void b_cancelClick();
    void b_clearClick();
    void b_sale_dtClick();
    // Shows date on b_sale_dt and works by it from now on.
    void showDate(const QString &date);
    void b_find_dataClick();
    void b_DataSendClick();
    void b_closeClick();
    void ShowProdStCount();
    // Stores the label of scan on the count date shown.
    void save(const TR_Animal &scan);
    void showMessage(const QString &text);
    // A statement on the scan's way failed: said in a message and on the
    // message line, and the scan field waits for the label again.
    void cannotSave();

    TEdit *const e_find_cd = bind<TEdit>("e_find_cd");
    TEdit *const e_prod_dt = bind<TEdit>("e_prod_dt");
    TEdit *const e_big = bind<TEdit>("e_big");
    TEdit *const e_yuk = bind<TEdit>("e_yuk");
    TEdit *const e_part = bind<TEdit>("e_part");
    TEdit *const e_sale_wt = bind<TEdit>("e_sale_wt");
    TCheckBox *const CheckBox1 = bind<TCheckBox>("CheckBox1");
    TSpeedButton *const b_sale_dt = bind<TSpeedButton>("b_sale_dt");
    QString shownStDt; // the date b_sale_dt shows: what a label is counted under
    TLabel *const L_SaleCnt = bind<TLabel>("L_SaleCnt");
    TLabel *const L_msg = bind<TLabel>("L_msg");
    QWidget *const s_cnt = bind<QWidget>("s_cnt");

    TR_Animal record;   // the current scan
    QString LastProdNo; // the label last stored, and its count date
    QString LastStDt;
};

extern QPointer<TFrmDs_Stock> FrmDs_Stock;
