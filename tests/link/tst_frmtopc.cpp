// The upload screen driven as a person does, against a fake PC: what each
// button sends byte for byte, what the log says, and what each delete empties.

#include "core/globals.h"
#include "core/kit/widgets/speedbutton.h"
#include "core/settings.h"
#include "link/frmtopc.h"
#include "link/pcframe.h"
#include "tests/link/linkscreens.h"
#include "tests/support/connectedlink.h"
#include "tests/support/screens/keypaces.h"
#include "tests/support/upframes.h"

#include <QTimer>
#include <QtTest>

namespace {

void openUpload(std::function<void(QWidget *)> steps)
{
    // Shows the upload screen under the object name "FrmToPc" and runs steps while it is up;
    // FormExists later checks that same name.
    OnScreen(FrmToPc, "FrmToPc", std::move(steps));
}

// Takes the three bytes that follow the first byte of each frame, which the tests expect to be the
// frame code, such as "x26". The result is a readable sequence of what the fake PC received.
QStringList codes(const QList<QByteArray> &frames)
{
    QStringList list;
    for (const QByteArray &f : frames)
        list << QString::fromUtf8(f.mid(1, 3));
    return list;
}

void twoPurchases()
{
    // Inserts two tt_buy rows for items 880 and 881, so a mart purchase send reports a count of
    // "2" in its x26 header.
    for (const char *item : {"880", "881"})
        QVERIFY(Exec(QStringLiteral("insert into tt_buy (buy_dt, com_cd, item_cd, buy_pp, buy_cnt) "
                                    "values ('2024-03-01', 'C1', ?, 1200, 1)"),
                     {QLatin1String(item)}));
}

// Memo line shown when the ping is not answered.
const QString NoServer = QStringLiteral("서버연결이 되지 않았음");
// The one line the memo holds right after the screen opens.
const QString Opening = QStringLiteral("송신작업을 수행합니다.");

} // namespace

class TestFrmToPc : public QObject
{
    Q_OBJECT

private:
    // Taps the button of the row's set taps times, 350 ms apart.
    void sendSet(int taps);

private Q_SLOTS:
    void init();
    void opensWithOneLine_data();
    void opensWithOneLine();
    void sendsEachSet_data();
    void sendsEachSet();
    // Reuses the sendsEachSet rows, so every set is also tried with a double tap.
    void doubleTapSendsOnce_data() { sendsEachSet_data(); }
    void doubleTapSendsOnce();
    void emptySetSendsNoHeader_data();
    void emptySetSendsNoHeader();
    void sendAllMart_data();
    void sendAllMart();
    void sendAllMeatSendsOwnSalesOnly();
    void linkDownSaysSo();
    void linkDroppedMidSendIsAFailure();
    void secondActionIgnoredWhileSending();
    void deletesItsSet_data();
    void deletesItsSet();
    void deleteChainStopsAndSays();
    void missingTableCountsAsEmpty();
    void deleteAll_data();
    void deleteAll();
    void declinedDeleteAllThenSingleAsks();
    void enterClosesEscDoesNot();
    // Rows come from PacesTable, and each gives the KeyPace that the scan is typed at.
    void scansEnterClosesNothing_data() { PacesTable(true); }
    void scansEnterClosesNothing();
};

void TestFrmToPc::init()
{
    // Mart mode is the default. Rows that need meat mode set MartFg to false after the fixture is
    // built.
    MartFg = true;
    // This terminal's number. Sales rows carrying 0021 are sent; rows carrying 0099 belong to
    // another terminal and are not.
    PosNo = QStringLiteral("0021");
}

void TestFrmToPc::opensWithOneLine_data()
{
    QTest::addColumn<bool>("mart");
    QTest::addColumn<QStringList>("disabled");
    // In mart mode the sales buttons are disabled. In meat mode the promotion and label-request
    // buttons are disabled instead.
    QTest::newRow("mart") << true << QStringList{"b_sale", "b_DelSale"};
    QTest::newRow("meat") << false << QStringList{"b_Bargarn", "b_DelBargarn", "b_BarPrint", "b_DelBarPrint"};
}

