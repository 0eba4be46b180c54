/*
 * Handles one purchase entry at a time. A scanned barcode is refreshed from the PC, then read from
 * the local master together with any line already recorded for the shown date and supplier, and
 * the result is kept in looked beside the filled fields. Enter then walks through price, rate,
 * sale price and quantity: the rate and the sale price compute each other, and Enter in the
 * quantity saves. A save goes through only while lookupHolds, so every change of date or supplier
 * passes through followDateAndSupplier and clearEntry. shownBuyDt, set there, is the date that
 * every lookup, save and day total uses.
 */
#include "purchasing/frmbuy.h"

#include "core/device.h"
#include "core/globals.h"
#include "core/kit/dialogs/frmcalander.h"
#include "core/kit/dialogs/frmmsg.h"
#include "core/kit/screenframe.h"
#include "core/kit/screenroutines.h"
#include "core/settings.h"
#include "core/textutil.h"
#include "link/frmtt_web.h"
#include "link/pclink.h"
#include "purchasing/frmbuy_view.h"
#include "purchasing/frmmm_com.h"

QPointer<TFrmBuy> FrmBuy;

namespace {

// Controls by name and position; the constructor's handler tables and the header's bind fields
// look them up by these same names.
const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 0, 238, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 4, 90, 16, "매입업무").fontColor(clWhite),
    Ctl::Button("b_web", 96, 2, 46, 20, "웹조회").action(),
    Ctl::Button("b_ok2", 144, 2, 46, 20, "엔터").action(),
    Ctl::Button("b_key", 192, 2, 45, 20, "입력키").action(),
    Ctl::Shape("s_buy_dt", 1, 25, 90, 24),
    Ctl::Shape("s_com_nm", 92, 25, 146, 24),
    Ctl::Button("b_buy_dt", 2, 26, 88, 22).action(),
    Ctl::Button("b_com_nm", 93, 26, 144, 22, "매입처").action(),
    Ctl::Shape("s_event_fg", 1, 50, 78, 22),
    Ctl::Button("b_event_fg", 2, 51, 76, 20, "매입유형"),
    Ctl::CheckBox("CheckBox1", 84, 51, 80, 20, "행사매입"),
    Ctl::CheckBox("CheckBox2", 168, 51, 68, 20, "반품"),
    // Each field row: its caption button in its frame, the edit beside it.
    Ctl::Shape("s_find_cd", 1, 73, 78, 23),
    Ctl::Button("b_find_cd", 2, 74, 76, 21, "바 코 드").keypad(),
    Ctl::Edit("e_find_cd", 80, 73, 158, 23).fontColor(clBlue),
    Ctl::Shape("s_item_nm", 1, 97, 78, 23),
    Ctl::Button("b_item_nm", 2, 98, 76, 21, "상 품 명"),
    Ctl::Edit("e_item_nm", 80, 97, 158, 23),
    Ctl::Shape("s_cost_tt", 1, 121, 78, 23),
    Ctl::Button("b_cost_tt", 2, 122, 76, 21, "매가/판가"),
    Ctl::Edit("e_cost_tt", 80, 121, 78, 23).number().readOnly(),
    Ctl::Edit("e_sale_tt", 159, 121, 79, 23).number().readOnly(),
    Ctl::Shape("s_stock_cc", 1, 145, 78, 23),
    Ctl::Button("b_stock_cc", 2, 146, 76, 21, "현 재 고"),
    Ctl::Edit("e_stock_cc", 80, 145, 158, 23).number().readOnly(),
    Ctl::Shape("s_buy_pp", 1, 169, 78, 23),
    Ctl::Button("b_buy_pp", 2, 170, 76, 21, "매 입 가").keypad(),
    Ctl::Edit("e_buy_pp", 80, 169, 158, 23).number(),
    Ctl::Shape("s_profit_rto", 1, 193, 78, 23),
    Ctl::Button("b_profit_rto", 2, 194, 76, 21, "이 익 율").keypad(),
    Ctl::Edit("e_profit_rto", 80, 193, 158, 23).number(),
    Ctl::Shape("s_sale_pp", 1, 217, 78, 23),
    Ctl::Button("b_sale_pp", 2, 218, 76, 21, "판 매 가").keypad(),
    Ctl::Edit("e_sale_pp", 80, 217, 158, 23).number(),
    Ctl::Shape("s_buy_cnt", 1, 241, 78, 23),
    Ctl::Button("b_buy_cnt", 2, 242, 76, 21, "수     량").keypad(),
    Ctl::Edit("e_buy_cnt", 80, 241, 158, 23).number(),
    Ctl::Shape("s_buy_amt", 1, 265, 78, 23),
    Ctl::Button("b_buy_amt", 2, 266, 76, 21, "매입금액"),
    Ctl::Edit("e_buy_amt", 80, 265, 158, 23).number().readOnly(),
    Ctl::Label("L_Cnt", 2, 289, 236, 16).fontColor(clBlue),
    Ctl::Shape("s_find_data", 1, 306, 59, 34),
    Ctl::Shape("s_delete", 60, 306, 59, 34),
    Ctl::Shape("s_enter", 119, 306, 59, 34),
    Ctl::Shape("s_close", 178, 306, 60, 34),
    Ctl::Button("b_find_data", 2, 307, 57, 32, "내역").action(),
    Ctl::Button("b_delete", 61, 307, 57, 32, "지움").action(),
    Ctl::Button("b_enter", 120, 307, 57, 32, "엔터").action(),
    Ctl::Button("b_close", 179, 307, 58, 32, "닫기").action(),
    // Never shown: the item code of the last lookup, which the statements
    // use; the save and the lookup run from Enter.
    Ctl::Edit("e_item_cd", 250, 73, 80, 23).hidden(),
    Ctl::Button("b_query", 250, 97, 60, 23, "검색").action().hidden(),
    Ctl::Button("b_save", 250, 241, 60, 23, "저장").action().hidden(),
};

