/*
 * Runs the meat-product stock count screen. A production label scanned into e_find_cd is decoded,
 * its part names are read into record and shown, and it is stored through SaveProdCount under the
 * date in shownStDt. This happens at once when CheckBox1 is checked, or otherwise on b_save. Each
 * successful save sets LastProdNo and LastStDt, which b_cancel uses to delete that one row.
 * FormShow empties them, so a label stored on an earlier visit cannot be undone. L_SaleCnt's row
 * count is refreshed after saves, undos and returns from the list and upload screens, and the
 * auto-save choice persists in the settings.
 */
#include "stock/frmds_stock.h"

#include "core/device.h"
#include "core/globals.h"
#include "core/kit/dialogs/frmcalander.h"
#include "core/kit/dialogs/frmmsg.h"
#include "core/kit/screenframe.h"
#include "core/kit/screenroutines.h"
#include "core/money.h"
#include "core/settings.h"
#include "core/textutil.h"
#include "link/frmtopc.h"
#include "stock/countcaption.h"
#include "stock/frmds_stock_view.h"
#include "stock/meatcount.h"

QPointer<TFrmDs_Stock> FrmDs_Stock;

namespace {

constexpr TColor ReadOnlyColor = 0xE0E0E0;

const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 24, 237, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 28, 150, 16, "재고업무(육가공)").fontColor(clWhite),
    Ctl::Label("L_SaleCnt", 156, 28, 78, 16).fontColor(clYellow),
    Ctl::Shape("s_stock_dt", 1, 49, 78, 25),
    Ctl::Button("b_stock_dt", 2, 50, 76, 23, "재고조사일"),
    Ctl::Shape("s_sale_dt", 80, 49, 157, 25),
    Ctl::Button("b_sale_dt", 81, 50, 155, 23).action(),
    Ctl::Shape("s_find_cd", 1, 75, 78, 25),
    Ctl::Button("b_find_cd", 2, 76, 76, 23, "생산바코드"),
    Ctl::Edit("e_find_cd", 80, 75, 157, 25),
    Ctl::Shape("s_item_nm", 1, 101, 78, 25),
    Ctl::Button("b_item_nm", 2, 102, 76, 23, "생산전표"),
    Ctl::Edit("e_prod_dt", 80, 101, 157, 25).color(ReadOnlyColor).readOnly(),
    Ctl::Shape("s_big", 1, 127, 78, 25),
    Ctl::Button("b_big", 2, 128, 76, 23, "육류구분"),
    Ctl::Edit("e_big", 80, 127, 157, 25).color(ReadOnlyColor).readOnly(),
    Ctl::Shape("s_yuk", 1, 153, 78, 25),
    Ctl::Button("b_yuk", 2, 154, 76, 23, "육종"),
    Ctl::Edit("e_yuk", 80, 153, 157, 25).color(ReadOnlyColor).readOnly(),
    Ctl::Shape("s_part", 1, 179, 78, 25),
    Ctl::Button("b_part", 2, 180, 76, 23, "표준부위"),
    Ctl::Edit("e_part", 80, 179, 157, 25).color(ReadOnlyColor).readOnly(),
    Ctl::Shape("s_sale_wt", 1, 205, 78, 30),
    Ctl::Button("b_sale_wt", 2, 206, 76, 28, "중량"),
    // Wide enough for the heaviest label's weight (1,000.00) beside the whole "자동저장".
    Ctl::Edit("e_sale_wt", 80, 205, 88, 30).color(ReadOnlyColor).fontColor(clRed).fontPixels(18).readOnly(),
    Ctl::CheckBox("CheckBox1", 168, 210, 72, 20, "자동저장"),
    Ctl::Shape("s_clear", 1, 237, 78, 32),
    Ctl::Shape("s_cancel", 80, 237, 78, 32),
    Ctl::Shape("s_find_data", 159, 237, 78, 32),
    Ctl::Button("b_clear", 2, 238, 76, 30, "Clear").action(),
    Ctl::Button("b_cancel", 81, 238, 76, 30, "직전취소").action(),
    Ctl::Button("b_find_data", 160, 238, 76, 30, "내역조회").action(),
    Ctl::Shape("s_save", 1, 270, 78, 32),
    Ctl::Shape("s_DataSend", 80, 270, 78, 32),
    Ctl::Shape("s_close", 159, 270, 78, 32),
    Ctl::Button("b_save", 2, 271, 76, 30, "저장").action(),
    Ctl::Button("b_DataSend", 81, 271, 76, 30, "PC전송").action(),
    Ctl::Button("b_close", 160, 271, 76, 30, "닫기").action(),
    // The message line.
    Ctl::Shape("s_cnt", 1, 304, 236, 34),
    Ctl::Label("L_msg", 6, 312, 226, 18).fontColor(clBlue),
    Ctl::Button("b_query", 250, 75, 56, 25, "검색").action().hidden(),
};

} // namespace