void TestFrmToPc::opensWithOneLine()
{
    QFETCH(bool, mart);
    QFETCH(QStringList, disabled);
    LinkFixture fixture;
    MartFg = mart;
    openUpload([&](QWidget *screen) {
        QCOMPARE(MemoLines(screen), QStringList{Opening});
        QCOMPARE(Control<QLabel>(screen, "L_title")->text(), QStringLiteral("PDA -> PC 데이타 송신"));
        QStringList off;
        for (TSpeedButton *button : screen->findChildren<TSpeedButton *>())
            if (!button->isEnabled())
                off << button->objectName();
        // Both lists are sorted, so the order findChildren returns buttons in does not matter.
        std::sort(off.begin(), off.end());
        std::sort(disabled.begin(), disabled.end());
        QCOMPARE(off, disabled);
        // Laid into their frames, one pixel inside.
        QCOMPARE(Control<TSpeedButton>(screen, "b_BarPrint")->geometry(), QRect(2, 178, 117, 29));
        QCOMPARE(Control<TSpeedButton>(screen, "b_DelAll")->geometry(), QRect(122, 210, 115, 29));
        QCOMPARE(Control<TSpeedButton>(screen, "b_close")->text(), QStringLiteral("닫    기"));
        // b_new_item exists but is hidden. It is found by name, not by being shown.
        QVERIFY(!Control<TSpeedButton>(screen, "b_new_item")->isVisible());
    });
}

void TestFrmToPc::sendsEachSet_data()
{
    // Each row gives the mode, the button, the SQL that fills the set, and the header, row and
    // trailer frames expected after the ping. It also gives the memo line.
    QTest::addColumn<bool>("mart");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QByteArray>("trailer");
    QTest::addColumn<QString>("line");

    // Two sales rows go in, but only the 0021 one is sent, so the header count is "1". Of its 21
    // values, 20 go out: the 20th, 'x', is not in the record.
    QTest::newRow("sales") << false << "b_sale"
                           << "insert into ds_sale_tt values ('0021', '2024-03-01', '10:20:30', 7, 1, '880', 1.25, "
                              "'0', '1', '002012345678', 'P1', 'M1', '도축장', '2024-02-28', 'S1', '1', '2', '3', "
                              "'4', 'x', 'L1'), ('0099', '2024-03-01', '10:21:00', 8, 1, '881', 2, '0', '1', '', "
                              "'', '', '', '', '', '', '', '', '', '', '')"
                           << UpFrame("x22", "1")
                           << UpRecord("x24", {"0021", "2024-03-01", "10:20:30", "7", "1", "880", "1.25", "0", "1",
                                             "002012345678", "P1", "M1", "도축장", "2024-02-28", "S1", "1", "2", "3",
                                             "4", "L1"})
                           << UpFrame("x23", "x23") << "판매 전송 OK";
    // All twelve tt_buy columns are sent in the order they are inserted.
    QTest::newRow("mart purchases")
        << true << "b_buy"
        << "insert into tt_buy (buy_dt, com_cd, item_cd, back_fg, buy_pp, buy_cnt, buy_amt, tax_amt, cost_pp, "
           "sale_pp, event_fg, new_item_fg) values ('2024-03-01', 'C1', '880', '0', 1200, 2, 2400, 218.18, 1000, "
           "1500, '0', '1')"
        << UpFrame("x26", "1")
        << UpRecord("x28", {"2024-03-01", "C1", "880", "0", "1200", "2", "2400", "218.18", "1000", "1500", "0", "1"})
        << UpFrame("x27", "x27") << "매입 전송 OK";
    // Six values are inserted and five are sent; the trailing '0' is not sent.
    QTest::newRow("meat purchases")
        << false << "b_buy"
        << "insert into ds_buy_tmp values ('2024-03-01', '880123456789012345', 'C1', '002012', '10:20:30', '0')"
        << UpFrame("x76", "1") << UpRecord("x78", {"2024-03-01", "880123456789012345", "C1", "002012", "10:20:30"})
        << UpFrame("x77", "x77") << "매입 전송 OK";
    // Eight values are inserted and the first seven are sent.
    QTest::newRow("mart stock") << true << "b_stock"
                                << "insert into tt_st values ('880', '10:20', 3, 5, -2, 1000, 1500, '0')"
                                << UpFrame("x32", "1") << UpRecord("x34", {"880", "10:20", "3", "5", "-2", "1000", "1500"})
                                << UpFrame("x33", "x33") << "재고 전송 OK";
    // Four values are inserted and the first three are sent.
    QTest::newRow("meat stock") << false << "b_stock"
                                << "insert into ds_prod_st values ('2024-03-01', '010240301100001012500001', "
                                   "'10:20:30', '0')"
                                << UpFrame("x72", "1")
                                << UpRecord("x74", {"2024-03-01", "010240301100001012500001", "10:20:30"})
                                << UpFrame("x73", "x73") << "재고(육가공) 전송 OK";
    // ev_sale_pp is inserted as 900 and ev_cost_pp as 700, yet the record carries 700 before 900:
    // cost goes ahead of sale.
    QTest::newRow("promotions") << true << "b_Bargarn"
                                << "insert into mm_bar (item_cd, ev_f_date, ev_f_time, ev_t_date, ev_t_time, "
                                   "ev_sale_pp, ev_cost_pp) values ('880', '2024-03-01', '09:00', '2024-03-07', "
                                   "'21:00', 900, 700)"
                                << UpFrame("x59", "1")
                                << UpRecord("x61", {"880", "2024-03-01", "09:00", "2024-03-07", "21:00", "700", "900"})
                                << UpFrame("x60", "x60") << "행사상품 전송 OK";
    // The row has a count of 2, but only the item code is sent. Every trailer carries its own code
    // as its payload.
    QTest::newRow("label requests") << true << "b_BarPrint" << "insert into tt_barprint values ('880', 2)"
                                    << UpFrame("x63", "1") << UpRecord("x65", {"880"}) << UpFrame("x64", "x64")
                                    << "바코드인쇄 전송 OK";
}

