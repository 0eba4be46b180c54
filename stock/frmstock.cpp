/*
 * Builds the stock count entry screen. Enter on a barcode asks the PC for the item, then shows the
 * local record and the quantity counted so far, and keeps that record in selected. Enter on a
 * count saves it through AddItemCount, which returns the item's new running total. The barcode and
 * count are then cleared while selected stays, so an empty barcode allows a further count of the
 * same item. Read and save failures are said through refuse, which sends the focus back to the
 * barcode.
 */
#include "stock/frmstock.h"

#include "core/globals.h"
#include "core/kit/screenframe.h"
#include "core/kit/screenroutines.h"
#include "core/money.h"
#include "core/textutil.h"
#include "link/pclink.h"
#include "stock/countcaption.h"
#include "stock/frmstock_view.h"
#include "stock/itemcount.h"


QPointer<TFrmStock> FrmStock;

namespace {

// The light grey fill of the read-only fields.
constexpr TColor ReadOnlyColor = 0xF0F0F0;

const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 24, 237, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 28, 150, 16, "재고업무").fontColor(clWhite),
    Ctl::Label("L_SaleCnt", 156, 28, 78, 16).fontColor(clYellow),
    // Field rows: a caption button in its frame, the edit beside it.
    Ctl::Shape("s_find_cd", 1, 49, 78, 25),
    Ctl::Button("b_find_cd", 2, 50, 76, 23, "바 코 드").keypad(),
    Ctl::Edit("e_find_cd", 80, 49, 157, 25),
    Ctl::Shape("s_in_stock", 1, 75, 78, 25),
    Ctl::Button("b_in_stock", 2, 76, 76, 23, "재고입력").keypad(),
    Ctl::Edit("e_in_stock", 80, 75, 157, 25).number(),
    Ctl::Shape("s_item_nm", 1, 101, 78, 25),
    Ctl::Button("b_item_nm", 2, 102, 76, 23, "상 품 명"),
    Ctl::Edit("e_item_nm", 80, 101, 157, 25).color(ReadOnlyColor).readOnly(),
    Ctl::Shape("s_unit_cd", 1, 127, 78, 25),
    Ctl::Button("b_unit_cd", 2, 128, 76, 23, "단     위"),
    Ctl::Edit("e_unit_cd", 80, 127, 157, 25).color(ReadOnlyColor).readOnly(),
    Ctl::Shape("s_volume", 1, 153, 78, 25),
    Ctl::Button("b_volume", 2, 154, 76, 23, "용     량"),
    Ctl::Edit("e_volume", 80, 153, 157, 25).color(ReadOnlyColor).readOnly(),
    Ctl::Shape("s_cost_pp", 1, 179, 78, 25),
    Ctl::Button("b_cost_pp", 2, 180, 76, 23, "매 입 가"),
    Ctl::Edit("e_cost_pp", 80, 179, 157, 25).color(ReadOnlyColor).number().readOnly(),
    Ctl::Shape("s_sale_pp", 1, 205, 78, 25),
    Ctl::Button("b_sale_pp", 2, 206, 76, 23, "판 매 가"),
    Ctl::Edit("e_sale_pp", 80, 205, 157, 25).color(ReadOnlyColor).number().readOnly(),
    Ctl::Shape("s_stock_cc", 1, 231, 78, 25),
    Ctl::Button("b_stock_cc", 2, 232, 76, 23, "전산재고"),
    Ctl::Edit("e_stock_cc", 80, 231, 157, 25).color(ReadOnlyColor).number().readOnly(),
    Ctl::Shape("s_prior_stock", 1, 257, 78, 25),
    Ctl::Button("b_prior_stock", 2, 258, 76, 23, "입력재고"),
    Ctl::Edit("e_prior_stock", 80, 257, 157, 25).color(ReadOnlyColor).number().readOnly(),
    Ctl::Shape("s_find_data", 1, 290, 58, 48),
    Ctl::Shape("s_delete", 60, 290, 58, 48),
    Ctl::Shape("s_enter", 119, 290, 58, 48),
    Ctl::Shape("s_close", 178, 290, 59, 48),
    Ctl::Button("b_find_data", 2, 291, 56, 46, "내역").action(),
    Ctl::Button("b_delete", 61, 291, 56, 46, "지움").action(),
    Ctl::Button("b_enter", 120, 291, 56, 46, "엔터").action(),
    Ctl::Button("b_close", 179, 291, 57, 46, "닫기").action(),
    // Outside the visible width: the save is reached through Enter.
    Ctl::Button("b_save", 250, 291, 56, 46, "저장").action().hidden(),
    Ctl::Button("b_query", 250, 49, 56, 25, "검색").action().hidden(),
    // The code of the item found; empty while no item is selected.
    Ctl::Edit("e_item_cd", 250, 75, 56, 25).hidden(),
};

const QString LookUpFirst = QStringLiteral("먼저 상품을 검색하세요..");

// All figures on this screen are formatted the same way through FormatNumberW17.
QString W17(Money value)
{
    return FormatNumberW17(value.toDouble());
}

} // namespace

