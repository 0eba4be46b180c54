// Scans and taps as the window system delivers them: keys played through the
// X server one every millisecond while a message opens or closes in front of
// the screen, while the database keeps it waiting, while the date picker is
// up, while it closes and while the PC is asked. Every scan gets its line or
// its message, once and in the order it was scanned. Screens are opened by a
// tap on the menu, as a clerk opens them; the test activates no window.

#include "core/kit/dialogs/frmcalander.h"
#include "core/kit/screen.h"
#include "core/kit/screenroutines.h"
#include "data/deliveredschema.h"
#include "platform/devicepath.h"
#include "tests/app/mainfixture.h"
#include "tests/app/scanbenches.h"
#include "tests/support/databaselock.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/xserver/xkeyboard.h"
#include "tests/xserver/tappedbench.h"

#include <QCalendarWidget>
#include <QtTest>


namespace {

XKeyboard::Step tapOn(QWidget *form, const char *control, int pauseMs = 0)
{
    return TapOn(form, control, pauseMs);
}

} // namespace

class TestXScanning : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(XKeyboard::Available()); }
    void scanMeetingAMessage_data();
    void scanMeetingAMessage();
    void everyRefusedScanSaid_data() { ScreensTable({"meat purchase", "mart purchase"}); }
    void everyRefusedScanSaid();
    void scansWhileTheDatabaseWaits_data() { ScreensTable({"sale entry", "meat-product count", "meat purchase"}); }
    void scansWhileTheDatabaseWaits();
    void scanIntoTheOpenDatePicker_data();
    void scanIntoTheOpenDatePicker();
    void closeDuringABurst_data() { ScreensTable({"sale entry", "meat-product count"}); }
    void closeDuringABurst();
    void scansDuringAPcWait_data();
    void scansDuringAPcWait();
    void doubleTapOnTheMenuLeavesTheScanFieldReady_data();
    void doubleTapOnTheMenuLeavesTheScanFieldReady();

private:
    // The steps of the tests above in the screen a tap opened.
    void scanMeetingAMessageIn(Bench *bench, ModalAnswerer &answers, bool atItsClose);
    void everyRefusedScanSaidIn(Bench *bench, ModalAnswerer &answers);
    void scansWhileTheDatabaseWaitsIn(Bench *bench, ModalAnswerer &answers);
    void scanIntoTheOpenDatePickerIn(Bench *bench, ModalAnswerer &answers, const QString &closedBy);
    void closeDuringABurstIn(Bench *bench);
    void scansDuringAPcWaitIn(Bench *bench, int answerMs, int count);
};

void TestXScanning::scanMeetingAMessage_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("atItsClose"); // the scans come as "확인" is tapped, else as it opens
    for (const char *screen : {"sale entry", "meat-product count", "mart count", "mart purchase", "promotion entry"})
        for (const bool atItsClose : {false, true})
            QTest::addRow("%s, %s", screen, atItsClose ? "as it closes" : "as it opens")
                << QString::fromLatin1(screen) << atItsClose;
}

void TestXScanning::scanMeetingAMessage()
{
    QFETCH(QString, screen);
    QFETCH(bool, atItsClose);
    ModalAnswerer answers;
    TappedBench(screen).run(answers, [&](Bench &bench) { scanMeetingAMessageIn(&bench, answers, atItsClose); });
}

void TestXScanning::scanMeetingAMessageIn(Bench *bench, ModalAnswerer &answers, bool atItsClose)
{
    const QStringList bad = bench->bringsAMessage();
    const QStringList earlier = bench->handled();
    const QStringList after = bench->scans(6);
    XKeyboard keyboard;
    answers.steps([&](QWidget *message) {
        if (atItsClose) {
            QVERIFY(keyboard.waitPlayed());
            keyboard.play(XKeyboard::Together({tapOn(message, "b_ok")}, XKeyboard::Scans(after, 1)));
            QVERIFY(keyboard.waitPlayed());
        } else {
            QTest::qWait(300);
            Tap(message, "b_ok");
        }
        QTRY_VERIFY(!message->isVisible());
    });
    keyboard.play(XKeyboard::Scans(atItsClose ? bad : bad + after, 1));
    QVERIFY(answers.waitAnswered());
    QVERIFY(keyboard.waitPlayed());
    QTRY_COMPARE_WITH_TIMEOUT(bench->handled(), earlier + after, 10000);
    QCOMPARE(answers.messages(), QStringList{bench->message()});
}

void TestXScanning::everyRefusedScanSaid()
{
    // Without a supplier no purchase is stored: each scan says so.
    QFETCH(QString, screen);
    ModalAnswerer answers;
    TappedBench(screen).run(answers, [&](Bench &bench) { everyRefusedScanSaidIn(&bench, answers); });
}