void TestFrmToPc::sendsEachSet()
{
    sendSet(1);
}

void TestFrmToPc::doubleTapSendsOnce()
{
    // The second tap of a double tap is the same tap: the set goes once.
    const PressGuardFor guard(400);
    // Two taps that must still produce a single header, row and trailer.
    sendSet(2);
}

void TestFrmToPc::sendSet(int taps)
{
    QFETCH(bool, mart);
    QFETCH(QString, button);
    QFETCH(QString, insert);
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, row);
    QFETCH(QByteArray, trailer);
    QFETCH(QString, line);
    // A connected link to a fake PC; link.ok must hold before anything is sent.
    Connected link;
    QVERIFY(link.ok);
    // Set before the rows go in and before the screen opens, so the screen starts in the row's
    // mode.
    MartFg = mart;
    QVERIFY(Exec(insert));
    openUpload([&](QWidget *screen) {
        QTest::qWait(TScreen::PressGuardMs()); // the screen has been up a while
        for (int tap = 0; tap < taps; ++tap) {
            // Only the taps after the first wait; with one tap there is no wait at all.
            if (tap > 0)
                QTest::qWait(350);
            Tap(screen, qPrintable(button));
        }
        // Opening plus exactly one result line. A second send would add a second line.
        QCOMPARE(MemoLines(screen), (QStringList{Opening, line}));
        // The same result line also ends up in MsgText.
        QCOMPARE(MsgText, line);
    });
    // The fake PC received one ping, then the set's three frames, and nothing else.
    QCOMPARE(settled(link), (QList<QByteArray>{PingFrame(), header, row, trailer}));
}

void TestFrmToPc::emptySetSendsNoHeader_data()
{
    QTest::addColumn<bool>("mart");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("line");
    QTest::newRow("sales") << false << "b_sale" << "판매 데이타 없음";
    QTest::newRow("mart purchases") << true << "b_buy" << "매입 데이타 없음";
    QTest::newRow("meat purchases") << false << "b_buy" << "매입 데이타 없음";
    QTest::newRow("mart stock") << true << "b_stock" << "재고 데이타 없음";
    QTest::newRow("meat stock") << false << "b_stock" << "재고 데이타 없음";
    QTest::newRow("promotions") << true << "b_Bargarn" << "행사상품 데이타 없음";
    QTest::newRow("label requests") << true << "b_BarPrint" << "바코드인쇄 데이타 없음";
}

void TestFrmToPc::emptySetSendsNoHeader()
{
    QFETCH(bool, mart);
    QFETCH(QString, button);
    QFETCH(QString, line);
    Connected link;
    QVERIFY(link.ok);
    MartFg = mart;
    // Another terminal's sales are not this terminal's to send.
    QVERIFY(Exec(QStringLiteral("insert into ds_sale_tt (pos_no, sale_dt, tt_no, sun_bun) "
                                "values ('0099', '2024-03-01', 1, 1)")));
    // Only the 0099 sales row exists, so every set is empty, sales included.
    openUpload([&](QWidget *screen) {
        Tap(screen, qPrintable(button));
        QCOMPARE(MemoLines(screen), (QStringList{Opening, line}));
    });
    // The ping still goes out, but no header or trailer follows an empty set.
    QCOMPARE(settled(link), QList<QByteArray>{PingFrame()});
}

