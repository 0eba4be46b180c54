/*
 * Builds the promotion entry screen from a layout table and wires its keys and buttons. A period
 * comes first: the start date is set by the date picker and the end date by the picker or by a day
 * button that adds its Tag in days to the start date. Enter on a barcode starts the lookup only
 * once an end date exists. LookedUp then moves the focus to the promotional cost, Enter there
 * moves to the promotional sale price, and Enter there saves. The kept period fields are not
 * cleared between items.
 */
#include "stock/frmmm_bar.h"

#include "core/globals.h"
#include "core/kit/dialogs/frmcalander.h"
#include "core/kit/screenframe.h"
#include "core/kit/screenroutines.h"
#include "stock/frmmm_bar_view.h"
#include "stock/promotion.h"

#include <QDate>

// The screen as opened. Being a QPointer, it reads null once that widget is destroyed.
QPointer<TFrmMm_bar> FrmMm_bar;

namespace {

// The fill colour shared by the five day buttons.
constexpr TColor DayColor = 0xAAFFFF;

const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 24, 237, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 28, 140, 16, "행사상품 등록").fontColor(clWhite),
    Ctl::Button("b_enterKey", 146, 26, 43, 20, "엔터").action(),
    Ctl::Button("b_inputKey", 192, 26, 43, 20, "입력키").action(),
    // The period.
    Ctl::Shape("s_f_date", 0, 49, 82, 20),
    Ctl::Button("b_f_date", 1, 50, 80, 18, "행사 시작일").keypad(),
    // The period (Tag 100) stays when the form is cleared for the next item.
    Ctl::Edit("e_f_date", 84, 49, 153, 20).kept().readOnly(),
    Ctl::Shape("s_day1", 0, 70, 47, 20),
    Ctl::Shape("s_day2", 48, 70, 47, 20),
    Ctl::Shape("s_day3", 96, 70, 47, 20),
    Ctl::Shape("s_day7", 144, 70, 47, 20),
    Ctl::Shape("s_day30", 192, 70, 46, 20),
    Ctl::Button("b_day1", 1, 71, 45, 18, "+1일").color(DayColor).action(),
    Ctl::Button("b_day2", 49, 71, 45, 18, "+2일").color(DayColor).tag(2),
    Ctl::Button("b_day3", 97, 71, 45, 18, "+3일").color(DayColor).tag(3),
    Ctl::Button("b_day7", 145, 71, 45, 18, "+7일").color(DayColor).tag(7),
    Ctl::Button("b_day30", 193, 71, 44, 18, "+30일").color(DayColor).tag(30),
    Ctl::Shape("s_t_date", 0, 91, 82, 20),
    Ctl::Button("b_t_date", 1, 92, 80, 18, "행사 종료일").keypad(),
    Ctl::Edit("e_t_date", 84, 91, 153, 20).kept().readOnly(),
    // The item.
    Ctl::Shape("s_find_cd", 0, 112, 82, 20),
    Ctl::Button("b_find_cd", 1, 113, 80, 18, "바코드").keypad(),
    Ctl::Edit("e_find_cd", 84, 112, 153, 20),
    Ctl::Shape("s_item_nm", 0, 133, 82, 20),
    Ctl::Button("b_item_nm", 1, 134, 80, 18, "상품명"),
    Ctl::Edit("e_item_nm", 84, 133, 153, 20).readOnly(),
    Ctl::Shape("s_cost_pp", 0, 154, 82, 20),
    Ctl::Button("b_cost_pp", 1, 155, 80, 18, "구매가"),
    Ctl::Edit("e_cost_pp", 84, 154, 153, 20).readOnly(),
    Ctl::Shape("s_sale_pp", 0, 175, 82, 20),
    Ctl::Button("b_sale_pp", 1, 176, 80, 18, "판매가"),
    Ctl::Edit("e_sale_pp", 84, 175, 153, 20).readOnly(),
    // The new promotion, then the item's current one.
    Ctl::Shape("s_ev_cost_pp", 0, 196, 82, 20),
    Ctl::Button("b_ev_cost_pp", 1, 197, 80, 18, "행사 구매가").keypad(),
    Ctl::Edit("e_ev_cost_pp", 84, 196, 153, 20).number(),
    Ctl::Shape("s_ev_sale_pp", 0, 217, 82, 20),
    Ctl::Button("b_ev_sale_pp", 1, 218, 80, 18, "행사 판매가").keypad(),
    Ctl::Edit("e_ev_sale_pp", 84, 217, 153, 20).number(),
    Ctl::Shape("s_ff_date", 0, 238, 82, 20),
    Ctl::Button("b_ff_date", 1, 239, 80, 18, "행사 시작일"),
    Ctl::Edit("e_ff_date", 84, 238, 153, 20).readOnly(),
    Ctl::Shape("s_tt_date", 0, 259, 82, 20),
    Ctl::Button("b_tt_date", 1, 260, 80, 18, "행사 종료일"),
    Ctl::Edit("e_tt_date", 84, 259, 153, 20).readOnly(),
    Ctl::Shape("s_find_cd1", 1, 281, 236, 21),
    Ctl::Label("L_Cnt", 6, 283, 226, 17).fontColor(clBlue),
    Ctl::Shape("s_find_data", 1, 304, 58, 36),
    Ctl::Shape("s_delete", 60, 304, 58, 36),
    Ctl::Shape("s_enter", 119, 304, 58, 36),
    Ctl::Shape("s_close", 178, 304, 58, 36),
    Ctl::Button("b_find_data", 2, 305, 56, 34, "내역").action(),
    Ctl::Button("b_delete", 61, 305, 56, 34, "지움").action(),
    Ctl::Button("b_enter", 120, 305, 56, 34, "엔터").action(),
    Ctl::Button("b_close", 179, 305, 56, 34, "닫기").action(),
    // Reached through Enter: the save from "행사 판매가", the lookup from the barcode.
    Ctl::Button("b_save", 250, 196, 60, 20, "저장").action().hidden(),
    Ctl::Button("b_query", 250, 112, 60, 20, "검색").action().hidden(),
};

