// The scanning screens under a real scanner's speed: keys typed one every
// millisecond from a thread of their own, so they keep arriving while the
// screen waits for the PC, pauses before an auto-save or shows a message.
// Every scan is handled once, whole and in the order it was scanned; none is
// lost, none is made of the keys of two, and none answers a message.

#include "core/databasewait.h"
#include "core/kit/databasewaitnotice.h"
#include "tests/app/pacetable.h"
#include "tests/app/scanbenches.h"
#include "tests/support/databaselock.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/screens/scanner.h"

#include <QtTest>

namespace {

const auto ScanningScreens = {"sale entry", "meat-product count", "mart count", "mart purchase", "promotion entry"};

} // namespace

class TestScanning : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void burstOfScansHandledInOrder_data() { ScreensTable(ScanningScreens); }
    void burstOfScansHandledInOrder();
    void scanWhileAMessageIsUpWaitsForIt_data();
    void scanWhileAMessageIsUpWaitsForIt();
    void ignoredScanIsReplacedByTheNext_data();
    void ignoredScanIsReplacedByTheNext();
    void scanIntoAFigureFieldRefused_data();
    void scanIntoAFigureFieldRefused();
    void typedFieldTellsAScanByItsPace_data()
    {
        TypedFieldsAtPacesTable([](const TypedField &, const PaceRow &) { return true; });
    }
    void typedFieldTellsAScanByItsPace();
    void tapOnAReadOnlyFieldLeavesTheScanFieldReady_data();
    void tapOnAReadOnlyFieldLeavesTheScanFieldReady();
    void databaseWaitIsShown();
};

void TestScanning::burstOfScansHandledInOrder()
{
    QFETCH(QString, screen);
    const std::unique_ptr<Bench> bench = OpenBench(screen);
    const QStringList scans = bench->scans(20);
    Scanner scanner(bench->screen());
    scanner.scan(scans);
    QVERIFY(scanner.waitTyped());
    if (!QTest::qWaitFor([&] { return bench->handled().size() >= scans.size(); }, 10000))
        qWarning("not every scan was handled in time");
    QTest::qWait(100); // nothing more comes of them
    QCOMPARE(bench->handled(), scans);
}

void TestScanning::scanWhileAMessageIsUpWaitsForIt_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("onceUp"); // the next scan begins once the message is up, else right behind
    for (const char *screen : ScanningScreens)
        for (const bool onceUp : {false, true})
            QTest::addRow("%s, %s", screen, onceUp ? "once it is up" : "right behind")
                << QString::fromLatin1(screen) << onceUp;
}

void TestScanning::scanWhileAMessageIsUpWaitsForIt()
{
    QFETCH(QString, screen);
    QFETCH(bool, onceUp);
    const std::unique_ptr<Bench> bench = OpenBench(screen);
    const QString next = bench->scans(1).value(0);
    Scanner scanner(bench->screen());
    ModalAnswerer answers;
    bool stillUp = false;
    answers.steps([&](QWidget *message) {
        // The next scan arrives while the message is in front; the clerk
        // reads it and taps "확인" only then.
        if (onceUp)
            scanner.scan({next});
        QVERIFY(scanner.waitTyped());
        QTest::qWait(20);
        stillUp = message->isVisible();
        Tap(message, "b_ok");
    });
    QStringList scans = bench->bringsAMessage();
    if (!onceUp)
        scans << next;
    scanner.scan(scans);
    QVERIFY(answers.waitAnswered());
    QCOMPARE(answers.messages(), QStringList{bench->message()});
    QVERIFY(stillUp);
    QTRY_VERIFY_WITH_TIMEOUT(bench->handled().contains(next), 5000);
    QCOMPARE(bench->handled().count(next), 1);
}

void TestScanning::ignoredScanIsReplacedByTheNext_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("ignored");
    QTest::newRow("sale entry, a read under four characters") << "sale entry" << "123";
    QTest::newRow("meat-product count, a pack's retail barcode") << "meat-product count" << "8801234567893";
    QTest::newRow("meat-product count, a read of 25") << "meat-product count" << "0124031501100100100000011";
}

void TestScanning::ignoredScanIsReplacedByTheNext()
{
    // A scan the screen does nothing with stays in the field, selected: the
    // next one replaces it and is never joined to it.
    QFETCH(QString, screen);
    QFETCH(QString, ignored);
    const std::unique_ptr<Bench> bench = OpenBench(screen);
    ScanOn(bench->screen(), ignored);
    const QStringList scans = bench->scans(5);
    for (const QString &scan : scans)
        ScanOn(bench->screen(), scan);
    QTRY_COMPARE_WITH_TIMEOUT(bench->handled(), scans, 5000);
}

