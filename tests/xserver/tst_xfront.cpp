// The screen in front has the keyboard, as on the handheld, where no window
// manager hands windows the keyboard: screens are opened by a tap on their
// menu button played through the X server, and the test activates no window.
// A screen takes the keyboard when it shows and when the one over it hides;
// keys typed at it are its own; Esc closes what is in front; the keypad keeps
// every digit tapped; the second tap of a double tap acts on nothing; a tap
// while a screen is busy with scans acts once they are in.

#include "core/kit/screen.h"
#include "tests/support/databaselock.h"
#include "tests/xserver/tappedbench.h"

#include <QtTest>

namespace {

const QChar Esc(0x1b);

// Scans codes into whatever has the keyboard and waits until they were read.
void ScanNow(const QStringList &codes, int msPerKey = 1)
{
    XKeyboard keyboard;
    keyboard.play(XKeyboard::Scans(codes, msPerKey));
    QVERIFY(keyboard.waitPlayed());
}

void TypeNow(const QString &keys, int msPerKey = 100)
{
    XKeyboard keyboard;
    keyboard.play(XKeyboard::Typed(keys, msPerKey));
    QVERIFY(keyboard.waitPlayed());
}

// A barcode no screen has stored.
const QString NotStored = QStringLiteral("8809999900001");

} // namespace

class TestXFront : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(XKeyboard::Available()); }
    void firstScanRightAfterATap_data();
    void firstScanRightAfterATap();
    void escClosesAJustOpenedScreen_data();
    void escClosesAJustOpenedScreen();
    void scanAfterADialogCloses_data();
    void scanAfterADialogCloses();
    void scanIntoTheScreenInFront_data();
    void scanIntoTheScreenInFront();
    void escClosesAMessage();
    void keypadKeepsEveryDigit_data();
    void keypadKeepsEveryDigit();
    void doubleTapActsOnNothingBehind_data();
    void doubleTapActsOnNothingBehind();
    void tapDuringABurstActsAfterIt_data();
    void tapDuringABurstActsAfterIt();
};

void TestXFront::firstScanRightAfterATap_data()
{
    ScreensTable({"sale entry", "meat purchase", "meat-product count", "mart purchase", "mart count",
                  "promotion entry", "item lookup", "price lookup"});
}

void TestXFront::firstScanRightAfterATap()
{
    QFETCH(QString, screen);
    ModalAnswerer answers;
    TappedBench(screen).run(answers, [&](Bench &bench) {
        QTest::qWait(800);
        const QStringList scan = bench.scans(1);
        ScanNow(scan);
        QTRY_COMPARE_WITH_TIMEOUT(bench.handled(), scan, 5000);
    });
}

void TestXFront::escClosesAJustOpenedScreen_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QStringList>("path");
    for (const char *screen : {"sale entry", "meat purchase", "meat-product count", "mart purchase", "mart count",
                               "promotion entry", "item lookup", "price lookup"})
        QTest::newRow(screen) << QString::fromLatin1(screen) << TapPath(QString::fromLatin1(screen));
    QTest::newRow("send/receive menu") << QStringLiteral("sale entry") << QStringList{"b_pc"};
    QTest::newRow("lookup menu") << QStringLiteral("sale entry") << QStringList{"b_select"};
}

void TestXFront::escClosesAJustOpenedScreen()
{
    QFETCH(QString, device);
    QFETCH(QStringList, path);
    ModalAnswerer answers;
    TappedBench(device, path).run(answers, [&](Bench &bench) {
        QTest::qWait(500);
        TypeNow(QString(Esc), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!bench.screen()->isVisible(), 3000);
    });
}

void TestXFront::scanAfterADialogCloses_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("opens"); // the button that opens the dialog
    const struct {
        const char *screen, *opens, *dialog;
    } rows[] = {{"sale entry", "b_sale_dt", "date picker"},
                {"sale entry", "b_find_data", "sales history"},
                {"sale entry", "b_cust_nm", "customer picker"},
                {"meat purchase", "b_buy_dt", "date picker"},
                {"meat purchase", "b_find_data", "purchase list"},
                {"meat purchase", "b_com_nm", "supplier picker"},
                {"meat-product count", "b_sale_dt", "date picker"},
                {"meat-product count", "b_find_data", "stock list"},
                {"mart purchase", "b_find_data", "purchase list"},
                {"mart purchase", "b_com_nm", "supplier picker"},
                {"mart purchase", "b_buy_pp", "keypad"},
                {"mart count", "b_find_data", "count list"},
                {"mart count", "b_in_stock", "keypad"},
                {"promotion entry", "b_find_data", "promotion list"},
                {"promotion entry", "b_ev_cost_pp", "keypad"}};
    for (const auto &row : rows)
        QTest::addRow("%s, %s", row.screen, row.dialog) << QString::fromLatin1(row.screen) << QString::fromLatin1(row.opens);
}

