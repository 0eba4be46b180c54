#pragma once
// The sale entry of meat processing: for the current customer and working
// date, an animal number and then the production label of each cut sold from
// it; every label saved is one line of the customer's voucher, with the
// animal's traceability data. Scans are handled one at a time in the order
// they came, also those that arrive while a scan waits before its auto-save.

#include "core/kit/screen.h"
#include "core/kit/widgets/controls.h"
#include "core/productionlabel.h"


class TFrmSale : public TScreen
{
    Q_OBJECT

public:
    explicit TFrmSale(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void b_queryClick();
    void b_saveClick();
    void b_cancelClick();
    void b_clearClick();
    void b_cust_nmClick();
    void b_sale_dtClick();
    // Shows date on b_sale_dt and works by it from now on.
    void showDate(const QString &date);
    void b_find_dataClick();
    void b_DataSendClick();
    void b_closeClick();
    void e_id_noEnter();
    void backToScanField();

    void handleScan(const QString &scan);
    void scanAnimal(const QString &id_no);
    void scanLabel(const QString &label);
    void save();
    // Captions and count for the customer and date now current (another
    // screen may have changed them).
    void showVoucher();
    void ShowSaleCount();
    void ShowAnimal();
    // Empties the fields that show the record (the scan field keeps what
    // was typed after the scan being handled).
    void clearDisplay();

    TSpeedButton *const b_sale_dt = bind<TSpeedButton>("b_sale_dt");
    QString shownSaleDt; // the date b_sale_dt shows: what the count line counts
    TSpeedButton *const b_cust_nm = bind<TSpeedButton>("b_cust_nm");
    TLabel *const L_SaleCnt = bind<TLabel>("L_SaleCnt");
    TEdit *const e_find_cd = bind<TEdit>("e_find_cd");
    TEdit *const e_id_no = bind<TEdit>("e_id_no");
    TEdit *const e_big = bind<TEdit>("e_big");
    TEdit *const e_yuk = bind<TEdit>("e_yuk");
    TEdit *const e_prod_dt = bind<TEdit>("e_prod_dt");
    TEdit *const e_part = bind<TEdit>("e_part");
    TEdit *const e_sale_wt = bind<TEdit>("e_sale_wt");
    TCheckBox *const CheckBox1 = bind<TCheckBox>("CheckBox1");

    // The voucher is not held here: each save and undo takes the one of the
    // customer, terminal and date current at that moment.
    TR_Animal Animal; // the current scan
};

extern QPointer<TFrmSale> FrmSale;