TFrmStock::TFrmStock(QWidget *parent)
    : TScreen("FrmStock", Layout, parent)
{
    // Scans that arrive while the PC request runs are held until the screen is free again.
    holdScansWhileBusy(e_find_cd);
    // Typing is limited to five characters; a number from the keypad comes whole.
    e_in_stock->setTypingLimit(5);
    // Tab moves from the barcode straight to the count.
    setTabOrder(e_find_cd, e_in_stock);
    onClicks<TFrmStock>({
        {"b_query", &TFrmStock::b_queryClick},
        {"b_save", &TFrmStock::b_saveClick},
        {"b_delete", &TFrmStock::b_deleteClick},
        {"b_find_data", &TFrmStock::b_find_dataClick},
        {"b_close", &TFrmStock::b_closeClick},
    });
    // A barcode too short (or none) is not looked up.
    onEnter<TFrmStock>({{"e_find_cd", &TFrmStock::b_queryClick}, {"e_in_stock", &TFrmStock::countEntered}},
                       OtherEnters::Swallowed);
    onKeyPads({"b_find_cd", "b_in_stock"});
}

void TFrmStock::FormShow()
{
    // The screen opens empty with no item selected, even after an earlier count.
    clearEntry();
    ShowStockCount();
    e_find_cd->setFocus();
}

void TFrmStock::ShowStockCount()
{
    L_SaleCnt->clear();
    // When CountCaptionOf yields no caption, the label stays empty.
    if (const auto caption = CountCaptionOf(QStringLiteral("tt_st")))
        L_SaleCnt->setText(*caption);
}

void TFrmStock::countEntered()
{
    // Enter on an empty count returns to the barcode without saving.
    if (e_in_stock->text().isEmpty())
        e_find_cd->setFocus();
    else
        b_saveClick();
}

void TFrmStock::b_queryClick()
{
    const QString barcode = e_find_cd->text();
    // Barcodes under four characters are ignored without a message.
    if (barcode.size() < 4)
        return;
    // clearEntry empties the barcode too, so the scanned text is written back.
    clearEntry();
    e_find_cd->setText(barcode);
    {
        // The request waits for the PC: scans meanwhile are queued.
        const BusyScope busy(this);
        RequestPcItem(barcode);
    }
    std::optional<ItemRecord> item;
    // A failed read is said aloud. An unknown barcode is only selected, with no message.
    if (!ReadItemRecord(barcode, &item))
        return refuse(CannotSave);
    if (!item) {
        e_find_cd->selectAll();
        return;
    }
    // selected and the hidden e_item_cd are both set from the same record.
    selected = item;
    e_item_cd->setText(item->item_cd);
    e_item_nm->setText(item->item_nm);
    e_unit_cd->setText(item->unit_cd);
    e_volume->setText(item->volume);
    e_stock_cc->setText(W17(item->stock_cc));
    e_cost_pp->setText(W17(item->cost_pp));
    e_sale_pp->setText(W17(item->sale_pp));
    std::optional<Money> counted;
    if (!ReadCountedSoFar(item->item_cd, &counted))
        return refuse(CannotSave); // said, so that no count is typed into the barcode unawares
    // With nothing counted yet, e_prior_stock stays empty from clearEntry.
    if (counted)
        e_prior_stock->setText(W17(*counted));
    e_in_stock->setFocus();
}

void TFrmStock::clearEntry()
{
    ClearEdits(this);
    selected.reset();
}

bool TFrmStock::itemSelected() const
{
    // Suppose selected holds code "A1". A field showing "A1", or an empty field after a save,
    // passes. A newly typed "B2" that has not been looked up fails.
    return selected && (e_find_cd->text().isEmpty() || e_find_cd->text() == selected->item_cd);
}

void TFrmStock::refuse(const QString &text)
{
    SayAndRescan(e_find_cd, text);
}

void TFrmStock::b_saveClick()
{
    // A barcode typed but not looked up is not the item shown below it.
    if (!itemSelected())
        return refuse(LookUpFirst);
    // The count must parse as an amount before anything is built from it.
    const std::optional<Money> counted = AmountOrRescan(e_in_stock->text(), e_find_cd);
    if (!counted)
        return;
    // The book stock and prices are stored as the whole numbers shown.
    const std::optional<ItemCount> count = ShownItemCount(*selected, *counted);
    // When no ItemCount can be built from the record and count, the figures are too large to
    // store.
    if (!count)
        return refuse(FigureTooLarge);
    Money total;
    // The count is stored with the current time as text. Out-of-range and failed saves are said
    // separately.
    switch (AddItemCount(*count, TimeText(QTime::currentTime()), &total)) {
    case CountSave::OutOfRange:
        return refuse(FigureTooLarge);
    case CountSave::Failed:
        return refuse(CannotSave);
    case CountSave::Saved:
        break;
    }
    // The barcode and count are cleared, but selected is kept. The prior stock field now shows the
    // running total that AddItemCount returned.
    ShowStockCount();
    e_find_cd->clear();
    e_in_stock->clear();
    e_prior_stock->setText(W17(total));
    e_find_cd->setFocus();
}

void TFrmStock::b_deleteClick()
{
    // Delete acts only on the focused field. In the count it empties just the count. In the
    // barcode it clears everything and deselects the item. Elsewhere it does nothing.
    if (focusWidget() == e_in_stock)
        e_in_stock->clear();
    else if (focusWidget() == e_find_cd)
        clearEntry();
}

void TFrmStock::b_find_dataClick()
{
    // The title is set before OpenScreen so that the list screen can take it.
    ScreenTitle = QStringLiteral("재고업무 > 재고내역 조회");
    OpenScreen(FrmStock_view, "FrmStock_view");
}

void TFrmStock::b_closeClick()
{
    close();
}
