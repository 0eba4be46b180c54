#include "tests/support/screens/screentest.h"

#include "tests/support/screens/modalanswerer.h"

#include "core/kit/scanpace.h"
#include "core/kit/screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>
#include <QtTest/qtestspontaneevent.h>

#include <algorithm>

namespace {

// A screen test that meets a modal dialog with no answerer alive would wait
// on it until the suite's time-out: such a dialog is dismissed within a
// second and fails the test.
void guardAgainstUnansweredDialogs()
{
    auto *timer = new QTimer(qApp);
    auto *since = new QElapsedTimer;
    QObject::connect(qApp, &QObject::destroyed, [since] { delete since; });
    QObject::connect(timer, &QTimer::timeout, [since] {
        QWidget *dialog = FrontDialog();
        if (!dialog || !dialog->isVisible() || ModalAnswerer::Active()) {
            since->invalidate();
            return;
        }
        if (!since->isValid()) {
            since->start();
            return;
        }
        if (since->elapsed() < 1000)
            return;
        since->invalidate();
        const auto *memo = dialog->findChild<QPlainTextEdit *>(QStringLiteral("MemoMsg"));
        QTest::qFail(qPrintable(QStringLiteral("a modal dialog %1 opened with no ModalAnswerer to answer it: %2")
                                    .arg(dialog->objectName(), memo ? memo->toPlainText() : QString())),
                     __FILE__, __LINE__);
        if (auto *asDialog = qobject_cast<QDialog *>(dialog))
            asDialog->done(QDialog::Rejected);
        else
            dialog->hide();
    });
    timer->start(100);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(guardAgainstUnansweredDialogs)

namespace {

// Tests tap as soon as a screen is up; the one test of the guard against a
// double tap sets it back.
void tapRightAway()
{
    TScreen::SetPressGuardMs(0);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(tapRightAway)

void Tap(QWidget *form, const char *button)
{
    auto *b = form->findChild<QToolButton *>(QLatin1String(button));
    if (!b) {
        QTest::qFail(qPrintable(QStringLiteral("no button %1 on %2").arg(QLatin1String(button), form->objectName())),
                     __FILE__, __LINE__);
        return;
    }
    b->click();
}

void TapAt(QWidget *widget, QPoint pos)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos.isNull() ? widget->rect().center() : pos);
}

namespace {

// Where a key typed at form goes: its focused control, as the window hands
// a key on, also while a message over it is just closing.
QWidget *focusedOn(QWidget *form)
{
    QWidget *target = form->focusWidget();
    return target ? target : form;
}

} // namespace

namespace {

// A clerk's hand: keys at least this far apart, never a scanner's pace. The
// keys carry the time they were typed, so no test has to wait that long.
constexpr int ClerkKeyGapMs = 150;

// When the next key is typed, keys gapMs apart.
quint64 typedAfter(int gapMs)
{
    static qint64 last = 0;
    last = std::max(KeyClockMs(), last + gapMs);
    return quint64(last);
}

void typeKey(QWidget *target, int key, const QString &text, int gapMs)
{
    const QPointer<QWidget> receiver(target);
    const quint64 at = typedAfter(gapMs);
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        if (!receiver)
            return;
        QKeyEvent event(type, key, Qt::NoModifier, text);
        event.setTimestamp(at);
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(receiver, &event);
    }
}

int qtKeyOf(QChar c)
{
    if (c.isDigit())
        return Qt::Key_0 + c.digitValue();
    if (c.unicode() < 0x80 && c.isLetter())
        return c.toUpper().unicode();
    if (c.unicode() < 0x80)
        return c.unicode();
    return Qt::Key_unknown;
}

QString textOfKey(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    default:
        // A printable key types its character, as QTest gives it.
        return key >= 0x20 && key <= 0x7e ? QString(QChar(key)).toLower() : QString();
    }
}

} // namespace

void PressOn(QWidget *form, Qt::Key key)
{
    typeKey(focusedOn(form), key, textOfKey(key), ClerkKeyGapMs);
}

void TypeOn(QWidget *form, const QString &text)
{
    // Korean text comes as key events that carry their text, as an input
    // method delivers it.
    QWidget *target = focusedOn(form);
    for (const QChar c : text)
        typeKey(target, qtKeyOf(c), QString(c), ClerkKeyGapMs);
}

namespace {

// A scanner's first key comes a pull of the trigger after whatever was typed
// before it, never joined to a clerk's keys.
constexpr int ScannerTriggerMs = 300;

void scanKeys(QWidget *form, const QString &code, bool ending, KeyPace pace)
{
    const QString keys = ending ? code + QLatin1Char('\r') : code;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys.at(i);
        const int gapMs = i == 0 ? ScannerTriggerMs : i == pace.pauseAfter ? pace.pauseMs : pace.msPerKey;
        if (c == QLatin1Char('\r'))
            typeKey(focusedOn(form), Qt::Key_Return, textOfKey(Qt::Key_Return), gapMs);
        else
            typeKey(focusedOn(form), qtKeyOf(c), QString(c), gapMs);
    }
}

} // namespace

void ScanOn(QWidget *form, const QString &code, bool ending)
{
    scanKeys(form, code, ending, KeyPace{});
}

void ScanOn(QWidget *form, const QString &code, KeyPace pace)
{
    scanKeys(form, code, true, pace);
}

QString TextOf(QWidget *form, const char *name)
{
    const QString control = QLatin1String(name);
    if (auto *edit = form->findChild<QLineEdit *>(control))
        return edit->text();
    if (auto *button = form->findChild<QAbstractButton *>(control))
        return button->text();
    if (auto *label = form->findChild<QLabel *>(control))
        return label->text();
    QTest::qFail(qPrintable(QStringLiteral("no control %1 on %2").arg(control, form->objectName())), __FILE__, __LINE__);
    return {};
}
