// The purchase-price lookup driven as a person does against the fake PC: the
// request it sends, the rows of the queried barcode sorted by price with
// their highest and lowest prices, the choices kept in the settings, and a
// tapped row applied to the shop's item and sent to the PC.

#include "core/globals.h"
#include "core/paths.h"
#include "core/settings.h"
#include "link/frmtt_web.h"
#include "link/pcframe.h"
#include "tests/link/linkscreens.h"
#include "tests/support/screens/shownwhole.h"

#include <QComboBox>
#include <QtTest>

namespace {

// The barcode that every scripted row carries and every test queries. At 13 characters it is well
// past the 8-character minimum that shortBarcodesAreNotSent finds for a barcode to be sent.
const QString Code = QStringLiteral("8801234567890");

// One price row as the PC relays it.
QByteArray priceRow(const QString &itemCd, const QString &buyPp, const QString &salePp,
                    const QString &itemNm = QStringLiteral("신라면 멀티"))
{
    // Field order: the third field is the item code, the fourth the name, the sixth the buy price
    // and the eighth the sale price. The eleventh field is what the grid shows in column 0 (see
    // rowsSortedWithTheirRange). Prices go in unformatted, so "1800" comes back on screen as
    // "1,800".
    return FakePc::Record(QStringLiteral("x66"), {QStringLiteral("S01"), QStringLiteral("가나마트"), itemCd, itemNm,
                                                  QStringLiteral("2024-02-28"), buyPp, QStringLiteral("5"), salePp,
                                                  QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("서울"),
                                                  QStringLiteral("0-50")});
}

// Puts the rows between an x68 start frame and an x67 frame whose payload repeats its code.
// tst_linkwaits shows that rows are committed only under such a trailer. The start frame always
// carries "3", whatever number of rows follow it.
QByteArray answer(const QList<QByteArray> &rows)
{
    QByteArray bytes = FakePc::Frame(QStringLiteral("x68"), QStringLiteral("3"));
    for (const QByteArray &row : rows)
        bytes += row;
    return bytes + FakePc::Frame(QStringLiteral("x67"), QStringLiteral("x67"));
}

// The PC answers every price request with three rows of Code.
void answerThreeRows(Connected &link)
{
    // Buy prices 1800, 2000 and 1700. Sorted by buy price they read 1700, 1800, 2000, so the sale
    // column reads 2600, 2500, 2300. The highest and lowest are 2000/1700 for buying and 2600/2300
    // for selling. The script answers every x66 frame, so both the automatic query and a typed one
    // get these rows.
    link.pc.script(QStringLiteral("x66"), answer({priceRow(Code, "1800", "2500"), priceRow(Code, "2000", "2300"),
                                                 priceRow(Code, "1700", "2600")}));
}

// The price fields show their text right-justified to width 14, so "2,000" is compared as nine
// blanks followed by "2,000".
QString price(const char *shown)
{
    return QString::fromUtf8(shown).rightJustified(14);
}

TStringGrid *grid(QWidget *screen)
{
    return Control<TStringGrid>(screen, "StringGrid1");
}

// Starts at grid row 1 because row 0 holds the headers (cell(7, 0) is a header text). It collects
// the given column's text for each data row.
QStringList column(QWidget *screen, int col)
{
    QStringList texts;
    for (int row = 1; row < grid(screen)->rowCount(); ++row)
        texts << grid(screen)->cell(col, row);
    return texts;
}

// Taps the centre of the row's first cell inside the viewport, as a finger would, which selects
// the row. Row 1 is the first data row.
void tapRow(QWidget *screen, int row)
{
    TapAt(grid(screen)->viewport(), grid(screen)->cellRect(0, row).center());
}

// Focus is set before the text and the Return key, so the Return reaches the screen with the
// barcode field active.
void query(QWidget *screen, const QString &barcode)
{
    auto *edit = Control<TEdit>(screen, "e_find_cd");
    edit->setFocus();
    edit->setText(barcode);
    PressOn(screen, Qt::Key_Return);
}

// The lookup opened as the main menu opens it, for steps run on it.
void onLookup(const QString &itemCd, const std::function<void(QWidget *)> &steps)
{
    // A non-empty WebItemCd makes the screen query that barcode by itself once shown. An empty one
    // leaves the field empty and waits for query().
    WebItemCd = itemCd;
    ScreenTitle = QStringLiteral("매입가(웹)조회");
    OnScreen(FrmTt_web, "FrmTt_web", steps);
}

QByteArray request(const QByteArray &payload)
{
    // The exact bytes of a price request. Tests compare it with frames().value(1) because the ping
    // frame is received first, at index 0.
    return STX + QByteArray("x66") + SOH + payload + ETX;
}

QString setting(const char *key)
{
    // The "(none)" default tells a key that was never written apart from one written empty.
    return ReadIni(IniFileName, QStringLiteral("COMMON"), QLatin1String(key), QStringLiteral("(none)"));
}

} // namespace

