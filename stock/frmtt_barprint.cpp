/*
 * Builds the label print request entry on the shared item entry screen from a fixed control table.
 * Enter in the barcode field runs the inherited b_queryClick lookup. ShowItem then adds unit,
 * volume and book stock to the fields the base fills, and LookedUp hands control back to the scan.
 * Every "저장" button records the scan field's current text as a label request through
 * SaveLabelRequest. "내역" opens the request list and then refreshes the count line.
 */
#include "stock/frmtt_barprint.h"

#include "core/globals.h"
#include "core/kit/screenframe.h"
#include "core/kit/screenroutines.h"
#include "stock/frmtt_barprint_view.h"
#include "stock/labelrequest.h"

// QPointer turns null once the screen object is destroyed, so callers can test it before use.
QPointer<TFrmTt_BarPrint> FrmTt_BarPrint;

namespace {

// The base builds the screen from this table; bind<> and the click and Enter bindings find
// controls by these names, so a renamed control must be renamed there too.
const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 24, 237, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 28, 186, 16, "바코드 출력").fontColor(clWhite),
    Ctl::Button("b_enterKey", 192, 26, 43, 20, "저장").action(),
    Ctl::Shape("s_find_cd", 0, 49, 82, 22),
    Ctl::Button("b_find_cd", 1, 50, 80, 20, "바코드").keypad(),
    // The barcode (Tag 100) stays when the form is cleared for a lookup.
    Ctl::Edit("e_find_cd", 84, 49, 153, 22).kept().fontColor(clBlue),
    Ctl::Shape("s_item_nm", 0, 72, 82, 22),
    Ctl::Button("b_item_nm", 1, 73, 80, 20, "상품명"),
    Ctl::Edit("e_item_nm", 84, 72, 153, 22).readOnly(),
    Ctl::Shape("s_unit_cd", 0, 95, 82, 22),
    Ctl::Button("b_unit_cd", 1, 96, 80, 20, "단위.용량"),
    Ctl::Edit("e_unit_cd", 84, 95, 76, 22).readOnly(),
    Ctl::Edit("e_volume", 161, 95, 76, 22).readOnly(),
    Ctl::Shape("s_cost_pp", 0, 118, 82, 22),
    Ctl::Button("b_cost_pp", 1, 119, 80, 20, "구매가"),
    Ctl::Edit("e_cost_pp", 84, 118, 153, 22).readOnly(),
    Ctl::Shape("s_sale_pp", 0, 141, 82, 22),
    Ctl::Button("b_sale_pp", 1, 142, 80, 20, "판매가"),
    Ctl::Edit("e_sale_pp", 84, 141, 153, 22).fontColor(clRed).readOnly(),
    Ctl::Shape("s_stock_cc", 0, 164, 82, 22),
    Ctl::Button("b_stock_cc", 1, 165, 80, 20, "현재고"),
    Ctl::Edit("e_stock_cc", 84, 164, 153, 22).readOnly(),
    Ctl::Shape("s_bar_cost_pp", 0, 187, 82, 22),
    Ctl::Button("b_bar_cost_pp", 1, 188, 80, 20, "행사 구매가"),
    Ctl::Edit("e_ev_cost_pp", 84, 187, 153, 22).readOnly(),
    Ctl::Shape("s_bar_sale_pp", 0, 210, 82, 22),
    Ctl::Button("b_bar_sale_pp", 1, 211, 80, 20, "행사 판매가"),
    Ctl::Edit("e_ev_sale_pp", 84, 210, 153, 22).fontColor(clRed).readOnly(),
    Ctl::Shape("s_ff_date", 0, 233, 82, 22),
    Ctl::Button("b_ff_date", 1, 234, 80, 20, "행사 시작일"),
    Ctl::Edit("e_f_date", 84, 233, 153, 22).readOnly(),
    Ctl::Shape("s_tt_date", 0, 256, 82, 22),
    Ctl::Button("b_tt_date", 1, 257, 80, 20, "행사 종료일"),
    Ctl::Edit("e_t_date", 84, 256, 153, 22).readOnly(),
    Ctl::Shape("s_find_cd1", 1, 281, 236, 21),
    Ctl::Label("L_Cnt", 6, 283, 226, 17).fontColor(clBlue),
    Ctl::Shape("s_find_data", 1, 304, 58, 36),
    Ctl::Shape("s_delete", 60, 304, 58, 36),
    Ctl::Shape("s_enter", 119, 304, 58, 36),
    Ctl::Shape("s_close", 178, 304, 58, 36),
    Ctl::Button("b_find_data", 2, 305, 56, 34, "내역").action(),
    Ctl::Button("b_delete", 61, 305, 56, 34, "지움").action(),
    Ctl::Button("b_enter", 120, 305, 56, 34, "저장").action(),
    Ctl::Button("b_close", 179, 305, 56, 34, "닫기").action(),
    // Never needed: the lookup is Enter in the barcode, the save "저장".
    Ctl::Button("b_save", 250, 72, 60, 22, "저장").action().hidden(),
    Ctl::Button("b_query", 250, 49, 60, 22, "검색").action().hidden(),
};

} // namespace

