// The registry stand-in: keys and values without regard to case, the text
// file that holds them, a damaged file, and the device's image on flush.

#include "at570device.h"
#include "platform/registry.h"
#include "tests/support/devicefixture.h"

#include <QtTest>

using platform::RegistryRoot;

// Each slot works in its own DeviceFixture, and every registry call goes through the text file in
// that fixture's root.
class TestRegistry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysAndValuesIgnoreCase();
    void parentsAndRootsAreKeys();
    void readsAHandWrittenFile();
    void damagedFileIsNeitherUsedNorOverwritten_data();
    void damagedFileIsNeitherUsedNorOverwritten();
    void flushWritesTheImageOnlyWhenSavingIsOn_data();
    void flushWritesTheImageOnlyWhenSavingIsOn();
    void imageThatCannotBeWritten_data();
    void imageThatCannotBeWritten();
};

void TestRegistry::keysAndValuesIgnoreCase()
{
    DeviceFixture fixture;
    platform::RegistryKey lock = platform::CreateRegistryKey(RegistryRoot::LocalMachine, QStringLiteral("SYSTEM\\DOT\\REGLock"));
    QVERIFY(lock.isOpen());
    QVERIFY(lock.setDword(QStringLiteral("EnableSave"), 1));
    // This differs from the first write only in letter case, so it opens the same key and
    // overwrites the same value.
    QVERIFY(platform::OpenRegistryKey(RegistryRoot::LocalMachine, QStringLiteral("system\\dot\\reglock"))
                .setDword(QStringLiteral("ENABLESAVE"), 2));
    QCOMPARE(at570::dword(RegistryRoot::LocalMachine, QStringLiteral("System\\Dot\\RegLock"), QStringLiteral("enablesave")),
             std::optional<quint32>(2));
    // One value, spelled as first written.
    const QByteArray file = at570::readFile(platform::RegistryFile());
    // One dword line means the second write replaced the value rather than adding a copy. The key
    // and value keep their first spelling, and the value is written as eight hex digits.
    QCOMPARE(file.count("dword:"), 1);
    QVERIFY(file.contains("[HKEY_LOCAL_MACHINE\\SYSTEM\\DOT\\REGLock]\n\"EnableSave\"=dword:00000002\n"));
    lock.close();
    // A closed key refuses writes.
    QVERIFY(!lock.setDword(QStringLiteral("EnableSave"), 3));
}

void TestRegistry::parentsAndRootsAreKeys()
{
    DeviceFixture fixture;
    QVERIFY(platform::CreateRegistryKey(RegistryRoot::CurrentUser, QStringLiteral("ControlPanel\\AT570Key")).isOpen());
    // Creating a nested key makes its parent exist as well.
    QVERIFY(platform::OpenRegistryKey(RegistryRoot::CurrentUser, QStringLiteral("ControlPanel")).isOpen());
    // Keys are kept separately under each root.
    QVERIFY(!platform::OpenRegistryKey(RegistryRoot::LocalMachine, QStringLiteral("ControlPanel\\AT570Key")).isOpen());
    // Names match only as whole path parts, so a prefix of "AT570Key" is no key.
    QVERIFY(!platform::OpenRegistryKey(RegistryRoot::CurrentUser, QStringLiteral("ControlPanel\\AT570")).isOpen());
    QVERIFY(!platform::OpenRegistryKey(RegistryRoot::LocalMachine, QStringLiteral("Comm")).isOpen());
    // An open key whose file entry is gone takes no values.
    platform::RegistryKey comm = platform::CreateRegistryKey(RegistryRoot::LocalMachine, QStringLiteral("Comm"));
    QVERIFY(at570::writeRegistry("REGEDIT4\n"));
    QVERIFY(!comm.setDword(QStringLiteral("BootCount"), 0));
}

