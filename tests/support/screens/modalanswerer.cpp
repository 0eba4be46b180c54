/*
 * Answers modal dialogs for screen tests from a 10 ms timer. Each poll first checks that answered
 * dialogs closed within CloseMs and fails a head answer whose dialog took longer than
 * openWithinMs. It then takes the front dialog, waits until it is active or ActivationMs has
 * passed, and pairs it with the first planned answer. The answer is carried out by act from a
 * zero-time single shot, and what the dialog showed is recorded. An application-wide event filter
 * numbers each window showing, so a reused dialog counts as new.
 */
#include "tests/support/screens/modalanswerer.h"

#include "core/kit/frontscreen.h"
#include "core/kit/screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

// A dialog that is in front but not yet active gets this long to become so.
constexpr int ActivationMs = 500;
// An answered dialog must be gone within this long.
constexpr int CloseMs = 2000;

// Dynamic property holding the number eventFilter gave a window's latest Show event; isHandled
// compares it with the number stored when the window was handled.
const char *const ShowingProperty = "vxShowing";

QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

ModalDialogSeen describe(QWidget *dialog)
{
    ModalDialogSeen seen;
    seen.className = QString::fromLatin1(dialog->metaObject()->className());
    seen.name = dialog->objectName();
    seen.title = dialog->windowTitle();
    seen.frameGeometry = dialog->frameGeometry();
    if (const auto *box = qobject_cast<QMessageBox *>(dialog)) {
        seen.text = box->text();
    } else if (const auto *memo = dialog->findChild<QPlainTextEdit *>(QStringLiteral("MemoMsg"))) {
        seen.text = memo->toPlainText();
    } else {
        QStringList texts;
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

QAbstractButton *buttonByText(QWidget *dialog, const QString &text)
{
    const QList<QAbstractButton *> buttons = buttonsOf(dialog);
    // An empty text selects the default button: the message box's own, else the first push button
    // marked default, else the first button, or nullptr when there are none.
    if (text.isEmpty()) {
        if (const auto *box = qobject_cast<QMessageBox *>(dialog); box && box->defaultButton())
            return box->defaultButton();
        for (QAbstractButton *button : buttons)
            if (const auto *push = qobject_cast<QPushButton *>(button); push && push->isDefault())
                return button;
        return buttons.value(0);
    }
    // Otherwise the first button whose text, without '&', matches ignoring case; no match gives
    // nullptr.
    for (QAbstractButton *button : buttons)
        if (plain(button->text()).compare(text, Qt::CaseInsensitive) == 0)
            return button;
    return nullptr;
}

QString describeAnswer(const QString &button, const QString &text)
{
    // E.g. keypad("12", "b_ok") reads "12 then b_ok"; a press, whose text is empty, reads just the
    // button name.
    return text.isEmpty() ? button : text + QLatin1String(" then ") + button;
}

} // namespace

namespace {
// Count of live answerers, raised in the constructor and lowered in the destructor, read by
// Active.
int alive = 0;
}

QWidget *FrontDialog()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return FrontScreen();
}

bool ModalAnswerer::Active()
{
    return alive > 0;
}

ModalAnswerer::ModalAnswerer(QObject *parent) : QObject(parent)
{
    ++alive;
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    timer.start();
    // Installed on the whole application so every window's Show event reaches eventFilter.
    qApp->installEventFilter(this);
}

bool ModalAnswerer::eventFilter(QObject *watched, QEvent *event)
{
    // Only top-level windows are numbered; showings only counts up, so a window hidden and shown
    // again gets a larger number. Returning false lets the event go on.
    if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
        watched->setProperty(ShowingProperty, ++showings);
    return false;
}

bool ModalAnswerer::isHandled(QWidget *dialog) const
{
    const quint64 showing = dialog->property(ShowingProperty).toULongLong();
    // A dialog counts as handled only for the showing recorded; the same widget shown again
    // carries a new number and no longer matches.
    for (const auto &[widget, at] : handled)
        if (widget == dialog && at == showing)
            return true;
    return false;
}

