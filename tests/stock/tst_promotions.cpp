// The promotion entry driven as a person does: a period, then items looked
// up at the PC and saved one after another; saves that must not happen or
// could not.

#include "core/globals.h"
#include "core/money.h"
#include "stock/frmmm_bar.h"
#include "stock/itemrows.h"
#include "tests/stock/entryscreens.h"
#include "tests/support/screens/keypadfigure.h"

#include <QCalendarWidget>
#include <QtTest>

namespace {

// The seven promotion columns of every mm_bar row, ordered by item_cd so multi-row results compare
// in a fixed order.
const QString Stored = QStringLiteral(
    "select item_cd, ev_f_date, ev_f_time, ev_t_date, ev_t_time, ev_cost_pp, ev_sale_pp from mm_bar order by item_cd");

// Read once when the test binary starts, in the form the screen is expected to show in e_f_date on
// opening.
const QString Today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));

// The four values are bound as parameters, so a name or code is stored as given whatever its
// characters.
void storeItem(const QString &code, const QString &name, int cost, int sale)
{
    QVERIFY(Exec(QStringLiteral("insert into mm_items (item_cd, item_nm, cost_pp, sale_pp) values (?, ?, ?, ?)"),
                 {code, name, cost, sale}));
}

// The period starts today and ends a week later.
void setPeriod(QWidget *screen)
{
    // b_day7 is expected to end the period seven days after today.
    Tap(screen, "b_day7");
    QCOMPARE(Text(screen, "e_t_date"), QDate::currentDate().addDays(7).toString(QStringLiteral("yyyy-MM-dd")));
}

// Types the barcode and Enter, then the prices, each with Enter; the last
// Enter saves.
void enter(QWidget *screen, const QString &barcode, const QString &cost, const QString &sale)
{
    TypeOn(screen, barcode);
    PressOn(screen, Qt::Key_Return);
    // Tapping the cost and selecting all makes the typed figure replace whatever the lookup
    // offered there, such as a current promotion's cost, instead of joining it.
    TapAt(Edit(screen, "e_ev_cost_pp"));
    Edit(screen, "e_ev_cost_pp")->selectAll();
    TypeOn(screen, cost);
    PressOn(screen, Qt::Key_Return);
    // Fails before the sale is typed if Return did not move on, so the sale never lands in the
    // wrong field.
    QVERIFY(Edit(screen, "e_ev_sale_pp")->hasFocus());
    Edit(screen, "e_ev_sale_pp")->selectAll();
    TypeOn(screen, sale);
    PressOn(screen, Qt::Key_Return);
}

} // namespace

class TestPromotions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void periodThenTwoItems();
    void lookupWaitsForTheEndDateAndFourCharacters();
    void savesWhatWasTyped_data();
    void savesWhatWasTyped();
    void refusedInsertKeepsTheOldPromotion();
    void failureLeavesTheBarcodeForTheNextScan_data();
    void failureLeavesTheBarcodeForTheNextScan();
    void offeredPricesKeepTheirDecimals();
    void keypadPricesShowAsTyped_data();
    void keypadPricesShowAsTyped();
};

