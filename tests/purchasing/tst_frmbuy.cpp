// The mart purchase entry driven as a clerk does against the fake PC: scans,
// the Enter chain through price, rate, sale price and quantity, returns, the
// day's line found again, new items, and the saves refused or failing.

#include "core/globals.h"
#include "core/kit/dialogs/frmcalander.h"
#include "core/kit/widgets/stringgrid.h"
#include "core/money.h"
#include "core/settings.h"
#include "platform/sip.h"
#include "purchasing/frmbuy.h"
#include "tests/support/connectedlink.h"
#include "tests/support/screens/keypadfigure.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/screens/screentest.h"

#include <QCalendarWidget>
#include <QtTest>

namespace {

// Item is known to mm_items through BuyDay. NewCode is in no table, so looking it up takes the
// screen into new-item entry.
const QString Item = QStringLiteral("8801234567890");
const QString NewCode = QStringLiteral("2000000000017");

// A working day of supplier 0012, its item known to the master and to the PC.
struct BuyDay
{
    Connected link;
    BuyDay()
    {
        // ComCd, ComNm and WorkDate are globals the screen reads when it opens; its title fields
        // show this date and supplier.
        ComCd = QStringLiteral("0012");
        ComNm = QStringLiteral("한우 상회");
        WorkDate = QStringLiteral("2024-03-01");
        // The local master row: cost 1000, sale 1300, stock 12, rate 23.08.
        QVERIFY(Exec(QStringLiteral("insert into mm_items (item_cd, item_nm, cost_pp, sale_pp, stock_cc, profit_rto) "
                                    "values (?, '신라면 멀티', 1000, 1300, 12, 23.08)"),
                     {Item}));
        // A second supplier, found in the picker by typing the start of its name.
        QVERIFY(Exec(QStringLiteral("insert into mm_com (com_cd, com_nm) values ('0077', '다원 상사')")));
    }
    // The PC's answer to the item request: its record of the item now.
    void pcKnows(const QString &cost, const QString &sale, const QString &stock, const QString &rate)
    {
        // The record has 19 fields, all empty except code, name, cost (4), sale (5), stock (6) and
        // rate (18).
        QStringList fields(19);
        fields[0] = Item;
        fields[1] = QStringLiteral("신라면 멀티");
        fields[4] = cost;
        fields[5] = sale;
        fields[6] = stock;
        fields[18] = rate;
        // Scripted for x35, the request a scan sends; the PC replies with this record.
        link.pc.script(QStringLiteral("x35"), FakePc::Record(QStringLiteral("x35"), fields));
    }
};

// A number field's text: right-aligned in 19 characters.
QString wide(const char *shown)
{
    // Left-padded with spaces to 19 characters and not cut: wide("7") is 18 spaces followed by 7.
    return QString::fromUtf8(shown).rightJustified(19);
}

bool focused(QWidget *screen, const char *name)
{
    return Control<TEdit>(screen, name)->hasFocus();
}

// Types over the focused field (its text is selected) and presses Enter,
// once the screen is in front again after a dialog.
void enter(QWidget *screen, const QString &typed)
{
    // A dialog answered just before may still be in front; keys go to the active window, so the
    // wait comes first.
    QVERIFY(QTest::qWaitForWindowActive(screen));
    TypeOn(screen, typed);
    PressOn(screen, Qt::Key_Return);
}

QList<QStringList> purchaseLines()
{
    // The tests index these columns by number: 3 event_fg, 4 back_fg, 5 buy_pp, 7 buy_cnt, 8
    // buy_amt, 9 tax_amt, 11 cost_pp.
    return Rows(QStringLiteral("select buy_dt, com_cd, item_cd, event_fg, back_fg, buy_pp, sale_pp, buy_cnt, buy_amt, "
                               "tax_amt, buy_sum_amt, cost_pp, profit_rto, new_item_fg, tax_fg from tt_buy"));
}

// The day's earlier line of the item at price and quantity, its amount their
// product; none for an empty quantity.
void storeLine(double price, const QString &quantity)
{
    // An empty quantity means the row has no earlier line.
    if (quantity.isEmpty())
        return;
    // Values follow the column order of purchaseLines. tax_amt is 0, and both amount and total are
    // price × quantity, for example 1 × 900000000000000.
    QVERIFY(Exec(QStringLiteral("insert into tt_buy values ('2024-03-01', '0012', ?, '0', '0', ?, 1300, ?, ?, 0, ?, "
                                "1000, 23.08, '0', '1')"),
                 {Item, price, quantity.toDouble(), price * quantity.toDouble(), price * quantity.toDouble()}));
}

void storeEarlierLine(const char *eventFg)
{
    // Quantity 3 at 1000 gives amount 3000 and tax 272.73, which is 3000 / 11 to the cent; eventFg
    // sets event_fg.
    QVERIFY(Exec(QStringLiteral("insert into tt_buy values ('2024-03-01', '0012', ?, ?, '0', 1000, 1300, 3, 3000, "
                                "272.73, 3000, 1000, 23.08, '0', '1')"),
                 {Item, QLatin1String(eventFg)}));
}

} // namespace

