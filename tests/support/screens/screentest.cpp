#include "tests/support/screens/screentest.h"

#include "tests/support/screens/modalanswerer.h"

#include "core/kit/screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>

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
        QWidget *dialog = QApplication::activeModalWidget();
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
        QTest::qFail(qPrintable(QStringLiteral("a modal dialog %1 opened with no ModalAnswerer to answer it")
                                    .arg(dialog->objectName())),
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

QWidget *focusedOn(QWidget *form)
{
    QWidget *target = QApplication::focusWidget();
    return target && target->window() == form ? target : form;
}

} // namespace

void PressOn(QWidget *form, Qt::Key key)
{
    QTest::keyClick(focusedOn(form), key);
}

void TypeOn(QWidget *form, const QString &text)
{
    // Korean text comes as key events that carry their text, as an input
    // method delivers it.
    QWidget *target = focusedOn(form);
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(target, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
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
