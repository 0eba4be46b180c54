/*
 * Implements the lookup menu. Most buttons set ScreenTitle and open a list, lookup or picker
 * screen, and SetModeControls receives the button groups per mode. The upgrade button builds the
 * update page address with UpdatePageUrl, opens it in the device browser and ends the program
 * through FrmMain. IsHostName checks the host first, so a malformed setting gives no address
 * instead of a URL no server answers.
 */
#include "app/frmselect.h"

#include "app/frmmain.h"
#include "core/globals.h"
#include "core/kit/dialogs/frmmsg.h"
#include "core/kit/screenframe.h"
#include "core/settings.h"
#include "platform/processstart.h"
#include "purchasing/frmbuy_view.h"
#include "purchasing/frmds_sale_tt.h"
#include "purchasing/frmfindcust.h"
#include "purchasing/frmmm_com.h"
#include "stock/frmds_id_mst.h"
#include "stock/frmmm_items.h"
#include "stock/frmstock_view.h"
#include "stock/frmtt_barprint.h"

#include <QRegularExpression>
#include <QThread>
#include <QUrl>

QPointer<TFrmSelect> FrmSelect;

namespace {

const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 0, 238, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 4, 232, 16, "조회 업무").fontColor(clWhite),
    Ctl::Shape("s_sale", 2, 50, 117, 47),     Ctl::Shape("s_buy", 121, 50, 117, 47),
    Ctl::Shape("s_stock", 2, 98, 117, 47),    Ctl::Shape("s_cust", 121, 98, 117, 47),
    Ctl::Shape("s_mm_items", 2, 146, 117, 47), Ctl::Shape("s_com", 121, 146, 117, 47),
    Ctl::Shape("s_bar_prn", 2, 194, 117, 47), Ctl::Shape("s_about", 121, 194, 117, 47),
    Ctl::Shape("s_new", 2, 242, 117, 48),     Ctl::Shape("s_id_mst1", 121, 242, 117, 48),
    Ctl::Shape("s_id_mst", 2, 291, 117, 48),  Ctl::Shape("s_close", 121, 291, 117, 48),
    Ctl::Button("b_sale", 3, 51, 115, 45, "판매작업 내역").action(),
    Ctl::Button("b_buy", 122, 51, 115, 45, "매입작업 내역").action(),
    Ctl::Button("b_stock", 3, 99, 115, 45, "재고작업 내역").action(),
    Ctl::Button("b_cust", 122, 99, 115, 45, "회원 조회").action(),
    Ctl::Button("b_mm_items", 3, 147, 115, 45, "마스타 조회").action(),
    Ctl::Button("b_com", 122, 147, 115, 45, "거래처 조회").action(),
    Ctl::Button("b_bar_prn", 3, 195, 115, 45, "바코드 출력").action(),
    Ctl::Button("b_about", 122, 195, 115, 45, "-").action(),
    Ctl::Button("b_new", 3, 243, 115, 46, "업그레이드").action(),
    Ctl::Button("b_id_mst1", 122, 243, 115, 46, "-").action(),
    Ctl::Button("b_id_mst", 3, 292, 115, 46, "개체 조회").action(),
    Ctl::Button("b_close", 122, 292, 115, 46, "닫   기").action(),
};

// This is the browser path handed to OpenWebPage by b_newClick.
const QString DeviceBrowser = QStringLiteral("\\windows\\iesample.exe");

// A dotted IPv4 address, or a host name of letters, digits and inner hyphens:
// a blank, a port, a scheme or a path would make an address no server answers.
bool IsHostName(const QString &host)
{
    static const QRegularExpression ipv4(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    // Each label has 1 to 63 characters, with a letter or digit at both ends and hyphens only
    // inside. For example, "a-b" passes and "a-" fails.
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (const QRegularExpressionMatch address = ipv4.match(host); address.hasMatch()) {
        for (int part = 1; part <= 4; ++part)
            if (address.captured(part).toInt() > 255)
                return false;
        return true;
    }
    // An empty host, or a trailing dot, yields an empty label that fails the label pattern below.
    const QStringList labels = host.split(QLatin1Char('.'));
    // For example, "10.0.0" misses the IPv4 pattern and ends in the all-digit label "0", so it is
    // rejected here.
    if (host.size() > 253 || digits.match(labels.last()).hasMatch())
        return false; // all digits at the end: a mistyped address, not a name
    for (const QString &part : labels)
        if (!label.match(part).hasMatch())
            return false;
    return true;
}

} // namespace