// Text of the number fields; the exit handlers reformat with it, and e_buy_ppChange leaves that
// padded text alone.
QString FormatField(Money value)
{
    return FormatNumberW(QStringLiteral("19"), value.toDouble(), 12);
}

QString FormatRateField(Money value)
{
    return FormatNumber2W(QStringLiteral("19"), value.toDouble(), 12);
}

// Used only for the read-only master cost and sale price shown after a lookup.
QString FormatMasterPrice(Money value)
{
    return FormatNumberW(QStringLiteral("8"), value.toDouble(), 8);
}

// The fields the save reads back show every decimal they were given.
QString EntryField(Money value)
{
    return NumberFieldText(value, FormatField);
}

QString EntryRateField(Money value)
{
    return NumberFieldText(value, FormatRateField);
}

const QString NoSupplier = QStringLiteral("먼저 거래처를 선택하세요..");
const QString NoItem = QStringLiteral("먼저 상품을 검색하세요..");
const QString NegativePrice = QStringLiteral("매입가와 판매가는 0 이상이어야 합니다.");
const QString RateTooHigh = QStringLiteral("이익율은 100 보다 작아야 합니다.");

// No sale price gives a margin of the whole price or more.
bool RateReachable(Money rate)
{
    // The bound is strict: 99.99 passes, 100 is refused.
    return rate < Money::fromWhole(100);
}

} // namespace

