#pragma once
// The purchase screen of mart mode: a supplier picked, an item barcode
// scanned or typed, its master refreshed from the PC, and one purchase line
// per date, supplier and item recorded with prices, rate and quantity (a
// return counting negative); unknown barcodes are recorded as new items.

#include "core/kit/screen.h"
#include "core/kit/widgets/controls.h"
#include "core/money.h"
#include "purchasing/martpurchase.h"

#include <optional>

class TFrmBuy : public TScreen
{
    Q_OBJECT

public:
    explicit TFrmBuy(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void b_queryClick();
    void b_saveClick();
    void b_com_nmClick();
    void b_buy_dtClick();
    void b_find_dataClick();
    void b_webClick();
    void b_deleteClick();
    void b_closeClick();
    void e_buy_ppChange();
    void e_item_nmExit();
    // Enter in the barcode: the lookup, when there is a barcode.
    void barcodeEntered();
    // Enter in a new item's name: on to the price.
    void nameEntered();
    void profitRateEntered();
    void salePriceEntered();
    // Says text; the rate waits, selected, for a better one.
    void refuseRate(const QString &text);
    void ShowDayTotals();
    // Empties every field and forgets the lookup: a save needs a new one.
    void clearEntry();
    // The date and supplier of the program, as the list or a picker left them.
    void followDateAndSupplier();
    // The lookup shown was made under the date and supplier a save would use.
    bool lookupHolds() const;
    // Says text; the barcode field then waits, selected, for the next scan.
    void refuse(const QString &text);

    TSpeedButton *const b_buy_dt = bind<TSpeedButton>("b_buy_dt");
    TSpeedButton *const b_com_nm = bind<TSpeedButton>("b_com_nm");
    TCheckBox *const CheckBox1 = bind<TCheckBox>("CheckBox1"); // 행사매입
    TCheckBox *const CheckBox2 = bind<TCheckBox>("CheckBox2"); // 반품
    TEdit *const e_find_cd = bind<TEdit>("e_find_cd");
    TEdit *const e_item_nm = bind<TEdit>("e_item_nm");
    TEdit *const e_cost_tt = bind<TEdit>("e_cost_tt");
    TEdit *const e_sale_tt = bind<TEdit>("e_sale_tt");
    TEdit *const e_stock_cc = bind<TEdit>("e_stock_cc");
    TEdit *const e_buy_pp = bind<TEdit>("e_buy_pp");
    TEdit *const e_profit_rto = bind<TEdit>("e_profit_rto");
    TEdit *const e_sale_pp = bind<TEdit>("e_sale_pp");
    TEdit *const e_buy_cnt = bind<TEdit>("e_buy_cnt");
    TEdit *const e_buy_amt = bind<TEdit>("e_buy_amt");
    TEdit *const e_item_cd = bind<TEdit>("e_item_cd");
    TLabel *const L_Cnt = bind<TLabel>("L_Cnt");

    std::optional<PurchaseLookup> looked; // what the last lookup found; none after a clear
    QString shownBuyDt;                   // the date b_buy_dt shows, every statement's date
    QString shownComCd;                   // the supplier b_com_nm shows
};

extern QPointer<TFrmBuy> FrmBuy;