void TestXScanning::everyRefusedScanSaidIn(Bench *bench, ModalAnswerer &answers)
{
    ComCd.clear();
    const QStringList scans = bench->scans(21);
    for (int i = 0; i < scans.size(); ++i)
        answers.steps([](QWidget *message) {
            QTest::qWait(50);
            Tap(message, "b_ok");
        });
    XKeyboard keyboard;
    keyboard.play(XKeyboard::Scans(scans, 1));
    QVERIFY(answers.waitAnswered());
    QVERIFY(keyboard.waitPlayed());
    QCOMPARE(answers.messages().size(), scans.size());
    QVERIFY(bench->handled().isEmpty());
}

void TestXScanning::scansWhileTheDatabaseWaits()
{
    // The lock outlasts the wait of the first scan, which is said; the rest
    // are stored once the database is free again.
    QFETCH(QString, screen);
    ModalAnswerer answers;
    TappedBench(screen).run(answers, [&](Bench &bench) { scansWhileTheDatabaseWaitsIn(&bench, answers); });
}

void TestXScanning::scansWhileTheDatabaseWaitsIn(Bench *bench, ModalAnswerer &answers)
{
    const QStringList scans = bench->scans(3);
    answers.setOpenWithin(10000);
    answers.press(QStringLiteral("b_ok"));
    XKeyboard keyboard;
    {
        const DatabaseLock lock(6500);
        QVERIFY(lock.held());
        keyboard.play(XKeyboard::Scans(scans, 1));
        QVERIFY(answers.waitAnswered());
        QVERIFY(keyboard.waitPlayed());
    }
    QTRY_COMPARE_WITH_TIMEOUT(bench->handled(), scans.mid(1), 10000);
    QCOMPARE(answers.messages(), QStringList{CannotSave});
}

void TestXScanning::scanIntoTheOpenDatePicker_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("closedBy");
    for (const char *screen : {"sale entry", "meat purchase", "meat-product count"})
        for (const char *button : {"b_ok", "b_close"})
            QTest::addRow("%s, %s", screen, button) << QString::fromLatin1(screen) << QString::fromLatin1(button);
}

void TestXScanning::scanIntoTheOpenDatePicker()
{
    // A scan while the picker is up is the screen's, under the date it
    // shows; the picker keeps the date it opened on.
    QFETCH(QString, screen);
    QFETCH(QString, closedBy);
    ModalAnswerer answers;
    TappedBench(screen).run(answers, [&](Bench &bench) { scanIntoTheOpenDatePickerIn(&bench, answers, closedBy); });
}

void TestXScanning::scanIntoTheOpenDatePickerIn(Bench *bench, ModalAnswerer &answers, const QString &closedBy)
{
    const QString date = WorkDate;
    const QStringList scan = bench->scans(1);
    XKeyboard keyboard;
    QString pickerShowed;
    answers.steps([&](QWidget *picker) {
        keyboard.play(XKeyboard::Scans(scan, 1));
        QVERIFY(keyboard.waitPlayed());
        QTest::qWait(100);
        pickerShowed = Control<QCalendarWidget>(picker, "Calendar1")->selectedDate().toString(Qt::ISODate);
        keyboard.play({tapOn(picker, closedBy.toLatin1().constData())});
        QVERIFY(keyboard.waitPlayed());
        QTRY_VERIFY(!picker->isVisible());
    });
    keyboard.play({tapOn(bench->screen(), bench->dateButton())});
    QVERIFY(answers.waitAnswered());
    QCOMPARE(pickerShowed, date);
    QTRY_COMPARE_WITH_TIMEOUT(bench->handled(), scan, 5000);
    QCOMPARE(bench->handledDates(), QStringList{date});
    QCOMPARE(WorkDate, date);
}

void TestXScanning::closeDuringABurst()
{
    // "닫기" is tapped as they begin and every quarter second while thirty labels
    // are scanned: the screen closes with every one of them stored.
    QFETCH(QString, screen);
    ModalAnswerer answers;
    TappedBench(screen).run(answers, [&](Bench &bench) { closeDuringABurstIn(&bench); });
}

void TestXScanning::closeDuringABurstIn(Bench *bench)
{
    const QPointer<QWidget> shown = bench->screen();
    const QStringList scans = bench->scans(30);
    XKeyboard::Steps taps;
    for (int i = 0; i < 6; ++i)
        taps << tapOn(shown, "b_close", i == 0 ? 10 : 250);
    XKeyboard keyboard;
    keyboard.play(XKeyboard::Together(XKeyboard::Scans(scans, 1), taps));
    QVERIFY(keyboard.waitPlayed());
    QTRY_VERIFY_WITH_TIMEOUT(!shown || !shown->isVisible(), 10000);
    QCOMPARE(bench->handled(), scans);
}