TFrmBuy::TFrmBuy(QWidget *parent)
    : TScreen("FrmBuy", Layout, parent)
{
    // A barcode scanned while the PC is asked about the last one waits its turn.
    holdScansWhileBusy(e_find_cd);
    e_item_nm->setFocusPolicy(Qt::ClickFocus); // typed only for a new item: no tab stop
    L_Cnt->setAlignment(Qt::AlignCenter);
    onClicks<TFrmBuy>({{"b_query", &TFrmBuy::b_queryClick},
                       {"b_save", &TFrmBuy::b_saveClick},
                       {"b_com_nm", &TFrmBuy::b_com_nmClick},
                       {"b_buy_dt", &TFrmBuy::b_buy_dtClick},
                       {"b_find_data", &TFrmBuy::b_find_dataClick},
                       {"b_web", &TFrmBuy::b_webClick},
                       {"b_delete", &TFrmBuy::b_deleteClick},
                       {"b_close", &TFrmBuy::b_closeClick}});
    // Barcode, (name of a new item,) price, rate, sale price, quantity: the last saves.
    onEnter<TFrmBuy>({{"e_find_cd", &TFrmBuy::barcodeEntered},
                      {"e_item_nm", &TFrmBuy::nameEntered},
                      {"e_buy_pp", "e_profit_rto"},
                      {"e_profit_rto", &TFrmBuy::profitRateEntered},
                      {"e_sale_pp", &TFrmBuy::salePriceEntered},
                      {"e_buy_cnt", &TFrmBuy::b_saveClick}},
                     OtherEnters::Swallowed);
    onClick("b_ok2", [] { EnterKey_(); });
    // These are the same five captions the layout marks keypad().
    onKeyPads({"b_find_cd", "b_buy_pp", "b_profit_rto", "b_sale_pp", "b_buy_cnt"});

    // Every field but the two master prices and the hidden item code gets the common enter hook.
    for (TEdit *edit : {e_find_cd, e_item_nm, e_stock_cc, e_buy_pp, e_profit_rto, e_sale_pp, e_buy_cnt, e_buy_amt})
        connect(edit, &TEdit::entered, this, [edit] { CommonFieid_Enter_(edit); });
    // Number fields are reformatted on leaving; the rate has its own formatter below, and the
    // barcode and the name stay as typed.
    for (TEdit *edit : {e_stock_cc, e_buy_pp, e_sale_pp, e_buy_cnt, e_buy_amt})
        connect(edit, &TEdit::exited, this, [edit] { CurrencyFieid_Exit_(edit, FormatField); });
    connect(e_profit_rto, &TEdit::exited, this, [this] { CurrencyFieid_Exit_(e_profit_rto, FormatRateField); });
    // Any change to price, quantity or sale price reruns the amount, though only price and
    // quantity feed it.
    for (TEdit *edit : {e_buy_pp, e_buy_cnt, e_sale_pp})
        connect(edit, &TEdit::textChanged, this, &TFrmBuy::e_buy_ppChange);
    connect(e_item_nm, &TEdit::exited, this, &TFrmBuy::e_item_nmExit);
    // Ticking either box sends focus back to the barcode, ready for the next scan.
    for (TCheckBox *box : {CheckBox1, CheckBox2})
        connect(box, &TCheckBox::clicked, this, [this] { e_find_cd->setFocus(); });
}

void TFrmBuy::FormShow()
{
    // followDateAndSupplier sets shownBuyDt and the totals before the entry is cleared, and focus
    // lands on the barcode for the first scan.
    followDateAndSupplier();
    clearEntry();
    e_find_cd->setFocus();
}

void TFrmBuy::barcodeEntered()
{
    if (!e_find_cd->text().isEmpty())
        b_queryClick();
}

void TFrmBuy::nameEntered()
{
    // Hides the panel that b_queryClick opened for a new item's name.
    ShowSip(false);
    e_buy_pp->setFocus();
}

void TFrmBuy::profitRateEntered()
{
    const std::optional<Money> rate = AmountOrReport(e_profit_rto->text());
    // The cost is parsed only when the rate parses, so at most one report is made.
    const std::optional<Money> cost = rate ? AmountOrReport(e_buy_pp->text()) : std::nullopt;
    if (!rate || !cost)
        return;
    // The rate bound is checked here and again on save, where the rate may have come from the sale
    // price instead.
    if (!RateReachable(*rate))
        return refuseRate(RateTooHigh);
    // A rate of exactly zero leaves the sale price as it stands and only moves on.
    if (*rate > Money()) {
        const std::optional<Money> sale = CalcSalePrice(cost->toDouble(), rate->toDouble());
        // An empty result from CalcSalePrice is reported as FigureTooLarge, and the rate is
        // selected again.
        if (!sale)
            return refuseRate(FigureTooLarge);
        e_sale_pp->setText(FormatField(*sale));
    }
    e_sale_pp->setFocus();
}

void TFrmBuy::refuseRate(const QString &text)
{
    Say(text);
    e_profit_rto->setFocus();
    e_profit_rto->selectAll();
}

void TFrmBuy::salePriceEntered()
{
    const std::optional<Money> sale = AmountOrReport(e_sale_pp->text());
    const std::optional<Money> cost = sale ? AmountOrReport(e_buy_pp->text()) : std::nullopt;
    if (!sale || !cost)
        return;
    // The rate computed back from the sale price is not bound-checked here; b_saveClick refuses
    // one of 100 or more.
    e_profit_rto->setText(FormatRateField(CalcProfitRate(cost->toDouble(), sale->toDouble())));
    e_buy_cnt->setFocus();
}

void TFrmBuy::e_buy_ppChange()
{
    // Only plain numbers as typed; shown (padded, separated) texts are left alone.
    if (!IsNumberText(e_buy_pp->text()) || !IsNumberText(e_buy_cnt->text()))
        return;
    const std::optional<Money> price = ParseAmount(e_buy_pp->text());
    const std::optional<Money> quantity = ParseAmount(e_buy_cnt->text());
    if (!price || !quantity)
        return;
    // An amount beyond the range is not shown cut: the save refuses it.
    const std::optional<Money> amount = ShownAmount(*price, *quantity, CheckBox2->isChecked());
    e_buy_amt->setText(amount ? FormatField(*amount) : QString());
}

