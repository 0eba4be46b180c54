// Regkeep run through its entry routine against temporary device roots: the
// device check, the window, the BootCount reset, Save and Delete with their
// message boxes, and the accelerators.

#include "at570device.h"
#include "platform/registry.h"
#include "regkeeprun.h"
#include "regutil/accelerators.h"
#include "regutil/preparedevice.h"
#include "regutil/pressguard.h"
#include "regutil/regkeep.h"
#include "tests/support/devicefixture.h"
#include "tests/support/screens/modalanswerer.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using platform::RegistryRoot;
using at570::pressKey;
using at570::registryWindow;

namespace {

const QString kComm = QStringLiteral("Comm");
const QString kBootCount = QStringLiteral("BootCount");

// Clicks the first button whose text matches exactly. On no match, QFAIL returns only from this
// helper: the test is marked failed, and runRegkeep then closes the window.
void pressButton(QWidget *window, const QString &text)
{
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        if (button->text() == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no button %1").arg(text)));
}

// "no Flash Disk": the device root without its "\Flash Disk" folder;
// "Flash Disk is a file": a file in the folder's place.
void breakFlashDisk(const QString &root, const QString &fault)
{
    const QString flashDisk = root + QLatin1String("/Flash Disk");
    // removeRecursively also returns true when the folder is already absent.
    QVERIFY(QDir(flashDisk).removeRecursively());
    if (fault == QLatin1String("Flash Disk is a file"))
        QVERIFY(at570::writeFile(flashDisk, "a file"));
    QVERIFY(!QFileInfo(flashDisk).isDir());
}

// An AT570 device root with "BootCount" 7 under HKLM "Comm".
void prepareAt570()
{
    // PrepareDevice must report an empty list. BootCount 7 makes the reset to 0 visible.
    QCOMPARE(regkeep::PrepareDevice(), QStringList());
    QVERIFY(at570::setDword(RegistryRoot::LocalMachine, kComm, kBootCount, 7));
}

} // namespace

class TestRegkeep : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void runsOnlyOnAnAt570_data();
    void runsOnlyOnAnAt570();
    void windowLayout();
    void resetsBootCount_data();
    void resetsBootCount();
    void save_data();
    void save();
    void deleteImage_data();
    void deleteImage();
    void deleteTwice();
    void doubleTapNeverAnswersTheBox();
    void keysPressNoButton_data();
    void keysPressNoButton();
    void aboutBoxAndExit();
    void accelerators_data();
    void accelerators();
};