std::optional<QUrl> UpdatePageUrl()
{
    // When update_host is not set, the host falls back to SrvIp.
    const QString host = ReadSetting(Setting::UpdateHost, SrvIp);
    if (!IsHostName(host))
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    // Port and path are fixed. A port typed into the setting fails IsHostName, because ':' matches
    // neither pattern.
    url.setPort(9011);
    url.setPath(QStringLiteral("/pda/vxpda.html"));
    return url;
}

TFrmSelect::TFrmSelect(QWidget *parent)
    : TScreen("FrmSelect", Layout, parent)
{
    onClicks<TFrmSelect>({
        {"b_sale", &TFrmSelect::b_saleClick},         {"b_buy", &TFrmSelect::b_buyClick},
        {"b_stock", &TFrmSelect::b_stockClick},       {"b_cust", &TFrmSelect::b_custClick},
        {"b_mm_items", &TFrmSelect::b_mm_itemsClick}, {"b_com", &TFrmSelect::b_comClick},
        {"b_bar_prn", &TFrmSelect::b_bar_prnClick},   {"b_id_mst", &TFrmSelect::b_id_mstClick},
        {"b_new", &TFrmSelect::b_newClick},           {"b_close", &TFrmSelect::b_closeClick},
    });
    // This binds each name as a TSpeedButton and gathers them as QWidget pointers for
    // SetModeControls.
    const auto buttons = [this](std::initializer_list<const char *> names) {
        QList<QWidget *> list;
        for (const char *name : names)
            list << bind<TSpeedButton>(name);
        return list;
    };
    SetModeControls(this, {buttons({"b_sale", "b_buy", "b_stock", "b_cust", "b_mm_items", "b_com", "b_id_mst"}),
                           buttons({"b_sale", "b_cust", "b_id_mst"}),
                           buttons({"b_bar_prn"})});
}

void TFrmSelect::b_saleClick()
{
    // The title is set before OpenScreen so that it is in place as the screen opens.
    ScreenTitle = QStringLiteral("조회업무 > 판매내역 조회");
    OpenScreen(FrmDs_sale_tt, "FrmDs_sale_tt");
}

// The mart lists, in both modes.
void TFrmSelect::b_buyClick()
{
    ScreenTitle = QStringLiteral("매입내역 조회");
    OpenScreen(FrmBuy_view, "FrmBuy_view");
}

void TFrmSelect::b_stockClick()
{
    ScreenTitle = QStringLiteral("조회업무 > 재고내역 조회");
    OpenScreen(FrmStock_view, "FrmStock_view");
}

void TFrmSelect::b_custClick()
{
    PickCustomer(QStringLiteral("조회업무 > 회원 검색"), false);
}

void TFrmSelect::b_mm_itemsClick()
{
    ScreenTitle = QStringLiteral("마스타 조회");
    OpenScreen(FrmMm_items, "FrmMm_items");
}

void TFrmSelect::b_comClick()
{
    PickSupplier(QStringLiteral("조회업무 > 거래처 검색"), false);
}

void TFrmSelect::b_bar_prnClick()
{
    ScreenTitle = QStringLiteral("바코드 출력");
    OpenScreen(FrmTt_BarPrint, "FrmTt_BarPrint");
}

void TFrmSelect::b_id_mstClick()
{
    ScreenTitle = QStringLiteral("조회업무 > 개체마스타 검색");
    // The screen is recreated when FormExists reports none or when the QPointer has been cleared
    // by a deletion.
    if (!FormExists(QStringLiteral("FrmDs_id_mst")) || !FrmDs_id_mst)
        FrmDs_id_mst = new TFrmDs_id_mst();
    FrmDs_id_mst->SetOkButton(QStringLiteral("-"), false);
    ShowFormModal(FrmDs_id_mst);
}

void TFrmSelect::b_newClick()
{
    const std::optional<QUrl> page = UpdatePageUrl();
    // OpenWebPage is tried only when the URL was built, and either failure ends the handler here.
    if (!page || !platform::OpenWebPage(DeviceBrowser, *page)) {
        // Without the page there is nothing to update from: keep running.
        Say(QStringLiteral("업데이트 페이지를 열 수 없습니다."));
        return;
    }
    // The browser comes up before the program goes.
    QThread::msleep(1000);
    // The lookup menu hides first, and FrmMain is checked because the QPointer is null once the
    // main form is gone.
    hide();
    if (FrmMain)
        FrmMain->EndProgram();
}

void TFrmSelect::b_closeClick()
{
    close();
}
