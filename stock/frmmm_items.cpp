/*
 * Builds a read-only item lookup. Enter on a barcode of at least four characters asks the PC for
 * the item, clears the other fields, reads the local record and fills in the name, unit, volume,
 * stock and prices. It then asks the PC for the promotion and fills in its prices and dates when
 * CurrentPromotion yields one. The barcode is kept and reselected after each lookup for the next
 * scan. The web button opens a price lookup and, when that reports a change, presses Enter on this
 * screen so the lookup runs again.
 */
#include "stock/frmmm_items.h"

#include "core/globals.h"
#include "core/kit/screenroutines.h"
#include "core/money.h"
#include "link/frmtt_web.h"
#include "link/pclink.h"
#include "platform/keys.h"
#include "stock/itemrecord.h"
#include "stock/itemrows.h"
#include "stock/promotion.h"

QPointer<TFrmMm_items> FrmMm_items;

namespace {

// Barcodes shorter than this are not looked up.
constexpr int MinItemLookup = 4;

// Every field but the barcode is read only; the five numbers (Tag 1: the
// fixed-pitch number font) are red.
const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 0, 238, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 4, 140, 16, "상품마스타 검색").fontColor(clWhite),
    Ctl::Button("b_web", 146, 2, 46, 20, "웹조회").action(),
    Ctl::Button("b_enterKey", 194, 2, 43, 20, "엔터").action(),
    Ctl::Shape("s_find_cd", 1, 27, 78, 25),      Ctl::Button("b_find_cd", 2, 28, 76, 23, "바코드").keypad(),
    Ctl::Edit("e_find_cd", 80, 27, 157, 25).kept().fontColor(clBlue),
    Ctl::Shape("s_item_nm", 1, 53, 78, 25),      Ctl::Button("b_item_nm", 2, 54, 76, 23, "상품명"),
    Ctl::Edit("e_item_nm", 80, 53, 157, 24).readOnly(),
    Ctl::Shape("s_unit_cd", 1, 79, 78, 25),      Ctl::Button("b_unit_cd", 2, 80, 76, 23, "단위.용량"),
    Ctl::Edit("e_unit_cd", 80, 79, 77, 24).readOnly(),
    Ctl::Edit("e_volume", 159, 79, 78, 24).readOnly(),
    Ctl::Shape("s_cost_pp", 1, 105, 78, 25),     Ctl::Button("b_cost_pp", 2, 106, 76, 23, "구매가"),
    Ctl::Edit("e_cost_pp", 80, 105, 157, 24).number().fontColor(clRed).readOnly(),
    Ctl::Shape("s_sale_pp", 1, 131, 78, 25),     Ctl::Button("b_sale_pp", 2, 132, 76, 23, "판매가"),
    Ctl::Edit("e_sale_pp", 80, 131, 157, 24).number().fontColor(clRed).readOnly(),
    Ctl::Shape("s_stock_cc", 1, 157, 78, 25),    Ctl::Button("b_stock_cc", 2, 158, 76, 23, "현재고"),
    Ctl::Edit("e_stock_cc", 80, 157, 157, 24).number().fontColor(clRed).readOnly(),
    Ctl::Shape("s_bar_cost_pp", 1, 183, 78, 25), Ctl::Button("b_bar_cost_pp", 2, 184, 76, 23, "행사 구매가"),
    Ctl::Edit("e_ev_cost_pp", 80, 183, 157, 24).number().fontColor(clRed).readOnly(),
    Ctl::Shape("s_bar_sale_pp", 1, 209, 78, 25), Ctl::Button("b_bar_sale_pp", 2, 210, 76, 23, "행사 판매가"),
    Ctl::Edit("e_ev_sale_pp", 80, 209, 157, 24).number().fontColor(clRed).readOnly(),
    Ctl::Shape("s_ff_date", 1, 235, 78, 25),     Ctl::Button("b_ff_date", 2, 236, 76, 23, "행사 시작일"),
    Ctl::Edit("e_f_date", 80, 235, 157, 24).readOnly(),
    Ctl::Shape("s_tt_date", 1, 261, 78, 25),     Ctl::Button("b_tt_date", 2, 262, 76, 23, "행사 종료일"),
    Ctl::Edit("e_t_date", 80, 261, 157, 24).readOnly(),
    Ctl::Label("L_Cnt", 1, 287, 236, 16).fontColor(clBlue),
    Ctl::Shape("s_find_data", 1, 304, 58, 36),
    Ctl::Shape("s_delete", 60, 304, 58, 36),
    Ctl::Shape("s_enter", 119, 304, 58, 36),
    Ctl::Shape("s_close", 178, 304, 60, 36),
    Ctl::Button("b_find_data", 2, 305, 56, 34, "-").action(),
    Ctl::Button("b_delete", 61, 305, 56, 34, "지움").action(),
    Ctl::Button("b_enter", 120, 305, 56, 34, "엔터").action(),
    Ctl::Button("b_close", 179, 305, 58, 34, "닫기").action(),
    // Outside the visible width: Enter in the barcode field does the same.
    Ctl::Button("b_query", 250, 27, 60, 25, "검색").action().hidden(),
};

