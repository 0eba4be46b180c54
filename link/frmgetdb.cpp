#include "link/frmgetdb.h"

#include "core/kit/screenmode.h"
#include "core/kit/widgets/speedbutton.h"
#include "core/linkstate.h"
#include "core/settings.h"
#include "link/commandtable.h"
#include "link/pclink.h"

#include <QCloseEvent>
#include <QDateTime>

QPointer<TFrmGetDb> FrmGetDb;

namespace {

const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 0, 238, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 4, 232, 16, "PC -> PDA 수신").fontColor(clWhite),
    Ctl::Shape("s_get_dt", 1, 27, 238, 26),
    Ctl::Button("b_get_dt", 2, 28, 236, 24, "최종수신:"),
    Ctl::CheckBox("e_mm_item", 20, 57, 140, 22, "상품 마스타").fontColor(clBlue),
    Ctl::CheckBox("e_id_mst", 20, 81, 140, 22, "개체마스타").fontColor(clBlue),
    Ctl::CheckBox("e_part_cd", 20, 105, 140, 22, "표준부위").fontColor(clBlue),
    Ctl::CheckBox("e_mm_com", 20, 129, 140, 22, "거래처 마스타").fontColor(clBlue),
    Ctl::CheckBox("e_mm_cust", 20, 153, 140, 22, "회원 마스타").fontColor(clBlue),
    Ctl::Label("o_mm_item", 170, 57, 60, 22).fontColor(clBlue),
    Ctl::Label("o_id_mst", 170, 81, 60, 22).fontColor(clBlue),
    Ctl::Label("o_part_cd", 170, 105, 60, 22).fontColor(clBlue),
    Ctl::Label("o_mm_com", 170, 129, 60, 22).fontColor(clBlue),
    Ctl::Label("o_mm_cust", 170, 153, 60, 22).fontColor(clBlue),
    Ctl::Shape("s_ok", 1, 180, 118, 36),
    Ctl::Shape("s_close", 120, 180, 119, 36),
    Ctl::Button("b_ok", 2, 181, 116, 34, "수신").color(clYellow).action(),
    Ctl::Button("b_close", 121, 181, 117, 34, "닫기").action(),
    Ctl::Progress("ProgressBar1", 1, 219, 238, 16),
    Ctl::Memo("Memo1", 1, 238, 238, 100).readOnly(),
};

const QString NoServer = QStringLiteral("서버연결이 되지 않았음");

} // namespace

TFrmGetDb::TFrmGetDb(QWidget *parent)
    : TScreen("FrmGetDb", Layout, parent)
{
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    b_get_dt->setEnabled(false);
    onClicks<TFrmGetDb>({{"b_ok", &TFrmGetDb::b_okClick}, {"b_close", &TFrmGetDb::b_closeClick}});
    // The animal and customer masters are never fetched in mart mode, so
    // their ticks go there; the standard parts keep theirs, greyed.
    SetModeControls(this, {{e_mm_item, e_id_mst, e_mm_com, e_mm_cust, e_part_cd},
                           {e_id_mst, e_mm_cust, e_part_cd},
                           {},
                           [this](bool mart) {
                               if (mart) {
                                   e_id_mst->setChecked(false);
                                   e_mm_cust->setChecked(false);
                               }
                           }});
    FormCreate();
}

QList<TFrmGetDb::Choice> TFrmGetDb::choices() const
{
    return {
        {e_mm_item, o_mm_item, &Setting::GetMmItem, &GetMmItem},
        {e_id_mst, o_id_mst, &Setting::GetIdMsg, &GetIdMsg},
        {e_part_cd, o_part_cd, &Setting::GetPartCd, &GetPartCd},
        {e_mm_com, o_mm_com, &Setting::GetMmCom, &GetMmCom},
        {e_mm_cust, o_mm_cust, &Setting::GetMmCust, &GetMmCust},
    };
}

TFrmGetDb::~TFrmGetDb()
{
    // Freed without having been closed (at exit): the dispatcher must not
    // think the screen is still there.
    if (ownsGetDbOpen)
        GetDbOpen = false;
    stopFollowing();
}

void TFrmGetDb::FormCreate()
{
    for (const Choice &choice : choices())
        choice.mark->setText(QStringLiteral("ok..."));
    ProgressBar1->setValue(0);
    followDispatcher();
    GetDbOpen = ownsGetDbOpen = true;
}