void TestRegistry::readsAHandWrittenFile()
{
    DeviceFixture fixture;
    // The file tests the reader's tolerance: a comment line, CRLF endings, a root in lower case,
    // spaces around "=", short hex, "@" for the default value, escaped quotes, "DWORD" in
    // capitals, a blank line, and a key path with a doubled and a trailing backslash.
    QVERIFY(at570::writeRegistry("; written by hand\r\n"
                                 "[hkey_local_machine\\Comm]\r\n"
                                 "  \"BootCount\" = dword:1F\r\n"
                                 "@=dword:00000005\r\n"
                                 "\"Say \\\"hi\\\"\"=DWORD:ffffffff\r\n"
                                 "\r\n"
                                 "[HKEY_CURRENT_USER\\ControlPanel\\\\AT570Key\\]\r\n"));
    QCOMPARE(at570::dword(RegistryRoot::LocalMachine, QStringLiteral("Comm"), QStringLiteral("BootCount")),
             std::optional<quint32>(0x1f));
    // An empty name reads the "@" default value.
    QCOMPARE(at570::dword(RegistryRoot::LocalMachine, QStringLiteral("Comm"), QString()), std::optional<quint32>(5));
    QCOMPARE(at570::dword(RegistryRoot::LocalMachine, QStringLiteral("Comm"), QStringLiteral("say \"HI\"")),
             std::optional<quint32>(0xffffffff));
    // The doubled and trailing backslashes are read as the plain path ControlPanel\AT570Key.
    QVERIFY(platform::OpenRegistryKey(RegistryRoot::CurrentUser, QStringLiteral("ControlPanel\\AT570Key")).isOpen());
    // Written back in its own form, every value kept.
    QVERIFY(at570::setDword(RegistryRoot::LocalMachine, QStringLiteral("comm"), QStringLiteral("bootcount"), 0));
    const QByteArray file = at570::readFile(platform::RegistryFile());
    QVERIFY(file.startsWith("REGEDIT4\n"));
    QVERIFY(file.contains("[HKEY_LOCAL_MACHINE\\Comm]\n"));
    QVERIFY(file.contains("\"BootCount\"=dword:00000000\n"));
    QVERIFY(file.contains("@=dword:00000005\n"));
    QVERIFY(file.contains("\"Say \\\"hi\\\"\"=dword:ffffffff\n"));
    QVERIFY(file.contains("[HKEY_CURRENT_USER\\ControlPanel\\AT570Key]\n"));
}

void TestRegistry::damagedFileIsNeitherUsedNorOverwritten_data()
{
    QTest::addColumn<QByteArray>("content");
    // Every row adds one flaw to this otherwise readable text.
    const QByteArray good = "[HKEY_CURRENT_USER\\ControlPanel\\AT570Key]\n"
                            "[HKEY_LOCAL_MACHINE\\SYSTEM\\DOT\\REGLock]\n\"EnableSave\"=dword:00000001\n";
    QTest::newRow("stray line") << good + "garbage\n";
    QTest::newRow("value before any key") << "\"EnableSave\"=dword:00000001\n" + good;
    QTest::newRow("unknown root") << good + "[HKEY_CLASSES_ROOT\\x]\n";
    QTest::newRow("not hexadecimal") << good + "\"a\"=dword:xyz\n";
    // 0x100000000 needs 33 bits.
    QTest::newRow("more than 32 bits") << good + "\"a\"=dword:100000000\n";
    QTest::newRow("not a dword") << good + "\"a\"=\"text\"\n";
    QTest::newRow("quote not closed") << good + "\"a=dword:1\n";
    QTest::newRow("binary") << good + QByteArray("\x00\xff\xfe", 3);
}

void TestRegistry::damagedFileIsNeitherUsedNorOverwritten()
{
    QFETCH(QByteArray, content);
    DeviceFixture fixture;
    QVERIFY(at570::writeRegistry(content));
    // The snapshot is taken before any call, so the check at the end covers every call made here.
    const at570::Snapshot before = at570::snapshot(fixture.root());

    // One flaw makes the whole file unusable, so even a key from the good part does not open.
    QVERIFY(!platform::OpenRegistryKey(RegistryRoot::CurrentUser, QStringLiteral("ControlPanel\\AT570Key")).isOpen());
    QVERIFY(!platform::CreateRegistryKey(RegistryRoot::LocalMachine, QStringLiteral("Comm")).isOpen());
    QVERIFY(!platform::FlushRegistry(RegistryRoot::LocalMachine));
    // The root is unchanged: the damaged file is not rewritten and no image appears.
    QCOMPARE(at570::changes(before, at570::snapshot(fixture.root())), QStringList());
}

