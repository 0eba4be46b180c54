/*
 * Runs the meat-processing purchase screen. A scan typed into e_find_cd and confirmed with Enter
 * reaches b_queryClick, which empties the field and passes the text to handleScan. An animal
 * number only fills e_id_no. A purchase barcode goes to storePurchase, which saves it as a
 * MeatPurchase of shownBuyDt, ComCd, the animal number and the current time; a stored one is
 * remembered in LastProdNo and LastBuyDt so that b_cancel can delete it. Choosing a supplier or a
 * date empties the edits but keeps the animal number, and the paths that store, delete or open
 * another screen refresh the count label through ShowScanCount.
 */
#include "purchasing/frmds_buy.h"

#include "core/globals.h"
#include "core/kit/dialogs/frmcalander.h"
#include "core/kit/dialogs/frmmsg.h"
#include "core/kit/screenframe.h"
#include "core/kit/screenroutines.h"
#include "core/kit/widgets/shape.h"
#include "core/settings.h"
#include "core/textutil.h"
#include "link/frmtopc.h"
#include "purchasing/frmds_buy_view.h"
#include "purchasing/frmmm_com.h"
#include "purchasing/meatpurchase.h"

#include <QTime>

QPointer<TFrmDs_Buy> FrmDs_Buy;

namespace {

constexpr TColor Grey = 0xC0C0C0;
// The animal number (Tag::KeptByMeatPurchase) keeps its text when the screen
// clears its edits: it lasts until the next one is scanned.

const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 24, 237, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 28, 160, 16, "매입업무(육가공)").fontColor(clWhite),
    Ctl::Label("L_SaleCnt", 168, 27, 68, 18).fontColor(clYellow).fontPixels(14),
    Ctl::Shape("s_find_cd1", 2, 50, 78, 23),
    Ctl::Shape("s_buy_dt", 83, 50, 155, 23),
    Ctl::Shape("s_find_cd2", 2, 75, 78, 23),
    Ctl::Shape("s_com_nm", 83, 75, 155, 23),
    Ctl::Shape("s_find_cd3", 1, 105, 78, 23),
    Ctl::Shape("s_find_cd", 1, 131, 78, 23),
    Ctl::Button("b_find_cd1", 3, 51, 76, 21, "매입일"),
    Ctl::Button("b_buy_dt", 84, 51, 153, 21).action(),
    Ctl::Button("b_find_cd2", 3, 76, 76, 21, "매입처"),
    Ctl::Button("b_com_nm", 84, 76, 153, 21).action(),
    Ctl::Button("b_find_cd3", 2, 106, 76, 21, "개체번호"),
    Ctl::Edit("e_id_no", 82, 104, 155, 24).color(Grey).kept(Tag::KeptByMeatPurchase).readOnly(),
    Ctl::Button("b_find_cd", 2, 132, 76, 21, "바코드"),
    Ctl::Edit("e_find_cd", 82, 131, 155, 24),
    Ctl::Label("Label1", 8, 162, 226, 118).fontPixels(11),
    Ctl::Shape("s_find_data", 2, 285, 58, 34),
    Ctl::Shape("s_cancel", 61, 285, 57, 34),
    Ctl::Shape("s_DataSend", 119, 285, 59, 34),
    Ctl::Shape("s_close", 179, 285, 59, 34),
    Ctl::Button("b_find_data", 3, 286, 56, 32, "내역조회").action(),
    Ctl::Button("b_cancel", 62, 286, 55, 32, "직전취소").action(),
    Ctl::Button("b_DataSend", 120, 286, 57, 32, "PC전송").action(),
    Ctl::Button("b_close", 180, 286, 57, 32, "닫기").action(),
    Ctl::Shape("s_cnt", 1, 321, 237, 17).color(clWhite),
    Ctl::Label("L_msg", 6, 322, 227, 15).fontColor(clBlue),
    // Never shown: Enter in the scan field does the same.
    Ctl::Button("b_query", 250, 131, 60, 24, "검색").action().hidden(),
};