class TestFrmTtWeb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requestCarriesTheChoices_data();
    void requestCarriesTheChoices();
    void shortBarcodesAreNotSent_data();
    void shortBarcodesAreNotSent();
    void rowsSortedWithTheirRange();
    void everyColumnReadWhole();
    void statusSaysWhatCameBack_data();
    void statusSaysWhatCameBack();
    void choicesAreKeptByCloseOnly_data();
    void choicesAreKeptByCloseOnly();
    void escDuringTheQueryIsIgnored();
    void applyWritesAndSends_data();
    void applyWritesAndSends();
    void applyBelongsToTheQueriedBarcode();
    void applyRefusals_data();
    void applyRefusals();
    void failedApplyChangesNothing();
    void applyWithoutThePcSaysItGoesLater();
};

void TestFrmTtWeb::requestCarriesTheChoices_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("area");
    QTest::addColumn<QByteArray>("payload");
    const QByteArray code = Code.toUtf8();
    // The payload is the barcode, the size text and the area text, each followed by \x04. Size
    // index 5 sends "300-500" and area index 8 sends "경기"; index 0 of either sends an empty field.
    QTest::newRow("300평 이상, 경기도") << 5 << 8 << code + "\x04" "300-500\x04" + QStringLiteral("경기").toUtf8() + "\x04";
    QTest::newRow("전체, 전체") << 0 << 0 << code + "\x04\x04\x04";
    // The lists hold 6 sizes and 17 areas (indexes 0–5 and 0–16), so 6 and 17 fall outside them
    // and are sent empty, like "전체".
    QTest::newRow("stored outside the lists") << 6 << 17 << code + "\x04\x04\x04";
    QTest::newRow("51-100평, 제주도") << 2 << 16 << code + "\x04" "51-100\x04" + QStringLiteral("제주").toUtf8() + "\x04";
}

void TestFrmTtWeb::requestCarriesTheChoices()
{
    QFETCH(int, size);
    QFETCH(int, area);
    QFETCH(QByteArray, payload);
    Connected link;
    QVERIFY(link.ok);
    answerThreeRows(link);
    // Set before the screen opens, these become its choices and decide the fields of the request.
    WebSize = size;
    WebArea = area;
    // Handed over by its opener: queried by itself once shown.
    onLookup(Code, [&](QWidget *screen) {
        QCOMPARE(TextOf(screen, "L_title"), QStringLiteral("매입가(웹)조회"));
        // The self-started query runs after the screen is shown, so the test polls until the three
        // rows arrive.
        QTRY_COMPARE(column(screen, 3).size(), 3);
        QCOMPARE(link.pc.frames().value(1), request(payload));
    });
}

void TestFrmTtWeb::shortBarcodesAreNotSent_data()
{
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<bool>("sent");
    // Seven characters is the longest barcode that sends nothing, and eight the shortest that goes
    // out.
    QTest::newRow("7 characters") << "8801234" << false;
    QTest::newRow("8 characters") << "88012345" << true;
}

void TestFrmTtWeb::shortBarcodesAreNotSent()
{
    QFETCH(QString, barcode);
    QFETCH(bool, sent);
    Connected link;
    QVERIFY(link.ok);
    answerThreeRows(link);
    onLookup({}, [&](QWidget *screen) {
        QCOMPARE(TextOf(screen, "e_find_cd"), QString());
        query(screen, barcode);
        // codes() lists the codes the fake PC received; a refused barcode leaves x66 absent from
        // it.
        QCOMPARE(link.pc.codes().contains(QStringLiteral("x66")), sent);
    });
}

