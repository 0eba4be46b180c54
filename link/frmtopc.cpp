/*
 * The upload screen. It sends each recorded data set to the PC through SendUploadBatch and deletes
 * sets through DeleteChain after a question, logging one memo line per outcome. sendSet and
 * deleteSet do the work; each set's handler only picks a batch or a table list by MartFg, plus a
 * name. Send-all and delete-all call those handlers in sequence. Every worker holds a BusyScope.
 * DeleteAllRunning lets delete-all ask one question instead of one per set.
 */
#include "link/frmtopc.h"

#include "core/device.h"
#include "core/globals.h"
#include "core/kit/dialogs/frmmsg.h"
#include "core/kit/screenmode.h"
#include "core/settings.h"
#include "link/batchsender.h"
#include "link/deletechain.h"

#include <QScopeGuard>

QPointer<TFrmToPc> FrmToPc;

namespace {

constexpr TColor SendColor = 0xAAFFFF;
constexpr TColor DeleteColor = 0xACD6FF;

const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 0, 238, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 4, 232, 16, "PDA -> PC 데이타 송신").fontColor(clWhite),
    Ctl::Shape("s_sale", 1, 49, 119, 31),        Ctl::Shape("s_DelSale", 121, 49, 117, 31),
    Ctl::Shape("s_buy", 1, 81, 119, 31),         Ctl::Shape("s_DelBuy", 121, 81, 117, 31),
    Ctl::Shape("s_stock", 1, 113, 119, 31),      Ctl::Shape("s_DelStock", 121, 113, 117, 31),
    Ctl::Shape("s_Bargarn", 1, 145, 119, 31),    Ctl::Shape("s_DelBargarn", 121, 145, 117, 31),
    Ctl::Shape("s_BarPrint", 1, 177, 119, 31),   Ctl::Shape("s_DelBarPrint", 121, 177, 117, 31),
    Ctl::Shape("s_all", 1, 209, 119, 31),        Ctl::Shape("s_DelAll", 121, 209, 117, 31),
    Ctl::Button("b_sale", 2, 50, 117, 29, "판매데이타 송신").color(SendColor).action(),
    Ctl::Button("b_DelSale", 122, 50, 115, 29, "판매데이타 삭제").color(DeleteColor).action(),
    Ctl::Button("b_buy", 2, 82, 117, 29, "매입데이타 송신").color(SendColor).action(),
    Ctl::Button("b_DelBuy", 122, 82, 115, 29, "매입데이타 삭제").color(DeleteColor).action(),
    Ctl::Button("b_stock", 2, 114, 117, 29, "재고데이타 송신").color(SendColor).action(),
    Ctl::Button("b_DelStock", 122, 114, 115, 29, "재고데이타 삭제").color(DeleteColor).action(),
    Ctl::Button("b_Bargarn", 2, 146, 117, 29, "행사상품 송신").color(SendColor).action(),
    Ctl::Button("b_DelBargarn", 122, 146, 115, 29, "행사상품 삭제").color(DeleteColor).action(),
    Ctl::Button("b_BarPrint", 2, 178, 117, 29, "바코드 인쇄 송신").color(SendColor).action(),
    Ctl::Button("b_DelBarPrint", 122, 178, 115, 29, "바코드 인쇄 삭제").color(DeleteColor).action(),
    Ctl::Button("b_all", 2, 210, 117, 29, "전체 송신").color(clYellow).action(),
    Ctl::Button("b_DelAll", 122, 210, 115, 29, "전체 삭제").color(clYellow).action(),
    Ctl::Memo("Memo1", 0, 241, 236, 61).readOnly(),
    Ctl::Shape("s_close", 1, 304, 236, 33),
    Ctl::Button("b_close", 2, 305, 234, 31, "닫    기").action(),
    // Run only as part of send-all; it has no frame and is never shown.
    Ctl::Button("b_new_item", 250, 241, 100, 31, "신상품전송").action().hidden(),
};

const QString NoServer = QStringLiteral("서버연결이 되지 않았음");

} // namespace

