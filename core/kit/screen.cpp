#include "core/kit/screen.h"

#include "core/globals.h"
#include "core/kit/dialogs/frmmsg.h"
#include "core/kit/dialogs/frmwait.h"
#include "core/kit/formregistry.h"
#include "core/kit/screenroutines.h"
#include "core/kit/widgets/speedbutton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <utility>

int VirtualKeyOf(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TScreen::VK_RETURN;
    case Qt::Key_Escape:
        return TScreen::VK_ESCAPE;
    case Qt::Key_Backspace:
        return TScreen::VK_BACK;
    case Qt::Key_Period:
        return 190;
    default:
        if (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9)
            return 48 + (event->key() - Qt::Key_0);
        return event->key();
    }
}

namespace {

int pressGuardMs = 400;

bool isHoldable(const QKeyEvent *press)
{
    const int key = VirtualKeyOf(press);
    return (!press->text().isEmpty() || key == TScreen::VK_RETURN) && key != TScreen::VK_ESCAPE;
}

} // namespace

int TScreen::PressGuardMs()
{
    return pressGuardMs;
}

void TScreen::SetPressGuardMs(int ms)
{
    pressGuardMs = ms;
}

class TScreen::HandlerScope
{
public:
    explicit HandlerScope(TScreen *screen)
        : screen(screen)
    {
        ++screen->handlerDepth;
    }
    ~HandlerScope()
    {
        if (screen && --screen->handlerDepth == 0)
            screen->scheduleHeldKeys();
    }
    HandlerScope(const HandlerScope &) = delete;
    HandlerScope &operator=(const HandlerScope &) = delete;

private:
    QPointer<TScreen> screen;
};

TScreen::TScreen(const char *formName, std::span<const ControlDef> layout, QWidget *parent)
    : QDialog(parent ? parent : FindForm(QStringLiteral("FrmMain")))
{
    setObjectName(QLatin1String(formName));
    setFont(FormFont());
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose, true);
    BuildControls(this, layout);
    // The on-screen Enter and keyboard buttons work alike on every screen
    // that has them.
    for (const char *name : {"b_enter", "b_enterKey"})
        if (auto *button = Control<TSpeedButton>(this, name))
            connectClick(button, [] { EnterKey_(); });
    for (const char *name : {"b_key", "b_inputKey"})
        if (auto *button = Control<TSpeedButton>(this, name))
            connectClick(button, [] { InputKey_(); });
    qApp->installEventFilter(this);
}

TScreen::~TScreen()
{
    RescueNotices(this);
}

void TScreen::setFreeOnClose(bool on)
{
    freeOnClose = on;
    setAttribute(Qt::WA_DeleteOnClose, on);
}

void TScreen::holdScansWhileBusy(TEdit *field)
{
    scanField = field;
}

void TScreen::passTypedKeysToScreenInFront()
{
    QWidget *front = QApplication::activeModalWidget();
    if (!front || front == this)
        front = QApplication::activeWindow();
    typedKeysOwner = front == this ? nullptr : qobject_cast<TScreen *>(front);
    if (typedKeysOwner)
        ++typedKeysOwner->dialogsInFront;
}

void TScreen::connectClick(TSpeedButton *button, std::function<void()> handler)
{
    connect(button, &TSpeedButton::clicked, this, [this, handler = std::move(handler)] {
        if (busy())
            return;
        const HandlerScope running(this);
        handler();
    });
}

void TScreen::onMoveButtons(TStringGrid *grid, const std::function<void()> &moved)
{
    const struct {
        const char *name;
        TStringGrid::Move move;
    } moves[] = {{"b_first", TStringGrid::Move::First},
                 {"b_prior", TStringGrid::Move::Prior},
                 {"b_next", TStringGrid::Move::Next},
                 {"b_last", TStringGrid::Move::Last}};
    for (const auto &m : moves)
        if (auto *button = Control<TSpeedButton>(this, m.name))
            connectClick(button, [grid, moved, move = m.move] {
                grid->moveSelection(move);
                if (moved)
                    moved();
            });
}