void TFrmBuy::e_item_nmExit()
{
    // Leaving the name goes on to the price; a dialog over the screen does
    // not leave it, nor does the next scan, which is the barcode field's.
    if (focusWidget() != e_item_nm && focusWidget() != e_find_cd)
        e_buy_pp->setFocus();
}

void TFrmBuy::ShowDayTotals()
{
    // Cleared first, so a failed read leaves no totals of an earlier date or supplier.
    L_Cnt->clear();
    if (const std::optional<DayTotals> totals = ReadDayTotals(shownBuyDt, ComCd))
        L_Cnt->setText(DayTotalsText(*totals));
}

void TFrmBuy::clearEntry()
{
    // ClearEdits also empties the barcode, so callers that keep it must set it again.
    ClearEdits(this);
    // With no lookup, lookupHolds is false and a save is refused until the next lookup.
    looked.reset();
}

bool TFrmBuy::lookupHolds() const
{
    // Only date and supplier are compared: a lookup made under supplier A fails once ComCd becomes
    // B, whatever item it found.
    return looked && looked->key.buyDt == shownBuyDt && looked->key.comCd == ComCd;
}

void TFrmBuy::refuse(const QString &text)
{
    SayAndRescan(e_find_cd, text);
}

void TFrmBuy::b_queryClick()
{
    // The supplier is checked before the barcode: without one, nothing is looked up and the scan
    // is refused.
    if (ComCd.isEmpty())
        return refuse(NoSupplier);
    const QString barcode = e_find_cd->text();
    // A barcode shorter than four characters is ignored without a message, and the field keeps
    // what was typed.
    if (barcode.size() < 4)
        return;
    // clearEntry also empties the barcode, so it is put back right after.
    clearEntry();
    e_find_cd->setText(barcode);
    {
        // The item as the PC has it now; without an answer the local master serves.
        const BusyScope busy(this);
        // Scans that arrive during the request are held by holdScansWhileBusy until the busy scope
        // ends.
        RequestPcItem(barcode);
    }
    // Read after the request, so a refreshed master wins; a missing item is refused.
    const std::optional<PurchaseItem> item = ReadPurchaseItem(barcode);
    if (!item)
        return refuse(CannotSave);
    e_item_cd->setText(item->itemCd);
    e_item_nm->setText(item->itemNm);
    e_cost_tt->setText(FormatMasterPrice(item->cost));
    e_sale_tt->setText(FormatMasterPrice(item->sale));
    e_stock_cc->setText(FormatField(item->stock));
    // Master cost and rate are shown first; if the day line read fails they stay shown, but no
    // lookup is kept and a save is refused.
    e_buy_pp->setText(EntryField(item->cost));
    e_profit_rto->setText(EntryRateField(item->rate));

    const PurchaseKey key{shownBuyDt, ComCd, item->itemCd};
    std::optional<DayLine> line;
    if (!ReadDayLine(key, &line))
        return refuse(CannotSave);
    Money rate = item->rate;
    // An existing line for this date, supplier and item replaces the master's price, count,
    // amount, sale price and rate.
    if (line) {
        rate = line->rate;
        // This step only ever ticks 행사매입; it never unticks it.
        if (line->event)
            CheckBox1->setChecked(true);
    }
    e_buy_pp->setText(EntryField(line ? line->buyPp : item->cost));
    e_buy_cnt->setText(EntryField(line ? line->buyCnt : Money()));
    e_buy_amt->setText(FormatField(line ? line->buyAmt : Money()));
    e_sale_pp->setText(EntryField(line ? line->salePp : item->sale));
    e_profit_rto->setText(EntryRateField(rate));
    // The line's earlier count, zero for a new line, is kept with the key and item for
    // MakePurchaseLine.
    looked = PurchaseLookup{key, *item, line ? line->buyCnt : Money()};
    // A new item's name has to be typed, so the panel opens and focus goes to the name.
    if (item->newItem) {
        ShowSip(true);
        e_item_nm->setFocus();
    } else {
        e_buy_pp->setFocus();
    }
}