void TestXFront::scanAfterADialogCloses()
{
    // The dialog is closed with its own button; the screen behind takes the
    // keyboard back and the next scan is its.
    QFETCH(QString, screen);
    QFETCH(QString, opens);
    ModalAnswerer answers;
    TappedBench(screen).run(answers, [&](Bench &bench) {
        QTest::qWait(500);
        answers.steps([](QWidget *dialog) {
            QTest::qWait(300);
            TapNow(dialog, "b_close");
            QTRY_VERIFY(!dialog->isVisible());
        });
        TapNow(bench.screen(), opens.toLatin1().constData());
        QVERIFY(answers.waitAnswered());
        QTest::qWait(500);
        const QStringList scan = bench.scans(1);
        ScanNow(scan);
        QTRY_COMPARE_WITH_TIMEOUT(bench.handled(), scan, 5000);
    });
}

void TestXFront::scanIntoTheScreenInFront_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("field"); // where the screen in front shows the scan
    QTest::newRow("meat purchase, its list") << "meat purchase" << "b_find_data" << "e_find_cd";
    QTest::newRow("meat-product count, its list") << "meat-product count" << "b_find_data" << "e_find_cd";
    QTest::newRow("sale entry, the sales history") << "sale entry" << "b_find_data" << "";
    QTest::newRow("mart purchase, the price lookup") << "mart purchase" << "b_web" << "e_find_cd";
}

void TestXFront::scanIntoTheScreenInFront()
{
    // A scan typed at the screen in front is its own: the screen behind makes
    // nothing of it, neither now nor once the one in front has closed.
    QFETCH(QString, screen);
    QFETCH(QString, opens);
    QFETCH(QString, field);
    ModalAnswerer answers;
    TappedBench(screen).run(answers, [&](Bench &bench) {
        QTest::qWait(500);
        QString shown;
        answers.steps([&](QWidget *front) {
            QTest::qWait(300);
            ScanNow({NotStored});
            QTest::qWait(300);
            if (!field.isEmpty())
                shown = TextOf(front, field.toLatin1().constData());
            TapNow(front, "b_close");
            QTRY_VERIFY(!front->isVisible());
        });
        TapNow(bench.screen(), opens.toLatin1().constData());
        QVERIFY(answers.waitAnswered());
        QTest::qWait(500);
        if (!field.isEmpty())
            QCOMPARE(shown, NotStored);
        QCOMPARE(bench.handled(), QStringList());
    });
}

void TestXFront::escClosesAMessage()
{
    // The count typed by hand before any item: the message has the keyboard,
    // and Esc closes it.
    ModalAnswerer answers;
    TappedBench(QStringLiteral("mart purchase")).run(answers, [&](Bench &bench) {
        QTest::qWait(500);
        TapNow(bench.screen(), "e_buy_cnt");
        bool closed = false;
        answers.steps([&](QWidget *message) {
            QTest::qWait(300);
            TypeNow(QString(Esc), 1);
            closed = QTest::qWaitFor([message] { return !message->isVisible(); }, 2000);
        });
        TypeNow(QStringLiteral("1\r"));
        QVERIFY(answers.waitAnswered());
        QVERIFY(closed);
        QCOMPARE(answers.messages(), QStringList{QStringLiteral("먼저 상품을 검색하세요..")});
        QVERIFY(bench.screen()->isVisible());
    });
}

void TestXFront::keypadKeepsEveryDigit_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("gapMs"); // between two taps
    QTest::newRow("2500, 300 ms apart") << "2500" << 300;
    QTest::newRow("5555, 200 ms apart") << "5555" << 200;
    QTest::newRow("1122, 250 ms apart") << "1122" << 250;
    QTest::newRow("999999999, 150 ms apart") << "999999999" << 150;
}

void TestXFront::keypadKeepsEveryDigit()
{
    // The purchase price typed on the keypad, right as it shows: what the pad
    // shows is what the field gets.
    QFETCH(QString, digits);
    QFETCH(int, gapMs);
    ModalAnswerer answers;
    TappedBench(QStringLiteral("mart purchase")).run(answers, [&](Bench &bench) {
        static_cast<MartDevice &>(bench).lookUp(QStringLiteral("8801234599999"));
        QString padShowed;
        answers.steps([&](QWidget *pad) {
            XKeyboard::Steps taps;
            for (const QChar digit : digits)
                taps << TapOn(pad, QByteArray("b_").append(digit.toLatin1()).constData(), taps.isEmpty() ? 0 : gapMs);
            XKeyboard keyboard;
            keyboard.play(taps);
            QVERIFY(keyboard.waitPlayed());
            padShowed = TextOf(pad, "e_new");
            QTest::qWait(450);
            TapNow(pad, "b_ok");
            QTRY_VERIFY(!pad->isVisible());
        });
        TapNow(bench.screen(), "b_buy_pp");
        QVERIFY(answers.waitAnswered());
        QCOMPARE(padShowed, digits);
        QTRY_COMPARE(TextOf(bench.screen(), "e_buy_pp").remove(QLatin1Char(',')).trimmed(), digits);
    });
}