TFrmToPc::TFrmToPc(QWidget *parent)
    : TScreen("FrmToPc", Layout, parent)
{
    // The memo keeps its vertical scroll bar even when its lines fit.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    onClicks<TFrmToPc>({
        {"b_sale", &TFrmToPc::b_saleClick},         {"b_DelSale", &TFrmToPc::b_DelSaleClick},
        {"b_buy", &TFrmToPc::b_buyClick},           {"b_DelBuy", &TFrmToPc::b_DelBuyClick},
        {"b_stock", &TFrmToPc::b_stockClick},       {"b_DelStock", &TFrmToPc::b_DelStockClick},
        {"b_Bargarn", &TFrmToPc::b_BargarnClick},   {"b_DelBargarn", &TFrmToPc::b_DelBargarnClick},
        {"b_BarPrint", &TFrmToPc::b_BarPrintClick}, {"b_DelBarPrint", &TFrmToPc::b_DelBarPrintClick},
        {"b_all", &TFrmToPc::b_allClick},           {"b_DelAll", &TFrmToPc::b_DelAllClick},
        {"b_new_item", &TFrmToPc::b_new_itemClick}, {"b_close", &TFrmToPc::b_closeClick},
    });
    // Looks up each named button. One button can appear in more than one of the groups below.
    const auto buttons = [this](std::initializer_list<const char *> names) {
        QList<QWidget *> list;
        for (const char *name : names)
            list << bind<TSpeedButton>(name);
        return list;
    };
    // The three groups go to SetModeControls in this order. b_all, b_DelAll, b_close and
    // b_new_item are in none of them.
    SetModeControls(this, {buttons({"b_sale", "b_buy", "b_stock", "b_DelSale", "b_DelBuy", "b_DelStock",
                                     "b_Bargarn", "b_DelBargarn", "b_BarPrint", "b_DelBarPrint"}),
                           buttons({"b_sale", "b_DelSale"}),
                           buttons({"b_Bargarn", "b_DelBargarn", "b_BarPrint", "b_DelBarPrint"})});
}

void TFrmToPc::b_closeClick()
{
    close();
}

void TFrmToPc::FormShow()
{
    // Opened from a scanning screen, what is scanned meanwhile is that
    // screen's, handled once the upload is closed.
    passTypedKeysToScreenInFront();
    // Each showing starts from an empty memo with one opening line.
    Memo1->clear();
    log(QStringLiteral("송신작업을 수행합니다."));
}

void TFrmToPc::FormKeyDown(int &key, Qt::KeyboardModifiers)
{
    // Enter closes the screen wherever the focus is, and Esc does not: keys
    // of the whole screen, not the routes of a field.
    if (key == VK_RETURN) {
        key = 0;
        close();
    } else if (key == VK_ESCAPE) {
        // Esc is only cleared, so the screen stays open.
        key = 0;
    }
}

void TFrmToPc::log(const QString &line)
{
    // MsgText holds the latest line, and the memo gets the same text appended.
    MsgText = line;
    Memo1->addLine(MsgText);
}

// ---- sending -----------------------------------------------------------------

void TFrmToPc::sendSet(const UploadBatch &batch, const QString &name, const QString &emptyLine,
                       const UploadOptions &options)
{
    // The pauses run the event loop: no second action may start inside this one.
    const BusyScope busy(this);
    // Each result logs exactly one line, except NothingToSend with an empty emptyLine, which logs
    // nothing. For example, name "매입" with QueryFailed logs "매입 데이타 읽기 실패".
    switch (SendUploadBatch(batch, options)) {
    case UploadResult::Sent:
        log(name + QStringLiteral(" 전송 OK"));
        // Only a batch that was sent waits Delay(100) before returning, which spaces the batches
        // of send-all.
        Delay(100);
        break;
    case UploadResult::PingFailed:
        log(NoServer);
        break;
    case UploadResult::NothingToSend:
        if (!emptyLine.isEmpty())
            log(emptyLine);
        break;
    case UploadResult::QueryFailed:
        log(name + QStringLiteral(" 데이타 읽기 실패"));
        break;
    case UploadResult::LinkLost:
        log(name + QStringLiteral(" 전송 실패(연결 끊김)"));
        break;
    case UploadResult::Busy:
        log(name + QStringLiteral(" 전송 실패(다른 전송 중)"));
        break;
    }
}

void TFrmToPc::b_saleClick()
{
    // Only this terminal's own lines.
    UploadOptions options;
    // The terminal's number is bound to the ?, not spliced into the condition.
    options.where = QStringLiteral("pos_no = ?");
    options.values = {PosNo};
    sendSet(Upload::Sales, QStringLiteral("판매"), QStringLiteral("판매 데이타 없음"), options);
}

