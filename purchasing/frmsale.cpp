#include "purchasing/frmsale.h"

#include "core/globals.h"
#include "core/kit/dialogs/frmcalander.h"
#include "core/kit/screenframe.h"
#include "core/kit/screenroutines.h"
#include "core/money.h"
#include "core/settings.h"
#include "core/textutil.h"
#include "link/frmtopc.h"
#include "platform/delay.h"
#include "purchasing/frmds_sale_tt.h"
#include "purchasing/frmfindcust.h"
#include "purchasing/saleline.h"

QPointer<TFrmSale> FrmSale;

namespace {

const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 0, 238, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 4, 110, 16, "판매업무").fontColor(clWhite),
    Ctl::Label("L_SaleCnt", 116, 4, 118, 16).fontColor(clYellow),
    Ctl::Shape("s_sale_dt", 1, 25, 117, 28),
    Ctl::Shape("s_cust_nm", 119, 25, 119, 28),
    Ctl::Button("b_sale_dt", 2, 26, 115, 26).color(0xFFDFDF).action(),
    Ctl::Button("b_cust_nm", 120, 26, 117, 26, "회원 미선택").color(clAqua).action(),
    // The field rows: a caption button in its frame (a plain caption that
    // does nothing), the edit beside it.
    Ctl::Shape("s_find_cd", 1, 54, 78, 24),
    Ctl::Button("b_find_cd", 2, 55, 76, 22, "코드"),
    Ctl::Edit("e_find_cd", 80, 54, 158, 24),
    Ctl::Shape("s_id_no", 1, 79, 78, 24),
    Ctl::Button("b_id_no", 2, 80, 76, 22, "개체번호"),
    Ctl::Edit("e_id_no", 80, 79, 158, 24).readOnly(),
    Ctl::Shape("s_big", 1, 104, 78, 24),
    Ctl::Button("b_big", 2, 105, 76, 22, "원산지"),
    Ctl::Edit("e_big", 80, 104, 158, 24).readOnly(),
    Ctl::Shape("s_yuk", 1, 129, 78, 24),
    Ctl::Button("b_yuk", 2, 130, 76, 22, "육종"),
    Ctl::Edit("e_yuk", 80, 129, 158, 24).readOnly(),
    Ctl::Shape("s_item_nm", 1, 154, 78, 24),
    Ctl::Button("b_item_nm", 2, 155, 76, 22, "생산전표"),
    Ctl::Edit("e_prod_dt", 80, 154, 158, 24).readOnly(),
    Ctl::Shape("s_part", 1, 179, 78, 24),
    Ctl::Button("b_part", 2, 180, 76, 22, "표준부위"),
    Ctl::Edit("e_part", 80, 179, 158, 24).readOnly(),
    Ctl::Shape("s_sale_wt", 1, 204, 78, 34),
    Ctl::Button("b_sale_wt", 2, 205, 76, 32, "중량"),
    // Wide enough for the heaviest label's weight (1,000.00) beside the whole "자동저장".
    Ctl::Edit("e_sale_wt", 80, 204, 88, 34).number().fontColor(clRed).fontPixels(20).readOnly(),
    Ctl::CheckBox("CheckBox1", 168, 211, 72, 20, "자동저장"),
    Ctl::Shape("s_clear", 1, 240, 78, 48),
    Ctl::Shape("s_cancel", 80, 240, 78, 48),
    Ctl::Shape("s_find_data", 159, 240, 79, 48),
    Ctl::Button("b_clear", 2, 241, 76, 46, "Clear").action(),
    Ctl::Button("b_cancel", 81, 241, 76, 46, "직전취소").color(0xACD6FF).action(),
    Ctl::Button("b_find_data", 160, 241, 77, 46, "내역조회").color(0xAAFFFF).action(),
    Ctl::Shape("s_save", 1, 289, 78, 50),
    Ctl::Shape("s_DataSend", 80, 289, 78, 50),
    Ctl::Shape("s_close", 159, 289, 79, 50),
    Ctl::Button("b_save", 2, 290, 76, 48, "저장").color(clYellow).action(),
    Ctl::Button("b_DataSend", 81, 290, 76, 48, "PC전송").color(0x80FF80).action(),
    Ctl::Button("b_close", 160, 290, 77, 48, "닫기").action(),
    // Outside the visible width; the scans reach it through Enter in e_find_cd.
    Ctl::Button("b_query", 250, 54, 60, 24, "검색").action().hidden(),
};

} // namespace

