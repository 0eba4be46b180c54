// The lookup menu, opened from the main menu: every button opens its screen
// with its title, the pickers only browse, the mode greys what it does not
// use, and "업그레이드" opens the update page before the program ends.

#include "app/frmselect.h"
#include "core/globals.h"
#include "core/kit/widgets/controls.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/deliveredschema.h"
#include "platform/devicepath.h"
#include "tests/app/mainfixture.h"
#include "tests/support/dbrows.h"
#include "tests/support/logreader.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/screens/screentest.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

namespace {

void setMode(bool mart)
{
    // The flag is written to the COMMON section as one or zero and the settings are reloaded, so
    // the mode comes from the ini file the same way it does at start; a failed write is recorded
    // as a test failure.
    QVERIFY(WriteIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("mart_fg"), OneZero(mart)));
    // This must follow the write, because without a reload the globals keep the mode from the
    // earlier load.
    LoadSettings();
}

// A stand-in for the device browser: writes the address it was given.
QString installBrowser(const DeviceFixture &device)
{
    // The script records its arguments in started.txt under the device root, and callers poll this
    // returned path for the address.
    const QString started = device.root() + QLatin1String("/started.txt");
    const QString browser = device.host(QStringLiteral("\\Windows\\iesample.exe"));
    QFile file(browser);
    // An empty return tells callers the script could not be written, and each caller checks for
    // that.
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The script writes all its arguments on one line and replaces earlier content; the path is
    // single-quoted so a root containing blanks stays one argument.
    file.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n").arg(started).toUtf8());
    file.close();
    // Adding the owner-execute bit lets the program start the file as a process.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return started;
}

} // namespace

// Qt calls init and cleanup around every data row, so each row gets a new main form, device and
// database, and no setting carries over from an earlier row.
class TestSelect : public QObject
{
    Q_OBJECT

private:
    // Owned by the test; resetting it destroys the main form and the device it holds.
    std::unique_ptr<MainFixture> fixture;
    // This borrowed pointer is only valid between init and cleanup.
    TFrmMain *main() const { return fixture->main.get(); }

private Q_SLOTS:
    void init();
    void cleanup();
    void buttonsFollowTheMode_data();
    void buttonsFollowTheMode();
    void opensItsScreens_data();
    void opensItsScreens();
    void pickersOnlyBrowse_data();
    void pickersOnlyBrowse();
    void updatePageOpensThenTheProgramEnds_data();
    void updatePageOpensThenTheProgramEnds();
    void updatePageThatCannotOpenKeepsRunning_data();
    void updatePageThatCannotOpenKeepsRunning();
    void escCloses();
};

void TestSelect::init()
{
    // A device with the delivered database, so the masters can be browsed.
    fixture = std::make_unique<MainFixture>(false);
    // This is the device path of the data folder; HostPath maps it onto the test's file system,
    // and the folder must exist before the database file is written into it.
    const QString data = QStringLiteral("\\Flash Disk\\Vexa\\Data\\");
    QVERIFY(QDir().mkpath(platform::HostPath(data)));
    // The database is made before start, so start finds it and the pickers have tables to list;
    // start must report Running or the row fails.
    QVERIFY(CreateDeliveredDatabase(platform::HostPath(data + QLatin1String("vxPda.db"))));
    QCOMPARE(fixture->start(), TFrmMain::Start::Running);
}

void TestSelect::cleanup()
{
    // The fixture is dropped here rather than in the next init, so the main form is gone before Qt
    // moves to another row.
    fixture.reset();
}

void TestSelect::buttonsFollowTheMode_data()
{
    QTest::addColumn<bool>("mart");
    // Each row names every disabled speed button, sorted, because the test sorts what it finds
    // before comparing.
    QTest::addColumn<QStringList>("disabled");
    QTest::newRow("mart") << true << QStringList{"b_cust", "b_id_mst", "b_sale"};
    // Outside mart mode only the label-print button is off; the three mart-mode exclusions are
    // enabled.
    QTest::newRow("meat") << false << QStringList{"b_bar_prn"};
}

void TestSelect::buttonsFollowTheMode()
{
    QFETCH(bool, mart);
    QFETCH(QStringList, disabled);
    // The mode is set before the menu opens, because the menu reads it when it is built.
    setMode(mart);
    QStringList off;
    QString title;
    // The modal forms that open take the steps in order; here the first and only one is the menu.
    ModalAnswerer answers;
    answers.steps([&](QWidget *menu) {
        title = Control<QLabel>(menu, "L_title")->text();
        // Every speed button on the menu is checked, not only the listed ones, so any other
        // disabled button makes the comparison fail.
        for (TSpeedButton *button : menu->findChildren<TSpeedButton *>())
            if (!button->isEnabled())
                off << button->objectName();
        // Closing the menu ends its modal run so the tap on the main form returns.
        Tap(menu, "b_close");
    });
    Tap(main(), "b_select");
    // findChildren gives creation order, so sorting makes the comparison independent of how the
    // buttons were built.
    std::sort(off.begin(), off.end());
    QCOMPARE(off, disabled);
    QCOMPARE(title, QStringLiteral("조회 업무"));
}

