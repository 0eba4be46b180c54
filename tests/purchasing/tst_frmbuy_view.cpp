// The mart purchase list driven as a person does: the day's lines of one
// supplier with their totals, the search, deletes of the selected row and of
// every line of the date and supplier, another date, and the upload of the
// new items and the purchases in order.

#include "core/globals.h"
#include "core/kit/dialogs/frmwait.h"
#include "core/settings.h"
#include "link/pcframe.h"
#include "purchasing/frmbuy.h"
#include "purchasing/frmbuy_view.h"
#include "tests/link/linkscreens.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/screens/screentest.h"
#include "tests/support/screens/shownwhole.h"
#include "tests/support/upframes.h"

#include <QCalendarWidget>
#include <QtTest>

namespace {

// Two lines of the day of supplier 0012 (one of an item the master lacks),
// one of another supplier and one of the next day.
void storeLines()
{
    // The screen takes its supplier from ComCd, shows ComNm as that supplier's name and WorkDate
    // as the listed date, so these globals are set before any screen is built.
    ComCd = QStringLiteral("0012");
    ComNm = QStringLiteral("한우 상회");
    WorkDate = QStringLiteral("2024-03-01");
    // Each string is a whole tt_buy row in column order. Only the first two rows are supplier 0012
    // on 2024-03-01, so the day's total is 11,000 + 5,500 = 16,500 over 2 lines; the other two
    // share item 8801 so a delete that ignores supplier or date would show.
    for (const char *line : {"'2024-03-01', '0012', '8801', '0', '0', 1100, 1400, 10, 11000, 1000, 11000, 1100, 21.43, '0', '1'",
                             "'2024-03-01', '0012', '9900', '0', '0', 500, 700, 11, 5500, 500, 5500, 0, 28.57, '1', '1'",
                             "'2024-03-01', '0077', '8801', '0', '1', 1100, 1400, -1, -1100, -100, -1100, 1100, 21.43, '0', '1'",
                             "'2024-03-02', '0012', '8801', '1', '0', 1000, 1400, 2, 2200, 200, 2200, 1100, 28.57, '0', '1'"})
        QVERIFY(Exec(QLatin1String("insert into tt_buy values (") + QLatin1String(line) + QLatin1Char(')')));
    // Only 8801 gets a master name, so the line of 9900 is listed with an empty 상품명.
    QVERIFY(Exec(QStringLiteral("insert into mm_items (item_cd, item_nm) values ('8801', '신라면')")));
}

TStringGrid *grid(QWidget *list)
{
    // The list's one grid, found by its object name.
    return Control<TStringGrid>(list, "StringGrid1");
}

QStringList cells(QWidget *list)
{
    // Row 0 is skipped, so only data rows are returned; column 0 holds each line's whole
    // multi-line text.
    QStringList texts;
    for (int row = 1; row < grid(list)->rowCount(); ++row)
        texts << grid(list)->cell(0, row);
    return texts;
}

QList<QStringList> storedKeys()
{
    // Ordered by date, supplier and item, so comparisons do not depend on insert or delete order.
    return Rows(QStringLiteral("select buy_dt, com_cd, item_cd from tt_buy order by 1, 2, 3"));
}

QByteArray record(const QList<QByteArray> &fields)
{
    // Every field, the last one too, is followed by EOT; {"a", "b"} gives a EOT b EOT.
    QByteArray payload;
    for (const QByteArray &field : fields)
        payload += field + EOT;
    return payload;
}

} // namespace

// Each slot builds its own fixture and lines, so the slots do not depend on their order.
class TestFrmBuyView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsTheDayOfTheSupplier();
    void withoutSupplierListsNothing();
    void deletesTheSelectedRow();
    void deletedLinesLeaveNothingShown_data();
    void deletedLinesLeaveNothingShown();
    void longBarcodeShownWhole();
    void anotherDateIsListedAndDeletedWhole();
    void uploadsNewItemsThenPurchases_data();
    void uploadsNewItemsThenPurchases();
    void scanDuringTheUploadFiltersAfterIt();
    void doubleTapNeverConfirmsUnseen_data();
    void doubleTapNeverConfirmsUnseen();
};