ModalAnswerer::~ModalAnswerer()
{
    // The screens answered that free themselves are gone before the test
    // goes on (or the program ends with them unfreed).
    QList<QPointer<QWidget>> freeing;
    // Only screens still alive that TScreen::BeingFreed reports are waited for; each QPointer
    // turns null once its screen is deleted.
    for (const auto &[dialog, showing] : std::as_const(handled))
        if (dialog && TScreen::BeingFreed(dialog))
            freeing.append(dialog);
    const auto allFreed = [&freeing] {
        return std::all_of(freeing.cbegin(), freeing.cend(), [](const QPointer<QWidget> &d) { return d.isNull(); });
    };
    // qWaitFor processes events while it waits, so pending deletions get to run.
    if (!QTest::qWaitFor(allFreed, 2000))
        fail(QStringLiteral("a screen closed to be freed was never freed"));
    // Lowered only after the wait, so Active stays true while the freed screens are still going.
    --alive;
    for (const Answer &answer : std::as_const(planned))
        fail(QStringLiteral("a planned dialog never opened (answer: %1)")
                 .arg(answer.kind == Kind::Steps ? QStringLiteral("steps") : describeAnswer(answer.button, answer.text)));
}

ModalAnswerer &ModalAnswerer::plan(Answer answer)
{
    // The open-time clock starts only when the list goes from empty to one answer; answers added
    // behind the head do not restart it.
    if (planned.isEmpty())
        headSince.start();
    planned.append(std::move(answer));
    return *this;
}

ModalAnswerer &ModalAnswerer::press(const QString &button)
{
    return plan({Kind::Press, button, {}, {}});
}

ModalAnswerer &ModalAnswerer::keypad(const QString &text, const QString &button)
{
    return plan({Kind::Keypad, button, text, {}});
}

ModalAnswerer &ModalAnswerer::steps(Steps steps)
{
    return plan({Kind::Steps, {}, {}, std::move(steps)});
}

ModalAnswerer &ModalAnswerer::answer(const QString &buttonText, Steps inspect)
{
    return plan({Kind::ByText, {}, buttonText, std::move(inspect)});
}

bool ModalAnswerer::waitAnswered()
{
    // Planned answers leave the list only when a dialog takes one or poll drops one as late; the
    // result then tells whether any dialog was unexpected.
    while (!planned.isEmpty())
        QTest::qWait(10);
    return unexpectedDialogs.isEmpty();
}

QStringList ModalAnswerer::messages() const
{
    QStringList texts;
    for (const ModalDialogSeen &seen : seenDialogs)
        if (seen.name.compare(QLatin1String("FrmMsg"), Qt::CaseInsensitive) == 0)
            texts << seen.text;
    return texts;
}

void ModalAnswerer::fail(const QString &what)
{
    QTest::qFail(qPrintable(QLatin1String("ModalAnswerer: ") + what), __FILE__, __LINE__);
}

void ModalAnswerer::dismiss(QWidget *dialog)
{
    // done() hides without a close event, which a busy screen would refuse.
    if (auto *asDialog = qobject_cast<QDialog *>(dialog))
        asDialog->done(QDialog::Rejected);
    else
        dialog->hide();
}

