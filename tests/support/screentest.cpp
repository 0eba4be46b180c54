/*
 * Carries out a test's taps and keys on a form: named tool buttons are clicked directly, widgets
 * get a left mouse click, and keys go to the form's focused control.
 */
#include "tests/support/screentest.h"

#include <QApplication>
#include <QToolButton>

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
    // The focus widget counts only when it lies in form's own window; otherwise the keys go to
    // form itself.
    return target && target->window() == form ? target : form;
}

} // namespace

void PressOn(QWidget *form, Qt::Key key)
{
    QTest::keyClick(focusedOn(form), key);
}

void TypeOn(QWidget *form, const QString &text)
{
    QTest::keyClicks(focusedOn(form), text);
}