void TestFrmBuyView::listsTheDayOfTheSupplier()
{
    LinkFixture fixture;
    storeLines();
    ScreenTitle = QStringLiteral("매입내역 조회");
    ScreenUnderTest<TFrmBuy_view> list(FrmBuy_view, "FrmBuy_view");
    QCOMPARE(TextOf(list, "L_title"), ScreenTitle);
    // The date and supplier buttons show WorkDate and ComNm as they were set by storeLines.
    QCOMPARE(TextOf(list, "b_buy_dt"), QStringLiteral("2024-03-01"));
    QCOMPARE(TextOf(list, "b_com_nm"), QStringLiteral("한우 상회"));
    // The item the master lacks has no name and comes first.
    QCOMPARE(cells(list), (QStringList{"바코드 : 9900\r상품명 : \r구매가 : 500\r수   량 : 11\r금   액 : 5,500",
                                       "바코드 : 8801\r상품명 : 신라면\r구매가 : 1,100\r수   량 : 10\r금   액 : 11,000"}));
    // 11,000 + 5,500 from the two 0012 lines of the day; the other supplier's and the next day's
    // lines are not counted.
    QCOMPARE(TextOf(list, "L_Cnt"), QStringLiteral("합계:16,500   건수:2"));
    // With no tap yet, the first listed row is the selected one.
    QCOMPARE(TextOf(list, "L_selected"), QStringLiteral("> 9900"));
    // Each cell's five lines fit its row.
    QVERIFY(grid(list)->cellRect(0, 1).height() >= 5 * list->fontMetrics().height());
    // Typing then Return filters by the text; "신라" matches only 8801's name, so the count drops to
    // 1 and the total to 11,000.
    TypeOn(list, QStringLiteral("신라"));
    PressOn(list, Qt::Key_Return);
    QCOMPARE(cells(list).size(), 1);
    QCOMPARE(TextOf(list, "L_Cnt"), QStringLiteral("합계:11,000   건수:1"));
}

void TestFrmBuyView::withoutSupplierListsNothing()
{
    LinkFixture fixture;
    storeLines();
    // Cleared after storeLines, which sets them again.
    ComCd.clear();
    ComNm.clear();
    ScreenUnderTest<TFrmBuy_view> list(FrmBuy_view, "FrmBuy_view");
    QCOMPARE(TextOf(list, "b_com_nm"), QStringLiteral("거래처 미선택"));
    QCOMPARE(cells(list), QStringList());
    QCOMPARE(TextOf(list, "L_Cnt"), QString());
    // Nothing listed: the deletes ask nothing.
    Tap(list, "b_cancel");
    Tap(list, "b_delete_all");
    // All four stored lines remain after both delete buttons were tapped.
    QCOMPARE(storedKeys().size(), 4);
}

void TestFrmBuyView::deletesTheSelectedRow()
{
    LinkFixture fixture;
    storeLines();
    ScreenUnderTest<TFrmBuy_view> list(FrmBuy_view, "FrmBuy_view");
    // Row 2 of the grid is the 8801 line, since 9900 is listed first.
    TapAt(grid(list)->viewport(), grid(list)->cellRect(0, 2).center());
    QCOMPARE(TextOf(list, "L_selected"), QStringLiteral("> 8801"));
    // A search after the tap: the row selected now is another one.
    TypeOn(list, QStringLiteral("99"));
    PressOn(list, Qt::Key_Return);
    QCOMPARE(TextOf(list, "L_selected"), QStringLiteral("> 9900"));
    // Answers are used in order: the first question is closed without deleting, the second one
    // confirmed; each question's text is recorded.
    ModalAnswerer answers;
    answers.press("b_close").press("b_ok");
    Tap(list, "b_cancel");
    QCOMPARE(storedKeys().size(), 4);
    Tap(list, "b_cancel");
    // Both questions name the row the search left selected, not the one tapped before it; their
    // lines are split by \n where grid cells use \r.
    QCOMPARE(answers.messages(), QStringList(2, QStringLiteral("바코드 : 9900\n상품명 : \n\n삭제하시겠습니까?")));
    QCOMPARE(storedKeys(), (QList<QStringList>{{"2024-03-01", "0012", "8801"},
                                               {"2024-03-01", "0077", "8801"},
                                               {"2024-03-02", "0012", "8801"}}));
    // The whole list of the day again.
    QCOMPARE(cells(list).size(), 1);
    QCOMPARE(TextOf(list, "L_Cnt"), QStringLiteral("합계:11,000   건수:1"));
    // Selected directly on the grid, so no tap is needed.
    grid(list)->selectRow(1);
    answers.press("b_ok");
    Tap(list, "b_cancel");
    QCOMPARE(answers.messages().last(), QStringLiteral("바코드 : 8801\n상품명 : 신라면\n\n삭제하시겠습니까?"));
    // The same item of another supplier or date stays.
    QCOMPARE(storedKeys(), (QList<QStringList>{{"2024-03-01", "0077", "8801"}, {"2024-03-02", "0012", "8801"}}));
    // The list is empty but still shows a zero total and count.
    QCOMPARE(TextOf(list, "L_Cnt"), QStringLiteral("합계:0   건수:0"));
}