// The hint shown in Label1; hintText decodes each line as UTF-8.
const char *const Hint[] = {"개체바코드, 매입바코드를", "연속해서 스캐닝바랍니다.", "매입바코드는 공급회사마다 틀림으로",
                            "바코드형태를 설치업체에", "문의하시기 바랍니다."};

QString hintText()
{
    QStringList lines;
    for (const char *line : Hint)
        lines << QString::fromUtf8(line);
    // Lines are joined by two CRLFs, so each pair of lines has one empty line between them: the
    // five lines here give four such gaps.
    return lines.join(QStringLiteral("\r\n\r\n"));
}

} // namespace

TFrmDs_Buy::TFrmDs_Buy(QWidget *parent)
    : TScreen("FrmDs_Buy", Layout, parent)
{
    // Names e_find_cd as the field whose scans the BusyScope in b_queryClick holds back while one
    // scan is handled.
    holdScansWhileBusy(e_find_cd);
    // With click focus only, Tab never lands on e_id_no, which is filled by scans and not by
    // typing.
    e_id_no->setFocusPolicy(Qt::ClickFocus);
    L_SaleCnt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    L_msg->setAlignment(Qt::AlignCenter);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    onClicks<TFrmDs_Buy>({
        {"b_query", &TFrmDs_Buy::b_queryClick},         {"b_cancel", &TFrmDs_Buy::b_cancelClick},
        {"b_com_nm", &TFrmDs_Buy::b_com_nmClick},       {"b_buy_dt", &TFrmDs_Buy::b_buy_dtClick},
        {"b_find_data", &TFrmDs_Buy::b_find_dataClick}, {"b_DataSend", &TFrmDs_Buy::b_DataSendClick},
        {"b_close", &TFrmDs_Buy::b_closeClick},
    });
    // Enter in the scan field runs the same handler as the hidden b_query button.
    onEnter<TFrmDs_Buy>({{"e_find_cd", &TFrmDs_Buy::b_queryClick}}, OtherEnters::Swallowed);
}

// Runs on every show: the supplier and date come back from the program's ComNm and WorkDate, and
// the remembered last scan is forgotten, so b_cancel cannot delete a row stored on an earlier
// visit.
void TFrmDs_Buy::FormShow()
{
    b_com_nm->setText(ComNm.isEmpty() ? QStringLiteral("거래처 미선택") : ComNm);
    showDate(WorkDate);
    Label1->setText(hintText());
    L_msg->setColor(clWhite);
    // Fits L_msg inside the white strip s_cnt with 5 pixels on each side: 237 - 10 gives the 227
    // the layout also uses.
    L_msg->setFixedWidth(bind<TShape>("s_cnt")->width() - 10);
    L_msg->setText(QStringLiteral("매입바코드를 스캐닝하세요"));
    // Every edit but e_id_no is emptied; its tag keeps the animal number across visits.
    ClearEditsExceptKept(this, Tag::KeptByMeatPurchase);
    LastBuyDt.clear();
    LastProdNo.clear();
    ShowScanCount();
    e_find_cd->setFocus();
}

void TFrmDs_Buy::ShowScanCount()
{
    // Emptied first, so when CountMeatPurchases gives an empty optional the label stays blank
    // instead of keeping an old count.
    L_SaleCnt->clear();
    if (const std::optional<qint64> count = CountMeatPurchases())
        L_SaleCnt->setText(CountCaption(*count));
}

void TFrmDs_Buy::b_queryClick()
{
    const QString scan = e_find_cd->text();
    // The field is emptied before anything else, so the next scan starts clean even when this one
    // returns early; an empty Enter does nothing.
    e_find_cd->clear();
    if (scan.isEmpty())
        return;
    // A scan typed while this one is handled (its message in front) is held
    // until this one is done: it waits its turn and never runs inside it.
    const BusyScope busy(this);
    handleScan(scan);
}

