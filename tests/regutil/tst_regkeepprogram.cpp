// The programs as a person starts them: the device preparation tool, Regkeep
// on a device that is not an AT570, and a second start while the window is
// open; and the window search by title that the second start relies on.

#include "at570device.h"
#include "platform/windowsearch.h"
#include "regkeeprun.h"
#include "regutil/preparedevice.h"
#include "regutil/regkeep.h"
#include "tests/support/devicefixture.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

using platform::RegistryRoot;

namespace {

// The registry key and value the tests set before a run and read afterwards. Regkeep resets
// BootCount to 0 once its window is up, so the value left behind tells whether a run made a
// window.
const QString kComm = QStringLiteral("Comm");
const QString kBootCount = QStringLiteral("BootCount");

// The programs of regutil/, built beside the tests' own tree.
QString program(const QString &name)
{
    // The path is resolved from the test executable's directory. cleanPath folds the "/../.." so
    // the result can be checked and started directly. initTestCase checks both programs here, so a
    // missing build fails once, up front.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1String("/../../regutil/") + name);
}

// The outcome of runToEnd. finished is true only for a normal exit within the wait. code and
// errors are filled in every case, so tests check finished before trusting code.
struct Finished
{
    bool finished = false;
    int code = -1;
    QByteArray errors;
};

// Runs a program (with this process's device root) until it ends by itself.
Finished runToEnd(const QString &name,
                  const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    // The default is this process's system environment. endsWithoutADisplay passes an edited copy
    // to take the display away.
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program(name), QStringList());
    Finished result;
    // Waits up to 10 s. A crash counts as not finished, just like a program that stays up with its
    // window, so one QVERIFY(finished) catches both.
    result.finished = process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit;
    if (!result.finished) {
        // The child is killed and reaped so it cannot outlive the test and its device root.
        process.kill();
        process.waitForFinished();
    }
    result.code = process.exitCode();
    // Only standard error is kept. Standard output is never read.
    result.errors = process.readAllStandardError();
    return result;
}

} // namespace

class TestRegkeepProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void prepareDeviceTool();
    void prepareDeviceToolKeepsADamagedRegistry();
    void endsSilentlyOffAnAt570_data();
    void endsSilentlyOffAnAt570();
    void showsItsWindowOnAnAt570();
    void endsWithoutADisplay_data();
    void endsWithoutADisplay();
    void secondStartBringsTheWindowForward();
    void windowSearch();
    void windowSearchTakesOverAStaleAnnouncement();
};

void TestRegkeepProgram::initTestCase()
{
    // A window that runRegkeep shows and closes with Alt+F4 in this process must not make the test
    // application quit while later slots still run.
    QApplication::setQuitOnLastWindowClosed(false);
    // Both programs must exist and be executable before any slot starts them.
    for (const QString &name : {QStringLiteral("regkeep"), QStringLiteral("regkeep-prepare-device")})
        QVERIFY2(QFileInfo(program(name)).isExecutable(), qPrintable(program(name) + QLatin1String(" is not built")));
}

void TestRegkeepProgram::prepareDeviceTool()
{
    DeviceFixture fixture;
    // A fresh device root fails the check, so the passing check after the tool runs is the tool's
    // own work.
    QVERIFY(!regkeep::DeviceCheck());
    // A driver file and a BootCount of 3 are placed ahead of the tool, so the end of the test can
    // show that both survive it.
    QVERIFY(QDir(fixture.root()).mkdir(QStringLiteral("Windows")));
    QVERIFY(at570::writeFile(fixture.host(QStringLiteral("\\Windows\\BtnLink.dll")), "driver"));
    QVERIFY(at570::setDword(RegistryRoot::LocalMachine, kComm, kBootCount, 3));

    // On the second pass everything already exists. The tool must still end with 0 and leave the
    // device passing DeviceCheck.
    for (int run = 0; run < 2; ++run) { // a second run finds all in place
        const Finished prepared = runToEnd(QStringLiteral("regkeep-prepare-device"));
        QVERIFY(prepared.finished);
        QCOMPARE(prepared.code, 0);
        QVERIFY(regkeep::DeviceCheck());
        QVERIFY(QDir(fixture.host(QStringLiteral("\\Flash Disk"))).exists());
    }
    // What was there is kept.
    QCOMPARE(at570::readFile(fixture.host(QStringLiteral("\\Windows\\BtnLink.dll"))), QByteArray("driver"));
    // BootCount is still 3: the tool leaves existing registry values alone.
    QCOMPARE(at570::dword(RegistryRoot::LocalMachine, kComm, kBootCount), std::optional<quint32>(3));
}