void TestFrmBuyView::deletedLinesLeaveNothingShown_data()
{
    QTest::addColumn<QString>("button");
    // b_cancel removes the selected line, b_delete_all every line of the date and supplier; with
    // one line left both must end the same way.
    QTest::newRow("the last line") << "b_cancel";
    QTest::newRow("every line") << "b_delete_all";
}

void TestFrmBuyView::deletedLinesLeaveNothingShown()
{
    QFETCH(QString, button);
    LinkFixture fixture;
    storeLines();
    // Leaves 8801 as the only 0012 line of the day.
    QVERIFY(Exec(QStringLiteral("delete from tt_buy where item_cd = '9900'")));
    ScreenUnderTest<TFrmBuy_view> list(FrmBuy_view, "FrmBuy_view");
    QCOMPARE(TextOf(list, "L_selected"), QStringLiteral("> 8801"));
    ModalAnswerer answers;
    answers.press("b_ok");
    Tap(list, qPrintable(button));
    // Waits until the queued answer has been pressed.
    QVERIFY(answers.waitAnswered());
    QCOMPARE(cells(list), QStringList());
    QCOMPARE(TextOf(list, "L_Cnt"), QStringLiteral("합계:0   건수:0"));
    // With no row left, no row is named.
    QCOMPARE(TextOf(list, "L_selected"), QString());
}

void TestFrmBuyView::longBarcodeShownWhole()
{
    LinkFixture fixture;
    storeLines();
    // A 40-character code, longer than the grid's column.
    const QString barcode = QStringLiteral("8801234567890123456789012345678901234567");
    // The 9900 line now carries the long code.
    QVERIFY(Exec(QStringLiteral("update tt_buy set item_cd = ? where item_cd = '9900'"), {barcode}));
    ScreenUnderTest<TFrmBuy_view> list(FrmBuy_view, "FrmBuy_view");
    QVERIFY(cells(list).join(QString()).contains(barcode));
    // In the grid, whose one column is the frame, the code's end is elided;
    // the line that names the selected row shows it whole.
    QCOMPARE(CellsCutInView(grid(list)).join(QLatin1Char('\n')), QString());
    QCOMPARE(TextOf(list, "L_selected"), QStringLiteral("> ") + barcode);
    // An empty result means the label shows the code uncut.
    QCOMPARE(CutText(Control<QWidget>(list, "L_selected")), QString());
}

void TestFrmBuyView::anotherDateIsListedAndDeletedWhole()
{
    LinkFixture fixture;
    storeLines();
    // A second 0012 line of 2024-03-02 with only an amount, so the day lists 2,200 + 300 = 2,500
    // over 2 lines.
    QVERIFY(Exec(QStringLiteral("insert into tt_buy (buy_dt, com_cd, item_cd, buy_amt) values ('2024-03-02', '0012', "
                                "'7700', 300)")));
    ScreenUnderTest<TFrmBuy_view> list(FrmBuy_view, "FrmBuy_view");
    ModalAnswerer answers;
    // Runs on the date dialog that b_buy_dt opens and picks the next day.
    answers.steps([](QWidget *calendar) {
        QCOMPARE(TextOf(calendar, "L_title"), QStringLiteral("매입조회 > 매입일 선택"));
        Control<QCalendarWidget>(calendar, "Calendar1")->setSelectedDate(QDate(2024, 3, 2));
        Tap(calendar, "b_ok");
    });
    Tap(list, "b_buy_dt");
    QCOMPARE(TextOf(list, "b_buy_dt"), QStringLiteral("2024-03-02"));
    // The chosen date is also written back to the global.
    QCOMPARE(WorkDate, QStringLiteral("2024-03-02"));
    // What is listed is what the deletes use.
    QCOMPARE(cells(list).size(), 2);
    QCOMPARE(TextOf(list, "L_Cnt"), QStringLiteral("합계:2,500   건수:2"));
    // The search narrows the list to 7700 only, yet delete-all then removes both 2024-03-02 lines
    // of 0012.
    TypeOn(list, QStringLiteral("7700"));
    PressOn(list, Qt::Key_Return);
    answers.press("b_ok");
    Tap(list, "b_delete_all");
    // The delete-all question names the supplier, not a row.
    QCOMPARE(answers.messages(), QStringList{QStringLiteral("거래처:한우 상회\n\n데이타를 삭제하시겠습니까?")});
    // Every line of the date and supplier, also the one the search hid.
    QCOMPARE(storedKeys(), (QList<QStringList>{{"2024-03-01", "0012", "8801"},
                                               {"2024-03-01", "0012", "9900"},
                                               {"2024-03-01", "0077", "8801"}}));
    QCOMPARE(TextOf(list, "L_Cnt"), QStringLiteral("합계:0   건수:0"));
}

