/*
 * The web purchase-price lookup. A barcode of at least 8 characters, with the chosen size and
 * area, goes to the PC as a price request. The returned rows are then read from the local database
 * into the grid, and the shop's own prices and the web minimum and maximum fill the fields.
 * Tapping a row keeps its cost and sale price as the Sel* values. The apply button saves them
 * through ApplyWebPrices, sends the new-items batch and closes. LookUpWebPrices opens the screen
 * for a code and returns DlgOk, which closeEvent sets from whether an apply succeeded.
 */
#include "link/frmtt_web.h"

#include "core/database.h"
#include "core/globals.h"
#include "core/kit/dialogs/frmmsg.h"
#include "core/kit/gridquery.h"
#include "core/kit/screenframe.h"
#include "core/kit/screenroutines.h"
#include "core/settings.h"
#include "link/batchsender.h"
#include "link/pclink.h"
#include "link/webprices.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QSqlQuery>

QPointer<TFrmTt_web> FrmTt_web;

namespace {

const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 0, 238, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 4, 118, 16, "매입가(웹) 조회").fontColor(clWhite),
    Ctl::Button("b_myShop", 124, 2, 72, 20, "내매장 적용").action(),
    Ctl::Button("b_close", 198, 2, 39, 20, "닫기").action(),
    Ctl::Label("Label1", 2, 29, 28, 16, "평수"),
    Ctl::Combo("c_size", 30, 26, 86, 22),
    Ctl::Label("Label2", 120, 29, 28, 16, "지역"),
    Ctl::Combo("c_area", 148, 26, 90, 22),
    Ctl::Shape("s_find_cd", 1, 50, 66, 24),
    Ctl::Button("b_find_cd", 2, 51, 64, 22, "바코드").keypad(),
    Ctl::Edit("e_find_cd", 68, 50, 124, 24).kept().fontColor(clBlue),
    Ctl::Shape("s_del", 194, 50, 44, 24),
    Ctl::Button("b_del", 195, 51, 42, 22, "지움").action(),
    Ctl::Shape("s_item_nm", 1, 75, 66, 24),
    Ctl::Button("b_item_nm", 2, 76, 64, 22, "상품명"),
    Ctl::Edit("e_item_nm", 68, 75, 170, 24).readOnly(),
    Ctl::Shape("s_item_nm1", 1, 100, 66, 24),
    Ctl::Button("b_item_nm1", 2, 101, 64, 22, "최대 매입.판매").fontPixels(9),
    Ctl::Edit("e_max_cost_pp", 68, 100, 85, 24).number().fontPixels(11).readOnly(),
    Ctl::Edit("e_max_sale_pp", 153, 100, 85, 24).number().fontPixels(11).readOnly(),
    Ctl::Shape("s_item_nm2", 1, 125, 66, 24),
    Ctl::Button("b_item_nm2", 2, 126, 64, 22, "최소 매입.판매").fontPixels(9),
    Ctl::Edit("e_min_cost_pp", 68, 125, 85, 24).number().fontPixels(11).readOnly(),
    Ctl::Edit("e_min_sale_pp", 153, 125, 85, 24).number().fontPixels(11).readOnly(),
    Ctl::Shape("s_item_nm3", 1, 150, 66, 24),
    Ctl::Button("b_item_nm3", 2, 151, 64, 22, "자사 매입.판매").fontPixels(9),
    Ctl::Edit("e_my_cost_pp", 68, 150, 85, 24).number().fontPixels(11).readOnly(),
    Ctl::Edit("e_my_sale_pp", 153, 150, 85, 24).number().fontPixels(11).readOnly(),
    Ctl::Grid("StringGrid1", 1, 176, 237, 128),
    Ctl::Shape("s_cnt", 1, 306, 237, 33),
    Ctl::Label("L_Cnt", 4, 313, 231, 18),
    // The query runs from Enter in the barcode field; this one is never shown.
    Ctl::Button("b_query", 250, 50, 60, 24, "검색").action().hidden(),
};

const GridColumn Columns[] = {
    {"지역", 33, Qt::AlignHCenter, Wraps}, {"평수", 28, Qt::AlignHCenter},
    {"매입일", 67, Qt::AlignHCenter, Wraps}, {"매입가", 44, Qt::AlignRight},
    {"판매가", 42, Qt::AlignRight}, {"부가세", 39, Qt::AlignHCenter},
    {"행사", 39, Qt::AlignHCenter}, {"상품명", 88, Qt::AlignHCenter, Wraps},
};
// Grid positions, within Columns, of the purchase price, the sale price and the item name.
constexpr int CostColumn = 3, SaleColumn = 4, NameColumn = 7;

QString priceField(Money value)
{
    return FormatNumberW(QStringLiteral("14"), value.toDouble(), 12);
}

} // namespace

