// The settings screen, opened from the main menu and typed on with its pad.

#include "core/database.h"
#include "core/kit/dialogs/frmkeypad.h"
#include "core/kit/formbuilder.h"
#include "core/kit/widgets/controls.h"
#include "core/paths.h"
#include "core/settings.h"
#include "platform/devicepath.h"
#include "tests/app/mainfixture.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/screens/screentest.h"

#include <QFile>
#include <QtTest>

// Tests the settings screen that the main menu's b_config button opens. Each case hands a
// ModalAnswerer a step that runs against the screen while it is up; the step must be set before
// the tap that opens the screen. The case then checks the ini file and the loaded globals once the
// screen has closed. init writes a known ini file and reloads the settings before every case, and
// cleanup drops the fixture.
class TestConfig : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainFixture> fixture;
    // The pointer belongs to the fixture, so it is valid only between init and cleanup.
    TFrmMain *main() const { return fixture->main.get(); }
    QByteArray settingsBytes() const;

private Q_SLOTS:
    void init();
    void cleanup();
    void showsTheSettings();
    void padTypesAndSaveWritesFiveKeys();
    void tapInsideAFieldTypesAtItsEnd();
    void tapInsideTheKeypadTypesAtItsEnd();
    void closeAndEscLeaveTheFileAlone_data();
    void closeAndEscLeaveTheFileAlone();
};

