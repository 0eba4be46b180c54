/*
 * The send/receive menu. Each of its five buttons does one of three things: closes the menu and
 * opens the upload or master-download screen, simply closes it, or empties a fixed list of tables
 * after a question. The two deletes share deleteAll. It joins the question lines with CR-LF, asks,
 * runs DeleteChain over the table list in the given order, and then shows a done or a failed
 * message. A declined question deletes nothing.
 */
#include "link/frmpc.h"

#include "core/globals.h"
#include "core/kit/dialogs/frmmsg.h"
#include "core/kit/screenframe.h"
#include "link/deletechain.h"
#include "link/frmgetdb.h"
#include "link/frmtopc.h"

QPointer<TFrmPc> FrmPc;

namespace {

constexpr TColor MenuColor = 0xFFDFDF;

const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 0, 238, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 4, 232, 16, "송.수신 업무").fontColor(clWhite),
    Ctl::Label("Label1", 12, 34, 216, 20, "PC와 PDA간").fontColor(clNavy).fontPixels(16),
    Ctl::Label("Label2", 12, 58, 216, 20, "자료 송.수신을 합니다.").fontColor(clNavy).fontPixels(16),
    Ctl::Shape("s_SendData", 1, 90, 238, 48),
    Ctl::Shape("s_GetData", 1, 139, 238, 48),
    Ctl::Shape("s_DelSend", 1, 188, 238, 48),
    Ctl::Shape("s_DelGet", 1, 237, 238, 48),
    Ctl::Shape("s_select", 1, 286, 238, 48),
    Ctl::Button("b_SendData", 2, 91, 236, 46, "송신 업무").color(MenuColor).action(),
    Ctl::Button("b_GetData", 2, 140, 236, 46, "수신 업무").color(MenuColor).action(),
    Ctl::Button("b_DelSend", 2, 189, 236, 46, "작업 데이타 삭제").color(0xACD6FF).action(),
    Ctl::Button("b_DelGet", 2, 238, 236, 46, "수신 데이타 삭제").color(0xACD6FF).action(),
    Ctl::Button("b_select", 2, 287, 236, 46, "닫    기").action(),
};

const QString CrLf = QStringLiteral("\r\n");

} // namespace

TFrmPc::TFrmPc(QWidget *parent)
    : TScreen("FrmPc", Layout, parent)
{
    // Every button of the Layout gets its handler here; the labels and shapes take no clicks.
    onClicks<TFrmPc>({{"b_SendData", &TFrmPc::b_SendDataClick},
                      {"b_GetData", &TFrmPc::b_GetDataClick},
                      {"b_DelSend", &TFrmPc::b_DelSendClick},
                      {"b_DelGet", &TFrmPc::b_DelGetClick},
                      {"b_select", &TFrmPc::b_selectClick}});
}

// The menu closes first; being modal itself, it is gone once the opened
// screen has closed, and the user is back on the main menu.
void TFrmPc::b_SendDataClick()
{
    close();
    OpenScreen(FrmToPc, "FrmToPc");
}

void TFrmPc::b_GetDataClick()
{
    close();
    OpenScreen(FrmGetDb, "FrmGetDb");
}

void TFrmPc::b_selectClick()
{
    close();
}

void TFrmPc::deleteAll(const QStringList &question, const QStringList &tables, const QString &done,
                       const QString &failed)
{
    // The question lines are joined with CR-LF, so each empty QString in the list becomes a blank
    // line in the dialog.
    if (!Ask(question.join(CrLf)))
        return;
    // On success the done text is shown through Ask and its answer is ignored; a false result from
    // DeleteChain shows the failed text through Say instead.
    if (DeleteChain(tables)) {
        Ask(done);
    } else {
        Say(failed);
    }
}

void TFrmPc::b_DelSendClick()
{
    // The question's lines name kinds of data for the user. The nine tables below are what
    // DeleteChain actually empties, in this order.
    deleteAll({QStringLiteral("모든 작업 데이타를"), QStringLiteral("삭제 하시겠습니까?"), QString(),
               QStringLiteral("[지워지는 데이타]"), QStringLiteral("1.매출 작업 데이타"),
               QStringLiteral("2.재고 작업 데이타"), QStringLiteral("3.매입 작업 데이타"),
               QStringLiteral("4.행사 상품 데이타"), QStringLiteral("5.신규 상품 데이타")},
              {QStringLiteral("ds_prod_st"), QStringLiteral("ds_buy_tmp"), QStringLiteral("ds_buy_tt"),
               QStringLiteral("tt_st"), QStringLiteral("tt_buy"), QStringLiteral("mm_bar"),
               QStringLiteral("mm_new_items"), QStringLiteral("ds_sale_tt"), QStringLiteral("tt_barprint")},
              QStringLiteral("모든 작업 데이타를 삭제하였습니다."),
              QStringLiteral("작업 데이타 삭제 중 오류로 중단하였습니다."));
}

// Empties the four master tables. The extra empty strings in the question only add blank lines
// before and after its heading.
void TFrmPc::b_DelGetClick()
{
    // Standard parts, code tables, prices and the production record stay.
    deleteAll({QStringLiteral("모든 수신 데이타를"), QStringLiteral("삭제 하시겠습니까?"), QString(), QString(),
               QString(), QStringLiteral("[지워지는 데이타]"), QString(), QStringLiteral("1.상품 마스타"),
               QStringLiteral("2.게체 마스타"), QStringLiteral("3.회원 마스타"), QStringLiteral("4.거래처 마스타")},
              {QStringLiteral("mm_com"), QStringLiteral("mm_items"), QStringLiteral("mm_cust"),
               QStringLiteral("ds_id_mst")},
              QStringLiteral("수신데이타를 삭제하였습니다."),
              QStringLiteral("수신데이타 삭제 중 오류로 중단하였습니다."));
}