// Walks one full session. A period is picked; a first item is refreshed from the PC, its current
// promotion offered and the new one saved; a second item is entered by keypads and saved. Last, an
// unknown item asks for no promotion. The rows stored and the requests sent are checked along the
// way.
void TestPromotions::periodThenTwoItems()
{
    Connected link;
    QVERIFY(link.ok);
    // The local name and prices differ from the PC's answer, so the shown 신라면, 700 and 1,000 prove
    // the PC's answer won.
    storeItem(QStringLiteral("8801234567890"), QStringLiteral("라면"), 650, 900);
    // The PC knows the item better, and its current promotion.
    link.pc.script(QStringLiteral("x35"), ItemAnswer(QStringLiteral("8801234567890"), QStringLiteral("신라면"),
                                                     QStringLiteral("700"), QStringLiteral("1000")));
    // PromotionAnswer's fourth figure shows as the promotional sale (950) and its fifth as the
    // cost (600).
    link.pc.script(QStringLiteral("x57"), PromotionAnswer(QStringLiteral("8801234567890"), QStringLiteral("2023-12-01"),
                                                          QStringLiteral("2023-12-31"), QStringLiteral("950"),
                                                          QStringLiteral("600")));
    ScreenUnderTest<TFrmMm_bar> screen(FrmMm_bar, "FrmMm_bar");
    QCOMPARE(Text(screen, "L_title"), QStringLiteral("행사상품 등록"));
    // On opening, the period starts today and has no end until one is chosen.
    QCOMPARE(Text(screen, "e_f_date"), Today);
    QCOMPARE(Text(screen, "e_t_date"), QString());

    // The period: a start picked, the end thirty days on.
    ModalAnswerer answers;
    answers.steps([](QWidget *picker) {
        picker->findChild<QCalendarWidget *>()->setSelectedDate(QDate(2024, 1, 1));
        Tap(picker, "b_ok");
    });
    Tap(screen, "b_f_date");
    QCOMPARE(Text(screen, "e_f_date"), QStringLiteral("2024-01-01"));
    QCOMPARE(WorkDate, QStringLiteral("2024-01-01")); // the picker sets the working date too
    // Thirty days from the picked start, 2024-01-01, give 2024-01-31.
    Tap(screen, "b_day30");
    QCOMPARE(Text(screen, "e_t_date"), QStringLiteral("2024-01-31"));
    QVERIFY(BackTo(screen));
    QVERIFY(Edit(screen, "e_find_cd")->hasFocus());

    // The first item, refreshed from the PC: its current promotion is offered.
    TypeOn(screen, QStringLiteral("8801234567890"));
    PressOn(screen, Qt::Key_Return);
    QCOMPARE(Text(screen, "e_item_nm"), QStringLiteral("신라면"));
    // Amounts on this screen are padded to 14 characters: "700" after eleven blanks, "1,000" after
    // nine.
    QCOMPARE(Text(screen, "e_cost_pp"), QStringLiteral("           700"));
    QCOMPARE(Text(screen, "e_sale_pp"), QStringLiteral("         1,000"));
    QCOMPARE(Text(screen, "e_ff_date"), QStringLiteral("2023-12-01"));
    QCOMPARE(Text(screen, "e_tt_date"), QStringLiteral("2023-12-31"));
    QVERIFY(Edit(screen, "e_ev_cost_pp")->hasFocus());
    // The focused cost shows the offered 600 unformatted, while the unfocused sale is formatted
    // and padded.
    QCOMPARE(Text(screen, "e_ev_cost_pp"), QStringLiteral("600"));
    QCOMPARE(Text(screen, "e_ev_sale_pp"), QStringLiteral("           950"));
    // There is no selectAll here, yet the result is 900 and not 600900, so the offered cost must
    // arrive selected.
    TypeOn(screen, QStringLiteral("900"));
    PressOn(screen, Qt::Key_Return);
    QCOMPARE(Text(screen, "e_ev_cost_pp"), QStringLiteral("           900"));
    QVERIFY(Edit(screen, "e_ev_sale_pp")->hasFocus());
    Edit(screen, "e_ev_sale_pp")->selectAll();
    TypeOn(screen, QStringLiteral("1,200"));
    // The separator in 1,200 is dropped when stored, as the 1200 in the stored row shows.
    PressOn(screen, Qt::Key_Return);
    // After a save the entry is emptied, the current-promotion dates show the period just saved,
    // and the count moves to 1.
    QCOMPARE(Text(screen, "e_find_cd"), QString());
    QCOMPARE(Text(screen, "e_ff_date"), QStringLiteral("2024-01-01"));
    QCOMPARE(Text(screen, "e_tt_date"), QStringLiteral("2024-01-31"));
    QCOMPARE(Text(screen, "L_Cnt"), QStringLiteral("건수:1"));

    // The second item by the keypads; the PC answers for the item only.
    link.pc.clearScripts();
    link.pc.script(QStringLiteral("x35"), ItemAnswer(QStringLiteral("8809999000011"), QStringLiteral("새우깡"),
                                                     QStringLiteral("1100"), QStringLiteral("1500")));
    // keypad queues the figure for the keypad dialog that the next tap opens. The lookup it starts
    // finishes later, hence the QTRY waits.
    answers.keypad(QStringLiteral("8809999000011"));
    Tap(screen, "b_find_cd");
    QTRY_VERIFY(Edit(screen, "e_ev_cost_pp")->hasFocus());
    QCOMPARE(Text(screen, "e_item_nm"), QStringLiteral("새우깡"));
    QCOMPARE(Text(screen, "e_ff_date"), QString());
    answers.keypad(QStringLiteral("1100"));
    Tap(screen, "b_ev_cost_pp");
    QTRY_VERIFY(Edit(screen, "e_ev_sale_pp")->hasFocus());
    answers.keypad(QStringLiteral("1500"));
    Tap(screen, "b_ev_sale_pp");
    // The third keypad figure saves; both rows get the same period with the 01:00 and 23:59 times.
    QTRY_COMPARE(Text(screen, "L_Cnt"), QStringLiteral("건수:2"));
    QCOMPARE(Rows(Stored), (QList<QStringList>{
                               {"8801234567890", "2024-01-01", "01:00", "2024-01-31", "23:59", "900", "1200"},
                               {"8809999000011", "2024-01-01", "01:00", "2024-01-31", "23:59", "1100", "1500"},
                           }));
    // The period stays for the next item; the name and prices until the next lookup.
    QCOMPARE(Text(screen, "e_t_date"), QStringLiteral("2024-01-31"));
    QCOMPARE(Text(screen, "e_item_nm"), QStringLiteral("새우깡"));

    // An item the PC does not know: no promotion is asked for.
    link.pc.clearScripts();
    TypeOn(screen, QStringLiteral("0000"));
    PressOn(screen, Qt::Key_Return);
    QCOMPARE(Text(screen, "e_item_nm"), QString());
    QCOMPARE(Edit(screen, "e_find_cd")->selectedText(), QStringLiteral("0000"));
    // x56 requests are dropped before comparing, so only the x35 and x57 order is checked. Each
    // found item was followed by x57; the unknown 0000 was followed by nothing.
    QStringList requests = link.pc.codes();
    requests.removeAll(QStringLiteral("x56"));
    QCOMPARE(requests, (QStringList{"x35", "x57", "x35", "x57", "x35"}));
    // b_delete clears the entry but keeps the period for the next item.
    Tap(screen, "b_delete");
    QCOMPARE(Text(screen, "e_find_cd"), QString());
    QCOMPARE(Text(screen, "e_t_date"), QStringLiteral("2024-01-31"));
}