TFrmDs_Stock::TFrmDs_Stock(QWidget *parent)
    : TScreen("FrmDs_Stock", Layout, parent)
{
    // Scans that arrive while a BusyScope is held wait rather than start a second lookup.
    holdScansWhileBusy(e_find_cd);
    e_sale_wt->setAlignment(Qt::AlignCenter);
    L_msg->setAlignment(Qt::AlignCenter);
    // NoFocus keeps a tap on the check box from taking focus away from the scan field.
    CheckBox1->setFocusPolicy(Qt::NoFocus);
    onClicks<TFrmDs_Stock>({
        {"b_query", &TFrmDs_Stock::b_queryClick},
        {"b_save", &TFrmDs_Stock::b_saveClick},
        {"b_cancel", &TFrmDs_Stock::b_cancelClick},
        {"b_clear", &TFrmDs_Stock::b_clearClick},
        {"b_sale_dt", &TFrmDs_Stock::b_sale_dtClick},
        {"b_find_data", &TFrmDs_Stock::b_find_dataClick},
        {"b_DataSend", &TFrmDs_Stock::b_DataSendClick},
        {"b_close", &TFrmDs_Stock::b_closeClick},
    });
    // PassedOn: Enter in the other fields gets its normal handling instead of being swallowed.
    onEnter<TFrmDs_Stock>({{"e_find_cd", &TFrmDs_Stock::b_queryClick}}, OtherEnters::PassedOn);
}

void TFrmDs_Stock::FormShow()
{
    // The count starts on WorkDate; b_sale_dt can pick another date.
    showDate(WorkDate);
    CheckBox1->setChecked(IsOne(ReadSetting(Setting::StockAutoSave)));
    L_msg->setColor(clWhite);
    // The label spans s_cnt less 5 pixels on each side: 236 - 10 = 226, starting at x = 6.
    L_msg->resize(s_cnt->width() - 10, L_msg->height());
    L_msg->setText(QStringLiteral("재고조사? 생산라벨(24행)을 스캐닝하세요."));
    ClearEdits(this);
    // With both empty, b_cancel does nothing until a save succeeds on this visit.
    LastStDt.clear();
    LastProdNo.clear();
    ShowProdStCount();
    e_find_cd->setFocus();
}

void TFrmDs_Stock::ShowProdStCount()
{
    L_SaleCnt->clear();
    // When the count cannot be read, the caption stays empty.
    if (const auto caption = CountCaptionOf(QStringLiteral("ds_prod_st")))
        L_SaleCnt->setText(*caption);
}

void TFrmDs_Stock::showMessage(const QString &text)
{
    MsgText = text;
    L_msg->setText(MsgText);
}

void TFrmDs_Stock::cannotSave()
{
    SayAndRescan(e_find_cd, CannotSave);
    showMessage(CannotSave);
}