void TestRegkeepProgram::prepareDeviceToolKeepsADamagedRegistry()
{
    DeviceFixture fixture;
    // The registry has a line under Comm that is not a value. The tool must fail with code 1 and
    // name the key path on stderr.
    QVERIFY(at570::writeRegistry("[HKEY_LOCAL_MACHINE\\Comm]\nnot a value\n"));
    // The exact bytes are saved so the last check can show the tool wrote nothing to a registry it
    // could not read.
    const QByteArray registry = at570::readFile(platform::RegistryFile());

    const Finished prepared = runToEnd(QStringLiteral("regkeep-prepare-device"));
    QVERIFY(prepared.finished);
    QCOMPARE(prepared.code, 1);
    QVERIFY(prepared.errors.contains("ControlPanel\\AT570Key"));
    QCOMPARE(at570::readFile(platform::RegistryFile()), registry);
}

void TestRegkeepProgram::endsSilentlyOffAnAt570_data()
{
    // "root" removes the device root entirely. "all" keeps the bare root the fixture makes. Any
    // other value names a file under \Windows to delete from an otherwise prepared device.
    QTest::addColumn<QString>("missingFile"); // "all": a bare device root; "root": none at all
    QTest::newRow("no device root") << QStringLiteral("root");
    QTest::newRow("bare device root") << QStringLiteral("all");
    QTest::newRow("no MBtnLink.dll") << QStringLiteral("MBtnLink.dll");
}

void TestRegkeepProgram::endsSilentlyOffAnAt570()
{
    QFETCH(QString, missingFile);
    DeviceFixture fixture;
    if (missingFile == QLatin1String("root")) {
        QVERIFY(QDir(fixture.root()).removeRecursively());
    } else if (missingFile != QLatin1String("all")) {
        // A fully prepared device with BootCount 7 makes the missing file the only thing that is
        // not an AT570. A reset to 0 would then show up in changes.
        QCOMPARE(regkeep::PrepareDevice(), QStringList());
        QVERIFY(at570::setDword(RegistryRoot::LocalMachine, kComm, kBootCount, 7));
        QVERIFY(QFile::remove(fixture.host(QStringLiteral("\\Windows\\") + missingFile)));
    }
    // The snapshot taken before the run is compared after it to prove regkeep wrote nothing, not
    // even a new root when there was none.
    const at570::Snapshot before = at570::snapshot(fixture.root());

    const Finished regkeep = runToEnd(QStringLiteral("regkeep"));
    QVERIFY(regkeep.finished); // a program with a window would still run
    // Ending off an AT570 is not an error: the exit code is 0.
    QCOMPARE(regkeep.code, 0);
    QCOMPARE(at570::changes(before, at570::snapshot(fixture.root())), QStringList());
    QCOMPARE(QFileInfo::exists(fixture.root()), missingFile != QLatin1String("root"));
}

void TestRegkeepProgram::showsItsWindowOnAnAt570()
{
    DeviceFixture fixture;
    QCOMPARE(regkeep::PrepareDevice(), QStringList());
    QVERIFY(at570::setDword(RegistryRoot::LocalMachine, kComm, kBootCount, 7));

    QProcess regkeep;
    // The process is started directly rather than through runToEnd, because with its window open
    // it never ends by itself.
    regkeep.start(program(QStringLiteral("regkeep")), QStringList());
    QVERIFY(regkeep.waitForStarted());
    // The search succeeds only once the window has announced the title "Registry". The poll
    // therefore waits for the window rather than just for the process.
    QTRY_VERIFY_WITH_TIMEOUT(platform::ShowWindowByTitle(QStringLiteral("Registry")), 10000);
    // Showing the window reset BootCount from 7 to 0.
    QCOMPARE(at570::dword(RegistryRoot::LocalMachine, kComm, kBootCount), std::optional<quint32>(0));
    QCOMPARE(regkeep.state(), QProcess::Running);
    // Killing leaves the window's announcement behind with no owner. The check after it and
    // windowSearchTakesOverAStaleAnnouncement rely on this.
    regkeep.kill();
    regkeep.waitForFinished();
    // Taking over what the killed window left removes it from the host.
    QVERIFY(platform::WindowAnnouncement(QStringLiteral("Registry")).isAnnounced());
}

void TestRegkeepProgram::endsWithoutADisplay_data()
{
    QTest::addColumn<bool>("at570");
    QTest::addColumn<QString>("display"); // DISPLAY; empty: not set
    // The number of newline-terminated lines expected on stderr.
    QTest::addColumn<int>("errorLines");
    QTest::newRow("AT570, no display") << true << QString() << 1;
    QTest::newRow("AT570, display that does not answer") << true << QStringLiteral(":7999") << 1;
    // Zero lines even without a display means the device check ends the program before it needs
    // one.
    QTest::newRow("not an AT570, no display") << false << QString() << 0; // silent, as with a display
}

