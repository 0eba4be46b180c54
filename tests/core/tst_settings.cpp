// Settings files: the profile rules, the defaults and the odd values a
// hand-edited vxPda.ini brings.

#include "core/paths.h"
#include "core/settings.h"
#include "platform/devicepath.h"
#include "tests/support/devicefixture.h"
#include "tests/support/logreader.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

// Each test starts its own DeviceFixture, and most of them write the settings file with
// writeSettings before reading it. The globals such as SrvIp, MartFg and ComCd are the program's
// copies of the file's values. They are checked after LoadSettings, a save or ResetSettings.
class TestSettings : public QObject
{
    Q_OBJECT

private:
    void writeSettings(const QByteArray &text);

private Q_SLOTS:
    void loadsWithDefaultsAndRules_data();
    void loadsWithDefaultsAndRules();
    void writeKeepsOtherLines();
    void readIniTrimsAndDefaults();
    void writeReloadsOnlyCopiedKeys_data();
    void writeReloadsOnlyCopiedKeys();
    void failedWriteKeepsTheCopies();
    void flagsAndBackslash_data();
    void flagsAndBackslash();
};

// Sets the base directory before resolving IniFileName's host path, creates its folder, and
// replaces the file with exactly the bytes given. A failed open is recorded as a failure and
// returns from this helper only.
void TestSettings::writeSettings(const QByteArray &text)
{
    SetBaseDir(QStringLiteral("\\Flash Disk\\Vexa\\"));
    const QString file = platform::HostPath(IniFileName);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text);
}

void TestSettings::loadsWithDefaultsAndRules_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // A null QByteArray means no file at all. The test then only sets the base directory, so these
    // four rows check the values LoadSettings uses when there is no file. The blank-value row
    // below uses a non-null array.
    QTest::newRow("no file: ip") << QByteArray() << "srv_ip" << "127.0.0.1";
    QTest::newRow("no file: pos") << QByteArray() << "pos_no" << "0021";
    QTest::newRow("no file: mart") << QByteArray() << "mart" << "1";
    QTest::newRow("no file: part") << QByteArray() << "get_part_cd" << "1";
    QTest::newRow("missing key") << QByteArray("[COMMON]\r\nshop_cd=0002\r\n") << "srv_port" << "9801";
    QTest::newRow("blanks trimmed") << QByteArray("[COMMON]\r\nsrv_ip=  10.0.0.5 \t\r\n") << "srv_ip" << "10.0.0.5";
    QTest::newRow("blank value is empty") << QByteArray("[COMMON]\r\nsrv_ip=\r\n") << "srv_ip" << "";
    // The section and key are matched whatever their case, and a bare \n line end is read like
    // \r\n.
    QTest::newRow("section and key case") << QByteArray("[common]\nSRV_PORT=9900\n") << "srv_port" << "9900";
    QTest::newRow("web_area not a number") << QByteArray("[COMMON]\r\nweb_area=x\r\n") << "web_area" << "0";
    QTest::newRow("web_area with blanks") << QByteArray("[COMMON]\r\nweb_area= 3 \r\n") << "web_area" << "3";
    // The value is trimmed, as the blank-1 row shows. After that only "1" sets MartFg; both 0 and
    // 2 leave it false.
    QTest::newRow("mart_fg 2 is meat") << QByteArray("[COMMON]\r\nmart_fg=2\r\n") << "mart" << "0";
    QTest::newRow("mart_fg 0 is meat") << QByteArray("[COMMON]\r\nmart_fg=0\r\n") << "mart" << "0";
    QTest::newRow("mart_fg blank 1") << QByteArray("[COMMON]\r\nmart_fg= 1\r\n") << "mart" << "1";
    // The value is taken whole up to the line end, commas and blanks inside it included.
    QTest::newRow("korean name with commas")
        << QByteArray("[COMMON]\r\ncom_nm=한우,정육 (주), 본점\r\n") << "com_nm" << "한우,정육 (주), 본점";
    QTest::newRow("other section ignored")
        << QByteArray("[OTHER]\r\nsrv_ip=1.1.1.1\r\n[COMMON]\r\n") << "srv_ip" << "127.0.0.1";
    QTest::newRow("download flag off") << QByteArray("[COMMON]\r\nget_mm_cust=0\r\n") << "get_mm_cust" << "0";
}

