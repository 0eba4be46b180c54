/*
 * Implements the main menu form. The constructor builds the controls from Layout, wires each menu
 * button to its handler, and connects the settings, link and clock signals. AppMain then calls
 * FormCreate once before showing the form. FormCreate runs the start-up sequence and records its
 * result in started. The work-screen handlers choose their screen by MartFg. The destructor
 * restores the task bar only if FormCreate hid it. The PcLink member is reached only through
 * signals: ClockTick and LinkStateChanged come in, and reconnectRequested goes out.
 */
#include "app/frmmain.h"

#include "app/frmconfig.h"
#include "app/frmselect.h"

#include "core/database.h"
#include "core/globals.h"
#include "core/kit/dialogs/frmmsg.h"
#include "core/kit/formbuilder.h"
#include "core/kit/screenframe.h"
#include "core/kit/widgets/shape.h"
#include "core/kit/widgets/speedbutton.h"
#include "core/linkstate.h"
#include "core/paths.h"
#include "core/settings.h"
#include "link/frmpc.h"
#include "link/frmtt_web.h"
#include "platform/devicepath.h"
#include "platform/netaddress.h"
#include "platform/singleinstance.h"
#include "platform/taskbar.h"
#include "purchasing/frmbuy.h"
#include "purchasing/frmds_buy.h"
#include "purchasing/frmsale.h"
#include "stock/frmds_stock.h"
#include "stock/frmmm_bar.h"
#include "stock/frmstock.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

QPointer<TFrmMain> FrmMain;
// This string is shown in L_ver by FormCreate.
const QString ProgramVersion = QStringLiteral("Ver.13.6.2.1");

namespace {

const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 0, 238, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 4, 232, 16, "메인").fontColor(clWhite),
    Ctl::Panel("pCover", 1, 25, 238, 73).color(clBlack),
    Ctl::Label("Label1", 12, 10, 214, 26, "벡사 PDA 솔루션").on("pCover").fontColor(clWhite).fontPixels(20),
    Ctl::Label("L_ver", 12, 46, 214, 16).on("pCover").fontColor(clWhite),
    // The menu grid: each button is laid into the frame of its suffix.
    Ctl::Shape("s_sale", 1, 99, 117, 42),
    Ctl::Shape("s_buy", 120, 99, 119, 42),
    Ctl::Shape("s_stock", 1, 142, 117, 42),
    Ctl::Shape("s_event", 120, 142, 119, 42),
    Ctl::Shape("s_web_buy", 1, 185, 117, 42),
    Ctl::Shape("s_pc", 120, 185, 119, 42),
    Ctl::Shape("s_select", 1, 228, 117, 42),
    Ctl::Shape("s_config", 120, 228, 119, 42),
    Ctl::Shape("s_network", 1, 271, 117, 42),
    Ctl::Shape("s_close", 120, 271, 119, 42),
    Ctl::Button("b_sale", 2, 100, 115, 40, "출고 업무").color(clYellow).action(),
    Ctl::Button("b_buy", 121, 100, 117, 40, "매입 업무").color(0xE9D2FF).action(),
    Ctl::Button("b_stock", 2, 143, 115, 40, "재고 업무").color(0x80FF80).action(),
    Ctl::Button("b_event", 121, 143, 117, 40, "행사 업무").color(clAqua).action(),
    Ctl::Button("b_web_buy", 2, 186, 115, 40, "매입가(웹)조회").color(0x97CBFF).action(),
    Ctl::Button("b_pc", 121, 186, 117, 40, "송.수신 업무").color(0xFFDFDF).action(),
    Ctl::Button("b_select", 2, 229, 115, 40, "기타 업무").color(0xAAFFFF).action(),
    Ctl::Button("b_config", 121, 229, 117, 40, "환경 설정").color(0x80FF80).action(),
    Ctl::Button("p_network", 2, 272, 115, 40, "PC 연결").color(0xDFBFFF).action(),
    Ctl::Button("b_close", 121, 272, 117, 40, "프로그램 종료").color(0xACD6FF).action(),
    // The status strip.
    Ctl::Shape("s_close1", 1, 316, 238, 23).color(clBtnFace),
    Ctl::Label("e_time", 4, 319, 112, 17),
    Ctl::Progress("ProgressBar1", 118, 321, 60, 13),
    Ctl::Label("L_mart_fg", 184, 319, 52, 17),
};

} // namespace