// The missing end date is reported twice: once at the lookup of 8801 and once at the save tried
// from the sale with Return. So two OK presses are queued, and nothing is stored. With the period
// set, three characters send no x35 and four do.
void TestPromotions::lookupWaitsForTheEndDateAndFourCharacters()
{
    Connected link;
    QVERIFY(link.ok);
    storeItem(QStringLiteral("8801"), QStringLiteral("신라면"), 700, 1000);
    ScreenUnderTest<TFrmMm_bar> screen(FrmMm_bar, "FrmMm_bar");
    ModalAnswerer answers;
    answers.press("b_ok").press("b_ok");
    TypeOn(screen, QStringLiteral("8801"));
    PressOn(screen, Qt::Key_Return);
    QVERIFY(BackTo(screen));
    TapAt(Edit(screen, "e_ev_sale_pp"));
    PressOn(screen, Qt::Key_Return); // a save without an end date
    QCOMPARE(answers.messages(), (QStringList{"행사종료일을 선택하세요.", "행사종료일을 선택하세요."}));
    QVERIFY(BackTo(screen));
    QVERIFY(Edit(screen, "e_find_cd")->hasFocus());
    QCOMPARE(CountRows(QStringLiteral("mm_bar")), 0);
    setPeriod(screen);
    Edit(screen, "e_find_cd")->setText(QStringLiteral("880"));
    PressOn(screen, Qt::Key_Return);
    QVERIFY(!link.pc.codes().contains(QStringLiteral("x35")));
    Edit(screen, "e_find_cd")->setText(QStringLiteral("8801"));
    PressOn(screen, Qt::Key_Return);
    QCOMPARE(Text(screen, "e_item_nm"), QStringLiteral("신라면"));
    QVERIFY(link.pc.codes().contains(QStringLiteral("x35")));
}