void TestRegkeep::initTestCase()
{
    // Every run opens and closes the Registry window in this one process. By Qt's default, closing
    // the last window would quit the application and end the message loops of later runs.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestRegkeep::runsOnlyOnAnAt570_data()
{
    QTest::addColumn<QString>("missingFile");
    QTest::addColumn<QByteArray>("registry"); // replaces the prepared registry when set
    QTest::addColumn<bool>("windowShown");
    QTest::newRow("AT570") << QString() << QByteArray() << true;
    QTest::newRow("no AT570Key.dll") << QStringLiteral("AT570Key.dll") << QByteArray() << false;
    QTest::newRow("no BtnLink.dll") << QStringLiteral("BtnLink.dll") << QByteArray() << false;
    QTest::newRow("no MBtnLink.dll") << QStringLiteral("MBtnLink.dll") << QByteArray() << false;
    // The control-panel key is under HKLM instead of HKCU, so the device check fails and no window
    // opens.
    QTest::newRow("no control-panel key")
        << QString() << QByteArray("[HKEY_LOCAL_MACHINE\\Comm]\n\"BootCount\"=dword:00000007\n"
                                   "[HKEY_LOCAL_MACHINE\\ControlPanel\\AT570Key]\n")
        << false;
    QTest::newRow("registry damaged")
        << QString() << QByteArray("[HKEY_CURRENT_USER\\ControlPanel\\AT570Key]\n?\n") << false;
}

void TestRegkeep::runsOnlyOnAnAt570()
{
    QFETCH(QString, missingFile);
    QFETCH(QByteArray, registry);
    QFETCH(bool, windowShown);
    DeviceFixture fixture;
    prepareAt570();
    if (!missingFile.isEmpty())
        QVERIFY(QFile::remove(fixture.host(QStringLiteral("\\Windows\\") + missingFile)));
    if (!registry.isEmpty())
        QVERIFY(at570::writeRegistry(registry));
    const at570::Snapshot before = at570::snapshot(fixture.root());

    // When no window opens, the script never runs, and the program ends by itself with code 0.
    const at570::Run result = at570::runRegkeep([](QWidget *window) { pressKey(window, Qt::Key_F4, Qt::AltModifier); });
    QCOMPARE(result.windowShown, windowShown);
    QCOMPARE(result.code, 0);
    QVERIFY(!registryWindow());
    // Ended at once, not even "BootCount" is touched; with the window only the
    // registry changed (no folder, no run-time file is left in the root).
    QCOMPARE(at570::changes(before, at570::snapshot(fixture.root())),
             windowShown ? QStringList({QStringLiteral(".registry.reg")}) : QStringList());
}

void TestRegkeep::windowLayout()
{
    DeviceFixture fixture;
    prepareAt570();
    // The device's file names are found whatever their letter case.
    QVERIFY(QFile::rename(fixture.host(QStringLiteral("\\Windows\\AT570Key.dll")),
                          fixture.root() + QLatin1String("/Windows/at570key.DLL")));

    const at570::Run result = at570::runRegkeep([](QWidget *window) {
        QCOMPARE(window->pos(), QPoint(77, 113));
        QCOMPARE(window->size(), QSize(85, 88));
        QCOMPARE(window->palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(window->windowFlags() & Qt::WindowTitleHint);
        // The window has a title bar but neither a close button nor a system menu.
        QVERIFY(!(window->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)));
        QCOMPARE(window->windowIcon().availableSizes(), QList<QSize>({QSize(32, 32), QSize(16, 16)}));

        QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons.at(0)->text(), QStringLiteral("Save"));
        QCOMPARE(buttons.at(0)->geometry(), QRect(5, 5, 76, 25));
        QCOMPARE(buttons.at(1)->text(), QStringLiteral("Delete"));
        QCOMPARE(buttons.at(1)->geometry(), QRect(5, 33, 76, 25));
        const QList<QGroupBox *> frames = window->findChildren<QGroupBox *>();
        QCOMPARE(frames.size(), 1);
        // The untitled frame begins at y -7, partly above the window's client area.
        QCOMPARE(frames.at(0)->geometry(), QRect(0, -7, 83, 70));
        QCOMPARE(frames.at(0)->title(), QString());
        // The frame lies behind the buttons.
        QCOMPARE(window->childAt(10, 10), buttons.at(0));
        pressKey(window, Qt::Key_F4, Qt::AltModifier);
    });
    QVERIFY(result.windowShown);
    QCOMPARE(result.code, 0);
}

void TestRegkeep::resetsBootCount_data()
{
    QTest::addColumn<QByteArray>("comm");
    QTest::addColumn<std::optional<quint32>>("bootCount");
    QTest::newRow("BootCount 7") << QByteArray("[HKEY_LOCAL_MACHINE\\Comm]\n\"BootCount\"=dword:00000007\n")
                                 << std::optional<quint32>(0);
    // The key written as "comm" is found whatever its case, and a missing BootCount is created as
    // 0.
    QTest::newRow("no BootCount yet") << QByteArray("[HKEY_LOCAL_MACHINE\\comm]\n") << std::optional<quint32>(0);
    // Without a Comm key, the key is not created and BootCount stays unread.
    QTest::newRow("no Comm key") << QByteArray() << std::optional<quint32>();
}

void TestRegkeep::resetsBootCount()
{
    QFETCH(QByteArray, comm);
    QFETCH(std::optional<quint32>, bootCount);
    DeviceFixture fixture;
    QCOMPARE(regkeep::PrepareDevice(), QStringList());
    // This replaces PrepareDevice's registry with only the control-panel key and the Comm text of
    // the row.
    QVERIFY(at570::writeRegistry("[HKEY_CURRENT_USER\\ControlPanel\\AT570Key]\n" + comm));
    // The saved bytes show that a run without a Comm key leaves the file untouched.
    const QByteArray registry = at570::readFile(platform::RegistryFile());

    const at570::Run result = at570::runRegkeep([&](QWidget *window) {
        // This is checked while the window is open, so the reset must happen before the window
        // shows.
        QCOMPARE(at570::dword(RegistryRoot::LocalMachine, kComm, kBootCount), bootCount);
        if (!bootCount) { // a missing Comm key is not created
            QVERIFY(!platform::OpenRegistryKey(RegistryRoot::LocalMachine, kComm).isOpen());
            QCOMPARE(at570::readFile(platform::RegistryFile()), registry);
        }
        pressKey(window, Qt::Key_F4, Qt::AltModifier);
    });
    QVERIFY(result.windowShown);
    QCOMPARE(result.code, 0);
}

