// The item stock count driven as a person does against the fake PC: the item
// refreshed from the PC and shown, each count added to its running total
// with the book stock as shown, counts refused when no item is looked up,
// bad counts and refusing databases, and scans that arrive during a lookup.

#include "core/globals.h"
#include "core/settings.h"
#include "stock/frmstock.h"
#include "tests/stock/stockscreens.h"

#include <QtTest>

namespace {

const QString Apple = QStringLiteral("8801");

// The PC knows the apple with its book stock 12.5; the handheld has an old
// row of it and a pear the PC does not answer for.
struct Shop
{
    Connected link;
    Shop(const QString &bookStock = QStringLiteral("12.5"))
    {
        QVERIFY(link.ok);
        QVERIFY(Exec(QStringLiteral("insert into mm_items (item_cd, item_nm, stock_cc) values "
                                    "('8801', '옛 이름', 1), ('8802', '배', 4)")));
        link.pc.script(QStringLiteral("x35"), ItemAnswer({Apple, QStringLiteral("사과 1kg"), QStringLiteral("EA"),
                                                          QStringLiteral("500"), QStringLiteral("1000.4"),
                                                          QStringLiteral("1500.5"), bookStock}));
    }
};

void scan(QWidget *screen, const QString &barcode)
{
    Control<TEdit>(screen, "e_find_cd")->setFocus();
    TypeOn(screen, barcode);
    PressOn(screen, Qt::Key_Return);
}

void count(QWidget *screen, const QString &quantity)
{
    TapAt(Control<TEdit>(screen, "e_in_stock"));
    TypeOn(screen, quantity);
    PressOn(screen, Qt::Key_Return);
}

QList<QStringList> counts()
{
    return Rows(QStringLiteral("select item_cd, st_cnt, mm_cnt, plus_cnt, cost_pp, sale_pp, sc_fg from tt_st "
                               "order by item_cd"));
}

QStringList appleCount(const char *st, const char *mm, const char *plus)
{
    return {"8801", st, mm, plus, "1000", "1501", "0"};
}

QString firstCountTime()
{
    return Rows(QStringLiteral("select st_tm from tt_st where item_cd = '8801'")).value(0).value(0);
}

} // namespace

class TestFrmStock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsAddToTheRunningTotal();
    void bookStockShownAndStoredWhole_data();
    void bookStockShownAndStoredWhole();
    void countWithoutLookupRefused_data();
    void countWithoutLookupRefused();
    void failedSaveKeepsTheCount_data();
    void failedSaveKeepsTheCount();
    void failingLookupSaysSo_data();
    void failingLookupSaysSo();
    void countThatIsNoNumberRefused_data();
    void countThatIsNoNumberRefused();
    void countLongerThanItsFieldRefused_data();
    void countLongerThanItsFieldRefused();
    void countBeyondTheRangeRefused_data();
    void countBeyondTheRangeRefused();
    void enterAndKeypads();
    void lookupOfAnyBarcode_data();
    void lookupOfAnyBarcode();
    void scansDuringTheLookupWaitTheirTurn();
    void countTypedDuringTheLookupKept();
    void keypadTakesAQuickFirstDigit();
    void listButtonOpensTheList();
};

void TestFrmStock::countsAddToTheRunningTotal()
{
    Shop shop;
    ScreenUnderTest<TFrmStock> screen(FrmStock, "FrmStock");
    QCOMPARE(TextOf(screen, "L_title"), QStringLiteral("재고업무"));
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     0 건"));
    scan(screen, Apple);
    // The PC's row, halves of the shown numbers away from zero.
    QCOMPARE((QStringList{TextOf(screen, "e_item_nm"), TextOf(screen, "e_unit_cd"), TextOf(screen, "e_volume"),
                          TextOf(screen, "e_cost_pp"), TextOf(screen, "e_sale_pp"), TextOf(screen, "e_stock_cc"),
                          TextOf(screen, "e_prior_stock")}),
             (QStringList{"사과 1kg", "EA", "500", W17("1,000"), W17("1,501"), W17("13"), ""}));
    QVERIFY(Control<TEdit>(screen, "e_stock_cc")->font().fixedPitch());
    QCOMPARE(Focused(screen), QStringLiteral("e_in_stock"));

    PressOn(screen, Qt::Key_5);
    PressOn(screen, Qt::Key_Return);
    QCOMPARE(counts(), QList<QStringList>{appleCount("5", "13", "-8")});
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(firstCountTime()).hasMatch());
    QCOMPARE(TextOf(screen, "e_find_cd"), QString());
    QCOMPARE(TextOf(screen, "e_in_stock"), QString());
    QCOMPARE(TextOf(screen, "e_prior_stock"), W17("5"));
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     1 건"));
    QCOMPARE(Focused(screen), QStringLiteral("e_find_cd"));

    // Further counts of the item shown, the barcode field empty.
    const QString firstTime = firstCountTime();
    count(screen, QStringLiteral("3"));
    QCOMPARE(counts(), QList<QStringList>{appleCount("8", "13", "-5")});
    count(screen, QStringLiteral("-5"));
    QCOMPARE(counts(), QList<QStringList>{appleCount("3", "13", "-10")});
    count(screen, QStringLiteral("99999"));
    QCOMPARE(counts(), QList<QStringList>{appleCount("100002", "13", "99989")});
    QCOMPARE(TextOf(screen, "e_prior_stock"), W17("100,002"));
    QCOMPARE(firstCountTime(), firstTime);
    // Looked up again: the total so far is shown.
    scan(screen, Apple);
    QCOMPARE(TextOf(screen, "e_prior_stock"), W17("100,002"));
}