TFrmSale::TFrmSale(QWidget *parent)
    : TScreen("FrmSale", Layout, parent)
{
    holdScansWhileBusy(e_find_cd);
    onClicks<TFrmSale>({
        {"b_query", &TFrmSale::b_queryClick},         {"b_save", &TFrmSale::b_saveClick},
        {"b_cancel", &TFrmSale::b_cancelClick},       {"b_clear", &TFrmSale::b_clearClick},
        {"b_cust_nm", &TFrmSale::b_cust_nmClick},     {"b_sale_dt", &TFrmSale::b_sale_dtClick},
        {"b_find_data", &TFrmSale::b_find_dataClick}, {"b_DataSend", &TFrmSale::b_DataSendClick},
        {"b_close", &TFrmSale::b_closeClick},
    });
    onEnter<TFrmSale>({{"e_find_cd", &TFrmSale::b_queryClick}}, OtherEnters::PassedOn);
    // The scanner always types into e_find_cd: the fields that show the scan
    // hand the focus straight back, and so does the check box.
    for (TEdit *shown : {e_id_no, e_big, e_yuk, e_prod_dt, e_part, e_sale_wt}) {
        shown->setFocusPolicy(Qt::ClickFocus);
        connect(shown, &TEdit::entered, this, &TFrmSale::e_id_noEnter);
    }
    CheckBox1->setFocusPolicy(Qt::NoFocus);
    connect(CheckBox1, &TCheckBox::clicked, this, &TFrmSale::e_id_noEnter);
    e_sale_wt->setAlignment(Qt::AlignCenter);
}

void TFrmSale::FormShow()
{
    showVoucher();
    CheckBox1->setChecked(IsOne(ReadSetting(Setting::SaleAutoSave)));
    ClearEdits(this);
    e_find_cd->setFocus();
}

void TFrmSale::e_id_noEnter()
{
    e_find_cd->setFocus();
}

void TFrmSale::backToScanField()
{
    // A dialog or screen over this one has just closed: the scanner's next
    // keys must reach the scan field before the window system hands the
    // focus back.
    activateWindow();
    e_find_cd->setFocus();
}

void TFrmSale::b_queryClick()
{
    // A text under four characters stays in the field.
    const QString scan = e_find_cd->text();
    if (scan.size() < 4)
        return;
    e_find_cd->clear();
    // One scan at a time, in the order they came: a scan typed during the
    // pause before an auto-save is held until this one is saved.
    const BusyScope busy(this);
    handleScan(scan);
}

void TFrmSale::handleScan(const QString &scan)
{
    clearDisplay();
    if (scan.size() == AnimalNumberLength)
        scanAnimal(scan);
    else if (scan.size() == ProductionLabelLength)
        scanLabel(scan);
    // Any other length: nothing shown; the record keeps what it held.
}

void TFrmSale::scanAnimal(const QString &id_no)
{
    // An animal number not found leaves the record cleared: the labels after
    // it are sold without animal data. One that cannot be looked up is said,
    // so that no label is sold without its animal unawares.
    switch (LookupAnimal(id_no, Animal)) {
    case Lookup::Found:
        ShowAnimal();
        return;
    case Lookup::NotFound:
        return;
    case Lookup::Failed:
        SayAndRescan(e_find_cd, CannotSave);
        return;
    }
}

void TFrmSale::scanLabel(const QString &label)
{
    QString error;
    const std::optional<ProductionLabel> decoded = DecodeProductionLabel(label, SaleLabelTag, &error);
    if (!decoded) {
        SayAndRescan(e_find_cd, error);
        return;
    }
    // The animal of an earlier animal-number scan stays with the label.
    ApplyLabel(Animal, *decoded);
    if (!LookupLabelNames(Animal)) {
        // Neither shown nor saved: the label is to be scanned again.
        SayAndRescan(e_find_cd, CannotSave);
        return;
    }
    ShowAnimal();
    if (CheckBox1->isChecked()) {
        platform::Delay(100);
        save();
    }
}