void TestFrmTtWeb::rowsSortedWithTheirRange()
{
    Connected link;
    QVERIFY(link.ok);
    answerThreeRows(link);
    // The shop's own item supplies the e_my_* fields: cost 1650 and sale 2450.
    QVERIFY(Exec(QStringLiteral("insert into mm_items (item_cd, item_nm, cost_pp, sale_pp) values (?, '신라면', 1650, 2450)"),
                 {Code}));
    onLookup({}, [&](QWidget *screen) {
        query(screen, Code);
        QCOMPARE(column(screen, 3), (QStringList{"1,700", "1,800", "2,000"}));
        QCOMPARE(column(screen, 4), (QStringList{"2,600", "2,500", "2,300"}));
        // The eleventh field of the first sorted row, the one bought at 1700.
        QCOMPARE(grid(screen)->cell(0, 1), QStringLiteral("서울"));
        QCOMPARE(grid(screen)->cell(7, 0), QStringLiteral("상품명"));
        QCOMPARE(TextOf(screen, "e_item_nm"), QStringLiteral("신라면 멀티"));
        QCOMPARE(TextOf(screen, "e_max_cost_pp"), price("2,000"));
        QCOMPARE(TextOf(screen, "e_min_cost_pp"), price("1,700"));
        QCOMPARE(TextOf(screen, "e_max_sale_pp"), price("2,600"));
        QCOMPARE(TextOf(screen, "e_min_sale_pp"), price("2,300"));
        QCOMPARE(TextOf(screen, "e_my_cost_pp"), price("1,650"));
        QCOMPARE(TextOf(screen, "e_my_sale_pp"), price("2,450"));
        QCOMPARE(TextOf(screen, "L_Cnt"), QStringLiteral("vxweb 조회완료  건수:3"));
        // The close button is disabled while the query waits (see escDuringTheQueryIsIgnored) and
        // enabled again once it ends.
        QVERIFY(Control<TSpeedButton>(screen, "b_close")->isEnabled());
    });
}

void TestFrmTtWeb::everyColumnReadWhole()
{
    Connected link;
    QVERIFY(link.ok);
    answerThreeRows(link);
    onLookup({}, [&](QWidget *screen) {
        query(screen, Code);
        QCOMPARE(grid(screen)->dataRows(), 3);
        // The columns reach beyond the frame: the grid scrolls sideways to the last one.
        QCOMPARE(CellsNotShownWhole(grid(screen)).join(QLatin1Char('\n')), QString());
    });
}

void TestFrmTtWeb::statusSaysWhatCameBack_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("status");
    QTest::newRow("no answer to the ping") << "no ping" << "가격정보 서버가 바쁩니다.";
    QTest::newRow("an empty answer") << "empty" << "조회하신 데이타가 없습니다.";
    // A late answer to an earlier query is not this barcode's.
    QTest::newRow("another barcode's rows") << "other" << "조회하신 데이타가 없습니다.";
}

void TestFrmTtWeb::statusSaysWhatCameBack()
{
    QFETCH(QString, how);
    QFETCH(QString, status);
    Connected link;
    QVERIFY(link.ok);
    // The busy status starts with this configured host name.
    QVERIFY(WriteIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("price_host"), QStringLiteral("가격정보")));
    // Without a ping answer the screen reports the server busy and lists no rows.
    link.pc.setAnswerPing(how != QLatin1String("no ping"));
    // In the "other" case the only row carries a different barcode. The screen drops it, so the
    // status matches that of an empty answer.
    link.pc.script(QStringLiteral("x66"),
                   answer(how == QLatin1String("other")
                              ? QList<QByteArray>{priceRow(QStringLiteral("8809999999999"), "900", "1200")}
                              : QList<QByteArray>{}));
    onLookup({}, [&](QWidget *screen) {
        query(screen, Code);
        QCOMPARE(TextOf(screen, "L_Cnt"), status);
        QCOMPARE(grid(screen)->dataRows(), 0);
        QCOMPARE(TextOf(screen, "e_item_nm"), QString());
        QVERIFY(Control<TSpeedButton>(screen, "b_close")->isEnabled());
        // Nothing to apply.
        Tap(screen, "b_myShop");
        QCOMPARE(TextOf(screen, "L_Cnt"), QStringLiteral("내매장 적용 실패 - 데이타 없음"));
    });
}