void TestFrmBuyView::uploadsNewItemsThenPurchases_data()
{
    // lines decides whether tt_buy keeps its lines; said is the one message expected after the
    // upload.
    QTest::addColumn<bool>("lines");
    QTest::addColumn<QString>("said");
    QTest::newRow("new items and lines") << true << "매입데이타 전송완료..";
    QTest::newRow("new items only") << false << "매입잡은 데이타 없음";
}

void TestFrmBuyView::scanDuringTheUploadFiltersAfterIt()
{
    // A barcode scanned while "매입 데이타 전송중.." is up is the filter's,
    // once the upload is done.
    Connected link;
    QVERIFY(link.ok);
    storeLines();
    ScreenUnderTest<TFrmBuy_view> list(FrmBuy_view, "FrmBuy_view");
    QCOMPARE(grid(list)->dataRows(), 2);
    bool scanned = false;
    // Runs once, on the first frame beginning like an x26 frame with any payload, since chopped(1)
    // drops the last byte of the frame built with an empty payload; the scan thus arrives while
    // the upload is still going.
    connect(&link.pc, &FakePc::frameReceived, list, [&](const QByteArray &frame) {
        if (scanned || !frame.startsWith(UpFrame("x26", {}).chopped(1)))
            return;
        scanned = true;
        ScanOn(list, QStringLiteral("8801"));
    });
    ModalAnswerer answers;
    answers.press("b_ok");
    Tap(list, "b_send_data");
    QVERIFY(answers.waitAnswered());
    QVERIFY(scanned);
    // Polls until the filter has been applied after the upload; 2 rows become 1.
    QTRY_COMPARE(grid(list)->dataRows(), 1);
    // The scanned code is kept in the search field.
    QCOMPARE(TextOf(list, "e_find_cd"), QStringLiteral("8801"));
}

void TestFrmBuyView::uploadsNewItemsThenPurchases()
{
    QFETCH(bool, lines);
    QFETCH(QString, said);
    Connected link;
    QVERIFY(link.ok);
    storeLines();
    if (!lines)
        QVERIFY(Exec(QStringLiteral("delete from tt_buy")));
    // The quote, written doubled in SQL, and the comma in the name check that fields pass through
    // a record unchanged.
    QVERIFY(Exec(QStringLiteral("insert into mm_new_items (item_cd, item_nm, com_cd, cost_pp, sale_pp, profit_rto) "
                                "values ('9900', 'O''Neil, 한우', '0012', 500, 700, 28.57), "
                                "('9901', '배', '0012', 1000, 1250, 20)")));
    ScreenUnderTest<TFrmBuy_view> list(FrmBuy_view, "FrmBuy_view");
    ModalAnswerer answers;
    answers.press("b_ok");
    Tap(list, "b_send_data");
    QCOMPARE(answers.messages(), QStringList{said});
    // The wait dialog, if one was made, is hidden once the message is answered.
    QVERIFY(!FrmWait || !FrmWait->isVisible());
    // The new items go first: a ping, x53, one x55 per item, then x54; "2" and later "4" match the
    // numbers of items and of lines that follow.
    QList<QByteArray> expected{PingFrame(),
                               UpFrame("x53", "2"),
                               UpFrame("x55", record({"9900", "O'Neil, 한우", "0012", "500", "700", "28.57"})),
                               UpFrame("x55", record({"9901", "배", "0012", "1000", "1250", "20"})),
                               UpFrame("x54", "x54")};
    // The lines follow as x26, one x28 per line in date, supplier and item order, then x27; with
    // no lines these frames are absent.
    if (lines)
        expected << UpFrame("x26", "4")
                 << UpFrame("x28", record({"2024-03-01", "0012", "8801", "0", "1100", "10", "11000", "1000", "1100",
                                         "1400", "0", "0"}))
                 << UpFrame("x28", record({"2024-03-01", "0012", "9900", "0", "500", "11", "5500", "500", "0", "700",
                                         "0", "1"}))
                 << UpFrame("x28", record({"2024-03-01", "0077", "8801", "1", "1100", "-1", "-1100", "-100", "1100",
                                         "1400", "0", "0"}))
                 << UpFrame("x28", record({"2024-03-02", "0012", "8801", "0", "1000", "2", "2200", "200", "1100",
                                         "1400", "1", "0"}))
                 << UpFrame("x27", "x27");
    // The frames the fake PC received, compared whole and in order.
    QCOMPARE(settled(link), expected);
    // An upload deletes nothing.
    QCOMPARE(storedKeys().size(), lines ? 4 : 0);
}