class TestFrmBuy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void knownItemThroughTheChain();
    void newItemIsRecorded_data();
    void newItemIsRecorded();
    void daysLineFoundAgainAndReplaced_data();
    void daysLineFoundAgainAndReplaced();
    void noSupplierStoresNothing();
    void failedSaveKeepsTheOldRows_data();
    void failedSaveKeepsTheOldRows();
    void failingLookupSaysSo_data();
    void failingLookupSaysSo();
    void saveNeedsALookupOfThisDateAndSupplier_data();
    void saveNeedsALookupOfThisDateAndSupplier();
    void followsWhatTheListChanged_data();
    void followsWhatTheListChanged();
    void badNumbersAreRefused_data();
    void badNumbersAreRefused();
    void rateRefusedAtTheSave_data();
    void rateRefusedAtTheSave();
    void scanIntoTheNameRefused_data();
    void scanIntoTheNameRefused();
    void badQuantityRefusedForTheNextScan();
    void scannedAgainDuringTheWaitIsAScan();
    void refusedFiguresStoreNothing_data();
    void refusedFiguresStoreNothing();
    void typedDecimalsAreStored_data();
    void typedDecimalsAreStored();
    void masterCostStoredAsShown_data();
    void masterCostStoredAsShown();
    void largestPriceComesBackWhole();
    void keypadFiguresShowAsTyped_data();
    void keypadFiguresShowAsTyped();
    void appliedWebPriceIsLookedUpAgain();
};

void TestFrmBuy::knownItemThroughTheChain()
{
    BuyDay day;
    QVERIFY(day.link.ok);
    // The PC's figures differ from the master's 1000 and 1300, so what the screen shows proves the
    // PC was asked.
    day.pcKnows(QStringLiteral("1100"), QStringLiteral("1400"), QStringLiteral("7"), QStringLiteral("21.43"));
    ScreenUnderTest<TFrmBuy> screen(FrmBuy, "FrmBuy");
    QCOMPARE(TextOf(screen, "L_title"), QStringLiteral("매입업무"));
    QCOMPARE(TextOf(screen, "b_buy_dt"), QStringLiteral("2024-03-01"));
    QCOMPARE(TextOf(screen, "b_com_nm"), QStringLiteral("한우 상회"));
    QCOMPARE(TextOf(screen, "L_Cnt"), QStringLiteral("금액:0  건수:0"));

    enter(screen, Item);
    // The item as the PC has it now.
    QCOMPARE(day.link.pc.codes(), (QStringList{"x56", "x35"}));
    QCOMPARE(TextOf(screen, "e_item_nm"), QStringLiteral("신라면 멀티"));
    QCOMPARE(TextOf(screen, "e_cost_tt"), QStringLiteral("   1,100"));
    QCOMPARE(TextOf(screen, "e_sale_tt"), QStringLiteral("   1,400"));
    QCOMPARE(TextOf(screen, "e_stock_cc"), wide("7"));
    QCOMPARE(TextOf(screen, "e_profit_rto"), wide("21.43"));
    QCOMPARE(TextOf(screen, "e_sale_pp"), wide("1,400"));
    QCOMPARE(TextOf(screen, "e_buy_cnt"), wide("0"));
    QVERIFY(focused(screen, "e_buy_pp"));
    // The focused price shows unformatted for typing; the other figures are grouped and padded.
    QCOMPARE(TextOf(screen, "e_buy_pp"), QStringLiteral("1100")); // plain while typed in

    PressOn(screen, Qt::Key_Return);
    // 1100 at 25 % of the sale price is 1100 / 0.75 = 1466.67, which is shown as 1470.
    enter(screen, QStringLiteral("25")); // rate 25 % of the sale price
    QVERIFY(focused(screen, "e_sale_pp"));
    QCOMPARE(TextOf(screen, "e_sale_pp"), QStringLiteral("1470"));
    PressOn(screen, Qt::Key_Return); // the rate back from the sale price
    // The rate is recomputed from the rounded sale price: (1470 - 1100) / 1470 = 25.17 %.
    QCOMPARE(TextOf(screen, "e_profit_rto"), wide("25.17"));
    QVERIFY(focused(screen, "e_buy_cnt"));
    ModalAnswerer answers;
    answers.keypad(QStringLiteral("10"));
    // The quantity comes from the keypad dialog behind b_buy_cnt, answered with 10. The save
    // follows asynchronously, hence QTRY.
    Tap(screen, "b_buy_cnt");
    // 11000 = 1100 × 10 and tax 1000 = 11000 / 11; cost_pp is the PC's cost of 1100.
    QTRY_COMPARE(purchaseLines(), (QList<QStringList>{{"2024-03-01", "0012", Item, "0", "0", "1100", "1470", "10",
                                                       "11000", "1000", "11000", "1100", "25.17", "0", "1"}}));
    QCOMPARE(TextOf(screen, "L_Cnt"), QStringLiteral("금액:11,000  건수:1"));
    // After a save the scan field is emptied and focused for the next item.
    QCOMPARE(TextOf(screen, "e_find_cd"), QString());
    QVERIFY(focused(screen, "e_find_cd"));
    QCOMPARE(TextOf(screen, "e_buy_cnt"), wide("10"));
    QCOMPARE(TextOf(screen, "e_buy_amt"), wide("11,000"));
    // A known item adds nothing to mm_new_items.
    QCOMPARE(CountRows(QStringLiteral("mm_new_items")), 0);
}

void TestFrmBuy::newItemIsRecorded_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("quotes and commas") << QStringLiteral("O'Neil, \"특\" 한우");
    // Fifty Hangul characters make a long name made entirely of multi-byte characters.
    QTest::newRow("50 Hangul") << QStringLiteral("가").repeated(50);
}