void TestPromotions::savesWhatWasTyped_data()
{
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("sale");
    QTest::addColumn<QString>("said");      // "" for no message
    QTest::addColumn<QStringList>("stored"); // cost and sale; none when nothing was saved
    QTest::newRow("as typed") << "8801" << "900" << "1,200" << "" << QStringList{"900", "1200"};
    // The commas may sit anywhere, so 1,2,3 is stored as 123. A typed -0 is stored as 0 and passes
    // the negative-price check.
    QTest::newRow("separators anywhere, a negative zero") << "8801" << "1,2,3" << "-0" << "" << QStringList{"123", "0"};
    QTest::newRow("empty prices are 0") << "8801" << "" << "" << "" << QStringList{"0", "0"};
    QTest::newRow("decimals kept") << "8801" << "1090.5" << "1,200.25" << "" << QStringList{"1090.5", "1200.25"};
    // An item that was never found is still saved with the typed prices and the barcode as typed,
    // quote included.
    QTest::newRow("an item never found, with a quote") << "Z'9" << "10" << "20" << "" << QStringList{"10", "20"};
    QTest::newRow("too large") << "8801" << "1000000000000000" << "1" << "숫자가 너무 커서 처리할 수 없습니다."
                               << QStringList{};
    QTest::newRow("not a number") << "8801" << "900" << "12a" << "숫자가 아닙니다.\n\n[ 12a ]" << QStringList{};
    const QString negative = QStringLiteral("행사 구매가와 행사 판매가는 0 이상이어야 합니다.");
    QTest::newRow("a negative promotional cost") << "8801" << "-300" << "1200" << negative << QStringList{};
    QTest::newRow("a negative promotional sale") << "8801" << "900" << "-500" << negative << QStringList{};
    QTest::newRow("no barcode") << "" << "900" << "1200" << "바코드를 입력하세요." << QStringList{};
    QTest::newRow("blanks for a barcode") << "   " << "900" << "1200" << "바코드를 입력하세요." << QStringList{};
}

// The OK is queued only when a message is expected. The stored row is rebuilt from the barcode,
// today, 01:00, today plus seven days and 23:59, followed by the stored prices.
void TestPromotions::savesWhatWasTyped()
{
    QFETCH(QString, barcode);
    QFETCH(QString, cost);
    QFETCH(QString, sale);
    QFETCH(QString, said);
    QFETCH(QStringList, stored);
    LinkFixture fixture;
    storeItem(QStringLiteral("8801"), QStringLiteral("신라면"), 700, 1000);
    ScreenUnderTest<TFrmMm_bar> screen(FrmMm_bar, "FrmMm_bar");
    setPeriod(screen);
    ModalAnswerer answers;
    if (!said.isEmpty())
        answers.press("b_ok");
    enter(screen, barcode, cost, sale);
    QCOMPARE(answers.messages(), said.isEmpty() ? QStringList() : QStringList{said});
    QList<QStringList> rows;
    if (!stored.isEmpty())
        rows << QStringList{barcode, Today, "01:00", QDate::currentDate().addDays(7).toString("yyyy-MM-dd"), "23:59"} +
                    stored;
    QCOMPARE(Rows(Stored), rows);
    // A saved entry is emptied; a refused one keeps its barcode.
    QCOMPARE(Text(screen, "e_find_cd"), stored.isEmpty() ? barcode : QString());
    // Refused, the barcode waits selected: a scan replaces it, never a price.
    QCOMPARE(screen->focusWidget(), Edit(screen, "e_find_cd"));
    if (stored.isEmpty())
        QCOMPARE(Edit(screen, "e_find_cd")->selectedText(), barcode);
}