void TestXFront::doubleTapActsOnNothingBehind_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("opens"); // the screen's button that opens the one tapped twice, or none
    QTest::addColumn<int>("gapMs");
    const struct {
        const char *name, *screen, *opens;
    } rows[] = {{"the purchase list's 닫기", "meat purchase", "b_find_data"},
                {"the sales history's 닫기", "sale entry", "b_find_data"},
                {"the meat purchase entry's 닫기", "meat purchase", ""},
                {"the mart purchase list's 닫기", "mart purchase", "b_find_data"}};
    for (const auto &row : rows)
        for (const int gap : {50, 150, 300})
            QTest::addRow("%s, %d ms", row.name, gap) << row.screen << row.opens << gap;
}

void TestXFront::doubleTapActsOnNothingBehind()
{
    // The second tap lands on the screen that the first brought back: it
    // takes no press so soon, so it neither closes it nor asks to end the
    // program (an unplanned question fails the test).
    QFETCH(QString, screen);
    QFETCH(QString, opens);
    QFETCH(int, gapMs);
    const PressGuardFor guard(400);
    ModalAnswerer answers;
    QPointer<QWidget> entry;
    const auto doubleTap = [gapMs](QWidget *form) {
        QTest::qWait(500);
        XKeyboard keyboard;
        keyboard.play({TapOn(form, "b_close"), TapOn(form, "b_close", gapMs)});
        QVERIFY(keyboard.waitPlayed());
        QTRY_VERIFY(!form->isVisible());
    };
    TappedBench(screen).run(answers, [&](Bench &bench) {
        entry = bench.screen();
        if (opens.isEmpty()) {
            doubleTap(bench.screen());
            QTest::qWait(600);
            return;
        }
        QTest::qWait(500);
        answers.steps(doubleTap);
        TapNow(bench.screen(), opens.toLatin1().constData());
        QVERIFY(answers.waitAnswered());
        QTest::qWait(600);
        QVERIFY(bench.screen()->isVisible());
    });
    QVERIFY(answers.unexpected().isEmpty());
}

void TestXFront::tapDuringABurstActsAfterIt_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("tapped"); // the button tapped once, or "Esc" typed
    QTest::addColumn<int>("answerMs");   // the PC's answer (mart screens)
    QTest::newRow("sale entry, 닫기") << "sale entry" << "b_close" << 0;
    QTest::newRow("meat-product count, 닫기") << "meat-product count" << "b_close" << 0;
    QTest::newRow("sale entry, its date") << "sale entry" << "b_sale_dt" << 0;
    QTest::newRow("mart purchase, 닫기 during the PC's waits") << "mart purchase" << "b_close" << 300;
    QTest::newRow("mart purchase, Esc during the PC's waits") << "mart purchase" << "Esc" << 300;
}

void TestXFront::tapDuringABurstActsAfterIt()
{
    // One tap while the screen is busy with a burst of scans: every scan is
    // handled, then the tap acts, once.
    QFETCH(QString, screen);
    QFETCH(QString, tapped);
    QFETCH(int, answerMs);
    ModalAnswerer answers;
    answers.setOpenWithin(20000);
    TappedBench(screen).run(answers, [&](Bench &bench) {
        if (answerMs > 0)
            static_cast<MartDevice &>(bench).setAnswerDelay(answerMs);
        const QPointer<QWidget> shown = bench.screen();
        const QStringList scans = bench.scans(answerMs > 0 ? 6 : 20);
        const bool date = tapped == QLatin1String("b_sale_dt");
        if (date)
            answers.steps([](QWidget *picker) {
                QTest::qWait(300);
                TapNow(picker, "b_close");
                QTRY_VERIFY(!picker->isVisible());
            });
        XKeyboard keyboard;
        const XKeyboard::Steps tap = tapped == QLatin1String("Esc")
                                         ? XKeyboard::Steps{{XKeyboard::Step::Key, Esc, {}, 120}}
                                         : XKeyboard::Steps{TapOn(shown, tapped.toLatin1().constData(), 120)};
        QTest::qWait(500);
        keyboard.play(XKeyboard::Together(XKeyboard::Scans(scans, 1), tap));
        QVERIFY(keyboard.waitPlayed());
        if (date) {
            QVERIFY(answers.waitAnswered());
            QTRY_COMPARE_WITH_TIMEOUT(bench.handled(), scans, 15000);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!shown || !shown->isVisible(), 15000);
        QCOMPARE(bench.handled(), scans);
    });
}

QTEST_MAIN(TestXFront)
#include "tst_xfront.moc"