void TestFrmBuy::newItemIsRecorded()
{
    QFETCH(QString, name);
    BuyDay day;
    QVERIFY(day.link.ok);
    ScreenUnderTest<TFrmBuy> screen(FrmBuy, "FrmBuy");
    enter(screen, NewCode); // the PC does not answer: the local tables serve
    QCOMPARE(TextOf(screen, "e_item_nm"), QStringLiteral("미등록 상품"));
    QVERIFY(focused(screen, "e_item_nm"));
    // The soft input panel shows while the name is typed and hides once the name is entered.
    QVERIFY(platform::SipVisible());
    enter(screen, name);
    QVERIFY(!platform::SipVisible());
    enter(screen, QStringLiteral("5000"));
    enter(screen, QStringLiteral("20"));
    // 5000 at 20 % gives 5000 / 0.8 = 6250.
    QCOMPARE(TextOf(screen, "e_sale_pp"), QStringLiteral("6250"));
    PressOn(screen, Qt::Key_Return);
    enter(screen, QStringLiteral("3"));
    // 15000 = 5000 × 3 and tax 15000 / 11 = 1363.64; cost_pp is 0 and new_item_fg is 1 for an item
    // no master knew.
    QCOMPARE(purchaseLines(), (QList<QStringList>{{"2024-03-01", "0012", NewCode, "0", "0", "5000", "6250", "3",
                                                   "15000", "1363.64", "15000", "0", "20", "1", "1"}}));
    // The supplier code as text, its leading zeros kept; the purchase price is the cost.
    QCOMPARE(Rows(QStringLiteral("select item_cd, item_nm, com_cd, cost_pp, sale_pp, profit_rto from mm_new_items")),
             (QList<QStringList>{{NewCode, name, "0012", "5000", "6250", "20"}}));
    // The new item also enters mm_items with the same name and figures.
    QCOMPARE(Rows(QStringLiteral("select item_nm, cost_pp, sale_pp, profit_rto from mm_items where item_cd = ?"),
                  {NewCode}),
             (QList<QStringList>{{name, "5000", "6250", "20"}}));
}

void TestFrmBuy::daysLineFoundAgainAndReplaced_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("back");
    QTest::addColumn<QStringList>("stored"); // buy_cnt, back_fg, buy_amt, tax_amt
    // The typed quantity adds to the earlier line's 3, and a return subtracts it. 3 + 2 = 5 gives
    // 5000 and tax 454.55; an empty entry takes the shown 3 again, giving 6; a return of 2 gives 3
    // - 2 = 1, and a return of 5 gives 3 - 5 = -2.
    QTest::newRow("2 more") << "2" << false << QStringList{"5", "0", "5000", "454.55"};
    QTest::newRow("the shown 3 again") << "" << false << QStringList{"6", "0", "6000", "545.45"};
    QTest::newRow("return 2") << "2" << true << QStringList{"1", "0", "1000", "90.91"};
    // The return's VAT cancels a purchase's.
    QTest::newRow("return 5") << "5" << true << QStringList{"-2", "1", "-2000", "-181.82"};
}

void TestFrmBuy::daysLineFoundAgainAndReplaced()
{
    QFETCH(QString, typed);
    QFETCH(bool, back);
    QFETCH(QStringList, stored);
    BuyDay day;
    QVERIFY(day.link.ok);
    day.pcKnows(QStringLiteral("1000"), QStringLiteral("1300"), QStringLiteral("12"), QStringLiteral("23.08"));
    storeEarlierLine("1");
    ScreenUnderTest<TFrmBuy> screen(FrmBuy, "FrmBuy");
    // Tapping CheckBox2 before the scan makes the entry a return.
    if (back)
        TapAt(Control<TCheckBox>(screen, "CheckBox2"));
    QVERIFY(focused(screen, "e_find_cd"));
    enter(screen, Item);
    QCOMPARE(TextOf(screen, "e_buy_cnt"), wide("3"));
    QCOMPARE(TextOf(screen, "e_buy_amt"), wide("3,000"));
    // A line recorded as a promotion purchase checks the box again.
    QVERIFY(Control<TCheckBox>(screen, "CheckBox1")->isChecked());
    // Three Enters keep price, rate and sale price, and move focus on to the quantity.
    for (int field = 0; field < 3; ++field) // price, rate, sale price as they are
        PressOn(screen, Qt::Key_Return);
    QVERIFY(focused(screen, "e_buy_cnt"));
    enter(screen, typed);
    const QList<QStringList> lines = purchaseLines();
    // Only one line remains: the earlier line is replaced, not joined by a second.
    QCOMPARE(lines.size(), 1);
    // event_fg keeps the earlier line's 1.
    QCOMPARE((QStringList{lines[0][7], lines[0][4], lines[0][8], lines[0][9], lines[0][3]}),
             stored + QStringList{"1"});
    // The quantity field shows the stored total, not what was typed.
    QCOMPARE(TextOf(screen, "e_buy_cnt"), wide(qPrintable(stored[0])));
}

void TestFrmBuy::noSupplierStoresNothing()
{
    BuyDay day;
    QVERIFY(day.link.ok);
    ComCd.clear();
    ComNm.clear();
    ScreenUnderTest<TFrmBuy> screen(FrmBuy, "FrmBuy");
    QCOMPARE(TextOf(screen, "b_com_nm"), QStringLiteral("거래처 미선택"));
    ModalAnswerer answers;
    // Two messages are expected: one for the scan and one for the quantity's Enter.
    answers.press("b_ok").press("b_ok");
    enter(screen, Item);
    Control<TEdit>(screen, "e_buy_cnt")->setFocus();
    enter(screen, QStringLiteral("5"));
    QCOMPARE(answers.messages(), (QStringList{"먼저 거래처를 선택하세요..", "먼저 상품을 검색하세요.."}));
    // The refused scan did not ask the PC.
    QVERIFY(!day.link.pc.codes().contains(QStringLiteral("x35")));
    QCOMPARE(CountRows(QStringLiteral("tt_buy")), 0);
}

void TestFrmBuy::failedSaveKeepsTheOldRows_data()
{
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<QString>("refusing");
    // With the day's earlier line present, saving Item replaces that line; with NewCode, the
    // insert into mm_items is refused.
    QTest::newRow("the line replacing the day's") << Item << "tt_buy";
    QTest::newRow("a new item's master row") << NewCode << "mm_items";
}