TFrmTt_web::TFrmTt_web(QWidget *parent)
    : TScreen("FrmTt_web", Layout, parent)
{
    setTakesScreenTitle(true);
    // Scans typed while the PC is asked about the last one wait their turn.
    holdScansWhileBusy(e_find_cd);
    // Titles centred, cells as their column says.
    StringGrid1->applyLayout({Columns, 9, 17, true, -1, Qt::AlignHCenter});
    // Single-shot at 200 ms: a query started from FormShow runs once, after the showing has
    // returned.
    Timer1.setSingleShot(true);
    Timer1.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, &TFrmTt_web::Timer1Timer);
    onClicks<TFrmTt_web>({{"b_query", &TFrmTt_web::b_queryClick},
                          {"b_myShop", &TFrmTt_web::b_myShopClick},
                          {"b_del", &TFrmTt_web::b_delClick},
                          {"b_close", &TFrmTt_web::b_closeClick}});
    // Enter in the barcode field runs the query; Enter in any other field is swallowed.
    onEnter<TFrmTt_web>({{"e_find_cd", &TFrmTt_web::b_queryClick}}, OtherEnters::Swallowed);
    onKeyPads({"b_find_cd"});
    // A tap while a query runs does nothing, since the grid is being refilled then.
    connect(StringGrid1, &TStringGrid::cellClicked, this, [this] {
        if (!busy())
            StringGrid1Click();
    });
}

void TFrmTt_web::FormShow()
{
    DlgOk = false;
    L_Cnt->setColor(clWhite);
    L_Cnt->clear();
    c_size->clear();
    c_size->addItems(WebSizeNames());
    c_area->clear();
    c_area->addItems(WebAreaNames());
    // A stored index outside a list leaves it without a selection.
    const auto stored = [](int index, const QComboBox *list) { return index < list->count() ? qMax(index, -1) : -1; };
    c_size->setCurrentIndex(stored(WebSize, c_size));
    c_area->setCurrentIndex(stored(WebArea, c_area));
    // The old rows and every edit except the kept barcode field are cleared.
    clearResults();
    e_find_cd->setFocus();
    e_find_cd->selectAll();
    // A code passed by LookUpWebPrices is put in the field and queried by the timer, not inside
    // FormShow.
    if (!WebItemCd.isEmpty()) {
        e_find_cd->setText(WebItemCd);
        Timer1.start();
    }
}

void TFrmTt_web::closeEvent(QCloseEvent *event)
{
    // DlgOk changes only when the close is accepted; a refused close leaves it as it was.
    TScreen::closeEvent(event);
    // Only a successful apply confirms; every other way out does not.
    if (event->isAccepted())
        DlgOk = applied;
}

void TFrmTt_web::Timer1Timer()
{
    b_queryClick();
}

void TFrmTt_web::setStatus(const QString &text)
{
    L_Cnt->setText(text);
}

void TFrmTt_web::clearResults()
{
    StringGrid1->clearRows();
    ClearEditsExceptKept(this, Tag::Kept);
    // An empty queried marks that nothing is listed, so a row tap does nothing until a query
    // returns rows.
    queried.clear();
}

void TFrmTt_web::queryEnded()
{
    b_close->setEnabled(true);
    e_find_cd->setFocus();
    e_find_cd->selectAll();
}

void TFrmTt_web::b_queryClick()
{
    // The wait runs the event loop: Esc, close and taps wait for its end.
    const BusyScope busy(this);
    clearResults();
    const QString barcode = e_find_cd->text();
    // An empty field only clears. A field shorter than 8 characters selects its text for a new
    // scan and asks nothing.
    if (barcode.isEmpty())
        return;
    if (barcode.size() < 8) {
        e_find_cd->selectAll();
        return;
    }
    const QString host = PriceServiceHost();
    // Close is disabled while the PC is asked. Each path below re-enables it, either directly or
    // through queryEnded.
    b_close->setEnabled(false);
    setStatus(host + QStringLiteral(" 조회중..."));
    // When the old rows cannot be cleared, the status keeps its querying text and nothing is
    // requested.
    if (!ClearWebPrices()) {
        b_close->setEnabled(true);
        return;
    }
    if (!RequestPcWebPrices(WebPricesPayload(barcode, c_size->currentIndex(), c_area->currentIndex()))) {
        setStatus(host + QStringLiteral(" 서버가 바쁩니다."));
        b_close->setEnabled(true);
        return;
    }
    // The answer is read from the local table by barcode, not from the request's return value.
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query, WebPriceRowsSelect(), {barcode}))
        return queryEnded();
    GridFromQueryWhole(query, StringGrid1);
    if (StringGrid1->dataRows() == 0) {
        setStatus(QStringLiteral("조회하신 데이타가 없습니다."));
        return queryEnded();
    }
    // queried is set only once rows have arrived, so a row tap applies to the code actually
    // listed, even if the field has been edited since.
    queried = barcode;
    // Row 1 is the first data row, and its name column names the item.
    e_item_nm->setText(StringGrid1->cell(NameColumn, 1));
    queryEnded();
    // showPrices runs after queryEnded, so the own and range prices are read while close is
    // already enabled.
    showPrices(barcode);
}