void TestRegkeepProgram::endsWithoutADisplay()
{
    QFETCH(bool, at570);
    QFETCH(QString, display);
    QFETCH(int, errorLines);
    DeviceFixture fixture;
    if (at570) {
        QCOMPARE(regkeep::PrepareDevice(), QStringList());
        QVERIFY(at570::setDword(RegistryRoot::LocalMachine, kComm, kBootCount, 7));
    }
    const at570::Snapshot before = at570::snapshot(fixture.root());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Forcing xcb and removing both DISPLAY and WAYLAND_DISPLAY keeps the program from reaching
    // the test session's display. Only the row's DISPLAY, if any, is put back.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);

    const Finished regkeep = runToEnd(QStringLiteral("regkeep"), environment);
    QVERIFY(regkeep.finished);
    QCOMPARE(regkeep.code, 0);
    // Counting '\n' counts lines. The next check also requires the last line to end with one, so
    // "1" cannot be a newline-free fragment. On failure the text itself is printed.
    QCOMPARE(regkeep.errors.count('\n'), errorLines);
    QVERIFY2(regkeep.errors.isEmpty() || regkeep.errors.endsWith('\n'), regkeep.errors.constData());
    // No window, so "BootCount" is not reset either.
    QCOMPARE(at570::changes(before, at570::snapshot(fixture.root())), QStringList());
}

void TestRegkeepProgram::secondStartBringsTheWindowForward()
{
    DeviceFixture fixture;
    QCOMPARE(regkeep::PrepareDevice(), QStringList());

    Finished second;
    // runRegkeep runs the Registry window inside this process and hands it to the lambda. The
    // lambda must close the window for the call to return.
    const at570::Run first = at570::runRegkeep([&](QWidget *window) {
        // Minimized first, so that un-minimizing later can only come from the second start's
        // request.
        window->showMinimized();
        // BootCount is set to 5 while the first window is already up. A reset by the second start
        // would therefore show in the final check.
        QVERIFY(at570::setDword(RegistryRoot::LocalMachine, kComm, kBootCount, 5));
        QProcess process;
        // A QSignalSpy wait runs this process's event loop, which lets the in-process window
        // answer the second start. waitForFinished would block that loop.
        QSignalSpy ended(&process, &QProcess::finished);
        process.start(program(QStringLiteral("regkeep")), QStringList());
        second.finished = ended.wait(10000); // this window answers meanwhile
        second.code = process.exitCode();
        if (!second.finished) {
            process.kill();
            process.waitForFinished();
        }
        // The restore arrives through events, so it is polled rather than checked once.
        QTRY_VERIFY(!window->isMinimized());
        // The search still finds this same window: the second start added no window of its own.
        QCOMPARE(at570::registryWindow(), window);
        // Alt+F4 closes the window, which ends runRegkeep with first.code 0.
        at570::pressKey(window, Qt::Key_F4, Qt::AltModifier);
    });
    QVERIFY(first.windowShown);
    QCOMPARE(first.code, 0);
    QVERIFY(second.finished);
    QCOMPARE(second.code, 0);
    // The second start made no window of its own: it reset nothing.
    QCOMPARE(at570::dword(RegistryRoot::LocalMachine, kComm, kBootCount), std::optional<quint32>(5));
}

void TestRegkeepProgram::windowSearch()
{
    DeviceFixture fixture;
    // The title is not "Registry", so the check below shows the search matches the whole title and
    // not any announced one.
    const QString title = QStringLiteral("Reg/istry 2");
    QVERIFY(!platform::ShowWindowByTitle(title));
    {
        platform::WindowAnnouncement announcement(title);
        QVERIFY(announcement.isAnnounced());
        // The title stays with the window that announced it first.
        QVERIFY(!platform::WindowAnnouncement(title).isAnnounced());
        // The spy is set before the search because showRequested reaches the announcer through the
        // event loop, within the 5 s wait.
        QSignalSpy shown(&announcement, &platform::WindowAnnouncement::showRequested);
        QVERIFY(platform::ShowWindowByTitle(title));
        QVERIFY(shown.wait(5000));
        QVERIFY(!platform::ShowWindowByTitle(QStringLiteral("Registry")));
    }
    // Leaving the scope destroyed the announcement, and with it the title can no longer be found.
    QVERIFY(!platform::ShowWindowByTitle(title));
}

void TestRegkeepProgram::windowSearchTakesOverAStaleAnnouncement()
{
    DeviceFixture fixture;
    QCOMPARE(regkeep::PrepareDevice(), QStringList());
    // What the window of a program that was killed leaves behind.
    QProcess regkeep;
    regkeep.start(program(QStringLiteral("regkeep")), QStringList());
    QVERIFY(regkeep.waitForStarted());
    // The kill waits until the window is findable, so it hits a program whose announcement is in
    // place.
    QTRY_VERIFY_WITH_TIMEOUT(platform::ShowWindowByTitle(QStringLiteral("Registry")), 10000);
    regkeep.kill();
    QVERIFY(regkeep.waitForFinished());

    // The killed program's announcement is still there, but with no live owner the search reports
    // nothing.
    QVERIFY(!platform::ShowWindowByTitle(QStringLiteral("Registry")));
    // Unlike a second announcement of a live title, this one takes the stale title over.
    platform::WindowAnnouncement announcement(QStringLiteral("Registry"));
    QVERIFY(announcement.isAnnounced());
    QVERIFY(platform::ShowWindowByTitle(QStringLiteral("Registry")));
}

QTEST_MAIN(TestRegkeepProgram)
#include "tst_regkeepprogram.moc"