void TestFrmBuy::failedSaveKeepsTheOldRows()
{
    QFETCH(QString, barcode);
    QFETCH(QString, refusing);
    BuyDay day;
    QVERIFY(day.link.ok);
    storeEarlierLine("0");
    // From here on, inserts into the named table fail.
    QVERIFY(RefuseInserts(refusing));
    const QList<QStringList> before = purchaseLines();
    ScreenUnderTest<TFrmBuy> screen(FrmBuy, "FrmBuy");
    enter(screen, barcode);
    // NewCode stops at the name first; Enter keeps the placeholder name.
    if (barcode == NewCode)
        PressOn(screen, Qt::Key_Return); // the name as it is
    for (int field = 0; field < 3; ++field)
        PressOn(screen, Qt::Key_Return);
    ModalAnswerer answers;
    answers.press("b_ok");
    enter(screen, QStringLiteral("4"));
    QCOMPARE(answers.messages(), QStringList{QStringLiteral("저장할 수 없습니다.")});
    // The earlier line is as it was and no new item is left behind: nothing of the failed save
    // remains.
    QCOMPARE(purchaseLines(), before);
    QCOMPARE(CountRows(QStringLiteral("mm_new_items")), 0);
    QTRY_VERIFY(focused(screen, "e_find_cd"));
    // The next scan replaces the barcode, never joins it.
    QCOMPARE(Control<TEdit>(screen, "e_find_cd")->selectedText(), barcode);
    TypeOn(screen, Item);
    QCOMPARE(TextOf(screen, "e_find_cd"), Item);
}

void TestFrmBuy::failingLookupSaysSo_data()
{
    QTest::addColumn<QString>("table"); // the table the database cannot read
    QTest::newRow("the item master") << "mm_items";
    QTest::newRow("the new items") << "mm_new_items";
    QTest::newRow("the day's lines") << "tt_buy";
}

void TestFrmBuy::failingLookupSaysSo()
{
    QFETCH(QString, table);
    BuyDay day;
    QVERIFY(day.link.ok);
    day.pcKnows(QStringLiteral("1000"), QStringLiteral("1300"), QStringLiteral("12"), QStringLiteral("23.08"));
    ScreenUnderTest<TFrmBuy> screen(FrmBuy, "FrmBuy");
    // The table becomes unreadable only after the screen has opened, and stays so until restore.
    HiddenTable hidden(table);
    QVERIFY(hidden.ok);
    ModalAnswerer answers;
    answers.press("b_ok");
    enter(screen, Item);
    // A failed read shows the same message that failedSaveKeepsTheOldRows expects.
    QCOMPARE(answers.messages(), QStringList{QStringLiteral("저장할 수 없습니다.")});
    // Nothing to save from: the barcode waits for the next scan.
    QVERIFY(hidden.restore());
    QTRY_VERIFY(focused(screen, "e_find_cd"));
    // The barcode is selected, so the rescan replaces it.
    QCOMPARE(Control<TEdit>(screen, "e_find_cd")->selectedText(), Item);
    enter(screen, Item);
    QCOMPARE(TextOf(screen, "e_item_nm"), QStringLiteral("신라면 멀티"));
    QVERIFY(focused(screen, "e_buy_pp"));
}

void TestFrmBuy::saveNeedsALookupOfThisDateAndSupplier_data()
{
    QTest::addColumn<QString>("change");
    // Each row changes something the lookup was made under: b_delete, the date or the supplier.
    QTest::newRow("지움") << "b_delete";
    QTest::newRow("another date") << "b_buy_dt";
    QTest::newRow("another supplier") << "b_com_nm";
}

void TestFrmBuy::saveNeedsALookupOfThisDateAndSupplier()
{
    QFETCH(QString, change);
    BuyDay day;
    QVERIFY(day.link.ok);
    ScreenUnderTest<TFrmBuy> screen(FrmBuy, "FrmBuy");
    enter(screen, Item);
    ModalAnswerer answers;
    // The date row answers the calendar with 2 March; the supplier row types into the picker and
    // picks the second supplier.
    if (change == QLatin1String("b_buy_dt"))
        answers.steps([](QWidget *calendar) {
            Control<QCalendarWidget>(calendar, "Calendar1")->setSelectedDate(QDate(2024, 3, 2));
            Tap(calendar, "b_ok");
        });
    if (change == QLatin1String("b_com_nm"))
        answers.steps([](QWidget *picker) {
            TypeOn(picker, QStringLiteral("다원"));
            Tap(picker, "b_ok");
        });
    Tap(screen, qPrintable(change));
    // Waits until the dialog's steps have run.
    QVERIFY(answers.waitAnswered());
    // A name typed and a quantity entered are no item.
    TapAt(Control<TEdit>(screen, "e_item_nm"));
    enter(screen, QStringLiteral("신라면"));
    Control<TEdit>(screen, "e_buy_cnt")->setFocus();
    answers.press("b_ok");
    enter(screen, QStringLiteral("5"));
    // Only the missing-lookup message appears: a typed name does not count as an item.
    QCOMPARE(answers.messages(), QStringList{QStringLiteral("먼저 상품을 검색하세요..")});
    QCOMPARE(CountRows(QStringLiteral("tt_buy")), 0);
}

void TestFrmBuy::followsWhatTheListChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("supplier");
    QTest::newRow("supplier") << "b_com_nm" << "2024-03-01" << "다원 상사";
    QTest::newRow("date") << "b_buy_dt" << "2024-03-02" << "한우 상회";
}