void TestRegkeep::save_data()
{
    QTest::addColumn<bool>("staleImage");
    QTest::addColumn<QString>("fault"); // made once the window is open
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("changed");
    const QString complete = QStringLiteral("Registry Save Complete!");
    const QString fail = QStringLiteral("Registry Fail! After Reset PDA, Retry again!");
    const QString image = QStringLiteral("Flash Disk/registry.dat");
    const QString registry = QStringLiteral(".registry.reg");
    QTest::newRow("device writes the image") << false << QString() << complete << QStringList({registry, image});
    // The stale image has different content, so writing it anew shows up as a change.
    QTest::newRow("stale image written anew") << true << QString() << complete << QStringList({registry, image});
    // The registry file gains a broken line once the window is open. Save then changes nothing at
    // all, not even the registry file.
    QTest::newRow("REGLock not creatable") << false << QStringLiteral("registry") << fail << QStringList();
    QTest::newRow("REGLock not creatable, stale image") << true << QStringLiteral("registry") << fail << QStringList();
    // In each of these rows the registry gets EnableSave 1, but the image cannot be written.
    QTest::newRow("no Flash Disk folder") << false << QStringLiteral("no Flash Disk") << fail << QStringList({registry});
    QTest::newRow("Flash Disk is a file") << false << QStringLiteral("Flash Disk is a file") << fail
                                          << QStringList({registry});
    QTest::newRow("image is a folder") << false << image << fail << QStringList({registry});
}

void TestRegkeep::save()
{
    QFETCH(bool, staleImage);
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(QStringList, changed);
    DeviceFixture fixture;
    prepareAt570();
    if (staleImage)
        QVERIFY(at570::writeStaleImage());
    // The script fills in this snapshot after making the fault, so the changes measured are those
    // of Save alone.
    at570::Snapshot before;
    ModalAnswerer boxes;
    boxes.answer(QStringLiteral("OK"));

    const at570::Run result = at570::runRegkeep([&](QWidget *window) {
        if (fault == QLatin1String("registry")) {
            QVERIFY(at570::writeRegistry("[HKEY_LOCAL_MACHINE\\SYSTEM\\DOT\\REGLock]\n\"EnableSave\"=dword:1\nbroken\n"));
        } else if (fault == QLatin1String("no Flash Disk") || fault == QLatin1String("Flash Disk is a file")) {
            breakFlashDisk(fixture.root(), fault);
        } else if (!fault.isEmpty()) {
            QVERIFY(QDir().mkpath(fixture.root() + QLatin1Char('/') + fault + QLatin1String("/inside")));
        }
        before = at570::snapshot(fixture.root());
        pressButton(window, QStringLiteral("Save"));
    });
    QVERIFY(result.windowShown);
    QCOMPARE(result.code, 0);
    QVERIFY(!registryWindow());
    // Exactly one message box appears, titled "Save OK" whether Save worked or not. Only its text
    // differs.
    QCOMPARE(boxes.unexpected().size(), 0);
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().at(0).className, QStringLiteral("QMessageBox"));
    QCOMPARE(boxes.seen().at(0).title, QStringLiteral("Save OK"));
    QCOMPARE(boxes.seen().at(0).text, message);
    QCOMPARE(at570::changes(before, at570::snapshot(fixture.root())), changed);
    // Wherever the registry changed, Save has left EnableSave at 1.
    if (changed.contains(QStringLiteral(".registry.reg")))
        QCOMPARE(at570::dword(RegistryRoot::LocalMachine, QStringLiteral("SYSTEM\\DOT\\REGLock"), QStringLiteral("EnableSave")),
                 std::optional<quint32>(1));
    // The image is written after EnableSave is set, so the image contains the 1.
    if (message == QLatin1String("Registry Save Complete!"))
        QVERIFY(at570::readFile(at570::imagePath()).contains("\"EnableSave\"=dword:00000001\n"));
}

void TestRegkeep::deleteImage_data()
{
    QTest::addColumn<QString>("image"); // "file", "none", "folder", or a fault of "\\Flash Disk"
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("changed");
    const QString ok = QStringLiteral("Delete OK");
    const QString complete = QStringLiteral("Registry Delete Complete!");
    QTest::newRow("image") << QStringLiteral("file") << ok << complete
                           << QStringList({QStringLiteral("Flash Disk/registry.dat")});
    QTest::newRow("no image") << QStringLiteral("none") << ok << complete << QStringList();
    // A missing image counts as deleted, even when its folder is missing or is a file.
    QTest::newRow("no Flash Disk folder") << QStringLiteral("no Flash Disk") << ok << complete << QStringList();
    QTest::newRow("Flash Disk is a file") << QStringLiteral("Flash Disk is a file") << ok << complete << QStringList();
    // A folder at the image's path cannot be deleted. The caption changes to "Delete Fail".
    QTest::newRow("image cannot be deleted") << QStringLiteral("folder") << QStringLiteral("Delete Fail")
                                             << QStringLiteral("Registry Delete Fail!") << QStringList();
}