void TestSettings::loadsWithDefaultsAndRules()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    DeviceFixture device;
    if (file.isNull())
        SetBaseDir(QStringLiteral("\\Flash Disk\\Vexa\\"));
    else
        writeSettings(file);
    LoadSettings();
    // Flags are turned into "1"/"0" with OneZero, and WebArea into its number, so every row
    // compares as a string. A key missing from the map would compare as an empty string.
    const QMap<QString, QString> loaded = {
        {QStringLiteral("srv_ip"), SrvIp},
        {QStringLiteral("srv_port"), SrvPort},
        {QStringLiteral("pos_no"), PosNo},
        {QStringLiteral("com_nm"), ComNm},
        {QStringLiteral("web_area"), QString::number(WebArea)},
        {QStringLiteral("mart"), OneZero(MartFg)},
        {QStringLiteral("get_part_cd"), OneZero(GetPartCd)},
        {QStringLiteral("get_mm_cust"), OneZero(GetMmCust)},
    };
    QCOMPARE(loaded.value(key), expected);
}

void TestSettings::writeKeepsOtherLines()
{
    DeviceFixture device;
    // The file holds a comment line, a key spelled Srv_Ip, a value containing '=', a backslash and
    // a comma, a blank line and a second section. The expected text shows what must survive:
    // srv_ip is replaced in place with its spelling kept, pos_no is added at the end of COMMON
    // before the blank line, and the new section goes at the end of the file.
    writeSettings("; shop terminal\r\n[COMMON]\r\nSrv_Ip=1.2.3.4\r\nnote=a=b\\c,d\r\n\r\n[OTHER]\r\nx=1\r\n");
    QVERIFY(WriteIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("srv_ip"), QStringLiteral("10.0.0.9")));
    QVERIFY(WriteIni(IniFileName, QStringLiteral("common"), QStringLiteral("pos_no"), QStringLiteral("0033")));
    QVERIFY(WriteIni(IniFileName, QStringLiteral("NEW"), QStringLiteral("k"), QStringLiteral("v")));
    QCOMPARE(ReadTextFile(platform::HostPath(IniFileName)),
             QStringLiteral("; shop terminal\r\n[COMMON]\r\nSrv_Ip=10.0.0.9\r\nnote=a=b\\c,d\r\npos_no=0033\r\n\r\n"
                            "[OTHER]\r\nx=1\r\n[NEW]\r\nk=v\r\n"));
    QCOMPARE(ReadIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("note"), QString()),
             QStringLiteral("a=b\\c,d"));

    // Several keys in one pass; the copies follow the file.
    SettingsFile settings;
    // Both values are set first and written together by save(). After it, MartFg and ShopCd hold
    // the new values, and SrvIp holds the value WriteIni wrote earlier, so the copies were read
    // back from the file.
    settings.setValue(Setting::MartFg, QStringLiteral("0"));
    settings.setValue(Setting::ShopCd, QStringLiteral("0009"));
    QVERIFY(settings.save());
    QVERIFY(!MartFg);
    QCOMPARE(ShopCd, QStringLiteral("0009"));
    QCOMPARE(SrvIp, QStringLiteral("10.0.0.9"));
}

void TestSettings::readIniTrimsAndDefaults()
{
    DeviceFixture device;
    writeSettings("[COMMON]\r\nsale_auto_save=  1  \r\n");
    QCOMPARE(ReadIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("sale_auto_save"), QStringLiteral("0")),
             QStringLiteral("1"));
    QCOMPARE(ReadIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("stock_auto_save"), QStringLiteral("0")),
             QStringLiteral("0"));
    // An empty key, like a file that does not exist, gives back the default.
    QCOMPARE(ReadIni(IniFileName, QStringLiteral("COMMON"), QString(), QStringLiteral("d")), QStringLiteral("d"));
    QCOMPARE(ReadIni(QStringLiteral("\\Flash Disk\\none.ini"), QStringLiteral("COMMON"), QStringLiteral("a"),
                     QStringLiteral("d")),
             QStringLiteral("d"));
}