void TestFrmBuy::followsWhatTheListChanged()
{
    QFETCH(QString, change);
    QFETCH(QString, date);
    QFETCH(QString, supplier);
    BuyDay day;
    QVERIFY(day.link.ok);
    // A line of amount 700 is stored under the date and supplier the list will switch to, so the
    // totals label shows whether the switch took effect.
    QVERIFY(Exec(QStringLiteral("insert into tt_buy (buy_dt, com_cd, item_cd, buy_amt) values (?, ?, '1', 700)"),
                 {date, supplier == QStringLiteral("다원 상사") ? QStringLiteral("0077") : QStringLiteral("0012")}));
    ScreenUnderTest<TFrmBuy> screen(FrmBuy, "FrmBuy");
    enter(screen, Item);
    ModalAnswerer answers;
    // The first step taps the change button inside the list; the second answers the picker or
    // calendar that it opens.
    answers.steps([change](QWidget *list) { Tap(list, qPrintable(change)); });
    if (change == QLatin1String("b_com_nm"))
        answers.steps([](QWidget *picker) {
            TypeOn(picker, QStringLiteral("다원"));
            Tap(picker, "b_ok");
        });
    else
        answers.steps([](QWidget *calendar) {
            Control<QCalendarWidget>(calendar, "Calendar1")->setSelectedDate(QDate(2024, 3, 2));
            Tap(calendar, "b_ok");
        });
    Tap(screen, "b_find_data");
    QCOMPARE(TextOf(screen, "b_buy_dt"), date);
    QCOMPARE(TextOf(screen, "b_com_nm"), supplier);
    QCOMPARE(TextOf(screen, "L_Cnt"), QStringLiteral("금액:700  건수:1"));
    // The item looked up under the former date and supplier is gone.
    QCOMPARE(TextOf(screen, "e_item_cd"), QString());
    Control<TEdit>(screen, "e_buy_cnt")->setFocus();
    answers.press("b_ok");
    enter(screen, QStringLiteral("5"));
    // The quantity entered after the switch adds no line; the row inserted above is the only one.
    QCOMPARE(CountRows(QStringLiteral("tt_buy")), 1);
}

void TestFrmBuy::badNumbersAreRefused_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("said");
    // Rates of 100 or more are refused, and letters are refused with the text echoed. A price of
    // 1000000000 at 99.9999 % needs 1000000000 / 0.000001 = 1e15, which is past 922337203685477,
    // the price largestPriceComesBackWhole stores.
    QTest::newRow("rate of 100") << "" << "100" << "이익율은 100 보다 작아야 합니다.";
    QTest::newRow("rate of 150") << "" << "150" << "이익율은 100 보다 작아야 합니다.";
    QTest::newRow("price with a letter") << "12a" << "" << "숫자가 아닙니다.\n\n[ 12a ]";
    QTest::newRow("rate with a letter") << "" << "2o" << "숫자가 아닙니다.\n\n[ 2o ]";
    QTest::newRow("sale price beyond the range") << "1000000000" << "99.9999" << "숫자가 너무 커서 처리할 수 없습니다.";
}

void TestFrmBuy::badNumbersAreRefused()
{
    QFETCH(QString, price);
    QFETCH(QString, rate);
    QFETCH(QString, said);
    BuyDay day;
    QVERIFY(day.link.ok);
    ScreenUnderTest<TFrmBuy> screen(FrmBuy, "FrmBuy");
    enter(screen, Item);
    // An empty price keeps the one shown.
    enter(screen, price);
    ModalAnswerer answers;
    answers.press("b_ok");
    enter(screen, rate);
    QCOMPARE(answers.messages(), QStringList{said});
    // No sale price is made of it, and the rate field waits for a better one.
    QCOMPARE(TextOf(screen, "e_sale_pp"), wide("1,300"));
    QTRY_VERIFY(focused(screen, "e_profit_rto"));
    QCOMPARE(CountRows(QStringLiteral("tt_buy")), 0);
}

void TestFrmBuy::rateRefusedAtTheSave_data()
{
    QTest::addColumn<QString>("rate");
    QTest::newRow("100") << "100";
    QTest::newRow("150") << "150";
    // 49014570 as a rate is over 100 and gets the same message.
    QTest::newRow("a barcode's figure") << "49014570";
}

void TestFrmBuy::rateRefusedAtTheSave()
{
    // The rate reaches its field without its Enter (the clerk taps on to the
    // quantity): the save refuses it as the Enter in the field does.
    QFETCH(QString, rate);
    BuyDay day;
    QVERIFY(day.link.ok);
    ScreenUnderTest<TFrmBuy> screen(FrmBuy, "FrmBuy");
    enter(screen, Item);
    Control<TEdit>(screen, "e_profit_rto")->setFocus();
    // The rate is typed without Enter, so only the save sees it.
    TypeOn(screen, rate);
    Control<TEdit>(screen, "e_buy_cnt")->setFocus();
    ModalAnswerer answers;
    answers.press("b_ok");
    enter(screen, QStringLiteral("2"));
    QCOMPARE(answers.messages(), QStringList{QStringLiteral("이익율은 100 보다 작아야 합니다.")});
    QCOMPARE(CountRows(QStringLiteral("tt_buy")), 0);
    // Focus returns to the rate for correction.
    QTRY_VERIFY(focused(screen, "e_profit_rto"));
}

void TestFrmBuy::scanIntoTheNameRefused_data()
{
    QTest::addColumn<QString>("barcode"); // the item looked up
    QTest::addColumn<QString>("typed");   // the name the clerk typed, "" for none
    QTest::addColumn<QString>("name");    // what the name field then holds
    QTest::newRow("a new item") << NewCode << "" << "미등록 상품";
    QTest::newRow("a new item named first") << NewCode << "새상품" << "새상품";
    QTest::newRow("a known item, its name tapped") << Item << "" << "신라면 멀티";
}