void TestSelect::opensItsScreens_data()
{
    QTest::addColumn<bool>("mart");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("title");
    // The master lookup opens the same screen in both modes, so each mode has a row.
    QTest::newRow("마스타 조회, mart") << true << "b_mm_items" << "FrmMm_items" << "마스타 조회";
    QTest::newRow("마스타 조회, meat") << false << "b_mm_items" << "FrmMm_items" << "마스타 조회";
    // These two buttons are disabled in mart mode, so their rows run with mart false.
    QTest::newRow("개체 조회") << false << "b_id_mst" << "FrmDs_id_mst" << "조회업무 > 개체마스타 검색";
    QTest::newRow("판매작업 내역") << false << "b_sale" << "FrmDs_sale_tt" << "조회업무 > 판매내역 조회";
    // The mart lists, in either mode.
    QTest::newRow("매입작업 내역, mart") << true << "b_buy" << "FrmBuy_view" << "매입내역 조회";
    QTest::newRow("매입작업 내역, meat") << false << "b_buy" << "FrmBuy_view" << "매입내역 조회";
    QTest::newRow("재고작업 내역, meat") << false << "b_stock" << "FrmStock_view" << "조회업무 > 재고내역 조회";
    // The label-print button is disabled outside mart mode, so it is tested only in mart mode.
    QTest::newRow("바코드 출력") << true << "b_bar_prn" << "FrmTt_BarPrint" << "바코드 출력";
}

void TestSelect::opensItsScreens()
{
    QFETCH(bool, mart);
    QFETCH(QString, button);
    QFETCH(QString, screen);
    QFETCH(QString, title);
    setMode(mart);
    QString opened, shownTitle;
    bool menuUnderneath = false;
    ModalAnswerer answers;
    // The first step taps the button on the menu, and the second is taken by the screen that
    // button opens on top of it.
    answers.steps([&](QWidget *menu) { Tap(menu, qPrintable(button)); })
        .steps([&](QWidget *opened_) {
            opened = opened_->objectName();
            shownTitle = Control<QLabel>(opened_, "L_title")->text();
            // This is checked while the screen is open: the menu form must still exist underneath,
            // so the screen is opened from the menu and does not replace it.
            menuUnderneath = FormExists(QStringLiteral("FrmSelect"));
            PressOn(opened_, Qt::Key_Escape);
        });
    Tap(main(), "b_select");
    QCOMPARE(opened, screen);
    QCOMPARE(shownTitle, title);
    QVERIFY(menuUnderneath);
}

void TestSelect::pickersOnlyBrowse_data()
{
    QTest::addColumn<bool>("mart");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    // b_com runs in mart mode, while the customer and lot pickers run outside it, because mart
    // mode disables them.
    QTest::newRow("거래처 조회") << true << "b_com" << "조회업무 > 거래처 검색";
    QTest::newRow("회원 조회") << false << "b_cust" << "조회업무 > 회원 검색";
    QTest::newRow("개체 조회") << false << "b_id_mst" << "조회업무 > 개체마스타 검색";
}

void TestSelect::pickersOnlyBrowse()
{
    QFETCH(bool, mart);
    QFETCH(QString, button);
    QFETCH(QString, title);
    setMode(mart);
    // One supplier and one customer give the pickers a row to list, so the pickers have something
    // that could be chosen.
    QVERIFY(Exec(QStringLiteral("insert into mm_com (com_cd, com_nm) values ('C1', '가나 정육')")));
    QVERIFY(Exec(QStringLiteral("insert into mm_cust (cust_cd, cust_nm) values ('M1', '김철수')")));
    // These are the ini file's bytes before browsing; the comparison afterwards shows that nothing
    // was saved.
    const QByteArray before = ReadTextFile(platform::HostPath(IniFileName)).toUtf8();
    QString caption, shownTitle;
    // This starts true so the check below also fails if the picker step never runs.
    bool okEnabled = true;
    ModalAnswerer answers;
    answers.steps([&](QWidget *menu) { Tap(menu, qPrintable(button)); })
        .steps([&](QWidget *picker) {
            shownTitle = Control<QLabel>(picker, "L_title")->text();
            auto *ok = Control<TSpeedButton>(picker, "b_ok");
            caption = ok->text();
            okEnabled = ok->isEnabled();
            // The top "선택" of the customer picker chooses nothing either.
            if (auto *top = Control<TSpeedButton>(picker, "b_ok2"))
                top->click();
            Tap(picker, "b_close");
        });
    Tap(main(), "b_select");
    QCOMPARE(shownTitle, title);
    // In browsing use the ok button shows a dash and is disabled.
    QCOMPARE(caption, QStringLiteral("-"));
    QVERIFY(!okEnabled);
    QCOMPARE(ReadTextFile(platform::HostPath(IniFileName)).toUtf8(), before);
    // Both global codes must still be empty after the picker closes.
    QVERIFY(ComCd.isEmpty() && CustCd.isEmpty());
}