TFrmMain::TFrmMain()
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("vxPda"));
    setFont(FormFont());
    BuildControls(this, Layout);
    L_title = Bind<QLabel>(this, "L_title");
    L_ver = Bind<QLabel>(this, "L_ver");
    L_mart_fg = Bind<QLabel>(this, "L_mart_fg");
    e_time = Bind<QLabel>(this, "e_time");
    ProgressBar1 = Bind<QProgressBar>(this, "ProgressBar1");
    p_top = Bind<TShape>(this, "p_top");
    // Each name must match a Button in Layout, p_network included, because the handler is
    // connected to the control bound by that name.
    const struct {
        const char *name;
        void (TFrmMain::*handler)();
    } menu[] = {
        {"b_sale", &TFrmMain::b_saleClick},       {"b_buy", &TFrmMain::b_buyClick},
        {"b_stock", &TFrmMain::b_stockClick},     {"b_event", &TFrmMain::b_eventClick},
        {"b_web_buy", &TFrmMain::b_web_buyClick}, {"b_pc", &TFrmMain::b_pcClick},
        {"b_select", &TFrmMain::b_selectClick},   {"b_config", &TFrmMain::b_configClick},
        {"p_network", &TFrmMain::p_networkClick}, {"b_close", &TFrmMain::b_closeClick},
    };
    // Every menu button is connected here, so a new entry needs both a Layout line and a row in
    // this table.
    for (const auto &item : menu)
        connect(Bind<TSpeedButton>(this, item.name), &TSpeedButton::clicked, this, item.handler);
    auto *b_sale = Bind<TSpeedButton>(this, "b_sale");
    auto *b_event = Bind<TSpeedButton>(this, "b_event");
    // This passes three groups of buttons: the first holds the four work buttons, and b_sale and
    // b_event each also form a group of their own.
    SetModeControls(this, {{b_sale, Bind<TSpeedButton>(this, "b_buy"), Bind<TSpeedButton>(this, "b_stock"), b_event},
                           {b_sale},
                           {b_event}});
    // L_mart_fg is set only here, on each Loaded signal, so its text follows the last settings
    // load.
    connect(&SettingsEvents::Instance(), &SettingsEvents::Loaded, this, &TFrmMain::showMode);
    connect(&link, &PcLink::LinkStateChanged, this, &ColorAllTopBars);
    connect(&link, &PcLink::ClockTick, this, &TFrmMain::showClock);
    // The menu never touches the socket directly; a confirmed reconnect reaches the link only
    // through this signal.
    connect(this, &TFrmMain::reconnectRequested, &link, &PcLink::MySocketDisconnect);
    // The global is set last, after all wiring, so code that reaches the menu through FrmMain
    // (such as FrmSelect's update button) finds a connected form.
    FrmMain = this;
}

TFrmMain::~TFrmMain()
{
    // Calling FormDestroy here restores the task bar even when start-up failed after hiding it.
    FormDestroy();
}

TFrmMain::Start TFrmMain::FormCreate()
{
    LoadConfigIni();
    L_title->setText(QLatin1String("IP : ") + platform::GetLocalIp());
    L_ver->setText(ProgramVersion);
    p_top->setBrushColor(TopBarDown);
    // The link is marked down before link.Start, which makes the first connect attempt.
    PcConnected = false;

    // The single-instance test comes before the task bar is touched, so a
    // second start leaves the running instance's task bar alone.
    if (platform::IsAlreadyRunning(QStringLiteral("vxPDA")))
        return started = Start::SecondInstance;
    // This records whether the task bar was visible before it is hidden, so FormDestroy shows it
    // again only in that case.
    hidTaskBar = platform::TaskBarVisible();
    platform::ShowTaskBar(false);

    // The device's own storage; the program's folders go below it.
    platform::CreateDeviceFolders();
    // On failure, error holds the message that AppMain shows before it returns 1.
    if (!createFolders())
        return started = Start::Failed;
    LoadSettings();
    // For example, a start on 15 March 2024 gives "2024-03-15".
    WorkDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // The database is closed before it is renamed, so the tables are then made in DbFileName.
    Database1().Close();
    Database1().SetDatabaseName(DbFileName);
    CreateLocalTables();

    // The receive queue, TimerPc and TimerQue, and the first connect attempt.
    link.Start();

    PrepareForm(this);
    // ApplyMartMode runs after LoadSettings, so it sees the loaded MartFg.
    ApplyMartMode();
    return started = Start::Running;
}