// Formats all five numbers with the same formatter and arguments, so they line up in the red
// number fields.
QString shownNumber(Money value)
{
    return FormatNumberW(QStringLiteral("16"), value.toDouble(), 12);
}

} // namespace

TFrmMm_items::TFrmMm_items(QWidget *parent)
    : TScreen("FrmMm_items", Layout, parent)
{
    setTakesScreenTitle(true);
    // Scans typed while the PC is asked about the last one wait their turn.
    holdScansWhileBusy(e_find_cd);
    for (TEdit *edit : {e_unit_cd, e_volume, e_f_date, e_t_date})
        edit->setAlignment(Qt::AlignCenter);
    // The "-" button stays disabled; this screen has no list to open.
    bind<TSpeedButton>("b_find_data")->setEnabled(false);
    L_Cnt->setAlignment(Qt::AlignCenter);
    onKeyPads({"b_find_cd"});
    onClicks<TFrmMm_items>({{"b_query", &TFrmMm_items::b_queryClick},
                            {"b_web", &TFrmMm_items::b_webClick},
                            {"b_delete", &TFrmMm_items::b_deleteClick},
                            {"b_close", &TFrmMm_items::b_closeClick}});
    // Enter in the barcode field runs the lookup. Enters anywhere else are swallowed.
    onEnter<TFrmMm_items>({{"e_find_cd", &TFrmMm_items::b_queryClick}}, OtherEnters::Swallowed);
}

void TFrmMm_items::FormShow()
{
    // The barcode field is tagged Kept, so it survives while the rest is emptied.
    ClearEditsExceptKept(this, Tag::Kept);
    ShowItemCount();
    e_find_cd->setFocus();
}

void TFrmMm_items::ShowItemCount()
{
    L_Cnt->clear();
    // When StoredCount yields no count, the label stays empty.
    if (const std::optional<qint64> count = StoredCount(QStringLiteral("mm_items")))
        L_Cnt->setText(QStringLiteral("전체 건수:") + FormatNumber(Money::fromWhole(*count)));
}

void TFrmMm_items::b_queryClick()
{
    const QString barcode = e_find_cd->text();
    // A barcode such as "123" is ignored without any message.
    if (barcode.size() < MinItemLookup)
        return;
    // The two waits run the event loop: no close and no second lookup meanwhile.
    const BusyScope busy(this);
    RequestPcItem(barcode); // without a PC the local row is shown as it is
    // The fields are cleared after the PC request and before the local read, so the last item's
    // values never stay beside a new barcode.
    ClearEditsExceptKept(this, Tag::Kept);
    std::optional<ItemRecord> item;
    // A failed read and a missing row end the same way: only the barcode remains, selected for a
    // rescan.
    if (!ReadItemRecord(barcode, &item) || !item) {
        e_find_cd->setText(barcode);
        e_find_cd->setFocus();
        e_find_cd->selectAll();
        return;
    }
    e_item_nm->setText(item->item_nm);
    e_unit_cd->setText(item->unit_cd);
    e_volume->setText(item->volume);
    e_stock_cc->setText(shownNumber(item->stock_cc));
    e_cost_pp->setText(shownNumber(item->cost_pp));
    e_sale_pp->setText(shownNumber(item->sale_pp));
    // The promotion is requested only for an item that was found. Without a current promotion its
    // four fields stay empty from the clearing above.
    RequestPcPromotion(barcode);
    if (const std::optional<Promotion> promotion = CurrentPromotion(barcode)) {
        e_ev_cost_pp->setText(shownNumber(promotion->cost));
        e_ev_sale_pp->setText(shownNumber(promotion->sale));
        e_f_date->setText(promotion->fromDate);
        e_t_date->setText(promotion->toDate);
    }
    e_find_cd->setFocus();
    e_find_cd->selectAll();
}

void TFrmMm_items::b_webClick()
{
    // When prices were applied there, the lookup runs again to show them.
    if (!LookUpWebPrices(e_find_cd->text()))
        return;
    e_find_cd->setFocus();
    // The price lookup has just closed: the Enter goes to this screen even
    // before the window system hands the focus back.
    activateWindow();
    // Sends Enter (key 13) to this window, which runs b_queryClick through the barcode field's
    // Enter handler.
    platform::PressKey(13, windowHandle());
}

void TFrmMm_items::b_deleteClick()
{
    // Unlike FormShow, this also empties the kept barcode field.
    ClearEdits(this);
    e_find_cd->setFocus();
}

void TFrmMm_items::b_closeClick()
{
    // The global DlgOk is set to false before the screen closes.
    DlgOk = false;
    close();
}
