/*
 * Holds the behaviour the item entry screens share. b_queryClick asks the PC for the item and its
 * promotion, reads both back from the local tables and fills the form, then hands over to the
 * subclass's LookedUp. Subclasses store rows themselves, report through SaidSaved, and then call
 * NextItem. The count line counts the rows of the table given to the constructor. The promotion
 * date edits are bound by the names passed in, so each layout chooses its own.
 */
#include "stock/frmitementry.h"

#include "core/globals.h"
#include "core/kit/screenroutines.h"
#include "link/pclink.h"
#include "stock/promotion.h"

TItemEntryScreen::TItemEntryScreen(const char *formName, std::span<const ControlDef> layout, const char *table,
                                   const char *fromDate, const char *toDate, QWidget *parent)
    : TScreen(formName, layout, parent), table(QLatin1String(table)), promotionFrom(bind<TEdit>(fromDate)),
      promotionTo(bind<TEdit>(toDate))
{
    // A scan that comes while an item is being looked up waits its turn.
    holdScansWhileBusy(e_find_cd);
    onClick("b_delete", [this] { b_deleteClick(); });
    onClick("b_close", [this] { b_closeClick(); });
    onClick("b_query", [this] { b_queryClick(); });
    for (TEdit *number : {e_cost_pp, e_sale_pp, e_ev_cost_pp, e_ev_sale_pp})
        number->setFont(NumberFont());
}

void TItemEntryScreen::b_queryClick()
{
    const QString barcode = e_find_cd->text();
    // Fewer than 4 characters is ignored. For example, "123" starts no request.
    if (barcode.size() < 4)
        return;
    // The waits for the PC run the event loop: no second action inside this one.
    const BusyScope busy(this);
    RequestPcItem(barcode);
    ClearEditsExceptKept(this, Tag::Kept);
    // Written back after the clear, so the barcode stays in view beside the item shown.
    e_find_cd->setText(barcode);
    std::optional<ItemRecord> item;
    // A false result means the select failed; a true result with no item means no row matched. The
    // two cases are handled apart below.
    if (!ReadItemRecord(barcode, &item)) {
        SayAndRescan(e_find_cd, CannotSave);
        return;
    }
    if (!item) {
        // Unknown item: the form stays cleared and the barcode is selected for the next scan.
        rescan();
        return;
    }
    ShowItem(*item);
    // The promotion is only requested once the item itself is known.
    RequestPcPromotion(barcode);
    std::optional<Promotion> current;
    if (!ReadPromotion(barcode, &current)) {
        SayAndRescan(e_find_cd, CannotSave);
        return;
    }
    // With no current promotion, the promotional fields stay as the clear left them.
    if (current) {
        // Offered for editing, so shown with the decimals the save reads back.
        e_ev_cost_pp->setText(NumberFieldText(current->cost, PriceField));
        e_ev_sale_pp->setText(NumberFieldText(current->sale, PriceField));
        promotionFrom->setText(current->fromDate);
        promotionTo->setText(current->toDate);
    }
    LookedUp();
}

void TItemEntryScreen::ShowItem(const ItemRecord &item)
{
    e_item_nm->setText(item.item_nm);
    e_cost_pp->setText(FormatNumberW14(item.cost_pp.toDouble()));
    e_sale_pp->setText(FormatNumberW14(item.sale_pp.toDouble()));
}

bool TItemEntryScreen::SaidSaved(SaveResult result)
{
    switch (result) {
    case SaveResult::Saved:
        return true;
    case SaveResult::NoBarcode:
        SayAndRescan(e_find_cd, QStringLiteral("바코드를 입력하세요."));
        return false;
    case SaveResult::Failed:
        SayAndRescan(e_find_cd, CannotSave);
        return false;
    }
    // Reached only for a value outside the listed cases; it counts as not saved.
    return false;
}

void TItemEntryScreen::ShowCount()
{
    L_Cnt->clear();
    if (const auto count = StoredCount(table))
        L_Cnt->setText(CountLine(*count));
}

// Passed to NumberFieldText as the formatter, so an edited promotional price reads back in the
// same format it was shown in.
QString TItemEntryScreen::PriceField(Money value)
{
    return FormatNumberW14(value.toDouble());
}

void TItemEntryScreen::NextItem()
{
    ShowCount();
    e_find_cd->clear();
    e_find_cd->setFocus();
}

void TItemEntryScreen::rescan()
{
    Rescan(e_find_cd);
}

void TItemEntryScreen::b_deleteClick()
{
    // Edits tagged Tag::Kept keep their values; every other field and the barcode are emptied.
    ClearEditsExceptKept(this, Tag::Kept);
    e_find_cd->clear();
    e_find_cd->setFocus();
}

void TItemEntryScreen::b_closeClick()
{
    DlgOk = false;
    close();
}