const QString AskEndDate = QStringLiteral("행사종료일을 선택하세요.");
const QString NegativePrice = QStringLiteral("행사 구매가와 행사 판매가는 0 이상이어야 합니다.");

} // namespace

TFrmMm_bar::TFrmMm_bar(QWidget *parent)
    : TItemEntryScreen("FrmMm_bar", Layout, "mm_bar", "e_ff_date", "e_tt_date", parent)
{
    // The four date fields show their text centred.
    for (TEdit *date : {e_f_date, e_t_date, e_ff_date, e_tt_date})
        date->setAlignment(Qt::AlignCenter);
    // Only the barcode is reached by Tab; the prices are entered by Enter.
    // Fields to read only take no focus at all.
    for (TEdit *edit : findChildren<TEdit *>())
        if (edit != e_find_cd && !edit->isReadOnly())
            edit->setFocusPolicy(Qt::ClickFocus);
    // Each promotional price edit runs CommonFieid_Enter_ on its entered signal and
    // CurrencyFieid_Exit_ with PriceField on its exited signal. Each lambda captures its own edit,
    // so each connection acts on one field only.
    for (TEdit *price : {e_ev_cost_pp, e_ev_sale_pp}) {
        connect(price, &TEdit::entered, this, [price] { CommonFieid_Enter_(price); });
        connect(price, &TEdit::exited, this, [price] { CurrencyFieid_Exit_(price, PriceField); });
    }
    // b_f_date and b_ff_date share one handler, so both write the picked date into e_f_date, the
    // start of the new period.
    onClicks<TFrmMm_bar>({
        {"b_f_date", &TFrmMm_bar::b_f_dateClick},
        {"b_ff_date", &TFrmMm_bar::b_f_dateClick},
        {"b_t_date", &TFrmMm_bar::b_t_dateClick},
        {"b_save", &TFrmMm_bar::b_saveClick},
        {"b_find_data", &TFrmMm_bar::b_find_dataClick},
    });
    // Enter in the barcode goes through barcodeEntered, Enter in the cost moves to the sale price,
    // and Enter in the sale price saves. Enters in other fields are passed on.
    onEnter<TFrmMm_bar>({{"e_find_cd", &TFrmMm_bar::barcodeEntered},
                         {"e_ev_cost_pp", "e_ev_sale_pp"},
                         {"e_ev_sale_pp", &TFrmMm_bar::b_saveClick}},
                        OtherEnters::PassedOn);
    // The five day buttons share b_day1Click. Each passes its own button, bound once here, so the
    // handler reads that button's Tag, for example 7 from b_day7.
    for (const char *name : {"b_day1", "b_day2", "b_day3", "b_day7", "b_day30"})
        onClick(name, [this, day = bind<TSpeedButton>(name)] { b_day1Click(day); });
    onKeyPads({"b_find_cd", "b_ev_cost_pp", "b_ev_sale_pp"});
}