void TestFrmStock::bookStockShownAndStoredWhole_data()
{
    QTest::addColumn<QString>("sent"); // the book stock as the PC writes it
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    QTest::newRow("half up") << "12.5" << "13" << "13";
    QTest::newRow("negative half away from zero") << "-2.5" << "-3" << "-3";
    QTest::newRow("below a half") << "0.49" << "0" << "0";
    QTest::newRow("thousands") << "1234567.5" << "1,234,568" << "1234568";
    QTest::newRow("empty text") << "" << "0" << "0";
    QTest::newRow("not a number") << "abc" << "0" << "0";
}

void TestFrmStock::bookStockShownAndStoredWhole()
{
    QFETCH(QString, sent);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    Shop shop(sent);
    ScreenUnderTest<TFrmStock> screen(FrmStock, "FrmStock");
    scan(screen, Apple);
    QCOMPARE(TextOf(screen, "e_stock_cc"), W17(qPrintable(shown)));
    count(screen, QStringLiteral("1"));
    QCOMPARE(Rows(QStringLiteral("select mm_cnt, plus_cnt from tt_st")),
             (QList<QStringList>{{stored, QString::number(1 - stored.toLongLong())}}));
}

void TestFrmStock::countWithoutLookupRefused_data()
{
    QTest::addColumn<QString>("before"); // what the user does after the first count
    QTest::newRow("another barcode typed, no lookup") << "typed";
    QTest::newRow("a code too short to look up") << "short";
    QTest::newRow("an item the shop does not have") << "unknown";
    QTest::newRow("barcode field cleared") << "cleared";
}

void TestFrmStock::countWithoutLookupRefused()
{
    QFETCH(QString, before);
    Shop shop;
    ScreenUnderTest<TFrmStock> screen(FrmStock, "FrmStock");
    scan(screen, Apple);
    count(screen, QStringLiteral("5"));
    Control<TEdit>(screen, "e_find_cd")->setFocus();
    if (before == QLatin1String("typed")) {
        TypeOn(screen, QStringLiteral("8802"));
    } else if (before == QLatin1String("short")) {
        TypeOn(screen, QStringLiteral("88"));
        PressOn(screen, Qt::Key_Return);
    } else if (before == QLatin1String("unknown")) {
        scan(screen, QStringLiteral("9999"));
        QCOMPARE(Control<TEdit>(screen, "e_find_cd")->selectedText(), QStringLiteral("9999"));
    } else {
        Tap(screen, "b_delete");
        QCOMPARE(TextOf(screen, "e_item_nm"), QString());
    }
    ModalAnswerer answers;
    answers.press("b_ok");
    count(screen, QStringLiteral("3"));
    QCOMPARE(answers.messages(), QStringList{"먼저 상품을 검색하세요.."});
    QCOMPARE(counts(), QList<QStringList>{appleCount("5", "13", "-8")});
    QCOMPARE(Focused(screen), QStringLiteral("e_find_cd"));
}

void TestFrmStock::failedSaveKeepsTheCount_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("insert refused") << "create trigger refuse before insert on tt_st begin select raise(abort, 'no'); end";
    QTest::newRow("total unreadable") << "alter table tt_st rename column st_cnt to st_cnt_old";
}