void TFrmTt_web::showPrices(const QString &barcode)
{
    const std::optional<OwnPrices> own = ReadOwnPrices(barcode);
    // Without the shop's own prices, the web range is not read and the status keeps its querying
    // text.
    if (!own)
        return;
    e_my_cost_pp->setText(priceField(own->cost));
    e_my_sale_pp->setText(priceField(own->sale));
    const std::optional<WebPriceRange> range = ReadWebPriceRange(barcode);
    if (!range)
        return;
    e_max_cost_pp->setText(priceField(range->maxCost));
    e_min_cost_pp->setText(priceField(range->minCost));
    e_max_sale_pp->setText(priceField(range->maxSale));
    e_min_sale_pp->setText(priceField(range->minSale));
    // The completed status with the row count appears only when both reads succeeded.
    setStatus(PriceServiceHost() + QStringLiteral(" 조회완료  건수:") + QString::number(StringGrid1->dataRows()));
    e_find_cd->setFocus();
    e_find_cd->selectAll();
}

void TFrmTt_web::StringGrid1Click()
{
    const int row = StringGrid1->selectedRow();
    // row < 1 excludes the title row.
    if (StringGrid1->dataRows() == 0 || row < 1 || queried.isEmpty())
        return;
    const std::optional<Money> cost = ParseAmount(StringGrid1->cell(CostColumn, row));
    const std::optional<Money> sale = ParseAmount(StringGrid1->cell(SaleColumn, row));
    // A row whose prices cannot be read selects nothing: no stale or zero
    // price can be applied from it.
    if (!cost || !sale) {
        SelItemCd.clear();
        return;
    }
    SelItemCd = queried;
    SelItemNm = e_item_nm->text();
    SelCostPp = *cost;
    SelSalePp = *sale;
    // The profit rate comes from the same two prices, taken as doubles.
    SelProfitRto = CalcProfitRate(cost->toDouble(), sale->toDouble());
}

void TFrmTt_web::b_myShopClick()
{
    if (StringGrid1->dataRows() == 0) {
        setStatus(QStringLiteral("내매장 적용 실패 - 데이타 없음"));
        return;
    }
    if (SelItemCd.isEmpty()) {
        setStatus(QStringLiteral("내매장 적용 실패 - 바코드 없음"));
        return;
    }
    // A zero or negative sale price is refused; a zero cost is allowed.
    if (SelSalePp <= Money()) {
        setStatus(QStringLiteral("내매장 적용 실패 - 판매가 없음"));
        return;
    }
    const QString question =
        QStringLiteral("<") + SelItemNm + QStringLiteral(">\r\n\r\n구매가 : ") + FormatNumber(SelCostPp) +
        QStringLiteral("\r\n판매가 : ") + FormatNumber(SelSalePp) +
        QStringLiteral("\r\n\r\n내매장에 적용하시겠습니까?\r\n\r\n<확인>을 누르시면\r\n\r\nPOS에서 실시간으로 반영됩니다.");
    if (!Ask(question))
        return;
    // A failed save leaves applied false, so DlgOk stays false.
    if (!ApplyWebPrices({SelItemCd, SelItemNm, SelCostPp, SelSalePp, SelProfitRto})) {
        Say(QStringLiteral("저장할 수 없습니다."));
        return;
    }
    // applied is set before the upload, so the shop's save counts whatever the batch's result.
    applied = true;
    UploadResult sent;
    {
        // The screen is busy only for the send itself; the dialogs after it are outside the scope.
        const BusyScope busy(this);
        sent = SendUploadBatch(Upload::NewItems);
    }
    setStatus(QStringLiteral("내매장에 적용되었습니다."));
    if (sent != UploadResult::Sent) {
        // Applied here; the new item waits in mm_new_items for the next upload.
        Say(QStringLiteral("내매장에 적용되었습니다.\r\n\r\n서버연결이 되지 않아\r\nPOS에는 다음 전송 때 반영됩니다."));
    }
    close();
}

void TFrmTt_web::b_delClick()
{
    e_find_cd->clear();
    e_find_cd->setFocus();
}

void TFrmTt_web::b_closeClick()
{
    // The area and size indices are saved only by this button; an apply closes without saving
    // them.
    SettingsFile settings;
    settings.setValue(Setting::WebArea, QString::number(c_area->currentIndex()));
    settings.setValue(Setting::WebSize, QString::number(c_size->currentIndex()));
    settings.save();
    close();
}

bool LookUpWebPrices(const QString &itemCd)
{
    ScreenTitle = QStringLiteral("매입가(웹)조회");
    // WebItemCd and a false DlgOk are set before the screen opens. FormShow queries that code, and
    // closeEvent sets the DlgOk that is returned once OpenScreen returns.
    WebItemCd = itemCd;
    DlgOk = false;
    OpenScreen(FrmTt_web, "FrmTt_web");
    return DlgOk;
}