// An image is written only when HKLM SYSTEM\DOT\REGLock holds EnableSave 1. A missing key, a
// missing value, 0, or the same value under HKCU writes none.
void TestRegistry::flushWritesTheImageOnlyWhenSavingIsOn_data()
{
    QTest::addColumn<QByteArray>("lock");
    QTest::addColumn<bool>("written");
    QTest::newRow("no REGLock key") << QByteArray() << false;
    QTest::newRow("no EnableSave") << QByteArray("[HKEY_LOCAL_MACHINE\\SYSTEM\\DOT\\REGLock]\n") << false;
    QTest::newRow("EnableSave 0") << QByteArray("[HKEY_LOCAL_MACHINE\\SYSTEM\\DOT\\REGLock]\n\"EnableSave\"=dword:0\n") << false;
    QTest::newRow("EnableSave 1") << QByteArray("[HKEY_LOCAL_MACHINE\\SYSTEM\\DOT\\REGLock]\n\"EnableSave\"=dword:1\n") << true;
    QTest::newRow("EnableSave 1 under HKCU") << QByteArray("[HKEY_CURRENT_USER\\SYSTEM\\DOT\\REGLock]\n\"EnableSave\"=dword:1\n") << false;
}

void TestRegistry::flushWritesTheImageOnlyWhenSavingIsOn()
{
    QFETCH(QByteArray, lock);
    QFETCH(bool, written);
    DeviceFixture fixture;
    // Without the device folders the image would have no folder to go in (see
    // imageThatCannotBeWritten).
    QVERIFY(platform::CreateDeviceFolders());
    QVERIFY(at570::writeRegistry("[HKEY_LOCAL_MACHINE\\Comm]\n\"BootCount\"=dword:00000000\n" + lock));

    // The flush succeeds even when saving is off and no image is written.
    QVERIFY(platform::FlushRegistry(RegistryRoot::LocalMachine));
    QCOMPARE(QFileInfo::exists(at570::imagePath()), written);
    // The image holds the whole registry in its rewritten form, including the REGLock key itself.
    if (written) { // a readable dump of the whole registry
        const QByteArray image = at570::readFile(at570::imagePath());
        QVERIFY(image.startsWith("REGEDIT4\n"));
        QVERIFY(image.contains("[HKEY_LOCAL_MACHINE\\Comm]\n\"BootCount\"=dword:00000000\n"));
        QVERIFY(image.contains("[HKEY_LOCAL_MACHINE\\SYSTEM\\DOT\\REGLock]\n\"EnableSave\"=dword:00000001\n"));
    }
}

void TestRegistry::imageThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("obstacle");
    // This fixture makes no device folders, so an empty obstacle leaves Flash Disk missing.
    QTest::newRow("no Flash Disk folder") << QString();
    QTest::newRow("Flash Disk is a file") << QStringLiteral("Flash Disk");
    QTest::newRow("image is a folder") << QStringLiteral("Flash Disk/registry.dat");
}

void TestRegistry::imageThatCannotBeWritten()
{
    QFETCH(QString, obstacle);
    DeviceFixture fixture;
    // Saving is switched on first, so the obstacle is the only reason the flush can fail.
    QVERIFY(at570::setDword(RegistryRoot::LocalMachine, QStringLiteral("SYSTEM\\DOT\\REGLock"), QStringLiteral("EnableSave"), 1));
    const QString path = fixture.root() + QLatin1Char('/') + obstacle;
    if (obstacle == QLatin1String("Flash Disk")) {
        QVERIFY(at570::writeFile(path, "not a folder"));
    } else if (!obstacle.isEmpty()) {
        // The file inside the folder would show in the snapshot if the flush removed the folder to
        // put its image there.
        QVERIFY(QDir().mkpath(path));
        QVERIFY(at570::writeFile(path + QLatin1String("/kept"), "kept"));
    }
    const at570::Snapshot before = at570::snapshot(fixture.root());

    QVERIFY(!platform::FlushRegistry(RegistryRoot::LocalMachine));
    // The failed flush leaves everything as it was, and creates neither a folder nor an image.
    QCOMPARE(at570::changes(before, at570::snapshot(fixture.root())), QStringList());
}

// The registry needs no widgets, so this suite runs under a core application.
QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
