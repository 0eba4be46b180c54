#pragma once
// The base of the entry screens that look an item up at the PC and record one
// row per item code in their table (promotions, label print requests): the
// barcode field e_find_cd, the count line L_Cnt, the lookup of the item and of
// its current promotion, what a save says, and the buttons alike on both.
// Edits with Tag::Kept are kept when the form is cleared for the next item.

#include "core/kit/screen.h"
#include "core/kit/widgets/controls.h"
#include "stock/itemrecord.h"
#include "stock/itemrows.h"

class TItemEntryScreen : public TScreen
{
    Q_OBJECT

protected:
    // table: where the screen records its rows (its count line counts them);
    // fromDate, toDate: the edits that show the period of the item's promotion.
    TItemEntryScreen(const char *formName, std::span<const ControlDef> layout, const char *table,
                     const char *fromDate, const char *toDate, QWidget *parent = nullptr);

    // The lookup: the item of the barcode refreshed from the PC (without an
    // answer the local row serves), the form cleared but for the kept fields
    // and the barcode, the item shown; then its promotion refreshed and shown
    // whatever its period. A barcode shorter than 4 is not looked up; an
    // unknown item shows nothing and its barcode is selected for the next scan;
    // a select that fails says so and leaves the barcode selected the same way.
    void b_queryClick();
    // The item's fields; the default shows the name and the two prices.
    virtual void ShowItem(const ItemRecord &item);
    // Where the user goes on after a lookup that found the item.
    virtual void LookedUp() = 0;
    // True when saved; otherwise says why and changes nothing, the barcode
    // focused and selected for the next scan.
    bool SaidSaved(SaveResult result);
    void ShowCount();
    // A promotional price as its field shows it: FormatNumberW14.
    static QString PriceField(Money value);
    // After a save: the count again, and an empty barcode for the next item.
    void NextItem();
    // The barcode focused and selected, so the next scan replaces it.
    void rescan();

    void b_deleteClick();
    void b_closeClick();

    TEdit *const e_find_cd = bind<TEdit>("e_find_cd");
    TEdit *const e_item_nm = bind<TEdit>("e_item_nm");
    TEdit *const e_cost_pp = bind<TEdit>("e_cost_pp");
    TEdit *const e_sale_pp = bind<TEdit>("e_sale_pp");
    TEdit *const e_ev_cost_pp = bind<TEdit>("e_ev_cost_pp");
    TEdit *const e_ev_sale_pp = bind<TEdit>("e_ev_sale_pp");
    TLabel *const L_Cnt = bind<TLabel>("L_Cnt");

private:
    const QString table;
    TEdit *const promotionFrom;
    TEdit *const promotionTo;
};