void TScreen::onNumberPad(std::initializer_list<const char *> buttons)
{
    for (const char *name : buttons)
        onClick(name, [button = bind<TSpeedButton>(name)] { ButtonClick_(button); });
}

void TScreen::onKeyPads(std::initializer_list<const char *> buttons)
{
    for (const char *name : buttons) {
        // b_X opens the keypad over e_X: a layout without it stops here.
        const QByteArray edit = "e_" + QByteArray(name).mid(2);
        onClick(name, [button = bind<TSpeedButton>(name), edit = bind<TEdit>(edit.constData())] {
            KeyPad_(button, edit);
        });
    }
}

void TScreen::FormKeyDown(int &key, Qt::KeyboardModifiers)
{
    if (key == VK_ESCAPE) {
        key = 0;
        close();
    }
}

bool TScreen::eventFilter(QObject *watched, QEvent *event)
{
    auto *receiver = qobject_cast<QWidget *>(watched);
    if (!receiver)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        return pressTooSoon(receiver);
    case QEvent::KeyPress:
        return keyPressFilter(receiver, static_cast<QKeyEvent *>(event));
    default:
        return false;
    }
}

bool TScreen::pressTooSoon(const QWidget *receiver) const
{
    return receiver->window() == this && shownSince.isValid() && shownSince.elapsed() < pressGuardMs;
}

bool TScreen::keyPressFilter(QWidget *receiver, QKeyEvent *press)
{
    if (!isVisible())
        return false;
    // Only where the key is first delivered (the focused control, or the form
    // itself without one), not again as it bubbles up to the parents.
    QWidget *target = focusWidget();
    if (receiver != (target ? target : this)) {
        // Typed into the message or notice in front of this screen: a scan of
        // this screen's, never an answer to the message.
        const auto *front = qobject_cast<const TScreen *>(receiver->window());
        if (!holdsScans() || !front || front == this || front->typedKeysOwner != this || !isHoldable(press))
            return false;
        hold(press, scanField);
        return true;
    }
    if (!keyPreview)
        return false;
    // Where a scan stands follows the keys as they arrive: a held key was
    // counted when it was held, not again at its turn.
    if (press != deliveringKey) {
        if (mustHold()) {
            // A message on its way to the front has not yet taken the keys:
            // they are as typed into it.
            if (isHoldable(press))
                hold(press, dialogsInFront > 0 ? scanField.data() : target);
            return true;
        }
        noteTyped(press->key(), target && target == scanField);
    }
    if (busy())
        return true;
    int key = VirtualKeyOf(press);
    if (key == VK_RETURN && refusesOverlongEntry(target))
        return true;
    const HandlerScope running(this);
    if (key == VK_RETURN && takesEnter())
        return true;
    FormKeyDown(key, press->modifiers());
    return key == 0;
}

void TScreen::routeEnter(QWidget *field, std::function<void()> action)
{
    enterRoutes.append({field, std::move(action)});
}

bool TScreen::takesEnter()
{
    const QWidget *focused = focusWidget();
    for (const EnterAction &route : std::as_const(enterRoutes)) {
        if (route.field == focused) {
            const std::function<void()> action = route.action;
            action();
            return true;
        }
    }
    return otherEnters == OtherEnters::Swallowed;
}

bool TScreen::mustHold() const
{
    return holdsScans() && (busy() || handlerDepth > 0 || !heldKeys.isEmpty());
}

void TScreen::hold(const QKeyEvent *press, const QWidget *typedInto)
{
    // A key typed behind keys still held comes after them: it goes where they
    // go, so a burst of scans begun in the scan field stays scans.
    const bool intoScanField =
        heldKeys.isEmpty() ? typedInto && typedInto == scanField : heldKeys.constLast().intoScanField;
    const bool starts = intoScanField && scanFieldBetweenScans;
    heldKeys.append({press->key(), press->modifiers(), press->text(), intoScanField, starts});
    noteTyped(press->key(), intoScanField);
}