void TFrmToPc::b_buyClick()
{
    // MartFg picks which purchase batch goes; the name and the empty line are the same in both
    // modes.
    sendSet(MartFg ? Upload::MartPurchases : Upload::MeatPurchases, QStringLiteral("매입"),
            QStringLiteral("매입 데이타 없음"), {});
}

void TFrmToPc::b_stockClick()
{
    // The meat-product stock logs as "재고(육가공)", so its lines differ from the mart stock's.
    if (MartFg)
        sendSet(Upload::MartStock, QStringLiteral("재고"), QStringLiteral("재고 데이타 없음"), {});
    else
        sendSet(Upload::MeatStock, QStringLiteral("재고(육가공)"), QStringLiteral("재고 데이타 없음"), {});
}

void TFrmToPc::b_BargarnClick()
{
    sendSet(Upload::Promotions, QStringLiteral("행사상품"), QStringLiteral("행사상품 데이타 없음"), {});
}

void TFrmToPc::b_BarPrintClick()
{
    sendSet(Upload::LabelRequests, QStringLiteral("바코드인쇄"), QStringLiteral("바코드인쇄 데이타 없음"), {});
}

void TFrmToPc::b_new_itemClick()
{
    // The empty emptyLine means send-all adds no line when there are no new items.
    sendSet(Upload::NewItems, QStringLiteral("신상품"), QString(), {});
}

void TFrmToPc::b_allClick()
{
    // This scope spans the whole run, and each sendSet opens its own nested one as well.
    const BusyScope busy(this);
    // The memo is cleared once here, so it ends with this run's lines only.
    Memo1->clear();
    // The handlers, not the buttons: a button of the other mode is disabled.
    // New items go first, so the PC knows every item the purchases name.
    if (MartFg) {
        b_new_itemClick();
        b_buyClick();
        b_stockClick();
        b_BarPrintClick();
        b_BargarnClick();
    } else {
        // Outside mart mode, send-all is the sales batch alone.
        b_saleClick();
    }
}

// ---- deleting ----------------------------------------------------------------

void TFrmToPc::deleteSet(const QString &name, const QStringList &tables)
{
    const BusyScope busy(this);
    // During delete-all, the single question at its start stands for every set, so each set skips
    // its own.
    if (!DeleteAllRunning) {
        if (!Ask(name + QStringLiteral(" 데이타를\r\n삭제 하시겠습니까?")))
            return;
    }
    // One line per set: the name with OK when DeleteChain returned true, and a failure line
    // otherwise.
    log(name + (DeleteChain(tables) ? QStringLiteral(" 데이타 삭제 OK") : QStringLiteral(" 데이타 삭제 실패")));
}

void TFrmToPc::b_DelSaleClick()
{
    // Every terminal's lines.
    deleteSet(QStringLiteral("판매"), {QStringLiteral("ds_sale_tt")});
}

void TFrmToPc::b_DelBuyClick()
{
    // Both modes' purchases.
    deleteSet(QStringLiteral("매입"),
              {QStringLiteral("ds_buy_tt"), QStringLiteral("tt_buy"), QStringLiteral("ds_buy_tmp")});
}

void TFrmToPc::b_DelStockClick()
{
    // Only the mode's own stock table is emptied, unlike the purchase delete, which takes both
    // modes' tables.
    if (MartFg)
        deleteSet(QStringLiteral("재고"), {QStringLiteral("tt_st")});
    else
        deleteSet(QStringLiteral("재고(육가공)"), {QStringLiteral("ds_prod_st")});
}

void TFrmToPc::b_DelBargarnClick()
{
    deleteSet(QStringLiteral("행사상품"), {QStringLiteral("mm_bar")});
}

void TFrmToPc::b_DelBarPrintClick()
{
    deleteSet(QStringLiteral("바코드인쇄"), {QStringLiteral("tt_barprint")});
}

void TFrmToPc::b_DelAllClick()
{
    const BusyScope busy(this);
    // The flag is set before the question and reset by the guard on every way out, a declined
    // question included, so a later single delete asks again.
    DeleteAllRunning = true;
    const auto done = qScopeGuard([this] { DeleteAllRunning = false; });
    if (!Ask(QStringLiteral("기초데이타를 제외한\r\n\r\n매입.매출.재고 데이타를 삭제 하시겠습니까?")))
        return;
    // Promotions and label requests go in both modes, whatever their buttons.
    b_DelSaleClick();
    b_DelBuyClick();
    b_DelStockClick();
    b_DelBargarnClick();
    b_DelBarPrintClick();
}
