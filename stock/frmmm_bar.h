#pragma once
// The promotion entry: a period first (start and end date), then items one
// after another; each is refreshed from the PC, shown with its prices and its
// current promotion, and saved with the new promotional prices over the old.

#include "stock/frmitementry.h"

class TFrmMm_bar : public TItemEntryScreen
{
    Q_OBJECT

public:
    explicit TFrmMm_bar(QWidget *parent = nullptr);

protected:
    void FormShow() override;
    // On to the promotional cost price.
    void LookedUp() override;

private:
    void b_f_dateClick();
    void b_t_dateClick();
    // Every day button: the end date is the start date plus the button's Tag in days.
    void b_day1Click(const TSpeedButton *day);
    void b_saveClick();
    void b_find_dataClick();
    // No end date yet: says so and goes back to the barcode; true then.
    bool NoEndDate();
    // Enter in the barcode: the lookup, once the period has its end.
    void barcodeEntered();

    TEdit *const e_f_date = bind<TEdit>("e_f_date");
    TEdit *const e_t_date = bind<TEdit>("e_t_date");
    TEdit *const e_ff_date = bind<TEdit>("e_ff_date");
    TEdit *const e_tt_date = bind<TEdit>("e_tt_date");
};

extern QPointer<TFrmMm_bar> FrmMm_bar;