void TFrmMain::showMode()
{
    L_mart_fg->setText(MartFg ? QStringLiteral("마트용") : QStringLiteral("육가공"));
}

void TFrmMain::showClock(const QString &clock, int batteryPercent)
{
    e_time->setText(clock);
    ProgressBar1->setValue(batteryPercent);
}

bool TFrmMain::createFolders()
{
    // The folders are made in list order, one level each, so any folder whose parent is also in
    // the list must come after that parent.
    for (const QString &folder : {BaseDir, DataDir, LogDir, UserDir, NewDir}) {
        const QString host = platform::HostPath(folder);
        if (QFileInfo(host).isDir())
            continue;
        // One level deep: the parent must already exist.
        if (!QDir().mkdir(host)) {
            // The message names the folder as the program knows it, not its HostPath form.
            error = QStringLiteral("폴더를 만들 수 없습니다: %1").arg(folder);
            return false;
        }
    }
    return true;
}

void TFrmMain::FormDestroy()
{
    // Only what this instance hid is shown again.
    if (hidTaskBar)
        platform::ShowTaskBar(true);
    // Clearing the flag makes a second call do nothing.
    hidTaskBar = false;
}

void TFrmMain::b_saleClick()
{
    OpenScreen(FrmSale, "FrmSale");
}

void TFrmMain::b_web_buyClick()
{
    // An empty string is passed as the lookup's argument.
    LookUpWebPrices(QString());
}

void TFrmMain::b_selectClick()
{
    OpenScreen(FrmSelect, "FrmSelect");
}

void TFrmMain::b_buyClick()
{
    // Marts buy by item barcode; plants by animal number and purchase barcode.
    if (MartFg)
        OpenScreen(FrmBuy, "FrmBuy");
    else
        OpenScreen(FrmDs_Buy, "FrmDs_Buy");
}

void TFrmMain::b_stockClick()
{
    // Mart counts items by barcode; meat processing counts production labels.
    if (MartFg)
        OpenScreen(FrmStock, "FrmStock");
    else
        OpenScreen(FrmDs_Stock, "FrmDs_Stock");
}

void TFrmMain::b_eventClick()
{
    OpenScreen(FrmMm_bar, "FrmMm_bar");
}

void TFrmMain::b_pcClick()
{
    OpenScreen(FrmPc, "FrmPc");
}

void TFrmMain::b_configClick()
{
    OpenScreen(FrmConfig, "FrmConfig");
    // ApplyMartMode runs again once OpenScreen returns, as at the end of FormCreate.
    ApplyMartMode();
}

void TFrmMain::p_networkClick()
{
    if (Ask(QStringLiteral("현재 네트워크를 끊고\r\n\r\n재연결 하시겠습니까?")))
        Q_EMIT reconnectRequested();
}

void TFrmMain::EndProgram()
{
    // The program ends once every screen's loop is left (AppMain quits on
    // this), and the main form is then destroyed with its usual clean-up.
    Q_EMIT exitRequested();
}

void TFrmMain::b_closeClick()
{
    if (!Ask(QStringLiteral("\r\n\r\n\r\n\r\nvxPDA 프로그램을\r\n\r\n종료하시겠습니까?")))
        return;
    // This emits exitRequested. Because AppMain's connection is queued, the loop quits only after
    // this click handler has returned.
    EndProgram();
}