void TestFrmToPc::sendAllMart_data()
{
    // newItems adds an mm_new_items row. lines is the whole memo after b_all, and codes lists
    // every frame code in order.
    QTest::addColumn<bool>("newItems");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("codes");
    // New items go before the purchases that may name them.
    QTest::newRow("purchases only") << false
                                    << QStringList{"매입 전송 OK", "재고 데이타 없음", "바코드인쇄 데이타 없음",
                                                   "행사상품 데이타 없음"}
                                    << QStringList{"x56", "x56", "x26", "x28", "x28", "x27", "x56", "x56", "x56"};
    // One x56 goes before each of the five sets, even an empty one. An empty new-item set adds no
    // memo line, while a non-empty one adds x53, x55 and x54 ahead of the purchases.
    QTest::newRow("with new items") << true
                                    << QStringList{"신상품 전송 OK", "매입 전송 OK", "재고 데이타 없음",
                                                   "바코드인쇄 데이타 없음", "행사상품 데이타 없음"}
                                    << QStringList{"x56", "x53", "x55", "x54", "x56", "x26", "x28", "x28", "x27",
                                                   "x56", "x56", "x56"};
}

void TestFrmToPc::sendAllMart()
{
    QFETCH(bool, newItems);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, codes);
    Connected link;
    QVERIFY(link.ok);
    twoPurchases();
    if (newItems)
        QVERIFY(Exec(QStringLiteral("insert into mm_new_items (item_cd, item_nm) values ('881', '한우')")));
    openUpload([&](QWidget *screen) {
        Tap(screen, "b_all");
        // Opening is absent, because lines starts with the first set's result.
        QCOMPARE(MemoLines(screen), lines); // emptied first
    });
    const QList<QByteArray> frames = settled(link);
    QCOMPARE(::codes(frames), codes);
    // The purchase header counts the two tt_buy rows from twoPurchases.
    QCOMPARE(frames.at(codes.indexOf("x26")), UpFrame("x26", "2"));
}

void TestFrmToPc::sendAllMeatSendsOwnSalesOnly()
{
    Connected link;
    QVERIFY(link.ok);
    MartFg = false;
    // The stock row inserted next is not sent either. In meat mode send-all pings once and sends
    // only the sales set.
    twoPurchases(); // mart purchases: not a set of this mode
    QVERIFY(Exec(QStringLiteral("insert into ds_prod_st (st_dt, prod_no) values ('2024-03-01', 'L1')")));
    // Three sales rows, two of them this terminal's. The subquery numbers sun_bun 1, 2 and 3, so
    // no two rows are alike.
    for (const char *pos : {"0021", "0099", "0021"})
        QVERIFY(Exec(QStringLiteral("insert into ds_sale_tt (pos_no, sale_dt, tt_no, sun_bun) "
                                    "values (?, '2024-03-01', 1, (select count(*) + 1 from ds_sale_tt))"),
                     {QLatin1String(pos)}));
    openUpload([&](QWidget *screen) {
        Tap(screen, "b_all");
        // Only the sales line appears: nothing from purchases or stock.
        QCOMPARE(MemoLines(screen), QStringList{"판매 전송 OK"});
    });
    const QList<QByteArray> frames = settled(link);
    QCOMPARE(codes(frames), (QStringList{"x56", "x22", "x24", "x24", "x23"}));
    // The header counts only the two 0021 rows.
    QCOMPARE(frames.at(1), UpFrame("x22", "2"));
    // chopped(1) drops the built frame's last byte so it works as a prefix: each record starts
    // with the x24 code and 0021.
    QVERIFY(frames.at(2).startsWith(UpFrame("x24", "0021").chopped(1)));
    QVERIFY(frames.at(3).startsWith(UpFrame("x24", "0021").chopped(1)));
}