void TestFrmTtWeb::choicesAreKeptByCloseOnly_data()
{
    QTest::addColumn<bool>("esc");
    QTest::newRow("닫기") << false;
    QTest::newRow("esc") << true;
}

void TestFrmTtWeb::choicesAreKeptByCloseOnly()
{
    QFETCH(bool, esc);
    LinkFixture fixture;
    onLookup({}, [&](QWidget *screen) {
        auto *size = Control<QComboBox>(screen, "c_size");
        auto *area = Control<QComboBox>(screen, "c_area");
        // The six sizes and seventeen areas both start with "전체" at index 0.
        QCOMPARE(size->count(), 6);
        QCOMPARE(area->count(), 17);
        QCOMPARE(size->currentText(), QStringLiteral("전체"));
        size->setCurrentIndex(2);
        area->setCurrentIndex(8);
        QCOMPARE(area->currentText(), QStringLiteral("경기도"));
        // Both paths hide the screen and leave DlgOk false. Only b_close writes web_size and
        // web_area to the ini and updates WebSize; Esc leaves the ini keys unwritten and WebSize
        // at 0.
        if (esc)
            PressOn(screen, Qt::Key_Escape);
        else
            Tap(screen, "b_close");
        QVERIFY(!screen->isVisible());
    });
    QVERIFY(!DlgOk);
    QCOMPARE(setting("web_size"), esc ? QStringLiteral("(none)") : QStringLiteral("2"));
    QCOMPARE(setting("web_area"), esc ? QStringLiteral("(none)") : QStringLiteral("8"));
    QCOMPARE(WebSize, esc ? 0 : 2);
    if (esc)
        return;
    // Reopened after b_close, the combos come back at the stored indexes 2 and 8.
    onLookup({}, [&](QWidget *screen) {
        QCOMPARE(Control<QComboBox>(screen, "c_size")->currentIndex(), 2);
        QCOMPARE(Control<QComboBox>(screen, "c_area")->currentIndex(), 8);
    });
}

void TestFrmTtWeb::escDuringTheQueryIsIgnored()
{
    Connected link;
    QVERIFY(link.ok);
    onLookup({}, [&](QWidget *screen) {
        bool closeEnabled = true;
        // The handler runs when the x66 frame reaches the PC, which is while the screen waits for
        // its answer. It records the close button's state, tries Esc and close, and then sends the
        // answer so the wait can end.
        connect(&link.pc, &FakePc::frameReceived, screen, [&](const QByteArray &frame) {
            if (!frame.contains("x66"))
                return;
            closeEnabled = Control<TSpeedButton>(screen, "b_close")->isEnabled();
            QCOMPARE(TextOf(screen, "L_Cnt"), QStringLiteral("vxweb 조회중..."));
            PressOn(screen, Qt::Key_Escape);
            Tap(screen, "b_close");
            link.pc.send(answer({priceRow(Code, "1800", "2500")}));
        });
        query(screen, Code);
        // closeEnabled starts true, so false here proves that the handler ran and that close was
        // disabled during the wait.
        QVERIFY(!closeEnabled);
        QVERIFY(screen->isVisible());
        // The single row sent from inside the handler arrived, so the wait ended normally despite
        // the Esc and the tap.
        QCOMPARE(grid(screen)->dataRows(), 1);
    });
}

void TestFrmTtWeb::applyWritesAndSends_data()
{
    QTest::addColumn<bool>("known");
    QTest::newRow("an item of the shop") << true;
    QTest::newRow("an item the shop lacks") << false;
}