void TScreen::noteTyped(int key, bool intoScanField)
{
    if (intoScanField)
        scanFieldBetweenScans = key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool TScreen::refusesOverlongEntry(QWidget *target)
{
    auto *edit = qobject_cast<TEdit *>(target);
    if (!edit || !edit->overlong())
        return false;
    // Nothing of the entry is taken: not what the field holds, not the rest.
    const HandlerScope running(this);
    edit->endEntry();
    edit->clear();
    Say(QStringLiteral("%1자리까지 입력할 수 있습니다.").arg(edit->typingLimit()));
    edit->setFocus();
    return true;
}

void TScreen::keyPressEvent(QKeyEvent *event)
{
    // No default button and no Esc of QDialog's own: keys belong to FormKeyDown.
    event->ignore();
}

void TScreen::closeEvent(QCloseEvent *event)
{
    if (busy()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
    if (event->isAccepted() && freeOnClose)
        MarkFormClosed(this);
}

void TScreen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    shownSince.start();
    scanFieldBetweenScans = true;
    if (takesScreenTitle)
        if (auto *title = Control<QLabel>(this, "L_title"))
            title->setText(ScreenTitle);
    FormShow();
}

void TScreen::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // The keys typed while this was in front are the screen's to handle now.
    if (const QPointer<TScreen> owner = std::exchange(typedKeysOwner, nullptr)) {
        --owner->dialogsInFront;
        owner->scheduleHeldKeys();
    }
}

bool TScreen::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        activationAsked = false;
        FormActivate();
        scheduleHeldKeys();
    }
    return QDialog::event(event);
}

TScreen::BusyScope::BusyScope(TScreen *screen)
    : screen(screen)
{
    if (screen)
        ++screen->busyDepth;
}

TScreen::BusyScope::~BusyScope()
{
    if (screen && --screen->busyDepth == 0)
        screen->scheduleHeldKeys();
}

void TScreen::scheduleHeldKeys()
{
    if (heldKeys.isEmpty() || releaseScheduled)
        return;
    releaseScheduled = true;
    QMetaObject::invokeMethod(this, &TScreen::releaseHeldKey, Qt::QueuedConnection);
}

bool TScreen::freeForHeldKeys() const
{
    // The end of the wait or handler that runs now, or this screen's coming
    // to the front again after a dialog over it, delivers the rest.
    const QWidget *front = QApplication::activeModalWidget();
    return !busy() && handlerDepth == 0 && isVisible() && (!front || front == this);
}

void TScreen::releaseHeldKey()
{
    releaseScheduled = false;
    if (heldKeys.isEmpty() || !freeForHeldKeys())
        return;
    if (!isActiveWindow() && !activationAsked) {
        // A field gets the focus (and selects its text on entering) only once
        // its window is in front again: the keys wait for that, not forever.
        activationAsked = true;
        activateWindow();
        QTimer::singleShot(100, this, &TScreen::scheduleHeldKeys);
        return;
    }
    const HeldKey held = heldKeys.takeFirst();
    if (heldKeys.isEmpty())
        activationAsked = false;
    // A scan typed into the scan field goes back there, in place of what the
    // field held; every other key goes where the focus is when it is
    // delivered, as a typed one does: an Enter among them may have moved it.
    const QPointer<TScreen> self(this);
    if (held.startsScan && scanField && scanField->isEnabled()) {
        scanField->setFocus();
        scanField->clear();
    }
    const QPointer<QWidget> target(focusWidget() ? focusWidget() : this);
    QKeyEvent press(QEvent::KeyPress, held.key, held.modifiers, held.text);
    deliveringKey = &press; // this key's turn: the keys behind it stay held
    QApplication::sendEvent(target, &press);
    if (self)
        deliveringKey = nullptr;
    QKeyEvent release(QEvent::KeyRelease, held.key, held.modifiers, held.text);
    if (target)
        QApplication::sendEvent(target, &release);
    if (self)
        scheduleHeldKeys();
}