void TestRegkeep::deleteImage()
{
    QFETCH(QString, image);
    QFETCH(QString, caption);
    QFETCH(QString, message);
    QFETCH(QStringList, changed);
    DeviceFixture fixture;
    prepareAt570();
    at570::Snapshot before;
    ModalAnswerer boxes;
    boxes.answer(QStringLiteral("OK"));

    const at570::Run result = at570::runRegkeep([&](QWidget *window) {
        if (image == QLatin1String("file")) {
            QVERIFY(at570::writeStaleImage());
        } else if (image == QLatin1String("folder")) {
            // The file inside keeps the folder from being empty.
            QVERIFY(QDir().mkpath(at570::imagePath()));
            QVERIFY(at570::writeFile(at570::imagePath() + QLatin1String("/kept"), "kept"));
        } else if (image != QLatin1String("none")) {
            breakFlashDisk(fixture.root(), image);
        }
        before = at570::snapshot(fixture.root());
        pressButton(window, QStringLiteral("Delete"));
    });
    QVERIFY(result.windowShown);
    QCOMPARE(result.code, 0);
    QVERIFY(!registryWindow());
    QCOMPARE(boxes.unexpected().size(), 0);
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().at(0).title, caption);
    QCOMPARE(boxes.seen().at(0).text, message);
    QCOMPARE(at570::changes(before, at570::snapshot(fixture.root())), changed);
}

void TestRegkeep::deleteTwice()
{
    DeviceFixture fixture;
    prepareAt570();
    QVERIFY(at570::writeStaleImage());
    ModalAnswerer boxes;
    // The answer is set again before each run. The second run finds no image and still reports
    // Delete Complete.
    for (int i = 0; i < 2; ++i) {
        boxes.answer(QStringLiteral("OK"));
        const at570::Run result = at570::runRegkeep([](QWidget *window) { pressButton(window, QStringLiteral("Delete")); });
        QVERIFY(result.windowShown);
        QCOMPARE(result.code, 0);
    }
    QCOMPARE(boxes.seen().size(), 2);
    for (const ModalDialogSeen &box : boxes.seen()) {
        QCOMPARE(box.title, QStringLiteral("Delete OK"));
        QCOMPARE(box.text, QStringLiteral("Registry Delete Complete!"));
    }
    QVERIFY(!QFileInfo::exists(at570::imagePath()));
}

void TestRegkeep::doubleTapNeverAnswersTheBox()
{
    // On the handheld's screen the result box opens over the buttons: the
    // second tap of a double tap lands on its OK within moments, and the
    // box stays to be read.
    DeviceFixture fixture;
    prepareAt570();
    QVERIFY(at570::writeStaleImage());
    ModalAnswerer boxes;
    bool stayed = false;
    // The box's first button is clicked at once, as a second tap would land. The wait lasts the
    // guard's full time before the box is answered.
    boxes.answer(QStringLiteral("OK"), [&](QWidget *box) {
        QTest::mouseClick(box->findChild<QPushButton *>(), Qt::LeftButton);
        // True means the early click was ignored and the box stayed open.
        stayed = box->isVisible();
        QTest::qWait(regkeep::PressGuard::GuardMs);
    });
    const at570::Run result = at570::runRegkeep([](QWidget *window) { pressButton(window, QStringLiteral("Delete")); });
    QVERIFY(result.windowShown);
    QVERIFY(stayed);
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().at(0).text, QStringLiteral("Registry Delete Complete!"));
}

void TestRegkeep::keysPressNoButton_data()
{
    QTest::addColumn<QList<int>>("keys");
    // No key on its own and no Tab or Backtab (Shift + Tab) sequence may press Save or Delete.
    QTest::newRow("Space") << QList<int>({Qt::Key_Space});
    QTest::newRow("Return") << QList<int>({Qt::Key_Return});
    QTest::newRow("Enter") << QList<int>({Qt::Key_Enter});
    QTest::newRow("Tab, Space") << QList<int>({Qt::Key_Tab, Qt::Key_Space});
    QTest::newRow("Tab, Tab, Return") << QList<int>({Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return});
    QTest::newRow("Shift + Tab, Space") << QList<int>({Qt::Key_Backtab, Qt::Key_Space});
}