void TestFrmBuy::scanIntoTheNameRefused()
{
    // The focus is in the name; the clerk scans the next item. The scan is
    // no name: refused there, the name keeps what the clerk typed, and the
    // next scan is looked up.
    QFETCH(QString, barcode);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    BuyDay day;
    QVERIFY(day.link.ok);
    ScreenUnderTest<TFrmBuy> screen(FrmBuy, "FrmBuy");
    enter(screen, barcode);
    Control<TEdit>(screen, "e_item_nm")->setFocus();
    TypeOn(screen, typed);
    ModalAnswerer answers;
    answers.press("b_ok");
    const QString scanned = QStringLiteral("49631289");
    ScanOn(screen, scanned);
    QVERIFY(answers.waitAnswered());
    // The message carries the scanned code.
    QCOMPARE(answers.messages(), QStringList{QStringLiteral("상품명 칸에 바코드가 스캔되었습니다.\n\n[ ") + scanned
                                             + QStringLiteral(" ]")});
    QCOMPARE(TextOf(screen, "e_item_nm"), name);
    // Focus leaves the name for the scan field, so the next scan is looked up.
    QTRY_VERIFY(focused(screen, "e_find_cd"));
    ScanOn(screen, Item);
    QTRY_COMPARE(TextOf(screen, "e_item_nm"), QStringLiteral("신라면 멀티"));
    // The refused scan produced neither a new item nor a line.
    QCOMPARE(CountRows(QStringLiteral("mm_new_items")), 0);
    QCOMPARE(CountRows(QStringLiteral("tt_buy")), 0);
}

void TestFrmBuy::refusedFiguresStoreNothing_data()
{
    QTest::addColumn<QString>("earlier"); // quantity of the day's earlier line at price 1, "" for none
    QTest::addColumn<bool>("back");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("sale"); // "" for the one the rate gives
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("said");
    const QString tooLarge = QStringLiteral("숫자가 너무 커서 처리할 수 없습니다.");
    const QString negative = QStringLiteral("매입가와 판매가는 0 이상이어야 합니다.");
    // Products past 922337203685477 are refused: 8801234567890 × 5000 = 44006172839450000, and
    // 922337203685478 × 5000 is larger still.
    QTest::newRow("a barcode scanned as the quantity") << "" << false << "5000" << "" << Item << tooLarge;
    QTest::newRow("a quantity beyond the range") << "" << false << "5000" << "" << "922337203685478" << tooLarge;
    // Added to an earlier 900000000000000, 50000000000000 gives 950000000000000, past the limit;
    // as a return it takes -900000000000000 down to -950000000000000.
    QTest::newRow("the quantity added to the day's")
        << "900000000000000" << false << "1" << "" << "50000000000000" << tooLarge;
    QTest::newRow("a return below the day's")
        << "-900000000000000" << true << "1" << "" << "50000000000000" << tooLarge;
    // A negative purchase or sale price is refused, in returns as well.
    QTest::newRow("negative purchase price") << "" << false << "-1000" << "1250" << "3" << negative;
    QTest::newRow("negative sale price") << "" << false << "1000" << "-1250" << "3" << negative;
    QTest::newRow("negative return") << "" << true << "-1000" << "-1250" << "3" << negative;
}

void TestFrmBuy::refusedFiguresStoreNothing()
{
    QFETCH(QString, earlier);
    QFETCH(bool, back);
    QFETCH(QString, price);
    QFETCH(QString, sale);
    QFETCH(QString, quantity);
    QFETCH(QString, said);
    BuyDay day;
    QVERIFY(day.link.ok);
    // storeLine at price 1 adds nothing when earlier is empty.
    storeLine(1, earlier);
    const QList<QStringList> before = purchaseLines();
    ScreenUnderTest<TFrmBuy> screen(FrmBuy, "FrmBuy");
    // The totals are kept from before, to show that the refusal leaves them unchanged.
    const QString totals = TextOf(screen, "L_Cnt");
    if (back)
        TapAt(Control<TCheckBox>(screen, "CheckBox2"));
    enter(screen, Item);
    enter(screen, price);
    PressOn(screen, Qt::Key_Return); // the rate as it is
    // An empty entry keeps the sale price the rate gave.
    enter(screen, sale);
    QVERIFY(focused(screen, "e_buy_cnt"));
    ModalAnswerer answers;
    answers.press("b_ok");
    enter(screen, quantity);
    QCOMPARE(answers.messages(), QStringList{said});
    QCOMPARE(purchaseLines(), before);
    QCOMPARE(CountRows(QStringLiteral("mm_new_items")), 0);
    QCOMPARE(TextOf(screen, "L_Cnt"), totals);
}

void TestFrmBuy::typedDecimalsAreStored_data()
{
    QTest::addColumn<QString>("earlier"); // quantity of the day's earlier line at 1090.5, "" for none
    QTest::addColumn<QString>("price");   // "" for the one shown
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<bool>("away"); // the quantity left for another field and entered again
    QTest::addColumn<QStringList>("shown"); // 매입가 and 수량 after the save
    QTest::addColumn<QStringList>("stored"); // buy_pp, buy_cnt, buy_amt, tax_amt
    // 1090.5 × 3 = 3271.5 with tax 3271.5 / 11 = 297.41; 1000 × 1.5 = 1500 with tax 136.36. In the
    // last row, the day's 1.5 plus the shown 1.5 entered again makes 3.
    QTest::newRow("a price with a decimal") << "" << "1090.5" << "3" << false << QStringList{"1,090.5", "3"}
                                            << QStringList{"1090.5", "3", "3271.5", "297.41"};
    QTest::newRow("a quantity left and entered again") << "" << "1000" << "1.5" << true << QStringList{"1,000", "1.5"}
                                                       << QStringList{"1000", "1.5", "1500", "136.36"};
    QTest::newRow("the day's line shown as stored") << "1.5" << "" << "" << false << QStringList{"1,090.5", "3"}
                                                    << QStringList{"1090.5", "3", "3271.5", "297.41"};
}