void TestXScanning::scansDuringAPcWait_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("answerMs"); // the PC answers each request this long after it
    QTest::addColumn<int>("count");
    for (const char *screen : {"mart purchase", "mart count", "item lookup", "price lookup"}) {
        QTest::addRow("%s, answered at once", screen) << QString::fromLatin1(screen) << 0 << 40;
        QTest::addRow("%s, answered slowly", screen) << QString::fromLatin1(screen) << 300 << 8;
        QTest::addRow("%s, answered in a second", screen) << QString::fromLatin1(screen) << 1000 << 4;
    }
}

void TestXScanning::scansDuringAPcWait()
{
    QFETCH(QString, screen);
    QFETCH(int, answerMs);
    QFETCH(int, count);
    ModalAnswerer answers;
    TappedBench(screen).run(answers, [&](Bench &bench) { scansDuringAPcWaitIn(&bench, answerMs, count); });
}

void TestXScanning::scansDuringAPcWaitIn(Bench *bench, int answerMs, int count)
{
    static_cast<MartDevice *>(bench)->setAnswerDelay(answerMs);
    // Item barcodes, and every fourth a forty-character code of a shop's own.
    QStringList scans = bench->scans(count);
    for (int i = 3; i < scans.size(); i += 4)
        scans[i] = scans[i].leftJustified(40, QLatin1Char('7'));
    XKeyboard keyboard;
    keyboard.play(XKeyboard::Scans(scans, 1));
    QVERIFY(keyboard.waitPlayed());
    QTRY_COMPARE_WITH_TIMEOUT(bench->handled(), scans, 30000);
    QTest::qWait(200); // nothing more comes of them
    QCOMPARE(bench->handled(), scans);
}

void TestXScanning::doubleTapOnTheMenuLeavesTheScanFieldReady_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("mode"); // mart_fg
    QTest::addColumn<int>("gapMs");
    QTest::addColumn<QPoint>("at"); // the tapped point on the menu; null for the button's centre
    const struct {
        const char *name, *button, *mode;
        QPoint at;
    } items[] = {{"재고 업무, mart", "b_stock", "1", {}},
                 {"재고 업무, mart, at its left", "b_stock", "1", {100, 160}},
                 {"매입 업무, mart", "b_buy", "1", {}},
                 {"매입 업무, mart, at its top", "b_buy", "1", {179, 108}},
                 {"매입 업무, mart, at its foot", "b_buy", "1", {179, 130}},
                 {"행사 업무", "b_event", "1", {}},
                 {"매입 업무, meat", "b_buy", "0", {}}};
    for (const auto &item : items)
        for (const int gap : {150, 250})
            QTest::addRow("%s, %d ms", item.name, gap) << item.button << item.mode << gap << item.at;
}

void TestXScanning::doubleTapOnTheMenuLeavesTheScanFieldReady()
{
    // The second tap of a double tap on a menu button lands on the screen
    // just opened: it is ignored, focus and all, so what is scanned next
    // goes to the scan field.
    QFETCH(QString, button);
    QFETCH(QString, mode);
    QFETCH(int, gapMs);
    QFETCH(QPoint, at);
    const PressGuardFor guard(400);
    MainFixture program(false);
    const QString data = QStringLiteral("\\Flash Disk\\Vexa\\Data\\");
    QVERIFY(QDir().mkpath(platform::HostPath(data)));
    QVERIFY(CreateDeliveredDatabase(platform::HostPath(data + QLatin1String("vxPda.db"))));
    QCOMPARE(program.start(), TFrmMain::Start::Running);
    QVERIFY(WriteIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("mart_fg"), mode));
    LoadSettings();
    ApplyMartMode();
    QTest::qWait(TScreen::PressGuardMs()); // the menu has been in front a moment
    QString focused, typed;
    XKeyboard keyboard;
    ModalAnswerer answers;
    answers.setOpenWithin(10000);
    answers.steps([&](QWidget *screen) {
        QVERIFY(keyboard.waitPlayed());
        QTest::qWait(500);
        focused = screen->focusWidget() ? screen->focusWidget()->objectName() : QString();
        keyboard.play(XKeyboard::Typed(QStringLiteral("8801"), 1));
        QVERIFY(keyboard.waitPlayed());
        typed = TextOf(screen, "e_find_cd");
        PressOn(screen, Qt::Key_Escape);
    });
    const auto *tapped = Control<QWidget>(program.main.get(), button.toLatin1().constData());
    QVERIFY(at.isNull() || tapped->geometry().contains(at));
    const QPoint menuButton = at.isNull() ? CentreOf(tapped) : program.main->mapToGlobal(at);
    keyboard.play({XKeyboard::TapAt(menuButton), XKeyboard::TapAt(menuButton, gapMs)});
    QVERIFY(answers.waitAnswered());
    QCOMPARE(focused, QStringLiteral("e_find_cd"));
    QCOMPARE(typed, QStringLiteral("8801"));
}

QTEST_MAIN(TestXScanning)
#include "tst_xscanning.moc"
