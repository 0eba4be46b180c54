#include "platform/devicepath.h"
#include "platform/singleinstance.h"
#include "tests/support/devicefixture.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class TestDevicePath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mapsDevicePaths_data();
    void mapsDevicePaths();
    void matchesExistingComponentsWithoutCase();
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
    QVERIFY(QDir(fixture.root() + QLatin1String("/Flash Disk")).exists());
    QVERIFY(QDir(fixture.root() + QLatin1String("/Windows")).exists());
}

void TestDevicePath::matchesExistingComponentsWithoutCase()
{
    DeviceFixture fixture;
    QDir(fixture.root()).mkpath(QStringLiteral("Flash Disk/Vexa/Data"));
    QCOMPARE(platform::HostPath(QStringLiteral("\\flash disk\\VEXA\\data\\new.db")),
             fixture.root() + QLatin1String("/Flash Disk/Vexa/Data/new.db"));
}

void TestDevicePath::singleInstance()
{
    DeviceFixture fixture;
    // A lock left by a process that has died is taken over.
    QFile stale(platform::RuntimeDir() + QStringLiteral("/vxpda.lock"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("2147480000\nvxpda\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();
    QVERIFY(!platform::IsAlreadyRunning(QStringLiteral("vxPDA")));
    // Asking again in the same process keeps the mutex and reports no rival.
    QVERIFY(!platform::IsAlreadyRunning(QStringLiteral("vxPDA")));
    platform::ReleaseInstance(QStringLiteral("vxPDA"));
}

QTEST_GUILESS_MAIN(TestDevicePath)
#include "tst_devicepath.moc"