void TestFrmStock::failedSaveKeepsTheCount()
{
    QFETCH(QString, sql);
    Shop shop;
    ScreenUnderTest<TFrmStock> screen(FrmStock, "FrmStock");
    scan(screen, Apple);
    QVERIFY(Exec(sql));
    ModalAnswerer answers;
    answers.press("b_ok");
    count(screen, QStringLiteral("5"));
    QCOMPARE(answers.messages(), QStringList{"저장할 수 없습니다."});
    QCOMPARE(CountRows(QStringLiteral("tt_st")), 0);
    // The same count can be saved again.
    QCOMPARE(TextOf(screen, "e_in_stock"), QStringLiteral("5"));
    QCOMPARE(TextOf(screen, "e_prior_stock"), QString());
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     0 건"));
    // The next scan replaces the barcode, never joins it.
    QCOMPARE(Focused(screen), QStringLiteral("e_find_cd"));
    QCOMPARE(Control<TEdit>(screen, "e_find_cd")->selectedText(), Apple);
    QVERIFY(BackTo(screen));
    TypeOn(screen, QStringLiteral("8802"));
    QCOMPARE(TextOf(screen, "e_find_cd"), QStringLiteral("8802"));
}

void TestFrmStock::failingLookupSaysSo_data()
{
    QTest::addColumn<QString>("table"); // the table the database cannot read
    QTest::newRow("the item") << "mm_items";
    QTest::newRow("the count so far") << "tt_st";
}

void TestFrmStock::failingLookupSaysSo()
{
    QFETCH(QString, table);
    Shop shop;
    ScreenUnderTest<TFrmStock> screen(FrmStock, "FrmStock");
    HiddenTable hidden(table);
    QVERIFY(hidden.ok);
    ModalAnswerer answers;
    answers.press("b_ok");
    scan(screen, Apple);
    QCOMPARE(answers.messages(), QStringList{"저장할 수 없습니다."});
    // A count typed next goes nowhere near a save: the barcode waits for the next scan.
    QCOMPARE(Focused(screen), QStringLiteral("e_find_cd"));
    QCOMPARE(Control<TEdit>(screen, "e_find_cd")->selectedText(), Apple);
    QVERIFY(hidden.restore());
    QVERIFY(BackTo(screen));
    scan(screen, Apple);
    QCOMPARE(TextOf(screen, "e_item_nm"), QStringLiteral("사과 1kg"));
    QCOMPARE(Focused(screen), QStringLiteral("e_in_stock"));
}

void TestFrmStock::countThatIsNoNumberRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("named");
    QTest::newRow("two points") << "1.2.3" << "1.2.3";
    QTest::newRow("letters") << "abc" << "abc";
    QTest::newRow("inner minus") << "1-2" << "1-2";
}

void TestFrmStock::countThatIsNoNumberRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, named);
    Shop shop;
    ScreenUnderTest<TFrmStock> screen(FrmStock, "FrmStock");
    scan(screen, Apple);
    ModalAnswerer answers;
    answers.press("b_ok");
    count(screen, typed);
    QCOMPARE(answers.messages(), QStringList{"숫자가 아닙니다.\n\n[ " + named + " ]"});
    QCOMPARE(CountRows(QStringLiteral("tt_st")), 0);
    QCOMPARE(TextOf(screen, "e_in_stock"), named);
    // The next scan is a scan, not a count.
    QCOMPARE(Focused(screen), QStringLiteral("e_find_cd"));
    QCOMPARE(Control<TEdit>(screen, "e_find_cd")->selectedText(), Apple);
}

void TestFrmStock::countLongerThanItsFieldRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("seven digits") << "1234567";
    QTest::newRow("a barcode scanned into the count") << "8809999000012";
    QTest::newRow("no number either") << "1.2.3.4";
}

void TestFrmStock::countLongerThanItsFieldRefused()
{
    // The whole entry is refused with one message: nothing of it is counted.
    QFETCH(QString, typed);
    Shop shop;
    ScreenUnderTest<TFrmStock> screen(FrmStock, "FrmStock");
    scan(screen, Apple);
    ModalAnswerer answers;
    answers.press("b_ok");
    count(screen, typed);
    QCOMPARE(answers.messages(), QStringList{"5자리까지 입력할 수 있습니다."});
    QCOMPARE(CountRows(QStringLiteral("tt_st")), 0);
    QCOMPARE(TextOf(screen, "e_in_stock"), QString());
    QTRY_COMPARE(Focused(screen), QStringLiteral("e_in_stock"));
    // The field keeps its length: five digits are a count.
    QVERIFY(QTest::qWaitForWindowActive(screen));
    TypeOn(screen, QStringLiteral("12345"));
    QCOMPARE(TextOf(screen, "e_in_stock"), QStringLiteral("12345"));
    PressOn(screen, Qt::Key_Return);
    QCOMPARE(counts(), QList<QStringList>{appleCount("12345", "13", "12332")});
}