void TestSettings::writeReloadsOnlyCopiedKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("reloads");
    QTest::newRow("supplier code") << "com_cd" << true;
    QTest::newRow("web area") << "web_area" << true;
    QTest::newRow("mode") << "mart_fg" << true;
    QTest::newRow("sale auto-save") << "sale_auto_save" << false;
    QTest::newRow("update host") << "update_host" << false;
}

void TestSettings::writeReloadsOnlyCopiedKeys()
{
    QFETCH(QString, key);
    QFETCH(bool, reloads);
    // Maps each row's key name to its SettingKey, so WriteSetting gets the key object and ReadIni
    // gets the name.
    const QMap<QString, const SettingKey *> keys = {
        {QStringLiteral("com_cd"), &Setting::ComCd},
        {QStringLiteral("web_area"), &Setting::WebArea},
        {QStringLiteral("mart_fg"), &Setting::MartFg},
        {QStringLiteral("sale_auto_save"), &Setting::SaleAutoSave},
        {QStringLiteral("update_host"), &Setting::UpdateHost},
    };
    DeviceFixture device;
    // A copy that no longer follows the file shows whether the write reloaded.
    writeSettings("[COMMON]\r\nsrv_ip=10.0.0.7\r\n");
    ResetSettings();
    QSignalSpy loaded(&SettingsEvents::Instance(), &SettingsEvents::Loaded);
    QVERIFY(WriteSetting(*keys.value(key), QStringLiteral("0")));
    QCOMPARE(ReadIni(IniFileName, QStringLiteral("COMMON"), key, QStringLiteral("(none)")), QStringLiteral("0"));
    QCOMPARE(loaded.count(), reloads ? 1 : 0);
    QCOMPARE(SrvIp, reloads ? QStringLiteral("10.0.0.7") : QStringLiteral("127.0.0.1"));
}

void TestSettings::failedWriteKeepsTheCopies()
{
    DeviceFixture device;
    // The base directory points at a folder that is never created, so save() fails. The copy set
    // by hand stays C01 and no Loaded signal is sent.
    SetBaseDir(QStringLiteral("\\Flash Disk\\Missing\\"));
    ResetSettings();
    ComCd = QStringLiteral("C01");
    QSignalSpy loaded(&SettingsEvents::Instance(), &SettingsEvents::Loaded);
    SettingsFile settings;
    settings.setValue(Setting::ComCd, QStringLiteral("C02"));
    QVERIFY(!settings.save());
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(ComCd, QStringLiteral("C01"));
}

void TestSettings::flagsAndBackslash_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("expected");
    // These calls run while the rows are built, so the columns hold their results. IsOne accepts
    // only exactly "1", with no trimming: " 1" and "01" give 0.
    QTest::newRow("IsOne 1") << OneZero(IsOne(QStringLiteral("1"))) << "1";
    QTest::newRow("IsOne blank 1") << OneZero(IsOne(QStringLiteral(" 1"))) << "0";
    QTest::newRow("IsOne 01") << OneZero(IsOne(QStringLiteral("01"))) << "0";
    QTest::newRow("IsOne empty") << OneZero(IsOne(QString())) << "0";
    // AddBackslash adds a backslash only when the string does not already end in one; an empty
    // string becomes a single backslash.
    QTest::newRow("AddBackslash plain") << AddBackslash(QStringLiteral("\\Flash Disk\\Vexa")) << "\\Flash Disk\\Vexa\\";
    QTest::newRow("AddBackslash has one") << AddBackslash(QStringLiteral("\\a\\")) << "\\a\\";
    QTest::newRow("AddBackslash empty") << AddBackslash(QString()) << "\\";
}

void TestSettings::flagsAndBackslash()
{
    QFETCH(QString, call);
    QFETCH(QString, expected);
    QCOMPARE(call, expected);
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
