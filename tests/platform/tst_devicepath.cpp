/*
 * Checks how device paths, written with backslashes or slashes, map to host paths under the
 * DeviceFixture root, how the device's top folders are created, and how the single-instance lock
 * behaves. HostPath only computes a path: it takes the letter case of folders already on disk and
 * creates nothing. For that reason mappingCreatesNoFolder deletes the root first and checks that
 * it is still absent afterwards. CreateDeviceFolders makes the missing top folders and reuses any
 * that differ only in case. IsAlreadyRunning and ReleaseInstance take and end the instance for one
 * name.
 */
#include "platform/devicepath.h"
#include "platform/singleinstance.h"
#include "tests/support/devicefixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

class TestDevicePath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mapsDevicePaths_data();
    void mapsDevicePaths();
    void matchesExistingComponentsWithoutCase();
    void mappingCreatesNoFolder();
    void createDeviceFolders_data();
    void createDeviceFolders();
    void singleInstance();
};

void TestDevicePath::mapsDevicePaths_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("relative");
    QTest::newRow("folder") << "\\Flash Disk\\Vexa\\" << "/Flash Disk/Vexa/";
    QTest::newRow("file") << "\\Flash Disk\\Vexa\\Data\\vxPda.db" << "/Flash Disk/Vexa/Data/vxPda.db";
    QTest::newRow("root") << "\\" << "/";
    QTest::newRow("forward slashes") << "/Windows/x.dll" << "/Windows/x.dll";
}

void TestDevicePath::mapsDevicePaths()
{
    QFETCH(QString, device);
    QFETCH(QString, relative);
    DeviceFixture fixture;
    QCOMPARE(platform::HostPath(device), fixture.root() + relative);
}

void TestDevicePath::matchesExistingComponentsWithoutCase()
{
    DeviceFixture fixture;
    QDir(fixture.root()).mkpath(QStringLiteral("Flash Disk/Vexa/Data"));
    // Existing folders supply their case, so flash disk, VEXA and data become Flash Disk, Vexa and
    // Data; the leaf new.db does not exist and keeps the case it was given.
    QCOMPARE(platform::HostPath(QStringLiteral("\\flash disk\\VEXA\\data\\new.db")),
             fixture.root() + QLatin1String("/Flash Disk/Vexa/Data/new.db"));
}

void TestDevicePath::mappingCreatesNoFolder()
{
    DeviceFixture fixture;
    QVERIFY(QDir(fixture.root()).removeRecursively());
    // DeviceRoot still names the root after the root is deleted.
    QCOMPARE(platform::DeviceRoot(), fixture.root());
    platform::HostPath(QStringLiteral("\\Flash Disk\\Vexa\\"));
    platform::HostPath(QStringLiteral("\\Windows\\AT570Key.dll"));
    QVERIFY(!QFileInfo::exists(fixture.root()));
}

void TestDevicePath::createDeviceFolders_data()
{
    QTest::addColumn<QStringList>("existing"); // folders below the root before; none: no root at all
    QTest::addColumn<QStringList>("entries");  // what the root holds afterwards
    QTest::newRow("no device root") << QStringList() << QStringList({"Flash Disk", "Windows"});
    QTest::newRow("Flash Disk only") << QStringList({"Flash Disk/Vexa"}) << QStringList({"Flash Disk", "Windows"});
    // Folders that differ only in case count as present, so only two entries remain. QDir::Name
    // sorts WINDOWS before flash disk because capitals sort first.
    QTest::newRow("other letter case") << QStringList({"flash disk/Vexa", "WINDOWS"})
                                       << QStringList({"WINDOWS", "flash disk"});
}

void TestDevicePath::createDeviceFolders()
{
    QFETCH(QStringList, existing);
    QFETCH(QStringList, entries);
    DeviceFixture fixture;
    QVERIFY(QDir(fixture.root()).removeRecursively());
    for (const QString &folder : existing)
        QVERIFY(QDir(fixture.root()).mkpath(folder));

    QVERIFY(platform::CreateDeviceFolders());
    QCOMPARE(QDir(fixture.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
             entries);
    for (const QString &folder : existing) // what was there is kept
        QVERIFY2(QDir(fixture.root() + QLatin1Char('/') + folder).exists(), qPrintable(folder));
}

void TestDevicePath::singleInstance()
{
    DeviceFixture fixture;
    // A lock left by a process that has died is taken over.
    QFile stale(platform::RuntimeDir() + QStringLiteral("/vxpda.lock"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    // The file holds three lines: a number, a name and this machine's host name.
    stale.write("2147480000\nvxpda\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    QVERIFY(!platform::IsAlreadyRunning(QStringLiteral("vxPDA")));
    // Asking again in the same process keeps the mutex and reports no rival.
    QVERIFY(!platform::IsAlreadyRunning(QStringLiteral("vxPDA")));
    // Ends the instance that the two calls hold.
    platform::ReleaseInstance(QStringLiteral("vxPDA"));
}

QTEST_GUILESS_MAIN(TestDevicePath)
#include "tst_devicepath.moc"
