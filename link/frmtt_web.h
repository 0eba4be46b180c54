#pragma once
// The purchase-price lookup: the prices other shops reported for one barcode,
// as the shop PC relays them, lowest purchase price first, with the highest
// and lowest prices and the shop's own; one tapped row's prices can be applied
// to the shop's item and sent to the PC at once.

#include "core/kit/screen.h"
#include "core/kit/widgets/controls.h"
#include "core/kit/widgets/stringgrid.h"
#include "core/money.h"
#include "link/webprices.h"

#include <QComboBox>
#include <QTimer>

class TFrmTt_web : public TScreen
{
    Q_OBJECT

public:
    explicit TFrmTt_web(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Timer1Timer();
    void b_queryClick();
    void StringGrid1Click();
    void b_myShopClick();
    void b_delClick();
    void b_closeClick();
    void clearResults();
    void queryEnded();
    void showPrices(const QString &barcode);
    void setStatus(const QString &text);

    TLabel *const L_Cnt = bind<TLabel>("L_Cnt");
    QComboBox *const c_size = bind<QComboBox>("c_size");
    QComboBox *const c_area = bind<QComboBox>("c_area");
    TEdit *const e_find_cd = bind<TEdit>("e_find_cd");
    TEdit *const e_item_nm = bind<TEdit>("e_item_nm");
    TEdit *const e_max_cost_pp = bind<TEdit>("e_max_cost_pp");
    TEdit *const e_max_sale_pp = bind<TEdit>("e_max_sale_pp");
    TEdit *const e_min_cost_pp = bind<TEdit>("e_min_cost_pp");
    TEdit *const e_min_sale_pp = bind<TEdit>("e_min_sale_pp");
    TEdit *const e_my_cost_pp = bind<TEdit>("e_my_cost_pp");
    TEdit *const e_my_sale_pp = bind<TEdit>("e_my_sale_pp");
    TStringGrid *const StringGrid1 = bind<TStringGrid>("StringGrid1");
    TSpeedButton *const b_close = bind<TSpeedButton>("b_close");
    QTimer Timer1;

    QString queried;   // the barcode whose rows the grid shows; empty when none
    QString SelItemCd; // the tapped row: the barcode queried at the tap
    QString SelItemNm;
    Money SelCostPp, SelSalePp, SelProfitRto;
    bool applied = false; // "내매장 적용" succeeded
};

extern QPointer<TFrmTt_web> FrmTt_web;

// Opens the lookup titled "매입가(웹)조회" for itemCd ("" for none); true when
// a row's prices were applied to the shop.
bool LookUpWebPrices(const QString &itemCd);
