#pragma once
// The item stock count of mart mode: an item looked up by its barcode (from
// the PC first), shown with its book stock and the quantity counted so far;
// each count entered is added to the item's running total.

#include "core/kit/screen.h"
#include "core/kit/widgets/controls.h"
#include "stock/itemrecord.h"

#include <optional>

class TFrmStock : public TScreen
{
    Q_OBJECT

public:
    explicit TFrmStock(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void b_queryClick();
    void b_saveClick();
    void b_deleteClick();
    void b_find_dataClick();
    void b_closeClick();
    // Enter in the count: saves it; an empty count goes back to the barcode.
    void countEntered();
    void ShowStockCount();
    // Empties every field and deselects the item.
    void clearEntry();
    // The item looked up is the one the barcode field shows (or the field is
    // empty, for a further count of the same item).
    bool itemSelected() const;
    // Says text; the barcode field then waits, selected, for the next scan.
    void refuse(const QString &text);

    TEdit *const e_find_cd = bind<TEdit>("e_find_cd");
    TEdit *const e_in_stock = bind<TEdit>("e_in_stock");
    TEdit *const e_item_cd = bind<TEdit>("e_item_cd");
    TEdit *const e_item_nm = bind<TEdit>("e_item_nm");
    TEdit *const e_unit_cd = bind<TEdit>("e_unit_cd");
    TEdit *const e_volume = bind<TEdit>("e_volume");
    TEdit *const e_cost_pp = bind<TEdit>("e_cost_pp");
    TEdit *const e_sale_pp = bind<TEdit>("e_sale_pp");
    TEdit *const e_stock_cc = bind<TEdit>("e_stock_cc");
    TEdit *const e_prior_stock = bind<TEdit>("e_prior_stock");
    TLabel *const L_SaleCnt = bind<TLabel>("L_SaleCnt");

    // The item the last lookup found and shows; none while no item is selected.
    std::optional<ItemRecord> selected;
};

extern QPointer<TFrmStock> FrmStock;