void TestScanning::scanIntoAFigureFieldRefused_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("caption"); // of the field the lookup leaves the focus in
    QTest::addColumn<QString>("table");   // where the screen would store the figure
    QTest::addColumn<QString>("scanned");
    QTest::newRow("promotion entry, the next barcode")
        << "promotion entry" << "행사구매가" << "mm_bar" << "8801111111111";
    QTest::newRow("mart purchase, the next barcode") << "mart purchase" << "매입가" << "tt_buy" << "8809442100581";
    QTest::newRow("mart count, an in-store code") << "mart count" << "재고입력" << "tt_st" << "3172";
    QTest::newRow("mart count, a barcode longer than the count") << "mart count" << "재고입력" << "tt_st"
                                                                 << "8801234500009";
}

void TestScanning::scanIntoAFigureFieldRefused()
{
    // After a lookup the focus is in a figure field; the clerk scans the
    // next item. The scan is refused there, with a word, the field keeps
    // what it held, nothing is stored, and the next scan is looked up.
    QFETCH(QString, screen);
    QFETCH(QString, caption);
    QFETCH(QString, table);
    QFETCH(QString, scanned);
    const std::unique_ptr<Bench> bench = OpenBench(screen);
    auto *mart = static_cast<MartDevice *>(bench.get());
    mart->lookUp(QStringLiteral("8801234599999"));
    auto *field = qobject_cast<TEdit *>(bench->screen()->focusWidget());
    QVERIFY(field);
    const QString held = field->text();
    const int stored = CountRows(table);
    ModalAnswerer answers;
    answers.press(QStringLiteral("b_ok"));
    ScanOn(bench->screen(), scanned);
    QVERIFY(answers.waitAnswered());
    QCOMPARE(answers.messages(), QStringList{caption + QStringLiteral(" 칸에 바코드가 스캔되었습니다.\n\n[ ") + scanned
                                             + QStringLiteral(" ]")});
    QCOMPARE(NormalizeAmount(field->text()), NormalizeAmount(held));
    QCOMPARE(CountRows(table), stored);
    const QString next = bench->scans(1).value(0);
    ScanOn(bench->screen(), next);
    QTRY_COMPARE(bench->handled().constLast(), next);
}

void TestScanning::typedFieldTellsAScanByItsPace()
{
    // The clerk taps a figure or the name after a lookup; keys come into it
    // at a scanner's pace (even slow, or with one pause) or a hand's.
    QFETCH(TypedField, field);
    QFETCH(PaceRow, pace);
    const std::unique_ptr<Bench> bench = OpenBench(QLatin1String(field.screen));
    static_cast<MartDevice *>(bench.get())->lookUp(QStringLiteral("8801234599999"));
    Control<TEdit>(bench->screen(), field.field)->setFocus();
    const TypedFieldWatch watch(bench->screen(), field);
    ModalAnswerer answers;
    if (pace.scan)
        answers.press(QStringLiteral("b_ok"));
    ScanOn(bench->screen(), KeysOf(field, pace), pace.pace);
    QVERIFY(answers.waitAnswered());
    watch.check(answers.messages(), pace);
}

void TestScanning::tapOnAReadOnlyFieldLeavesTheScanFieldReady_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("field");
    QTest::newRow("mart count, 상품명") << "mart count" << "e_item_nm";
    QTest::newRow("mart purchase, 현재고") << "mart purchase" << "e_stock_cc";
    QTest::newRow("promotion entry, 상품명") << "promotion entry" << "e_item_nm";
    QTest::newRow("price lookup, 상품명") << "price lookup" << "e_item_nm";
}

void TestScanning::tapOnAReadOnlyFieldLeavesTheScanFieldReady()
{
    QFETCH(QString, screen);
    QFETCH(QString, field);
    const std::unique_ptr<Bench> bench = OpenBench(screen);
    TapAt(Control<QWidget>(bench->screen(), field.toLatin1().constData()));
    QCOMPARE(bench->screen()->focusWidget(), Control<QWidget>(bench->screen(), "e_find_cd"));
    const QString scan = bench->scans(1).value(0);
    ScanOn(bench->screen(), scan);
    QTRY_COMPARE(bench->handled(), QStringList{scan});
}

void TestScanning::databaseWaitIsShown()
{
    // Another program holds the database a while: the screen says that it
    // waits, and the scan is stored once the database is free.
    const std::unique_ptr<Bench> bench = OpenBench(QStringLiteral("sale entry"));
    const DatabaseWaitNotice shown = CurrentDatabaseWaitNotice();
    QStringList seen;
    SetDatabaseWaitNotice([&] {
        shown();
        const auto *notice = bench->screen()->findChild<QLabel *>(QStringLiteral("L_dbwait"));
        if (notice && notice->isVisible())
            seen << notice->text();
    });
    const QString scan = bench->scans(1).value(0);
    {
        const DatabaseLock lock(1500);
        QVERIFY(lock.held());
        ScanOn(bench->screen(), scan);
    }
    SetDatabaseWaitNotice(shown);
    QCOMPARE(seen.value(0), QString::fromUtf8(DatabaseWaitText));
    QTRY_COMPARE(bench->handled(), QStringList{scan});
    QTRY_VERIFY(!bench->screen()->findChild<QLabel *>(QStringLiteral("L_dbwait"))->isVisible());
}

QTEST_MAIN(TestScanning)
#include "tst_scanning.moc"