void ModalAnswerer::poll()
{
    // Answered dialogs must go; one that stays would hold its opener forever.
    for (qsizetype i = awaitingClose.size() - 1; i >= 0; --i) {
        Answered &answered = awaitingClose[i];
        if (!answered.dialog || !answered.dialog->isVisible()) {
            awaitingClose.removeAt(i);
        } else if (answered.since.elapsed() > CloseMs) {
            fail(QStringLiteral("dialog %1 stayed open after its answer").arg(answered.dialog->objectName()));
            dismiss(answered.dialog);
            awaitingClose.removeAt(i);
        }
    }

    if (stepsRunning > 0)
        headSince.start(); // the test is driving a screen: its next dialog is not late
    // A late head answer is dropped and the clock restarted, so the next planned answer gets its
    // full time.
    if (!planned.isEmpty() && headSince.elapsed() > openWithinMs) {
        const Answer late = planned.takeFirst();
        headSince.start();
        fail(QStringLiteral("a planned dialog did not open within %1 ms (answer: %2)")
                 .arg(openWithinMs)
                 .arg(late.kind == Kind::Steps ? QStringLiteral("steps") : describeAnswer(late.button, late.text)));
    }

    QWidget *dialog = FrontDialog();
    // isHandled keeps a dialog still in front after its answer from being answered a second time.
    if (!dialog || !dialog->isVisible() || isHandled(dialog))
        return;
    // Acted on once it is active, as a person taps only what is in front.
    if (front != dialog) {
        front = dialog;
        frontSince.start();
    }
    // A dialog not yet active is given until ActivationMs after it came to front; after that it is
    // answered anyway.
    if (!dialog->isActiveWindow() && frontSince.elapsed() < ActivationMs)
        return;
    // Recorded with its showing number before the answer runs, so later ticks skip it.
    handled.append({dialog, dialog->property(ShowingProperty).toULongLong()});
    ModalDialogSeen seen = describe(dialog);
    if (planned.isEmpty()) {
        unexpectedDialogs.append(seen);
        dismiss(dialog);
        fail(QStringLiteral("unplanned dialog %1 (%2): %3").arg(seen.name, seen.className, seen.text));
        return;
    }
    const Answer answer = planned.takeFirst();
    // The next planned answer's open time counts from here.
    headSince.start();
    // Acted on from a timer of its own: dialogs the action opens are then
    // seen by this poll, which a timer cannot be while its own slot runs.
    QTimer::singleShot(0, this, [this, dialog = QPointer<QWidget>(dialog), answer, seen] {
        if (dialog)
            act(dialog, answer, seen);
    });
}

void ModalAnswerer::act(QWidget *dialog, const Answer &answer, ModalDialogSeen seen)
{
    if (answer.kind == Kind::Steps) {
        seen.pressed = QStringLiteral("steps");
        seenDialogs.append(seen);
        // While steps run, poll restarts headSince on every tick, so time spent in the steps never
        // makes the next dialog late. Dialogs the steps open are answered by polls that run while
        // the steps process events.
        ++stepsRunning;
        QPointer<QWidget> open = dialog;
        answer.steps(dialog);
        --stepsRunning;
        // A screen the steps leave visible is dismissed so the exec that opened it returns.
        if (open && open->isVisible())
            dismiss(open);
        return;
    }
    QAbstractButton *button = nullptr;
    if (answer.kind == Kind::ByText) {
        if (answer.steps)
            answer.steps(dialog);
        button = buttonByText(dialog, answer.text);
    } else {
        // Press and Keypad answers find the button by object name among all the dialog's
        // descendants.
        button = dialog->findChild<QAbstractButton *>(answer.button);
    }
    const QString wanted = answer.kind == Kind::ByText ? answer.text : answer.button;
    // A missing or disabled button is recorded as unexpected and its dialog dismissed, so the code
    // that opened it does not wait on it.
    if (!button || !button->isEnabled()) {
        unexpectedDialogs.append(seen);
        dismiss(dialog);
        fail(QStringLiteral("%1 has no usable button %2 (%3)").arg(seen.name, wanted, seen.text));
        return;
    }
    if (answer.kind == Kind::Keypad) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("e_new"));
        if (!edit) {
            dismiss(dialog);
            fail(QStringLiteral("%1 is not the keypad").arg(seen.name));
            return;
        }
        // Focus is set first so the typed keys land in the keypad's e_new field before the button
        // confirms them.
        edit->setFocus();
        QTest::keyClicks(edit, answer.text);
    }
    seen.pressed = answer.kind == Kind::ByText ? plain(button->text()) : answer.button;
    seenDialogs.append(seen);
    // Tracked from now: poll fails the answer if the dialog is still visible after CloseMs.
    Answered answered{dialog, {}};
    answered.since.start();
    awaitingClose.append(answered);
    // Clicked last, after recording, because the click can close or free the dialog.
    button->click();
}