void TestFrmToPc::linkDownSaysSo()
{
    Connected link;
    QVERIFY(link.ok);
    twoPurchases();
    // The fake PC ignores the ping, so the screen reports no server and sends nothing more.
    link.pc.setAnswerPing(false);
    openUpload([&](QWidget *screen) {
        Tap(screen, "b_buy");
        QCOMPARE(MemoLines(screen), (QStringList{Opening, NoServer}));
    });
    QCOMPARE(link.pc.codes(), QStringList{"x56"});
}

void TestFrmToPc::linkDroppedMidSendIsAFailure()
{
    Connected link;
    QVERIFY(link.ok);
    twoPurchases();
    // The PC goes away as soon as it has the header (once its read is over),
    // and the handheld notices before its pause ends.
    connect(&link.pc, &FakePc::frameReceived, this, [&](const QByteArray &f) {
        // Matches the purchase header whatever count it carries, by using the empty-payload frame
        // minus its last byte as a prefix.
        if (f.startsWith(UpFrame("x26", "").chopped(1)))
            QTimer::singleShot(0, &link.pc, [&] {
                link.pc.dropConnection();
                // Waits until the handheld side sees the link down before the send goes on.
                QTRY_VERIFY(!PcConnected);
            });
    });
    openUpload([&](QWidget *screen) {
        Tap(screen, "b_buy");
        QCOMPARE(MemoLines(screen), (QStringList{Opening, "매입 전송 실패(연결 끊김)"}));
    });
    // Only the ping and the header arrived; the records and the trailer were never sent.
    QCOMPARE(codes(link.pc.frames()), (QStringList{"x56", "x26"}));
}

void TestFrmToPc::secondActionIgnoredWhileSending()
{
    Connected link;
    QVERIFY(link.ok);
    twoPurchases();
    // The ping answer comes 300 ms late. The queued taps at 100 ms therefore land while the first
    // send is still waiting.
    link.pc.setPingDelay(300);
    bool stillOpen = false;
    openUpload([&](QWidget *screen) {
        // Pressed while the first send waits for its ping.
        QTimer::singleShot(100, screen, [screen] {
            Tap(screen, "b_buy");
            Tap(screen, "b_all");
            Tap(screen, "b_DelBuy");
            PressOn(screen, Qt::Key_Return);
            Tap(screen, "b_close");
            // Even a direct close is expected to be ignored while sending; stillOpen checks this
            // after the send.
            screen->close();
        });
        Tap(screen, "b_buy");
        stillOpen = screen->isVisible();
        QCOMPARE(MemoLines(screen), (QStringList{Opening, "매입 전송 OK"}));
    });
    QVERIFY(stillOpen);
    // Exactly one purchase send. Neither the second b_buy nor b_all sent anything.
    QCOMPARE(codes(settled(link)), (QStringList{"x56", "x26", "x28", "x28", "x27"}));
    // The b_DelBuy pressed during the send deleted nothing, so both rows remain.
    QCOMPARE(CountRows(QStringLiteral("tt_buy")), 2);
}

void TestFrmToPc::deletesItsSet_data()
{
    QTest::addColumn<bool>("mart");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("emptied");
    QTest::addColumn<QString>("line");
    QTest::newRow("sales") << false << "b_DelSale" << "판매 데이타를\n삭제 하시겠습니까?"
                           << QStringList{"ds_sale_tt"} << "판매 데이타 삭제 OK";
    // Purchases empty the same three tables in both modes.
    QTest::newRow("purchases, mart") << true << "b_DelBuy" << "매입 데이타를\n삭제 하시겠습니까?"
                                     << QStringList{"ds_buy_tt", "tt_buy", "ds_buy_tmp"} << "매입 데이타 삭제 OK";
    QTest::newRow("purchases, meat") << false << "b_DelBuy" << "매입 데이타를\n삭제 하시겠습니까?"
                                     << QStringList{"ds_buy_tt", "tt_buy", "ds_buy_tmp"} << "매입 데이타 삭제 OK";
    QTest::newRow("stock, mart") << true << "b_DelStock" << "재고 데이타를\n삭제 하시겠습니까?"
                                 << QStringList{"tt_st"} << "재고 데이타 삭제 OK";
    // The meat stock set has its own question and line, and empties ds_prod_st instead of tt_st.
    QTest::newRow("stock, meat") << false << "b_DelStock" << "재고(육가공) 데이타를\n삭제 하시겠습니까?"
                                 << QStringList{"ds_prod_st"} << "재고(육가공) 데이타 삭제 OK";
    QTest::newRow("promotions") << true << "b_DelBargarn" << "행사상품 데이타를\n삭제 하시겠습니까?"
                                << QStringList{"mm_bar"} << "행사상품 데이타 삭제 OK";
    QTest::newRow("label requests") << true << "b_DelBarPrint" << "바코드인쇄 데이타를\n삭제 하시겠습니까?"
                                    << QStringList{"tt_barprint"} << "바코드인쇄 데이타 삭제 OK";
}

