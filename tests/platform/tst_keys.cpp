/*
 * Drives the key injection of core/device.h against a form that is really shown. PressKey,
 * SendKeyDown and SendKeyUp take a one-byte key code and post key events, which reach whichever
 * widget has focus once the event loop runs. Screen provides two line edits with the first one
 * focused. KeyRecorder, installed as an event filter, logs each press and release as key name,
 * slash, text, and lets the event through. The tests check the typed text, that focus decides the
 * target, and that Enter passes the window, the form and the edit just as a real Enter does.
 */
#include "core/device.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace {

// Records the keys an object is shown, and lets them pass on.
class KeyRecorder : public QObject
{
public:
    QStringList presses, releases;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Gives, for example, Return/\r for Enter and 4/4 for the 4 key.
            const QString seen = QKeySequence(key->key()).toString() + u'/' + key->text();
            (event->type() == QEvent::KeyPress ? presses : releases) << seen;
        }
        // Returning false lets the event go on, so recording changes nothing that the edits do.
        return false;
    }
};

// A screen with two edits, shown and active, the first one focused.
struct Screen
{
    QWidget form;
    QLineEdit *first = new QLineEdit(&form);
    QLineEdit *second = new QLineEdit(&form);

    Screen()
    {
        auto *layout = new QVBoxLayout(&form);
        layout->addWidget(first);
        layout->addWidget(second);
        // The form must be shown and active for focus to take; each test waits on
        // qWaitForWindowActive before sending keys.
        form.show();
        form.activateWindow();
        first->setFocus();
    }
};

} // namespace

class TestKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typesIntoFocusedEdit_data();
    void typesIntoFocusedEdit();
    void followsFocus();
    void enterReachesFilters();
};

void TestKeys::typesIntoFocusedEdit_data()
{
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("digits") << QByteArray("\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39") << "0123456789";
    // \xbe types a period and 0x08 erases the character before it; per the last row, 'A' and 0x1b
    // type nothing.
    QTest::newRow("period") << QByteArray("1\xbe" "5") << "1.5";
    QTest::newRow("backspace") << QByteArray("12\x08" "3") << "13";
    QTest::newRow("backspace on empty") << QByteArray("\x08") << "";
    QTest::newRow("codes without a key inject nothing") << QByteArray("1A\x1b" "2") << "12";
}

void TestKeys::typesIntoFocusedEdit()
{
    QFETCH(QByteArray, keys);
    QFETCH(QString, text);
    Screen screen;
    QVERIFY(QTest::qWaitForWindowActive(&screen.form));
    QVERIFY(screen.first->hasFocus());

    // quint8 keeps codes above 0x7f positive where char is signed: \xbe becomes 190, not -66.
    for (char vk : std::as_const(keys))
        PressKey(quint8(vk));
    // Posted, not sent: nothing has arrived before the event loop runs.
    QCOMPARE(screen.first->text(), QString());
    // QTRY_COMPARE runs the event loop until the posted keys have arrived.
    QTRY_COMPARE(screen.first->text(), text);
    QCOMPARE(screen.second->text(), QString());
}

void TestKeys::followsFocus()
{
    Screen screen;
    QVERIFY(QTest::qWaitForWindowActive(&screen.form));
    screen.second->setFocus();
    // Key down and key up are sent as two calls; code 55 types 7 into the edit that has focus.
    SendKeyDown(55);
    SendKeyUp(55);
    QTRY_COMPARE(screen.second->text(), QStringLiteral("7"));
    QCOMPARE(screen.first->text(), QString());
}

void TestKeys::enterReachesFilters()
{
    Screen screen;
    QVERIFY(QTest::qWaitForWindowActive(&screen.form));
    KeyRecorder window, form, edit;
    // Filters sit at three levels: the QWindow, the form and the edit.
    screen.form.windowHandle()->installEventFilter(&window);
    screen.form.installEventFilter(&form);
    screen.first->installEventFilter(&edit);
    QSignalSpy returnPressed(screen.first, &QLineEdit::returnPressed);

    PressKey(13);
    // The edit's release is the last event to wait for; by then the window has seen both the press
    // and the release.
    QTRY_COMPARE(edit.releases.size(), 1);
    const QStringList enter{QStringLiteral("Return/\r")};
    QCOMPARE(window.presses, enter);
    QCOMPARE(window.releases, enter);
    QCOMPARE(edit.presses, enter);
    QCOMPARE(returnPressed.count(), 1);
    // The edit passes Enter on, so the form sees it as it sees a real Enter.
    QCOMPARE(form.presses, enter);

    // A plain key afterwards reaches both the edit and the window as 4/4.
    PressKey(52);
    QTRY_COMPARE(edit.presses.size(), 2);
    QCOMPARE(edit.presses.last(), QStringLiteral("4/4"));
    QCOMPARE(window.presses.last(), QStringLiteral("4/4"));
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