void TestFrmTtWeb::applyWritesAndSends()
{
    QFETCH(bool, known);
    Connected link;
    QVERIFY(link.ok);
    answerThreeRows(link);
    // The known item carries its own profit rate, 32.65, which the apply must keep.
    if (known)
        QVERIFY(Exec(QStringLiteral("insert into mm_items (item_cd, item_nm, cost_pp, sale_pp, profit_rto) "
                                    "values (?, '신라면', 1650, 2450, 32.65)"),
                     {Code}));
    ModalAnswerer answers;
    // Answers the confirmation box that b_myShop raises.
    answers.press("b_ok");
    onLookup({}, [&](QWidget *screen) {
        query(screen, Code);
        // In the sorted grid, row 2 is the row bought at 1800 and sold at 2500.
        tapRow(screen, 2); // 1,800 / 2,500
        Tap(screen, "b_myShop");
        QVERIFY(!screen->isVisible());
    });
    QVERIFY(DlgOk);
    // The question quotes the row's name, buy price and sale price, formatted with thousands
    // separators.
    QCOMPARE(answers.messages(),
             QStringList{QStringLiteral("<신라면 멀티>\n\n구매가 : 1,800\n판매가 : 2,500\n\n내매장에 적용하시겠습니까?\n\n"
                                        "<확인>을 누르시면\n\nPOS에서 실시간으로 반영됩니다.")});
    // A known item keeps its rate; a new one gets the row's.
    QCOMPARE(Rows(QStringLiteral("select item_nm, cost_pp, sale_pp, profit_rto from mm_items")),
             (QList<QStringList>{{"신라면 멀티", "1800", "2500", known ? "32.65" : "28"}}));
    // The row's rate is 28, since (2500 − 1800) / 2500 = 0.28. mm_new_items always gets the row
    // with that rate, name and empty com_cd, even for a known item.
    QCOMPARE(Rows(QStringLiteral("select item_cd, item_nm, cost_pp, sale_pp, profit_rto, com_cd from mm_new_items")),
             (QList<QStringList>{{Code, "신라면 멀티", "1800", "2500", "28", ""}}));
    // The first two codes are the query's ping and x66 request. The apply then sends x56, x53, x55
    // and x54 in this order; the test polls because they go out after the screen closes.
    QTRY_COMPARE(link.pc.codes().mid(2), (QStringList{"x56", "x53", "x55", "x54"}));
}

void TestFrmTtWeb::applyBelongsToTheQueriedBarcode()
{
    Connected link;
    QVERIFY(link.ok);
    answerThreeRows(link);
    ModalAnswerer answers;
    answers.press("b_ok");
    onLookup({}, [&](QWidget *screen) {
        query(screen, Code);
        // The field changed after the query: the rows are still Code's.
        Control<TEdit>(screen, "e_find_cd")->setText(QStringLiteral("8809999999999"));
        // Row 1 is the lowest buy price, 1700. Since mm_items started empty, the apply creates the
        // item under Code rather than under the typed barcode.
        tapRow(screen, 1);
        Tap(screen, "b_myShop");
    });
    QCOMPARE(Rows(QStringLiteral("select item_cd, cost_pp from mm_items")), (QList<QStringList>{{Code, "1700"}}));
    QCOMPARE(Rows(QStringLiteral("select item_cd from mm_new_items")), (QList<QStringList>{{Code}}));
}

void TestFrmTtWeb::applyRefusals_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<bool>("tap");
    QTest::addColumn<QString>("status");
    // Rows are listed, but none is selected until a tap, so the apply has no barcode.
    QTest::newRow("no row tapped") << priceRow(Code, "1800", "2500") << false << "내매장 적용 실패 - 바코드 없음";
    // What the PC sent as a sale price is no number: it reads as 0.
    QTest::newRow("a sale price that is no number") << priceRow(Code, "1800", "2,5OO") << true
                                                    << "내매장 적용 실패 - 판매가 없음";
    QTest::newRow("a sale price of 0") << priceRow(Code, "1800", "0") << true << "내매장 적용 실패 - 판매가 없음";
}

