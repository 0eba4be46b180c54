// The scanning screens under a real scanner's speed: keys typed one every
// millisecond from a thread of their own, so they keep arriving while the
// screen waits for the PC, pauses before an auto-save or shows a message.
// Every scan is handled once, whole and in the order it was scanned; none is
// lost, none is made of the keys of two, and none answers a message.

#include "tests/app/scanbenches.h"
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

QTEST_MAIN(TestScanning)
#include "tst_scanning.moc"