void TFrmSale::b_saveClick()
{
    save();
}

void TFrmSale::save()
{
    const auto say = [this](const char *text) { return SayAndRescan(e_find_cd, QString::fromUtf8(text)); };
    // The voucher and line are those of the customer and date current now.
    switch (SaveSaleLine(CurrentSaleVoucher(), Animal, QTime::currentTime())) {
    case SaleSave::NoCustomer:
        say("먼저 회원을 선택하세요.");
        return;
    case SaleSave::NoLabel:
        say("바코드를 스캐닝 하세요.");
        return;
    case SaleSave::AlreadySold:
        // A label is sold once: the scan goes, and the user is told.
        say("이미 판매된 상품입니다.");
        b_clearClick();
        return;
    case SaleSave::CheckFailed: // the label could not be checked: it is not saved either
    case SaleSave::InsertFailed:
        // Esc keeps everything; OK drops the scan, and nothing on the screen
        // looks like a line that was saved.
        if (!SayAndRescan(e_find_cd, CannotSave))
            return;
        b_clearClick();
        ShowSaleCount();
        return;
    case SaleSave::Saved:
        ShowSaleCount();
        e_find_cd->clear();
        e_find_cd->setFocus();
        // The display keeps the saved line until the next scan.
        Animal.Clear();
        return;
    }
}

void TFrmSale::b_cancelClick()
{
    if (UndoLastSaleLine(CurrentSaleVoucher()) == SaleUndo::Deleted)
        ShowSaleCount();
}

void TFrmSale::b_clearClick()
{
    e_find_cd->setFocus();
    Animal.Clear();
    clearDisplay();
    e_find_cd->clear();
}

void TFrmSale::b_cust_nmClick()
{
    if (PickCustomer(QStringLiteral("판매업무 > 회원 선택")))
        showVoucher();
    backToScanField();
}

void TFrmSale::b_sale_dtClick()
{
    // The count follows at the next save, customer pick or return.
    if (const std::optional<QString> date = PickDateDialog(QStringLiteral("판매업무 > 판매일 선택")))
        showDate(*date);
    backToScanField();
}

void TFrmSale::b_find_dataClick()
{
    ScreenTitle = QStringLiteral("판매업무 > 판매내역 조회");
    OpenScreen(FrmDs_sale_tt, "FrmDs_sale_tt");
    // The history may have changed the customer or the date.
    showVoucher();
    backToScanField();
}

void TFrmSale::b_DataSendClick()
{
    OpenScreen(FrmToPc, "FrmToPc");
    showVoucher();
    backToScanField();
}

void TFrmSale::b_closeClick()
{
    WriteSetting(Setting::SaleAutoSave, OneZero(CheckBox1->isChecked()));
    close();
}

void TFrmSale::showVoucher()
{
    b_cust_nm->setText(CustCd.isEmpty() ? QStringLiteral("회원 미선택") : CustNm);
    showDate(WorkDate);
    ShowSaleCount();
}

void TFrmSale::ShowSaleCount()
{
    L_SaleCnt->clear();
    if (const std::optional<qint64> count = SaleCount({PosNo, shownSaleDt, CustCd}))
        L_SaleCnt->setText(CountCaption(*count));
}

void TFrmSale::ShowAnimal()
{
    e_id_no->setText(Animal.id_no);
    e_big->setText(Animal.big_nm);
    QString kind = Animal.yuk_nm;
    if (!Animal.sex_nm.isEmpty())
        kind += QLatin1Char('/') + Animal.sex_nm;
    if (!Animal.grd_cd.isEmpty())
        kind += QLatin1Char('/') + Animal.grd_cd;
    e_yuk->setText(kind);
    e_part->setText(Animal.part_nm);
    e_prod_dt->setText(Animal.prod_text);
    e_sale_wt->setText(FormatNumber2W(QStringLiteral("6"), Animal.sale_wt.toDouble(), 6));
}

void TFrmSale::clearDisplay()
{
    for (TEdit *shown : {e_id_no, e_big, e_yuk, e_prod_dt, e_part, e_sale_wt})
        shown->clear();
}

void TFrmSale::showDate(const QString &date)
{
    shownSaleDt = date;
    b_sale_dt->setText(date);
}
