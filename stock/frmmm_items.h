#pragma once
// The item lookup: one item of the item master, refreshed from the PC, with
// its promotion. Read only; "웹조회" opens the purchase-price lookup for the
// same barcode.

#include "core/kit/screen.h"
#include "core/kit/widgets/controls.h"

class TFrmMm_items : public TScreen
{
    Q_OBJECT

public:
    explicit TFrmMm_items(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void b_queryClick();
    void b_webClick();
    void b_deleteClick();
    void b_closeClick();
    void ShowItemCount();

    TEdit *const e_find_cd = bind<TEdit>("e_find_cd");
    TEdit *const e_item_nm = bind<TEdit>("e_item_nm");
    TEdit *const e_unit_cd = bind<TEdit>("e_unit_cd");
    TEdit *const e_volume = bind<TEdit>("e_volume");
    TEdit *const e_cost_pp = bind<TEdit>("e_cost_pp");
    TEdit *const e_sale_pp = bind<TEdit>("e_sale_pp");
    TEdit *const e_stock_cc = bind<TEdit>("e_stock_cc");
    TEdit *const e_ev_cost_pp = bind<TEdit>("e_ev_cost_pp");
    TEdit *const e_ev_sale_pp = bind<TEdit>("e_ev_sale_pp");
    TEdit *const e_f_date = bind<TEdit>("e_f_date");
    TEdit *const e_t_date = bind<TEdit>("e_t_date");
    TLabel *const L_Cnt = bind<TLabel>("L_Cnt");
};

extern QPointer<TFrmMm_items> FrmMm_items;