void TestConfig::init()
{
    fixture = std::make_unique<MainFixture>();
    QCOMPARE(fixture->main->startResult(), TFrmMain::Start::Running);
    QFile file(platform::HostPath(IniFileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file has a comment line, CRLF line ends and a Korean value holding a comma; saving must
    // keep all three. srv_port and pos_no are not written here, yet the screen is expected to show
    // 9801 and 0021.
    file.write("; terminal 3\r\n[COMMON]\r\nshop_cd=0007\r\nsrv_ip=10.1.1.2\r\ncom_nm=한우,정육\r\n");
    file.close();
    // Reloading after the write makes globals such as SrvIp match the file before the screen
    // opens.
    LoadSettings();
}

void TestConfig::cleanup()
{
    fixture.reset();
}

QByteArray TestConfig::settingsBytes() const
{
    QFile file(platform::HostPath(IniFileName));
    // Returns an empty array when the file cannot be opened, so the before-and-after comparison
    // still runs.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestConfig::showsTheSettings()
{
    QStringList shown;
    bool mart = false;
    ModalAnswerer answers;
    answers.steps([&](QWidget *config) {
        for (const char *name : {"e_shop_cd", "e_ip", "e_port", "e_pos_no"})
            shown << Control<TEdit>(config, name)->text();
        mart = Control<TRadioButton>(config, "RadioButton1")->isChecked();
        QCOMPARE(Control<QLabel>(config, "L_title")->text(), QStringLiteral("환경설정"));
        Tap(config, "b_close");
    });
    Tap(main(), "b_config");
    // The step ran while the modal was open, so shown is already filled when the tap returns.
    QCOMPARE(shown, (QStringList{"0007", "10.1.1.2", "9801", "0021"}));
    QVERIFY(mart);
}

void TestConfig::padTypesAndSaveWritesFiveKeys()
{
    ModalAnswerer answers;
    answers.steps([&](QWidget *config) {
        auto *ip = Control<TEdit>(config, "e_ip");
        ip->setFocus();
        ip->clear();
        for (const char *tap : {"b_1", "b_9", "b_2", "b_dot", "b_1", "b_6", "b_8", "b_dot", "b_0", "b_dot", "b_7",
                                "b_7", "b_bs", "b_5"})
            Tap(config, tap);
        QTRY_COMPARE(ip->text(), QStringLiteral("192.168.0.75"));
        Control<TRadioButton>(config, "RadioButton2")->setChecked(true);
        Tap(config, "b_ok");
    });
    Tap(main(), "b_config");
    // The file is read fresh after the screen closed. mart_fg is expected to be "0" because
    // RadioButton2 was checked.
    const IniFile ini(platform::HostPath(IniFileName));
    QCOMPARE(ini.value("COMMON", "srv_ip"), QStringLiteral("192.168.0.75"));
    QCOMPARE(ini.value("COMMON", "shop_cd"), QStringLiteral("0007"));
    QCOMPARE(ini.value("COMMON", "srv_port"), QStringLiteral("9801"));
    QCOMPARE(ini.value("COMMON", "pos_no"), QStringLiteral("0021"));
    QCOMPARE(ini.value("COMMON", "mart_fg"), QStringLiteral("0"));
    // The leading comment line and the untouched com_nm key must survive the save.
    QVERIFY(settingsBytes().startsWith("; terminal 3\r\n"));
    QCOMPARE(ini.value("COMMON", "com_nm"), QStringLiteral("한우,정육"));
    // Reloaded, and the menu follows the new mode.
    QCOMPARE(SrvIp, QStringLiteral("192.168.0.75"));
    QVERIFY(!MartFg);
    // With MartFg false, the menu enables b_sale and disables b_event.
    QVERIFY(Control<QWidget>(main(), "b_sale")->isEnabled());
    QVERIFY(!Control<QWidget>(main(), "b_event")->isEnabled());
}

void TestConfig::tapInsideAFieldTypesAtItsEnd()
{
    // A finger lands in the middle of the address; what is typed next goes
    // after its last character, as when the field is entered by the keyboard.
    ModalAnswerer answers;
    answers.steps([&](QWidget *config) {
        auto *ip = Control<TEdit>(config, "e_ip");
        QVERIFY(!ip->hasFocus());
        TapAt(ip);
        QVERIFY(ip->hasFocus());
        QCOMPARE(ip->cursorPosition(), ip->text().size());
        for (const char *tap : {"b_bs", "b_5"})
            Tap(config, tap);
        QTRY_COMPARE(ip->text(), QStringLiteral("10.1.1.5"));
        Tap(config, "b_ok");
    });
    Tap(main(), "b_config");
    QCOMPARE(SrvIp, QStringLiteral("10.1.1.5"));
}

void TestConfig::tapInsideTheKeypadTypesAtItsEnd()
{
    int cursor = -1;
    ModalAnswerer answers;
    answers.steps([&](QWidget *pad) {
        auto *edit = Control<TEdit>(pad, "e_new");
        TypeOn(pad, QStringLiteral("12345678901234567890"));
        // Focus moves to e_old first, so the tap on e_new enters the field afresh; the cursor is
        // expected at 20, the end of the typed text.
        Control<TEdit>(pad, "e_old")->setFocus();
        TapAt(edit);
        cursor = edit->cursorPosition();
        Tap(pad, "b_close");
    });
    ShowKeypad(QStringLiteral("수량"), QStringLiteral("9"));
    QCOMPARE(cursor, 20);
}

void TestConfig::closeAndEscLeaveTheFileAlone_data()
{
    QTest::addColumn<bool>("esc");
    // Each row runs the case once, closing either by b_close or by Escape.
    QTest::newRow("닫기") << false;
    QTest::newRow("esc") << true;
}

void TestConfig::closeAndEscLeaveTheFileAlone()
{
    QFETCH(bool, esc);
    // Captured before the screen opens, to prove that neither close rewrites a byte.
    const QByteArray before = settingsBytes();
    ModalAnswerer answers;
    answers.steps([&](QWidget *config) {
        Control<TEdit>(config, "e_ip")->setText(QStringLiteral("1.1.1.1"));
        Control<TRadioButton>(config, "RadioButton2")->setChecked(true);
        if (esc)
            PressOn(config, Qt::Key_Escape);
        else
            Tap(config, "b_close");
    });
    Tap(main(), "b_config");
    QCOMPARE(settingsBytes(), before);
    // The globals keep their init values even though the step changed the IP and checked
    // RadioButton2.
    QCOMPARE(SrvIp, QStringLiteral("10.1.1.2"));
    QVERIFY(MartFg);
}

QTEST_MAIN(TestConfig)
#include "tst_config.moc"
