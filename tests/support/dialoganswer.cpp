/*
 * Drives modal dialogs from tests by polling for a newly active one and clicking its buttons or
 * sending keys to it.
 */
#include "tests/support/dialoganswer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QToolButton>

void WhenDialogOpens(std::function<void(QWidget *dialog)> action, int timeoutMs)
{
    // The widget already in front is remembered so it is not taken for the new dialog, and
    // QPointer lets it turn null if it is deleted.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto *timer = new QTimer(qApp);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget *now = QApplication::activeModalWidget();
        // Acted on once it has the focus, as a person taps only what is in front.
        const bool opened = now && now != before && now->isVisible() && now->isActiveWindow();
        // Polls every 5 ms until a new dialog is active or the timeout passes. Either way the
        // timer then stops and deletes itself, and a timeout only logs a warning.
        if (!opened && clock.elapsed() <= timeoutMs)
            return;
        timer->stop();
        timer->deleteLater();
        if (opened)
            action(now);
        else
            qWarning("no dialog opened within %d ms", timeoutMs);
    });
    timer->start(5);
}

void Tap(QWidget *form, const QString &button)
{
    auto *b = form->findChild<QToolButton *>(button);
    if (!b) {
        qWarning("no button %s on %s", qPrintable(button), qPrintable(form->objectName()));
        return;
    }
    b->click();
}

void PressOn(QWidget *form, Qt::Key key)
{
    // The key goes to the focused widget only when it sits in form's window, and otherwise to form
    // itself.
    QWidget *target = QApplication::focusWidget();
    if (!target || target->window() != form)
        target = form;
    QTest::keyClick(target, key);
}

void AnswerNextMessage(const QString &button, QString *shown)
{
    WhenDialogOpens([button, shown](QWidget *dialog) {
        // The message text is read before the tap, while the dialog is still open.
        if (shown)
            if (auto *memo = dialog->findChild<QPlainTextEdit *>(QStringLiteral("MemoMsg")))
                *shown = memo->toPlainText();
        Tap(dialog, button);
    });
}