void TFrmDs_Stock::b_queryClick()
{
    const QString label = e_find_cd->text();
    // Only a label of exactly ProductionLabelLength characters is handled. A partial or longer
    // text stays in the field untouched.
    if (label.size() != ProductionLabelLength)
        return;
    // Until the scan is handled (its pause and save included), scans that
    // follow wait their turn and no button acts.
    const BusyScope busy(this);
    ClearEdits(this);
    QString error;
    const std::optional<ProductionLabel> decoded = DecodeProductionLabel(label, StockLabelTag, &error);
    if (!decoded) {
        // The record keeps the scan before: "저장" still stores that one.
        SayAndRescan(e_find_cd, error);
        return;
    }
    // Emptied only after a good decode, so a failed part-name read below leaves no earlier scan
    // for b_save to store.
    record.Clear();
    if (!ReadPartNames(decoded->part_cd, &record)) {
        // Nothing is shown and nothing stored: the label is to be scanned again.
        cannotSave();
        return;
    }
    ApplyLabel(record, *decoded);
    e_big->setText(record.big_nm);
    e_yuk->setText(record.yuk_nm);
    e_part->setText(record.part_nm);
    e_prod_dt->setText(record.prod_text);
    e_sale_wt->setText(FormatNumber2W(QStringLiteral("6"), record.sale_wt.toDouble(), 6));
    L_msg->setText(QStringLiteral("데이타 검색 완료!!"));
    if (CheckBox1->isChecked()) {
        // The label of this scan is the one stored, whatever the pause lets run.
        const TR_Animal scan = record;
        Delay(100);
        save(scan);
    }
}

void TFrmDs_Stock::b_saveClick()
{
    save(record);
}

void TFrmDs_Stock::save(const TR_Animal &scan)
{
    // The date is read once, so the stored row and LastStDt always name the same date.
    const QString stDt = shownStDt;
    switch (SaveProdCount(stDt, scan.prod_no, TimeText(QTime::currentTime()))) {
    // No scan to store: nothing is said and nothing changes.
    case ProdCountSave::NothingScanned:
        return;
    case ProdCountSave::Duplicate:
        // The record and what is shown stay.
        return showMessage(QStringLiteral("이미 스캐닝된 전표입니다."));
    case ProdCountSave::Failed:
        if (!SayAndRescan(e_find_cd, CannotSave))
            return; // Esc keeps the scan for another "저장"
        // Nothing was stored: the label stored before stays the one to undo.
        e_find_cd->clear();
        record.Clear();
        return showMessage(CannotSave);
    case ProdCountSave::Saved:
        break;
    }
    // Only a real save moves the undo target to this label and readies the field for the next
    // scan.
    ShowProdStCount();
    LastProdNo = scan.prod_no;
    LastStDt = stDt;
    e_find_cd->clear();
    record.Clear();
    e_find_cd->setFocus();
    L_msg->setText(QStringLiteral("바코드를 스캐닝 하세요.."));
}

void TFrmDs_Stock::b_cancelClick()
{
    // Nothing stored on this visit means nothing to undo.
    if (LastProdNo.isEmpty())
        return;
    // LastProdNo is not cleared after the delete, so pressing again targets the same row again.
    // The count is refreshed only when the delete succeeds.
    if (DeleteProdCount(LastStDt, LastProdNo))
        ShowProdStCount();
}

void TFrmDs_Stock::b_clearClick()
{
    e_find_cd->clear();
    e_find_cd->setFocus();
    // record is emptied too, so a b_save press after Clear has no scan to store.
    record.Clear();
    ClearEdits(this);
}

void TFrmDs_Stock::b_sale_dtClick()
{
    // Cancelling the picker keeps the current date.
    if (const std::optional<QString> date = PickDateDialog(QStringLiteral("재고업무 > 재고일자 선택")))
        showDate(*date);
}

void TFrmDs_Stock::b_find_dataClick()
{
    ScreenTitle = QStringLiteral("재고업무 > 재고내역 조회");
    OpenScreen(FrmDs_Stock_view, "FrmDs_Stock_view");
    // Read again once OpenScreen returns, since the list screen can delete rows of ds_prod_st.
    ShowProdStCount();
}

void TFrmDs_Stock::b_DataSendClick()
{
    OpenScreen(FrmToPc, "FrmToPc");
    ShowProdStCount();
}

void TFrmDs_Stock::b_closeClick()
{
    // Stored as one or zero; FormShow reads it back on the next visit.
    WriteSetting(Setting::StockAutoSave, OneZero(CheckBox1->isChecked()));
    close();
}

void TFrmDs_Stock::showDate(const QString &date)
{
    // From now on, save stores every label under this date.
    shownStDt = date;
    b_sale_dt->setText(date);
}