void TestSelect::updatePageOpensThenTheProgramEnds_data()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("an IPv4 address") << "10.0.0.9";
    QTest::newRow("a host name") << "pda-update.vexa.co.kr";
}

void TestSelect::updatePageOpensThenTheProgramEnds()
{
    QFETCH(QString, host);
    // The update URL is built from update_host in COMMON.
    QVERIFY(WriteIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("update_host"), host));
    const QString started = installBrowser(fixture->device);
    QVERIFY(!started.isEmpty());
    // Exactly one exitRequested emission is expected, so the program asks to end through the
    // signal rather than ending the test process.
    QSignalSpy exit(main(), &TFrmMain::exitRequested);
    ModalAnswerer answers;
    // There is a single step, because after b_new the menu is not answered again.
    answers.steps([](QWidget *menu) { Tap(menu, "b_new"); });
    Tap(main(), "b_select");
    QCOMPARE(exit.count(), 1);
    QTRY_COMPARE(ReadTextFile(started).trimmed(), QStringLiteral("http://%1:9011/pda/vxpda.html").arg(host));
}

void TestSelect::updatePageThatCannotOpenKeepsRunning_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("browser"); // a device browser is there: only the address can be wrong
    // No device browser, and no desktop one under the test's platform.
    QTest::newRow("no browser opens") << "10.0.0.9" << false;
    QTest::newRow("empty host") << "" << true;
    QTest::newRow("with a blank") << "update server" << true;
    // The program adds the scheme, port and path itself, as the passing test shows, so a host that
    // already carries any of them is refused.
    QTest::newRow("with a port") << "10.0.0.9:8080" << true;
    QTest::newRow("with a scheme") << "http://10.0.0.9" << true;
    QTest::newRow("with a path") << "10.0.0.9/pda" << true;
    // 256 does not fit in an IPv4 octet, so this dotted form is refused even though it looks like
    // an address.
    QTest::newRow("not an IPv4 address") << "10.0.0.256" << true;
    // A host label may not end with a hyphen, so this name is refused.
    QTest::newRow("a label ending in a hyphen") << "update-.vexa" << true;
}

void TestSelect::updatePageThatCannotOpenKeepsRunning()
{
    QFETCH(QString, host);
    QFETCH(bool, browser);
    QVERIFY(WriteIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("update_host"), host));
    if (browser)
        QVERIFY(!installBrowser(fixture->device).isEmpty());
    QSignalSpy exit(main(), &TFrmMain::exitRequested);
    bool menuStillOpen = false;
    ModalAnswerer answers;
    answers
        .steps([&](QWidget *menu) {
            // Tapping b_new shows the error box modally inside this step, and the chained press of
            // b_ok dismisses it; the visibility check below runs after the box is closed.
            Tap(menu, "b_new");
            menuStillOpen = menu->isVisible();
            Tap(menu, "b_close");
        })
        .press("b_ok");
    Tap(main(), "b_select");
    // messages() holds the text of each message box that was answered, and exactly this one must
    // have appeared.
    QCOMPARE(answers.messages(), QStringList{QStringLiteral("업데이트 페이지를 열 수 없습니다.")});
    QVERIFY(menuStillOpen);
    QCOMPARE(exit.count(), 0);
}

void TestSelect::escCloses()
{
    ModalAnswerer answers;
    answers.steps([](QWidget *menu) { PressOn(menu, Qt::Key_Escape); });
    Tap(main(), "b_select");
    // Any one of these three conditions passes the check: the form is gone, the FrmSelect pointer
    // is null, or the form is hidden.
    QVERIFY(!FormExists(QStringLiteral("FrmSelect")) || !FrmSelect || !FrmSelect->isVisible());
}

QTEST_MAIN(TestSelect)
#include "tst_select.moc"