void TestFrmToPc::deletesItsSet()
{
    QFETCH(bool, mart);
    QFETCH(QString, button);
    QFETCH(QString, question);
    QFETCH(QStringList, emptied);
    QFETCH(QString, line);
    LinkFixture fixture;
    MartFg = mart;
    FillEveryTable();
    // Another terminal's sales go too.
    QVERIFY(Exec(QStringLiteral("insert into ds_sale_tt (pos_no, sale_dt, tt_no, sun_bun) "
                                "values ('0099', '2024-03-01', 1, 1)")));
    openUpload([&](QWidget *screen) {
        ModalAnswerer answers;
        // The first try is cancelled: the question is shown, but the memo and every table stay as
        // they were.
        answers.press("b_close");
        Tap(screen, qPrintable(button));
        QCOMPARE(answers.messages(), QStringList{question});
        QCOMPARE(MemoLines(screen), QStringList{Opening});
        QCOMPARE(EmptyTables(), QStringList());

        // The second try confirms, and each try asks its own question.
        answers.press("b_ok");
        Tap(screen, qPrintable(button));
        QCOMPARE(answers.messages(), (QStringList{question, question}));
        QCOMPARE(MemoLines(screen), (QStringList{Opening, line}));
    });
    std::sort(emptied.begin(), emptied.end());
    QStringList empty = EmptyTables();
    std::sort(empty.begin(), empty.end());
    QCOMPARE(empty, emptied);
}

void TestFrmToPc::deleteChainStopsAndSays()
{
    LinkFixture fixture;
    FillEveryTable();
    // tt_buy deletes fail. Afterwards ds_buy_tt is empty, tt_buy keeps its row and ds_buy_tmp is
    // not reached.
    QVERIFY(RefuseDeletes(QStringLiteral("tt_buy")));
    openUpload([&](QWidget *screen) {
        ModalAnswerer answers;
        answers.press("b_ok");
        Tap(screen, "b_DelBuy");
        // A failed set shows its failure line instead of the OK line.
        QCOMPARE(MemoLines(screen), (QStringList{Opening, "매입 데이타 삭제 실패"}));
    });
    QCOMPARE(CountRows(QStringLiteral("ds_buy_tt")), 0);
    QCOMPARE(CountRows(QStringLiteral("tt_buy")), 1);
    QCOMPARE(CountRows(QStringLiteral("ds_buy_tmp")), 1);
    // The log names the delete that failed.
    QVERIFY(TodaysLog().contains(QStringLiteral("delete from tt_buy")));
}

void TestFrmToPc::missingTableCountsAsEmpty()
{
    // The program never creates ds_buy_tt; a database without it still has
    // its purchases deleted.
    LinkFixture fixture;
    FillEveryTable();
    QVERIFY(Exec(QStringLiteral("drop table ds_buy_tt")));
    openUpload([&](QWidget *screen) {
        ModalAnswerer answers;
        answers.press("b_ok");
        Tap(screen, "b_DelBuy");
        QCOMPARE(MemoLines(screen), (QStringList{Opening, "매입 데이타 삭제 OK"}));
    });
    // The two purchase tables that exist are both emptied.
    QCOMPARE(CountRows(QStringLiteral("tt_buy")), 0);
    QCOMPARE(CountRows(QStringLiteral("ds_buy_tmp")), 0);
}