void TestFrmStock::countBeyondTheRangeRefused_data()
{
    QTest::addColumn<QString>("before"); // the total counted so far
    QTest::addColumn<QString>("book");
    QTest::addColumn<QString>("counted"); // from the keypad, which takes any length
    QTest::newRow("total above") << "900000000000000" << "12" << "50000000000000";
    QTest::newRow("total below") << "-900000000000000" << "12" << "-50000000000000";
    QTest::newRow("difference below") << "-900000000000000" << "50000000000000" << "-1";
    // Stored as the whole number shown, which the book stock leaves the range as.
    QTest::newRow("book stock shown beyond the range") << "0" << "922337203685477.5" << "1";
}

void TestFrmStock::countBeyondTheRangeRefused()
{
    QFETCH(QString, before);
    QFETCH(QString, book);
    QFETCH(QString, counted);
    Shop shop(book);
    QVERIFY(Exec(QStringLiteral("insert into tt_st values ('8801', '09:00:00', ?, 0, 0, 0, 0, '0')"),
                 {before.toDouble()}));
    const QList<QStringList> stored = counts();
    ScreenUnderTest<TFrmStock> screen(FrmStock, "FrmStock");
    scan(screen, Apple);
    const QString prior = TextOf(screen, "e_prior_stock");
    ModalAnswerer answers;
    answers.keypad(counted).press("b_ok");
    Tap(screen, "b_in_stock");
    QVERIFY(answers.waitAnswered());
    QCOMPARE(answers.messages(), QStringList{"숫자가 너무 커서 처리할 수 없습니다."});
    QCOMPARE(counts(), stored);
    QCOMPARE(TextOf(screen, "e_prior_stock"), prior);
    QCOMPARE(TextOf(screen, "e_in_stock"), counted);
}

void TestFrmStock::enterAndKeypads()
{
    Shop shop;
    ScreenUnderTest<TFrmStock> screen(FrmStock, "FrmStock");
    ModalAnswerer answers;
    // "바 코 드" on the keypad looks the item up.
    answers.keypad(Apple);
    Tap(screen, "b_find_cd");
    QTRY_COMPARE(TextOf(screen, "e_item_nm"), QStringLiteral("사과 1kg"));
    // Enter in an empty count only goes back to the barcode.
    QTRY_COMPARE(Focused(screen), QStringLiteral("e_in_stock"));
    PressOn(screen, Qt::Key_Return);
    QCOMPARE(Focused(screen), QStringLiteral("e_find_cd"));
    QCOMPARE(CountRows(QStringLiteral("tt_st")), 0);
    // "재고입력" on the keypad saves at once, a number longer than typing allows too.
    answers.keypad(QStringLiteral("123456"));
    Tap(screen, "b_in_stock");
    QTRY_COMPARE(counts(), QList<QStringList>{appleCount("123456", "13", "123443")});
    // "지움" in the count field clears only the count.
    TapAt(Control<TEdit>(screen, "e_in_stock"));
    TypeOn(screen, QStringLiteral("7"));
    Tap(screen, "b_delete");
    QCOMPARE(TextOf(screen, "e_in_stock"), QString());
    QCOMPARE(TextOf(screen, "e_item_nm"), QStringLiteral("사과 1kg"));
}

void TestFrmStock::lookupOfAnyBarcode_data()
{
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<bool>("requested");
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("three characters") << "880" << false << "";
    QTest::newRow("four, unknown") << "9999" << true << "";
    QTest::newRow("a quote") << "88'01" << true << "";
    QTest::newRow("letters") << "ABCD" << true << "";
    QTest::newRow("forty digits") << QString(40, QLatin1Char('8')) << true << "";
    QTest::newRow("known here, the PC silent") << "8802" << true << "배";
}

void TestFrmStock::lookupOfAnyBarcode()
{
    QFETCH(QString, barcode);
    QFETCH(bool, requested);
    QFETCH(QString, name);
    Shop shop;
    shop.link.pc.clearScripts(); // a PC that never answers the lookup
    ScreenUnderTest<TFrmStock> screen(FrmStock, "FrmStock");
    scan(screen, barcode);
    QCOMPARE(settled(shop.link).contains(UpFrame("x35", barcode.toUtf8())), requested);
    QCOMPARE(TextOf(screen, "e_find_cd"), barcode);
    QCOMPARE(TextOf(screen, "e_item_nm"), name);
    QCOMPARE(TextOf(screen, "e_stock_cc"), name.isEmpty() ? QString() : W17("4"));
    QCOMPARE(Focused(screen), QLatin1String(name.isEmpty() ? "e_find_cd" : "e_in_stock"));
}