void TestFrmBuyView::doubleTapNeverConfirmsUnseen_data()
{
    QTest::addColumn<bool>("fromTheEntry"); // "내역" of the entry, else a button of the list
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("gapMs");
    // All gaps are shorter than the 400 ms guard set in the test; the last one is close to it.
    QTest::newRow("삭제, 80 ms") << false << "b_cancel" << 80;
    QTest::newRow("삭제, 200 ms") << false << "b_cancel" << 200;
    QTest::newRow("삭제, 350 ms") << false << "b_cancel" << 350;
    QTest::newRow("전취, 80 ms") << false << "b_delete_all" << 80;
    QTest::newRow("내역 of the entry, 200 ms") << true << "b_find_data" << 200;
}

void TestFrmBuyView::doubleTapNeverConfirmsUnseen()
{
    // A clerk taps twice by habit: the second tap lands where the first did,
    // on what the first has just opened (the question's "확인" lies under the
    // list's bottom row, the list's "삭제" under the entry's "내역").
    QFETCH(bool, fromTheEntry);
    QFETCH(QString, button);
    QFETCH(int, gapMs);
    // Saved so the default can be restored after the taps.
    const int guard = TScreen::PressGuardMs();
    TScreen::SetPressGuardMs(400);
    LinkFixture fixture;
    storeLines();
    std::unique_ptr<ScreenUnderTest<TFrmBuy>> entry;
    std::unique_ptr<ScreenUnderTest<TFrmBuy_view>> list;
    QWidget *screen = nullptr;
    if (fromTheEntry)
        screen = *(entry = std::make_unique<ScreenUnderTest<TFrmBuy>>(FrmBuy, "FrmBuy"));
    else
        screen = *(list = std::make_unique<ScreenUnderTest<TFrmBuy_view>>(FrmBuy_view, "FrmBuy_view"));
    QTest::qWait(450); // the screen has been up a while
    auto *first = Control<QWidget>(screen, button.toLatin1().constData());
    // The centre of the first button, in the screen's coordinates, where the second tap lands.
    const QPoint at = first->mapTo(screen, first->rect().center());
    // After gapMs, the second tap clicks whatever the front dialog has at that same point, if
    // anything is there.
    QTimer::singleShot(gapMs, screen, [at] {
        QWidget *front = FrontDialog();
        QWidget *under = front ? front->childAt(at) : nullptr;
        if (under)
            QTest::mouseClick(under, Qt::LeftButton, Qt::NoModifier, under->mapFrom(front, at));
    });
    ModalAnswerer answers;
    bool stillAsking = false;
    // Waits past the second tap, records whether the opened dialog is still up and in front, then
    // closes it without confirming: Escape for the entry's list, b_close for a question.
    answers.steps([&](QWidget *opened) {
        QTest::qWait(gapMs + 200);
        stillAsking = opened->isVisible() && FrontDialog() == opened;
        if (fromTheEntry)
            PressOn(opened, Qt::Key_Escape);
        else
            Tap(opened, "b_close");
    });
    // The first tap opens the question or the list and starts the race with the timer.
    QTest::mouseClick(first, Qt::LeftButton);
    // The guard is restored before the waits, so later slots run with the saved default.
    TScreen::SetPressGuardMs(guard);
    QVERIFY(answers.waitAnswered());
    // The second tap must not have confirmed or closed what it landed on.
    QVERIFY(stillAsking);
    // Every stored line is still there.
    QCOMPARE(storedKeys().size(), 4);
}

// Builds the application and runs every private slot.
QTEST_MAIN(TestFrmBuyView)
#include "tst_frmbuy_view.moc"