// Every refusal leaves the screen open, DlgOk false and both item tables empty.
void TestFrmTtWeb::applyRefusals()
{
    QFETCH(QByteArray, row);
    QFETCH(bool, tap);
    QFETCH(QString, status);
    Connected link;
    QVERIFY(link.ok);
    link.pc.script(QStringLiteral("x66"), answer({row}));
    onLookup({}, [&](QWidget *screen) {
        query(screen, Code);
        QCOMPARE(grid(screen)->dataRows(), 1);
        if (tap)
            tapRow(screen, 1);
        Tap(screen, "b_myShop");
        QCOMPARE(TextOf(screen, "L_Cnt"), status);
        QVERIFY(screen->isVisible());
    });
    QVERIFY(!DlgOk);
    QCOMPARE(CountRows(QStringLiteral("mm_items")), 0);
    QCOMPARE(CountRows(QStringLiteral("mm_new_items")), 0);
}

void TestFrmTtWeb::failedApplyChangesNothing()
{
    Connected link;
    QVERIFY(link.ok);
    // The empty name field lets failedApplyChangesNothing check the item's stored name.
    link.pc.script(QStringLiteral("x66"), answer({priceRow(Code, "1800", "2500", QString())}));
    QVERIFY(Exec(QStringLiteral("insert into mm_items (item_cd, item_nm, cost_pp, sale_pp) values (?, '신라면', 1650, 2450)"),
                 {Code}));
    // Makes inserts into mm_new_items fail. The second b_ok answers the error box that follows the
    // confirmation.
    QVERIFY(RefuseInserts(QStringLiteral("mm_new_items")));
    ModalAnswerer answers;
    answers.press("b_ok").press("b_ok");
    onLookup({}, [&](QWidget *screen) {
        query(screen, Code);
        tapRow(screen, 1);
        Tap(screen, "b_myShop");
        QVERIFY(screen->isVisible());
        Tap(screen, "b_close");
    });
    QCOMPARE(answers.messages().value(1), QStringLiteral("저장할 수 없습니다."));
    QVERIFY(!DlgOk);
    // The mm_items row keeps its old name and prices, so the failed mm_new_items insert undoes the
    // whole apply and no x53 goes out.
    QCOMPARE(Rows(QStringLiteral("select item_nm, cost_pp, sale_pp from mm_items")),
             (QList<QStringList>{{"신라면", "1650", "2450"}}));
    QCOMPARE(link.pc.codes().count(QStringLiteral("x53")), 0);
}

void TestFrmTtWeb::applyWithoutThePcSaysItGoesLater()
{
    Connected link;
    QVERIFY(link.ok);
    // Rows without a name, of an item that waits in the new items only: its
    // name stays.
    link.pc.script(QStringLiteral("x66"), answer({priceRow(Code, "1800", "2500", QString())}));
    QVERIFY(Exec(QStringLiteral("insert into mm_new_items (item_cd, item_nm, cost_pp, sale_pp, com_cd) "
                                "values (?, '신라면', 1650, 2450, '0012')"),
                 {Code}));
    ModalAnswerer answers;
    answers.press("b_ok").press("b_ok");
    onLookup({}, [&](QWidget *screen) {
        query(screen, Code);
        tapRow(screen, 1);
        // Turned off only after the query, so the rows arrive and it is the apply's own ping that
        // fails.
        link.pc.setAnswerPing(false);
        Tap(screen, "b_myShop");
        QVERIFY(!screen->isVisible());
    });
    QVERIFY(DlgOk);
    QCOMPARE(answers.messages().value(1),
             QStringLiteral("내매장에 적용되었습니다.\n\n서버연결이 되지 않아\nPOS에는 다음 전송 때 반영됩니다."));
    // mm_items gets the item although only mm_new_items held it before: the name comes from the
    // existing record because the row's is empty, and the prices come from row 1.
    QCOMPARE(Rows(QStringLiteral("select item_nm, cost_pp, sale_pp from mm_items")),
             (QList<QStringList>{{"신라면", "1800", "2500"}}));
    // Kept for the next upload, with its supplier.
    QCOMPARE(Rows(QStringLiteral("select item_nm, cost_pp, sale_pp, com_cd from mm_new_items")),
             (QList<QStringList>{{"신라면", "1800", "2500", "0012"}}));
    // With the ping unanswered, nothing of the apply is sent.
    QVERIFY(!link.pc.codes().contains(QStringLiteral("x53")));
}

QTEST_MAIN(TestFrmTtWeb)
#include "tst_frmtt_web.moc"