void TFrmDs_Buy::handleScan(const QString &scan)
{
    // An animal number only replaces e_id_no, and every later purchase barcode is stored with it
    // until another is scanned; None and Dropped are ignored without a message.
    switch (ClassifyMeatScan(scan)) {
    case MeatScan::AnimalNumber:
        e_id_no->setText(scan);
        return;
    case MeatScan::PurchaseBarcode:
        storePurchase(scan);
        return;
    case MeatScan::None:
    case MeatScan::Dropped: // neither an animal number nor a purchase barcode
        return;
    }
}

void TFrmDs_Buy::storePurchase(const QString &barcode)
{
    // A row without its supplier could never be booked on the PC.
    if (ComCd.isEmpty()) {
        SayAndRescan(e_find_cd, QStringLiteral("먼저 거래처를 선택하세요.."));
        return;
    }
    // The row takes the date shown on b_buy_dt, not WorkDate; e_id_no is empty if no animal number
    // has been scanned yet.
    const MeatPurchase row{shownBuyDt, barcode, ComCd, e_id_no->text(), TimeText(QTime::currentTime())};
    switch (SaveMeatPurchase(row)) {
    case MeatPurchaseSave::Stored:
        // Only a stored scan is undone by "직전취소", never the earlier row
        // that a refused duplicate names.
        LastProdNo = row.prodNo;
        LastBuyDt = row.buyDt;
        break;
    // A duplicate only shows its message: LastProdNo keeps the earlier stored scan, and the count
    // is not read again.
    case MeatPurchaseSave::Duplicate:
        MsgText = QStringLiteral("이미 스캐닝된 전표입니다.");
        L_msg->setText(MsgText);
        return;
    case MeatPurchaseSave::CheckFailed: // a piece that cannot be checked is not stored either
    case MeatPurchaseSave::InsertFailed:
        // When SayAndRescan returns false the method stops; otherwise it goes on as after a stored
        // row, refreshing the count and the prompt, with LastProdNo unchanged.
        if (!SayAndRescan(e_find_cd, CannotSave))
            return;
        break;
    }
    ShowScanCount();
    e_find_cd->setFocus();
    L_msg->setText(QStringLiteral("바코드를 스캐닝 하세요.."));
}

void TFrmDs_Buy::b_cancelClick()
{
    // LastProdNo and LastBuyDt are left as they are after the delete; the count is refreshed only
    // when DeleteMeatPurchase reports success.
    if (LastProdNo.isEmpty())
        return;
    if (DeleteMeatPurchase(LastBuyDt, LastProdNo))
        ShowScanCount();
}

void TFrmDs_Buy::readyForScan()
{
    ClearEditsExceptKept(this, Tag::KeptByMeatPurchase);
    ShowScanCount();
    e_find_cd->setFocus();
}

void TFrmDs_Buy::b_com_nmClick()
{
    // A cancelled pick changes nothing; after a pick ComCd and ComNm already hold the new
    // supplier, so only the button text is updated here.
    if (!PickSupplier(QStringLiteral("매입업무 > 거래처 선택")))
        return;
    b_com_nm->setText(ComNm);
    readyForScan();
}

void TFrmDs_Buy::b_buy_dtClick()
{
    const std::optional<QString> date = PickDateDialog(QStringLiteral("매입업무 > 매입일 선택"));
    // A cancelled dialog keeps shownBuyDt; a new date only changes where later scans are stored,
    // and WorkDate is not touched.
    if (!date)
        return;
    showDate(*date);
    readyForScan();
}

void TFrmDs_Buy::b_find_dataClick()
{
    ScreenTitle = QStringLiteral("매입업무 > 매입내역 조회");
    OpenScreen(FrmDs_Buy_view, "FrmDs_Buy_view");
    // Rows may have been deleted there.
    ShowScanCount();
}

void TFrmDs_Buy::b_DataSendClick()
{
    // As after the list, the count is read again once OpenScreen returns from FrmToPc.
    OpenScreen(FrmToPc, "FrmToPc");
    ShowScanCount();
}

void TFrmDs_Buy::b_closeClick()
{
    close();
}

void TFrmDs_Buy::showDate(const QString &date)
{
    shownBuyDt = date;
    b_buy_dt->setText(date);
}