TFrmTt_BarPrint::TFrmTt_BarPrint(QWidget *parent)
    : TItemEntryScreen("FrmTt_BarPrint", Layout, "tt_barprint", "e_f_date", "e_t_date", parent)
{
    setTakesScreenTitle(true);
    for (TEdit *edit : {e_unit_cd, e_volume, e_f_date, e_t_date})
        edit->setAlignment(Qt::AlignCenter);
    // The book stock is right-aligned by FormatNumberW14, so it gets the number font that the
    // other figures use.
    e_stock_cc->setFont(NumberFont());
    // Here both "저장" buttons save: they are not the frame's Enter keys.
    for (const char *name : {"b_enter", "b_enterKey"})
        disconnect(bind<TSpeedButton>(name), &TSpeedButton::clicked, this, nullptr);
    // All three save buttons run the same slot, so a tap on any of them saves exactly once.
    onClicks<TFrmTt_BarPrint>({
        {"b_enter", &TFrmTt_BarPrint::b_saveClick},
        {"b_enterKey", &TFrmTt_BarPrint::b_saveClick},
        {"b_save", &TFrmTt_BarPrint::b_saveClick},
        {"b_find_data", &TFrmTt_BarPrint::b_find_dataClick},
    });
    // Enter in the barcode looks it up; it never saves.
    onEnter<TFrmTt_BarPrint>({{"e_find_cd", &TFrmTt_BarPrint::b_queryClick}}, OtherEnters::Swallowed);
    onKeyPads({"b_find_cd"});
}

// Every edit is cleared except those tagged as kept, so the last barcode stays in place for the
// next scan. Then the count is shown and the focus goes to the barcode field.
void TFrmTt_BarPrint::FormShow()
{
    ClearEditsExceptKept(this, Tag::Kept);
    ShowCount();
    e_find_cd->setFocus();
}

void TFrmTt_BarPrint::ShowItem(const ItemRecord &item)
{
    TItemEntryScreen::ShowItem(item);
    e_unit_cd->setText(item.unit_cd);
    e_volume->setText(item.volume);
    e_stock_cc->setText(FormatNumberW14(item.stock_cc.toDouble()));
}

void TFrmTt_BarPrint::LookedUp()
{
    rescan();
}

// SaveLabelRequest returns NoBarcode for a blank field and Failed when the database refuses.
// NextItem runs only when SaidSaved accepts the result.
void TFrmTt_BarPrint::b_saveClick()
{
    // The request is the scan field as it is now; no lookup is needed.
    if (SaidSaved(SaveLabelRequest(e_find_cd->text())))
        NextItem(); // the other fields keep showing the item until the next lookup
}

// ScreenTitle is a global that must be set before OpenScreen. Once OpenScreen returns, ShowCount
// reads the count again, since the list's deletes change it.
void TFrmTt_BarPrint::b_find_dataClick()
{
    ScreenTitle = QStringLiteral("바코드 출력 조회");
    OpenScreen(FrmTt_BarPrint_view, "FrmTt_BarPrint_view");
    ShowCount();
}
