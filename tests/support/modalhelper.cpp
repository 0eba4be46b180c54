/*
 * Answers modal dialogs by polling. A 10 ms timer started in the constructor calls poll. Poll
 * takes the active modal widget, skips one already handled and describes it. It then takes the
 * first queued answer and runs its optional inspector before looking up the button. A dialog met
 * with no answer queued, or with no button fitting the answer, is recorded as unexpected and
 * dismissed. An answered one is recorded with the pressed text and its button clicked. Answers
 * must be queued before the action that opens their dialog, in the order the dialogs appear.
 */
#include "tests/support/modalhelper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString plain(QString text)
{
    // Removes every '&', so a mnemonic text such as "&Yes" compares equal to "Yes".
    return text.remove(QLatin1Char('&'));
}

ModalDialogSeen describe(QWidget *dialog)
{
    ModalDialogSeen seen;
    seen.className = QString::fromLatin1(dialog->metaObject()->className());
    seen.title = dialog->windowTitle();
    seen.frameGeometry = dialog->frameGeometry();
    if (const auto *box = qobject_cast<QMessageBox *>(dialog)) {
        seen.text = box->text();
    } else {
        QStringList texts;
        // Labels are taken in findChildren order; empty ones are skipped so the join has no blank
        // lines.
        const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
        for (const QLabel *label : labels)
            if (!label->text().isEmpty())
                texts << label->text();
        seen.text = texts.join(QLatin1Char('\n'));
    }
    return seen;
}

QList<QAbstractButton *> buttonsOf(QWidget *dialog)
{
    if (const auto *box = qobject_cast<QMessageBox *>(dialog))
        return box->buttons();
    return dialog->findChildren<QAbstractButton *>();
}

// Picks, in order: the message box's own default button, else the first push button marked
// default, else the first button; value(0) yields nullptr when the list is empty.
QAbstractButton *defaultButton(QWidget *dialog, const QList<QAbstractButton *> &buttons)
{
    if (const auto *box = qobject_cast<QMessageBox *>(dialog); box && box->defaultButton())
        return box->defaultButton();
    for (QAbstractButton *button : buttons)
        if (const auto *push = qobject_cast<QPushButton *>(button); push && push->isDefault())
            return button;
    return buttons.value(0);
}

QAbstractButton *findButton(QWidget *dialog, const QString &text)
{
    const QList<QAbstractButton *> buttons = buttonsOf(dialog);
    if (text.isEmpty())
        return defaultButton(dialog, buttons);
    for (QAbstractButton *button : buttons)
        if (plain(button->text()).compare(text, Qt::CaseInsensitive) == 0)
            return button;
    return nullptr;
}

void dismiss(QWidget *dialog)
{
    // A QDialog is rejected so the exec() that runs it returns; any other modal widget is only
    // closed.
    if (auto *asDialog = qobject_cast<QDialog *>(dialog))
        asDialog->reject();
    else
        dialog->close();
}

} // namespace

ModalAnswerer::ModalAnswerer(QObject *parent) : QObject(parent)
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_timer.start();
}

void ModalAnswerer::answer(const QString &buttonText, Inspector inspect)
{
    m_answers.append({buttonText, std::move(inspect)});
}

void ModalAnswerer::poll()
{
    QWidget *dialog = QApplication::activeModalWidget();
    // Without this check a dialog still open on the next tick would be answered again and use up
    // the next queued answer.
    if (!dialog || !dialog->isVisible() || m_handled.contains(dialog))
        return;
    // Marked handled before anything else, so an unexpected or mismatched dialog is not revisited
    // on later ticks either.
    m_handled.append(dialog);
    ModalDialogSeen seen = describe(dialog);
    if (m_answers.isEmpty()) {
        m_unexpected.append(seen);
        dismiss(dialog);
        return;
    }
    const Answer answer = m_answers.takeFirst();
    if (answer.inspect)
        answer.inspect(dialog);
    QAbstractButton *button = findButton(dialog, answer.buttonText);
    if (!button) {
        m_unexpected.append(seen); // no such button: the test's answer does not fit this dialog
        dismiss(dialog);
        return;
    }
    // Recorded before click(), since the click may end the dialog.
    seen.pressed = plain(button->text());
    m_seen.append(seen);
    button->click();
}