void TestRegkeep::keysPressNoButton()
{
    QFETCH(QList<int>, keys);
    DeviceFixture fixture;
    prepareAt570();
    QVERIFY(at570::writeStaleImage());
    // These bytes show afterwards that the image was neither written anew nor deleted.
    const QByteArray image = at570::readFile(at570::imagePath());
    ModalAnswerer boxes;

    bool stayedOpen = false;
    QString focused;
    const at570::Run result = at570::runRegkeep([&](QWidget *window) {
        // The window must be active for the key events to reach its focused control.
        QVERIFY(QTest::qWaitForWindowActive(window));
        if (QWidget *widget = window->focusWidget())
            focused = widget->objectName();
        for (int key : keys)
            pressKey(window, Qt::Key(key));
        stayedOpen = registryWindow() == window;
        pressKey(window, Qt::Key_F4, Qt::AltModifier);
    });
    QVERIFY(result.windowShown);
    QCOMPARE(result.code, 0);
    // An empty name means either that no widget has focus or that it has no object name. The
    // compare accepts both.
    QCOMPARE(focused, QString());
    QVERIFY(stayedOpen);
    QCOMPARE(boxes.unexpected().size(), 0);
    QCOMPARE(at570::readFile(at570::imagePath()), image); // neither saved anew nor deleted
    // EnableSave is still absent, so Save never ran.
    QCOMPARE(at570::dword(RegistryRoot::LocalMachine, QStringLiteral("SYSTEM\\DOT\\REGLock"), QStringLiteral("EnableSave")),
             std::optional<quint32>());
}

void TestRegkeep::aboutBoxAndExit()
{
    DeviceFixture fixture;
    prepareAt570();
    ModalAnswerer dialogs;
    bool iconShown = false;
    // The About dialog's "icon" label must show a pixmap.
    dialogs.answer(QStringLiteral("OK"), [&](QWidget *about) {
        const QLabel *icon = about->findChild<QLabel *>(QStringLiteral("icon"));
        iconShown = icon && !icon->pixmap().isNull();
    });

    bool stayedOpen = false;
    const at570::Run result = at570::runRegkeep([&](QWidget *window) {
        pressKey(window, Qt::Key_Slash, Qt::AltModifier);
        stayedOpen = registryWindow() == window;
        pressKey(window, Qt::Key_F4, Qt::AltModifier);
    });
    QCOMPARE(result.code, 0);
    QVERIFY(stayedOpen);
    QCOMPARE(dialogs.unexpected().size(), 0);
    QCOMPARE(dialogs.seen().size(), 1);
    const ModalDialogSeen &about = dialogs.seen().at(0);
    QCOMPARE(about.title, QStringLiteral("About Regkeep"));
    QCOMPARE(about.text, QStringLiteral("Regkeep Version 1.0"));
    // The About dialog's frame is placed at the screen's top-left corner.
    QCOMPARE(about.frameGeometry.topLeft(), QPoint(0, 0));
    QVERIFY(iconShown);
}

void TestRegkeep::accelerators_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("command"); // 0: none
    const int about = static_cast<int>(regkeep::Command::About);
    const int exit = static_cast<int>(regkeep::Command::Exit);
    QTest::newRow("Alt + /") << int(Qt::Key_Slash) << Qt::KeyboardModifiers(Qt::AltModifier) << "/" << about;
    // The match goes by the typed text "/", so Alt with Shift + 7 also opens About.
    QTest::newRow("Alt + Shift + 7 typing /")
        << int(Qt::Key_7) << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier) << "/" << about;
    QTest::newRow("/ alone") << int(Qt::Key_Slash) << Qt::KeyboardModifiers() << "/" << 0;
    // Control added to Alt + "/" gives no command.
    QTest::newRow("Ctrl + Alt + /") << int(Qt::Key_Slash) << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ControlModifier)
                                    << "/" << 0;
    QTest::newRow("Alt + F4") << int(Qt::Key_F4) << Qt::KeyboardModifiers(Qt::AltModifier) << "" << exit;
    // With F4, Shift added to Alt gives no command, unlike the Shift allowed with "/".
    QTest::newRow("Alt + Shift + F4") << int(Qt::Key_F4) << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier)
                                      << "" << 0;
    QTest::newRow("F4 alone") << int(Qt::Key_F4) << Qt::KeyboardModifiers() << "" << 0;
}

void TestRegkeep::accelerators()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(int, command);
    // The event is built directly, so the translation is tested without any window.
    const QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    const std::optional<regkeep::Command> translated = regkeep::TranslateAccelerator(event);
    QCOMPARE(translated ? static_cast<int>(*translated) : 0, command);
}

// Regkeep shows widgets, so this suite needs a full QApplication.
QTEST_MAIN(TestRegkeep)
#include "tst_regkeep.moc"