void TestFrmToPc::deleteAll_data()
{
    QTest::addColumn<bool>("mart");
    QTest::addColumn<bool>("refuseBuy");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("emptied");
    // Tables emptied in both modes; each row adds the stock table of its own mode.
    const QStringList all{"ds_sale_tt", "ds_buy_tt", "tt_buy", "ds_buy_tmp", "mm_bar", "tt_barprint"};
    QTest::newRow("mart") << true << false
                          << QStringList{"판매 데이타 삭제 OK", "매입 데이타 삭제 OK", "재고 데이타 삭제 OK",
                                         "행사상품 데이타 삭제 OK", "바코드인쇄 데이타 삭제 OK"}
                          << all + QStringList{"tt_st"};
    QTest::newRow("meat") << false << false
                          << QStringList{"판매 데이타 삭제 OK", "매입 데이타 삭제 OK", "재고(육가공) 데이타 삭제 OK",
                                         "행사상품 데이타 삭제 OK", "바코드인쇄 데이타 삭제 OK"}
                          << all + QStringList{"ds_prod_st"};
    // With tt_buy refused, ds_buy_tt is still emptied, tt_buy and ds_buy_tmp keep rows, and the
    // sets after purchases still run.
    QTest::newRow("purchases fail, the rest goes on")
        << true << true
        << QStringList{"판매 데이타 삭제 OK", "매입 데이타 삭제 실패", "재고 데이타 삭제 OK",
                       "행사상품 데이타 삭제 OK", "바코드인쇄 데이타 삭제 OK"}
        << QStringList{"ds_sale_tt", "ds_buy_tt", "tt_st", "mm_bar", "tt_barprint"};
}

void TestFrmToPc::deleteAll()
{
    QFETCH(bool, mart);
    QFETCH(bool, refuseBuy);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, emptied);
    LinkFixture fixture;
    MartFg = mart;
    FillEveryTable();
    if (refuseBuy)
        QVERIFY(RefuseDeletes(QStringLiteral("tt_buy")));
    ModalAnswerer answers;
    // A single b_ok, because b_DelAll asks just once.
    answers.press("b_ok");
    openUpload([&](QWidget *screen) {
        Tap(screen, "b_DelAll");
        QCOMPARE(MemoLines(screen), QStringList{Opening} + lines);
    });
    // One question, none per set.
    QCOMPARE(answers.messages(), QStringList{"기초데이타를 제외한\n\n매입.매출.재고 데이타를 삭제 하시겠습니까?"});
    std::sort(emptied.begin(), emptied.end());
    QStringList empty = EmptyTables();
    std::sort(empty.begin(), empty.end());
    QCOMPARE(empty, emptied);
}

void TestFrmToPc::declinedDeleteAllThenSingleAsks()
{
    LinkFixture fixture;
    FillEveryTable();
    ModalAnswerer answers;
    // The first b_close declines the delete-all. The second answers b_DelBuy's own question, which
    // is still asked.
    answers.press("b_close").press("b_close");
    openUpload([&](QWidget *screen) {
        Tap(screen, "b_DelAll");
        Tap(screen, "b_DelBuy");
        QCOMPARE(MemoLines(screen), QStringList{Opening});
    });
    // Two questions in all, and the last one belongs to the purchases set.
    QCOMPARE(answers.messages().size(), 2);
    QCOMPARE(answers.messages().last(), QStringLiteral("매입 데이타를\n삭제 하시겠습니까?"));
    QCOMPARE(EmptyTables(), QStringList());
}

void TestFrmToPc::enterClosesEscDoesNot()
{
    LinkFixture fixture;
    bool openAfterEsc = false;
    openUpload([&](QWidget *screen) {
        PressOn(screen, Qt::Key_Escape);
        // Lets any queued close happen before visibility is checked.
        QCoreApplication::processEvents();
        openAfterEsc = screen->isVisible();
        // Enter closes the screen, which FormExists then confirms.
        PressOn(screen, Qt::Key_Return);
    });
    QVERIFY(openAfterEsc);
    QVERIFY(!FormExists(QStringLiteral("FrmToPc")));
}

void TestFrmToPc::scansEnterClosesNothing()
{
    // A scan typed just after an upload ends in Enter, however slow its
    // scanner: the screen stays; the clerk's own Enter closes it.
    QFETCH(KeyPace, pace);
    LinkFixture fixture;
    bool openAfterScan = false;
    openUpload([&](QWidget *screen) {
        // A thirteen-digit scan typed at the row's pace.
        ScanOn(screen, QStringLiteral("8801234567890"), pace);
        QCoreApplication::processEvents();
        openAfterScan = screen->isVisible();
        PressOn(screen, Qt::Key_Return);
    });
    QVERIFY(openAfterScan);
    QVERIFY(!FormExists(QStringLiteral("FrmToPc")));
}

QTEST_MAIN(TestFrmToPc)
#include "tst_frmtopc.moc"