void TFrmBuy::b_saveClick()
{
    // The checks run in order, and each refusal sends focus back to the barcode.
    if (e_item_nm->text().isEmpty())
        return refuse(NoItem);
    if (ComCd.isEmpty())
        return refuse(NoSupplier);
    // Only the item of a lookup made under this date and supplier.
    if (!lookupHolds())
        return refuse(NoItem);
    // The lookup gives the line, the item and its master cost; the user the numbers.
    PurchaseInput input;
    // The table's order is the order in which parse errors are found: price, sale price, count,
    // rate.
    const struct {
        TEdit *edit;
        Money *value;
    } typed[] = {{e_buy_pp, &input.buyPp},
                 {e_sale_pp, &input.salePp},
                 {e_buy_cnt, &input.enteredCnt},
                 {e_profit_rto, &input.rate}};
    for (const auto &field : typed) {
        const std::optional<Money> value = AmountOrRescan(field.edit->text(), e_find_cd);
        if (!value)
            return; // nothing is changed
        *field.value = *value;
    }
    input.back = CheckBox2->isChecked();
    input.event = CheckBox1->isChecked();
    PurchaseLine line;
    // Price and range checks come from MakePurchaseLine and are reported before the rate bound.
    switch (MakePurchaseLine(*looked, input, &line)) {
    case PurchaseCheck::NegativePrice:
        return refuse(NegativePrice);
    case PurchaseCheck::OutOfRange:
        return refuse(FigureTooLarge);
    case PurchaseCheck::Made:
        break;
    }
    // However the rate reached its field, the save stores none the Enter in
    // the field refuses.
    if (!RateReachable(input.rate))
        return refuseRate(RateTooHigh);
    // The name is passed as the field shows it, so a new item's typed name goes with the save.
    if (!SavePurchase(line, e_item_nm->text()))
        return refuse(CannotSave);
    // After a save the totals refresh, the barcode empties, and count and amount show what the
    // stored line holds.
    ShowDayTotals();
    e_find_cd->clear();
    e_buy_cnt->setText(EntryField(line.buyCnt));
    e_buy_amt->setText(FormatField(line.buyAmt));
    ShowSip(false);
    e_find_cd->setFocus();
}

void TFrmBuy::b_com_nmClick()
{
    // A cancelled pick changes nothing; a new pick drops the shown entry and its lookup.
    if (!PickSupplier(QStringLiteral("매입업무 > 거래처 선택")))
        return;
    followDateAndSupplier();
    clearEntry();
    e_find_cd->setFocus();
}

void TFrmBuy::b_buy_dtClick()
{
    // As with the supplier pick, the entry is dropped only when a date was picked.
    if (!PickDateDialog(QStringLiteral("매입업무 > 매입일 선택")))
        return;
    followDateAndSupplier();
    clearEntry();
    e_find_cd->setFocus();
}

void TFrmBuy::followDateAndSupplier()
{
    b_com_nm->setText(ComNm.isEmpty() ? QStringLiteral("거래처 미선택") : ComNm);
    // shownComCd serves only to notice a change after the list screen; saves read ComCd itself.
    shownComCd = ComCd;
    shownBuyDt = WorkDate;
    b_buy_dt->setText(shownBuyDt);
    ShowDayTotals();
}

void TFrmBuy::b_find_dataClick()
{
    ScreenTitle = QStringLiteral("매입내역 조회");
    // The change test runs once OpenScreen returns, against what was shown before it.
    OpenScreen(FrmBuy_view, "FrmBuy_view");
    // The list may have changed the supplier or the date: what is shown and
    // saved follows them, and a lookup made under the old ones is dropped.
    const bool changed = ComCd != shownComCd || WorkDate != shownBuyDt;
    followDateAndSupplier();
    // An unchanged date and supplier keep the entry and its lookup, so the save still works.
    if (changed)
        clearEntry();
}

void TFrmBuy::b_webClick()
{
    // A false return leaves the screen as it is.
    if (!LookUpWebPrices(e_find_cd->text()))
        return;
    // The applied prices are shown by a new lookup.
    e_find_cd->setFocus();
    // The window is activated so that key 13, Enter, reaches the barcode field and reruns
    // barcodeEntered.
    activateWindow();
    platform::PressKey(13, windowHandle());
}

void TFrmBuy::b_deleteClick()
{
    // Clears the screen only; nothing stored is deleted.
    clearEntry();
    e_find_cd->setFocus();
}

void TFrmBuy::b_closeClick()
{
    close();
}