// An earlier 8801 promotion (600 and 950) is in place and inserts are refused. The save of 500 and
// 800 must fail with one message and leave the stored rows unchanged, while the barcode and the
// old period's start still show.
void TestPromotions::refusedInsertKeepsTheOldPromotion()
{
    LinkFixture fixture;
    storeItem(QStringLiteral("8801"), QStringLiteral("신라면"), 700, 1000);
    QVERIFY(Exec(QStringLiteral("insert into mm_bar (item_cd, ev_f_date, ev_f_time, ev_t_date, ev_t_time, "
                                "ev_cost_pp, ev_sale_pp) values ('8801', '2023-12-01', '01:00', '2023-12-31', "
                                "'23:59', 600, 950)")));
    const QList<QStringList> before = Rows(Stored);
    QVERIFY(RefuseInserts(QStringLiteral("mm_bar")));
    ScreenUnderTest<TFrmMm_bar> screen(FrmMm_bar, "FrmMm_bar");
    setPeriod(screen);
    ModalAnswerer answers;
    answers.press("b_ok");
    enter(screen, QStringLiteral("8801"), QStringLiteral("500"), QStringLiteral("800"));
    QCOMPARE(answers.messages(), QStringList{"저장할 수 없습니다."});
    QCOMPARE(Rows(Stored), before);
    QCOMPARE(Text(screen, "e_find_cd"), QStringLiteral("8801"));
    QCOMPARE(Text(screen, "e_ff_date"), QStringLiteral("2023-12-01"));
}

void TestPromotions::failureLeavesTheBarcodeForTheNextScan_data()
{
    QTest::addColumn<QString>("failing"); // what the database cannot read or write
    QTest::addColumn<bool>("atSave");     // fails at the save, else at the lookup
    QTest::newRow("the save refused") << "insert" << true;
    QTest::newRow("the item unreadable") << "mm_items" << false;
    QTest::newRow("the promotion unreadable") << "mm_bar" << false;
}

// Each row breaks the database one way: mm_bar inserts are refused at the save, or mm_items or
// mm_bar is hidden before the lookup. Each must give the same single message and leave 8801
// selected in the focused entry. Once the database is restored, a scan of 8802 is looked up
// normally and no promotion has been stored.
void TestPromotions::failureLeavesTheBarcodeForTheNextScan()
{
    QFETCH(QString, failing);
    QFETCH(bool, atSave);
    LinkFixture fixture;
    storeItem(QStringLiteral("8801"), QStringLiteral("신라면"), 700, 1000);
    storeItem(QStringLiteral("8802"), QStringLiteral("새우깡"), 1100, 1500);
    ScreenUnderTest<TFrmMm_bar> screen(FrmMm_bar, "FrmMm_bar");
    setPeriod(screen);
    // The optional stays empty in the insert case; the restore step below uses that to tell the
    // cases apart.
    std::optional<HiddenTable> hidden;
    if (failing == QLatin1String("insert"))
        QVERIFY(RefuseInserts(QStringLiteral("mm_bar")));
    else
        QVERIFY(hidden.emplace(failing).ok);
    ModalAnswerer answers;
    answers.press("b_ok");
    if (atSave) {
        enter(screen, QStringLiteral("8801"), QStringLiteral("500"), QStringLiteral("800"));
    } else {
        TypeOn(screen, QStringLiteral("8801"));
        PressOn(screen, Qt::Key_Return);
    }
    QCOMPARE(answers.messages(), QStringList{"저장할 수 없습니다."});
    QCOMPARE(screen->focusWidget(), Edit(screen, "e_find_cd"));
    QCOMPARE(Edit(screen, "e_find_cd")->selectedText(), QStringLiteral("8801"));
    // The database is back: the next scan replaces the barcode and is looked up.
    if (hidden)
        QVERIFY(hidden->restore());
    else
        QVERIFY(Exec(QStringLiteral("drop trigger refuse_insert_mm_bar")));
    QVERIFY(BackTo(screen));
    TypeOn(screen, QStringLiteral("8802"));
    PressOn(screen, Qt::Key_Return);
    QCOMPARE(Text(screen, "e_item_nm"), QStringLiteral("새우깡"));
    QCOMPARE(Rows(Stored), QList<QStringList>());
}

