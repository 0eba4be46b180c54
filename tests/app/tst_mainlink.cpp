// The main menu and the PC: its top bar follows the link, its status strip
// shows the clock and battery, and "PC 연결" drops the link so it is made anew.

#include "core/database.h"
#include "core/kit/widgets/shape.h"
#include "core/paths.h"
#include "core/settings.h"
#include "platform/singleinstance.h"
#include "tests/app/mainfixture.h"
#include "tests/support/devicefixture.h"
#include "tests/support/fakepc.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/screens/screentest.h"

#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QtTest>

class TestMainLink : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainFixture> fixture;
    std::unique_ptr<FakePc> pc;
    TFrmMain *main() const { return fixture->main.get(); }
    TColor topBar() const { return main()->findChild<TShape *>(QStringLiteral("p_top"))->brushColor(); }

private Q_SLOTS:
    void init();
    void cleanup();
    void topBarFollowsThePc();
    void statusStripShowsClockAndBattery();
    void reconnectMakesANewConnection();
};

void TestMainLink::init()
{
    fixture = std::make_unique<MainFixture>(false);
    pc = std::make_unique<FakePc>();
    QVERIFY(pc->listen());
    // The PC's address as the settings file gives it.
    SetBaseDir(QStringLiteral("\\Flash Disk\\Vexa\\"));
    QDir(fixture->device.root()).mkpath(QStringLiteral("Flash Disk/Vexa/User"));
    QVERIFY(WriteIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("srv_port"), QString::number(pc->port())));
    QCOMPARE(fixture->start(), TFrmMain::Start::Running);
}

void TestMainLink::cleanup()
{
    fixture.reset();
    pc.reset();
}

void TestMainLink::topBarFollowsThePc()
{
    QTRY_COMPARE_WITH_TIMEOUT(topBar(), TopBarUp, 5000);
    QVERIFY(pc->connected());
    pc->dropConnection();
    QTRY_COMPARE_WITH_TIMEOUT(topBar(), TopBarDown, 5000);
    // The next tick connects again, and the bar turns blue again.
    QTRY_COMPARE_WITH_TIMEOUT(topBar(), TopBarUp, 5000);
    QCOMPARE(pc->connectionCount(), 2);
}

void TestMainLink::statusStripShowsClockAndBattery()
{
    const auto *clock = main()->findChild<QLabel *>(QStringLiteral("e_time"));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}\\.\\d{2}\\.\\d{2} \\d{2}:\\d{2}$")).match(clock->text()).hasMatch());
    const int battery = main()->findChild<QProgressBar *>(QStringLiteral("ProgressBar1"))->value();
    QVERIFY(battery >= 0 && battery <= 100);
}

void TestMainLink::reconnectMakesANewConnection()
{
    QTRY_COMPARE_WITH_TIMEOUT(topBar(), TopBarUp, 5000);
    ModalAnswerer answers;
    answers.press("b_ok");
    Tap(main(), "p_network");
    QCOMPARE(topBar(), TopBarDown);
    QTRY_COMPARE_WITH_TIMEOUT(pc->connectionCount(), 2, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(topBar(), TopBarUp, 5000);
    // The old connection was closed, not left beside the new one.
    QTRY_VERIFY(pc->connected());
}

QTEST_MAIN(TestMainLink)
#include "tst_mainlink.moc"