void TFrmGetDb::followDispatcher()
{
    PcLink *link = PcLink::Instance();
    if (!link)
        return;
    following = {
        connect(link, &PcLink::DownloadOkEnabled, b_ok, &TSpeedButton::setEnabled),
        connect(link, &PcLink::DownloadProgressMaximum, ProgressBar1, &TProgressBar::setMaximum),
        connect(link, &PcLink::DownloadProgressPosition, ProgressBar1, &TProgressBar::setValue),
        connect(link, &PcLink::DownloadLogLine, Memo1, &TMemo::addLine),
        connect(link, &PcLink::DownloadMarkShown, this,
                [this](const QString &mark) {
                    if (auto *label = findChild<TLabel *>(mark))
                        label->setVisible(true);
                }),
    };
}

void TFrmGetDb::stopFollowing()
{
    for (const QMetaObject::Connection &connection : std::as_const(following))
        disconnect(connection);
    following.clear();
}

void TFrmGetDb::FormShow()
{
    // ApplyMartMode has run before: in mart mode the boxes it disabled now
    // show their saved ticks, greyed, and are saved back unchanged.
    b_get_dt->setText(QStringLiteral("최종수신:") + DbGetDt);
    Memo1->clear();
    b_ok->setEnabled(true);
    showMarks(false);
    for (const Choice &choice : choices())
        choice.box->setChecked(*choice.copy);
}

void TFrmGetDb::FormKeyDown(int &key, Qt::KeyboardModifiers)
{
    // Enter closes the screen wherever the focus is, and Esc does not: keys
    // of the whole screen, not the routes of a field.
    if (key == VK_RETURN) {
        key = 0;
        close();
    } else if (key == VK_ESCAPE) {
        key = 0;
    }
}

void TFrmGetDb::closeEvent(QCloseEvent *event)
{
    TScreen::closeEvent(event);
    if (!event->isAccepted())
        return;
    // Batches still arriving are stored without display.
    GetDbOpen = ownsGetDbOpen = false;
    stopFollowing();
}

void TFrmGetDb::showMarks(bool shown)
{
    for (const Choice &choice : choices())
        choice.mark->setVisible(shown);
}

QStringList TFrmGetDb::wantedRequests() const
{
    QStringList codes;
    if (e_mm_item->isChecked())
        codes << Master::Items.request;
    if (!MartFg) {
        // The animal master comes with its code tables.
        if (e_id_mst->isChecked())
            codes << Master::Animals.request << Master::Origins.request << Master::MeatKinds.request
                  << Master::Sexes.request;
        if (e_part_cd->isChecked())
            codes << Master::Parts.request;
    }
    if (e_mm_com->isChecked())
        codes << Master::Suppliers.request;
    if (!MartFg && e_mm_cust->isChecked())
        codes << Master::Customers.request;
    return codes;
}

void TFrmGetDb::b_okClick()
{
    const QStringList requests = wantedRequests();
    if (requests.isEmpty()) {
        // Nothing to ask for: no download took place, so no time is stamped
        // and "수신" stays usable.
        saveTicks(false);
        Memo1->addLine(QStringLiteral("수신할 마스타를 선택하세요."));
        return;
    }
    const BusyScope busy(this);
    if (!PingPc()) {
        Memo1->addLine(NoServer);
        return;
    }
    Memo1->clear();
    showMarks(false);
    b_ok->setEnabled(false);
    for (const QString &code : requests) {
        if (!SendPcCommand(code, code)) {
            // The link went down after the ping: what was not asked for will
            // not come.
            Memo1->addLine(NoServer);
            b_ok->setEnabled(true);
            saveTicks(false);
            return;
        }
    }
    saveTicks(true);
}

void TFrmGetDb::b_closeClick()
{
    saveTicks(false);
    close();
}

void TFrmGetDb::saveTicks(bool stamp)
{
    SettingsFile settings;
    for (const Choice &choice : choices()) {
        // A box the mode has disabled keeps the choice made in the other mode.
        settings.setValue(*choice.key, OneZero(choice.box->isEnabled() ? choice.box->isChecked() : *choice.copy));
    }
    if (stamp)
        settings.setValue(Setting::DbGetDt, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
    settings.save();
}