void TFrmMm_bar::FormShow()
{
    // Clears every field except those tagged Kept, so the end date of the last period survives.
    // The start date is then overwritten with today in ShortDateFormat.
    ClearEditsExceptKept(this, Tag::Kept);
    ShowCount();
    e_f_date->setText(QDate::currentDate().toString(QLatin1String(ShortDateFormat)));
    e_find_cd->setFocus();
}

bool TFrmMm_bar::NoEndDate()
{
    if (!e_t_date->text().isEmpty())
        return false;
    // The barcode field takes the focus back, ready for a rescan once the end date is chosen.
    SayAndRescan(e_find_cd, AskEndDate);
    return true;
}

// Without an end date the lookup is not run, and NoEndDate has already said why.
void TFrmMm_bar::barcodeEntered()
{
    if (!NoEndDate())
        b_queryClick();
}

// ---- the period ----------------------------------------------------------------

void TFrmMm_bar::b_f_dateClick()
{
    // When the dialog yields no date, the start date stays as it was.
    if (const std::optional<QString> date = PickDateDialog(QStringLiteral("행사 시작일")))
        e_f_date->setText(*date);
}

void TFrmMm_bar::b_t_dateClick()
{
    // When the dialog yields no date, the end date stays as it was.
    if (const std::optional<QString> date = PickDateDialog(QStringLiteral("행사 종료일")))
        e_t_date->setText(*date);
}

void TFrmMm_bar::b_day1Click(const TSpeedButton *day)
{
    // PromotionEndDate works from the start date text and the button's Tag. When it yields no
    // date, the end date is left unchanged. The focus returns to the barcode either way.
    if (const auto end = PromotionEndDate(e_f_date->text(), day->tag()))
        e_t_date->setText(*end);
    e_find_cd->setFocus();
}

// ---- the item ------------------------------------------------------------------

void TFrmMm_bar::LookedUp()
{
    // The item's current promotional prices are offered for editing.
    e_ev_cost_pp->setFocus();
}

void TFrmMm_bar::b_saveClick()
{
    // The checks run in this order: end date, cost, then sale price. Each failure returns before
    // anything is stored.
    if (NoEndDate())
        return;
    const auto cost = AmountOrRescan(e_ev_cost_pp->text(), e_find_cd);
    if (!cost)
        return;
    // A sale price is parsed only after the cost has parsed.
    const auto sale = AmountOrRescan(e_ev_sale_pp->text(), e_find_cd);
    if (!sale)
        return;
    // Whatever the barcode field holds is saved, looked up or not, but never
    // nothing: the prices of the last item stay on screen after its save.
    const Promotion promotion{e_find_cd->text(), e_f_date->text(), e_t_date->text(), *cost, *sale};
    // Negative prices are refused only after both texts have parsed as amounts.
    if (HasNegativePrice(promotion)) {
        SayAndRescan(e_find_cd, NegativePrice);
        return;
    }
    // The screen moves on only when SaidSaved reports the save as done. Otherwise the form keeps
    // its values.
    if (!SaidSaved(SavePromotion(promotion)))
        return;
    // The saved period now shows as the item's current promotion.
    e_ff_date->setText(promotion.fromDate);
    e_tt_date->setText(promotion.toDate);
    // Hands over to the shared step that prepares the form for the next item.
    NextItem();
}

// ---- the other buttons ---------------------------------------------------------

void TFrmMm_bar::b_find_dataClick()
{
    // ScreenTitle is set before OpenScreen so that the list screen can take it as its title.
    ScreenTitle = QStringLiteral("행사상품 조회");
    OpenScreen(FrmMm_bar_view, "FrmMm_bar_view");
    // The count is shown again once OpenScreen returns.
    ShowCount();
}