void TestFrmBuy::typedDecimalsAreStored()
{
    QFETCH(QString, earlier);
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(bool, away);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, stored);
    BuyDay day;
    QVERIFY(day.link.ok);
    storeLine(1090.5, earlier);
    ScreenUnderTest<TFrmBuy> screen(FrmBuy, "FrmBuy");
    enter(screen, Item);
    enter(screen, price);
    // After Enter the price shows formatted with its decimal kept, as in 1,090.5.
    QCOMPARE(TextOf(screen, "e_buy_pp"), wide(qPrintable(shown[0]))); // left as the price it is
    PressOn(screen, Qt::Key_Return);
    PressOn(screen, Qt::Key_Return);
    QVERIFY(focused(screen, "e_buy_cnt"));
    // The quantity is typed without Enter; the away row leaves the field and returns to it before
    // pressing Enter.
    TypeOn(screen, quantity);
    if (away) {
        TapAt(Control<TEdit>(screen, "e_sale_pp"));
        // Leaving the field formats the quantity, and re-entering it must still read 1.5 from that
        // text.
        QCOMPARE(TextOf(screen, "e_buy_cnt"), wide(qPrintable(quantity)));
        TapAt(Control<TEdit>(screen, "e_buy_cnt"));
    }
    PressOn(screen, Qt::Key_Return);
    const QList<QStringList> lines = purchaseLines();
    QCOMPARE(lines.size(), 1);
    QCOMPARE((QStringList{lines[0][5], lines[0][7], lines[0][8], lines[0][9]}), stored);
    // The fields show the stored figures, formatted.
    QCOMPARE((QStringList{TextOf(screen, "e_buy_pp"), TextOf(screen, "e_buy_cnt")}),
             (QStringList{wide(qPrintable(shown[0])), wide(qPrintable(shown[1]))}));
}

void TestFrmBuy::masterCostStoredAsShown_data()
{
    QTest::addColumn<QString>("cost"); // the master's cost as the PC sends it
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored"); // the line's cost_pp; "" for no line
    // 1000.5 rounds half away from zero to 1001, which is both shown and stored. 922337203685477.5
    // rounds to 922337203685478, which is shown but past the limit, so the save is refused.
    QTest::newRow("half away from zero") << "1000.5" << "   1,001" << "1001";
    QTest::newRow("shown beyond the range") << "922337203685477.5" << "922,337,203,685,478" << "";
}

void TestFrmBuy::masterCostStoredAsShown()
{
    QFETCH(QString, cost);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    BuyDay day;
    QVERIFY(day.link.ok);
    day.pcKnows(cost, QStringLiteral("1300"), QStringLiteral("12"), QStringLiteral("23.08"));
    ScreenUnderTest<TFrmBuy> screen(FrmBuy, "FrmBuy");
    enter(screen, Item);
    QCOMPARE(TextOf(screen, "e_cost_tt"), shown);
    enter(screen, QStringLiteral("1000"));
    PressOn(screen, Qt::Key_Return);
    PressOn(screen, Qt::Key_Return);
    ModalAnswerer answers;
    // Only the refused row expects a message.
    if (stored.isEmpty())
        answers.press("b_ok");
    enter(screen, QStringLiteral("2"));
    QCOMPARE(answers.messages(),
             stored.isEmpty() ? QStringList{QStringLiteral("숫자가 너무 커서 처리할 수 없습니다.")} : QStringList());
    // The line keeps the typed 1000 as buy_pp and the shown cost as cost_pp.
    const QList<QStringList> lines = stored.isEmpty() ? QList<QStringList>() : QList<QStringList>{{"1000", stored}};
    QCOMPARE(Rows(QStringLiteral("select buy_pp, cost_pp from tt_buy")), lines);
}

void TestFrmBuy::largestPriceComesBackWhole()
{
    BuyDay day;
    QVERIFY(day.link.ok);
    const QString largest = QStringLiteral("922337203685477");
    // With a rate of 0, the sale price equals the price.
    day.pcKnows(largest, largest, QStringLiteral("12"), QStringLiteral("0"));
    ScreenUnderTest<TFrmBuy> screen(FrmBuy, "FrmBuy");
    enter(screen, Item);
    QCOMPARE(TextOf(screen, "e_buy_pp"), largest); // in the field: its plain number
    PressOn(screen, Qt::Key_Return); // the price as it is
    QCOMPARE(TextOf(screen, "e_buy_pp"), wide("922,337,203,685,477"));
    PressOn(screen, Qt::Key_Return); // the rate as it is
    PressOn(screen, Qt::Key_Return); // the sale price as shown
    QVERIFY(focused(screen, "e_buy_cnt"));
    enter(screen, QStringLiteral("1"));
    // Its VAT to the cent: 922337203685477 / 11 = 83848836698679.727...
    QCOMPARE(Rows(QStringLiteral("select buy_pp, buy_amt, tax_amt, cost_pp from tt_buy")),
             (QList<QStringList>{{largest, largest, "83848836698679.73", largest}}));
}

void TestFrmBuy::keypadFiguresShowAsTyped_data()
{
    // Each row gives a keypad button, its edit, the figure typed on the keypad, the message
    // expected and the text the edit then shows.
    KeypadFigureColumns();
    QTest::newRow("purchase price") << "b_buy_pp" << "e_buy_pp" << "2500" << "" << wide("2,500");
    QTest::newRow("sale price") << "b_sale_pp" << "e_sale_pp" << "1300" << "" << wide("1,300");
    // Item entered as a quantity shows grouped, yet the save refuses it.
    QTest::newRow("a quantity the save refuses")
        << "b_buy_cnt" << "e_buy_cnt" << Item << "숫자가 너무 커서 처리할 수 없습니다." << wide("8,801,234,567,890");
}