void TestFrmStock::scansDuringTheLookupWaitTheirTurn()
{
    Shop shop;
    ScreenUnderTest<TFrmStock> screen(FrmStock, "FrmStock");
    // The pear is scanned while the handheld waits for the apple's answer.
    bool scanned = false;
    connect(&shop.link.pc, &FakePc::frameReceived, screen, [&](const QByteArray &frame) {
        if (scanned || frame != UpFrame("x35", "8801"))
            return;
        scanned = true;
        ScanOn(screen, QStringLiteral("8802"));
        ScanOn(screen, QStringLiteral("88"), false);
    });
    scan(screen, Apple);
    QVERIFY(scanned);
    // The pear comes once the apple is done.
    QTRY_COMPARE(TextOf(screen, "e_item_nm"), QStringLiteral("배"));
    QStringList requests;
    for (const QByteArray &frame : settled(shop.link))
        if (frame.startsWith(UpFrame("x35", "").chopped(1)))
            requests << QString::fromUtf8(frame.mid(5, 4));
    QCOMPARE(requests, (QStringList{"8801", "8802"}));
    QCOMPARE(TextOf(screen, "e_item_nm"), QStringLiteral("배"));
    // The scan still being typed is in the barcode field.
    QCOMPARE(TextOf(screen, "e_find_cd"), QStringLiteral("88"));
    QCOMPARE(Focused(screen), QStringLiteral("e_find_cd"));
}

void TestFrmStock::countTypedDuringTheLookupKept()
{
    // The clerk types the count while the PC still answers: it is the
    // count's, not a one-character scan.
    Shop shop;
    ScreenUnderTest<TFrmStock> screen(FrmStock, "FrmStock");
    bool typed = false;
    connect(&shop.link.pc, &FakePc::frameReceived, screen, [&](const QByteArray &frame) {
        if (typed || frame != UpFrame("x35", "8801"))
            return;
        typed = true;
        TypeOn(screen, QStringLiteral("7"));
    });
    scan(screen, Apple);
    QVERIFY(typed);
    QTRY_COMPARE(TextOf(screen, "e_in_stock"), QStringLiteral("7"));
    QCOMPARE(TextOf(screen, "e_find_cd"), Apple);
    PressOn(screen, Qt::Key_Return);
    QCOMPARE(counts(), QList<QStringList>{appleCount("7", "13", "-6")});
}

void TestFrmStock::keypadTakesAQuickFirstDigit()
{
    // The pad's digits take every press from its showing; only its "확인"
    // and "취소" wait for the second tap of a double tap to pass.
    Shop shop;
    ScreenUnderTest<TFrmStock> screen(FrmStock, "FrmStock");
    scan(screen, Apple);
    const PressGuardFor guard(400);
    QTest::qWait(450);
    ModalAnswerer answers;
    bool earlyOkTaken = true;
    answers.steps([&](QWidget *keypad) {
        for (const char *digit : {"b_1", "b_2", "b_3"}) {
            TapAt(Control<QWidget>(keypad, digit));
            QTest::qWait(50);
        }
        TapAt(Control<QWidget>(keypad, "b_ok"));
        earlyOkTaken = !keypad->isVisible();
        QTest::qWait(400);
        TapAt(Control<QWidget>(keypad, "b_ok"));
    });
    Tap(screen, "b_in_stock");
    QVERIFY(answers.waitAnswered());
    QVERIFY(!earlyOkTaken);
    QTRY_COMPARE(counts(), QList<QStringList>{appleCount("123", "13", "110")});
}

void TestFrmStock::listButtonOpensTheList()
{
    Shop shop;
    QVERIFY(Exec(QStringLiteral("insert into tt_st (item_cd, st_cnt) values ('8801', 2)")));
    ScreenUnderTest<TFrmStock> screen(FrmStock, "FrmStock");
    QString title;
    int rows = -1;
    ModalAnswerer answers;
    answers.steps([&](QWidget *list) {
        title = TextOf(list, "L_title");
        rows = Control<TStringGrid>(list, "StringGrid1")->dataRows();
        PressOn(list, Qt::Key_Escape);
    });
    Tap(screen, "b_find_data");
    QCOMPARE(title, QStringLiteral("재고업무 > 재고내역 조회"));
    QCOMPARE(rows, 1);
}

QTEST_MAIN(TestFrmStock)
#include "tst_frmstock.moc"
