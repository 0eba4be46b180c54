#pragma once
// The label print request entry: an item scanned or typed is refreshed from
// the PC and shown with its master data and promotion; "저장" records its
// barcode as one request for a shelf label printed at the PC.

#include "stock/frmitementry.h"

class TFrmTt_BarPrint : public TItemEntryScreen
{
    Q_OBJECT

public:
    explicit TFrmTt_BarPrint(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    void ShowItem(const ItemRecord &item) override;
    // The barcode selected, so the next scan replaces it.
    void LookedUp() override;

private:
    void b_saveClick();
    void b_find_dataClick();

    TEdit *const e_unit_cd = bind<TEdit>("e_unit_cd");
    TEdit *const e_volume = bind<TEdit>("e_volume");
    TEdit *const e_stock_cc = bind<TEdit>("e_stock_cc");
    TEdit *const e_f_date = bind<TEdit>("e_f_date");
    TEdit *const e_t_date = bind<TEdit>("e_t_date");
};

extern QPointer<TFrmTt_BarPrint> FrmTt_BarPrint;