void TestFrmBuy::keypadFiguresShowAsTyped()
{
    BuyDay day;
    QVERIFY(day.link.ok);
    ScreenUnderTest<TFrmBuy> screen(FrmBuy, "FrmBuy");
    enter(screen, Item);
    ConfirmKeypadFigure(screen);
}

void TestFrmBuy::badQuantityRefusedForTheNextScan()
{
    BuyDay day;
    QVERIFY(day.link.ok);
    ScreenUnderTest<TFrmBuy> screen(FrmBuy, "FrmBuy");
    enter(screen, Item);
    for (int field = 0; field < 3; ++field)
        PressOn(screen, Qt::Key_Return);
    ModalAnswerer answers;
    answers.press("b_ok");
    // Two decimal points make it no number.
    enter(screen, QStringLiteral("1.2.3"));
    QCOMPARE(answers.messages(), QStringList{"숫자가 아닙니다.\n\n[ 1.2.3 ]"});
    QCOMPARE(CountRows(QStringLiteral("tt_buy")), 0);
    QTRY_VERIFY(focused(screen, "e_find_cd"));
    // The barcode stays selected in the scan field, ready to be replaced.
    QCOMPARE(Control<TEdit>(screen, "e_find_cd")->selectedText(), Item);
}

void TestFrmBuy::scannedAgainDuringTheWaitIsAScan()
{
    BuyDay day;
    QVERIFY(day.link.ok);
    // Set once the screen is built; the handler, connected earlier, uses it when the first x35
    // arrives.
    QPointer<TFrmBuy> screenSeen;
    int requests = 0;
    // The barcode is scanned a second time while the PC is still being asked
    // about the first: a scan of its own, never a price.
    connect(&day.link.pc, &FakePc::frameReceived, &day.link.pc, [&](const QByteArray &frame) {
        // Only x35 requests count.
        if (!frame.contains("x35"))
            return;
        // On the first request, the same barcode is scanned into the waiting screen.
        if (++requests == 1)
            ScanOn(screenSeen, Item);
        // Each request is given its reply.
        day.pcKnows(QStringLiteral("1000"), QStringLiteral("1300"), QStringLiteral("12"), QStringLiteral("23.08"));
    });
    ScreenUnderTest<TFrmBuy> screen(FrmBuy, "FrmBuy");
    screenSeen = screen.get();
    enter(screen, Item);
    // The second scan made a request of its own.
    QTRY_COMPARE(requests, 2);
    QTRY_VERIFY(focused(screen, "e_buy_pp"));
    QCOMPARE(TextOf(screen, "e_find_cd"), Item);
    // The price field holds the PC's cost, not the barcode.
    QCOMPARE(TextOf(screen, "e_buy_pp"), QStringLiteral("1000"));
    QCOMPARE(TextOf(screen, "e_item_nm"), QStringLiteral("신라면 멀티"));
    // Three empty Enters keep price, rate and sale price.
    for (const char *typed : {"", "", ""})
        enter(screen, QLatin1String(typed));
    enter(screen, QStringLiteral("3"));
    QTRY_COMPARE(purchaseLines().size(), 1);
    // Columns 5 to 8 are buy_pp, sale_pp, buy_cnt and buy_amt; 3 × 1000 = 3000.
    QCOMPARE(purchaseLines().first().mid(5, 4), (QStringList{"1000", "1300", "3", "3000"}));
}

void TestFrmBuy::appliedWebPriceIsLookedUpAgain()
{
    BuyDay day;
    QVERIFY(day.link.ok);
    // A 12-field row with the code at 2, the name at 3, 1800 at 5 and 2500 at 7.
    QStringList row(12);
    row[2] = Item;
    row[3] = QStringLiteral("신라면 멀티");
    row[5] = QStringLiteral("1800");
    row[7] = QStringLiteral("2500");
    // The x66 reply puts one record between an x68 frame and an x67 frame.
    day.link.pc.script(QStringLiteral("x66"), FakePc::Frame(QStringLiteral("x68"), QStringLiteral("1")) +
                                                  FakePc::Record(QStringLiteral("x66"), row) +
                                                  FakePc::Frame(QStringLiteral("x67"), QStringLiteral("x67")));
    ScreenUnderTest<TFrmBuy> screen(FrmBuy, "FrmBuy");
    enter(screen, Item);
    ModalAnswerer answers;
    answers.steps([](QWidget *lookup) {
        // Handed the scanned barcode, it asks for its prices by itself.
        QCOMPARE(TextOf(lookup, "e_find_cd"), Item);
        auto *grid = Control<TStringGrid>(lookup, "StringGrid1");
        QTRY_COMPARE(grid->dataRows(), 1);
        // Taps the grid's first row; b_myShop then applies its prices.
        TapAt(grid->viewport(), grid->cellRect(0, 1).center());
        Tap(lookup, "b_myShop");
    });
    // Answers the message that follows.
    answers.press("b_ok");
    Tap(screen, "b_web");
    // The applied prices, as the handheld gave them, shown by a new lookup.
    QTRY_COMPARE(TextOf(screen, "e_sale_tt"), QStringLiteral("   2,500"));
    QCOMPARE(TextOf(screen, "e_cost_tt"), QStringLiteral("   1,800"));
    // Two x35 lookups are sent: the scan's, and one after the prices were applied.
    QCOMPARE(day.link.pc.codes().count(QStringLiteral("x35")), 2);
}

QTEST_MAIN(TestFrmBuy)
#include "tst_frmbuy.moc"