// Decimal prices stored for a current promotion are offered with their decimals, padded to 14, and
// saved back unchanged when accepted with Return.
void TestPromotions::offeredPricesKeepTheirDecimals()
{
    LinkFixture fixture;
    storeItem(QStringLiteral("8801"), QStringLiteral("신라면"), 700, 1000);
    QVERIFY(Exec(QStringLiteral("insert into mm_bar (item_cd, ev_f_date, ev_f_time, ev_t_date, ev_t_time, "
                                "ev_cost_pp, ev_sale_pp) values ('8801', '2023-12-01', '01:00', '2023-12-31', "
                                "'23:59', 1090.5, 1200.25)")));
    ScreenUnderTest<TFrmMm_bar> screen(FrmMm_bar, "FrmMm_bar");
    setPeriod(screen);
    TypeOn(screen, QStringLiteral("8801"));
    PressOn(screen, Qt::Key_Return);
    QCOMPARE(Text(screen, "e_ev_sale_pp"), QStringLiteral("      1,200.25"));
    // Both prices taken as offered.
    PressOn(screen, Qt::Key_Return);
    // The first Return accepts the offered cost and moves on; the cost then shows formatted as
    // seven blanks and 1,090.5.
    QCOMPARE(Text(screen, "e_ev_cost_pp"), QStringLiteral("       1,090.5"));
    PressOn(screen, Qt::Key_Return);
    QCOMPARE(Rows(QStringLiteral("select ev_cost_pp, ev_sale_pp from mm_bar")),
             (QList<QStringList>{{"1090.5", "1200.25"}}));
}

// Each row streams a keypad button, its edit, the figure keyed, a message ("" for none) and the
// padded text the edit should show. The -500 is shown as keyed even though the save refuses it.
void TestPromotions::keypadPricesShowAsTyped_data()
{
    KeypadFigureColumns();
    QTest::newRow("promotional cost") << "b_ev_cost_pp" << "e_ev_cost_pp" << "2500" << "" << "         2,500";
    QTest::newRow("a promotional sale the save refuses")
        << "b_ev_sale_pp" << "e_ev_sale_pp" << "-500" << "행사 구매가와 행사 판매가는 0 이상이어야 합니다."
        << "          -500";
}

// Looks up 8801 within a set period, then leaves the keying and the checks for the current data
// row to ConfirmKeypadFigure.
void TestPromotions::keypadPricesShowAsTyped()
{
    LinkFixture fixture;
    storeItem(QStringLiteral("8801"), QStringLiteral("신라면"), 700, 1000);
    ScreenUnderTest<TFrmMm_bar> screen(FrmMm_bar, "FrmMm_bar");
    setPeriod(screen);
    TypeOn(screen, QStringLiteral("8801"));
    PressOn(screen, Qt::Key_Return);
    ConfirmKeypadFigure(screen);
}

QTEST_MAIN(TestPromotions)
#include "tst_promotions.moc"
