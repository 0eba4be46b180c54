#include "core/kit/screen.h"

#include "core/globals.h"
#include "core/kit/databasewaitnotice.h"
#include "core/kit/dialogs/frmwait.h"
#include "core/kit/formregistry.h"
#include "core/kit/frontscreen.h"
#include "core/kit/screenroutines.h"
#include "core/kit/widgets/speedbutton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <utility>

namespace {

int pressGuardMs = 400;

const char *const TakesEveryPressProperty = "takesEveryPress";
const char *const LastActedProperty = "lastActedMs";
const char *const PressDroppedProperty = "vxPressDropped";
const char *const BeingFreedProperty = "vxBeingFreed";

} // namespace

int TScreen::PressGuardMs()
{
    return pressGuardMs;
}

void TScreen::SetPressGuardMs(int ms)
{
    pressGuardMs = ms;
}

TScreen::HandlerScope::HandlerScope(TScreen *screen)
    : screen(screen)
{
    ++screen->handlerDepth;
}

TScreen::HandlerScope::~HandlerScope()
{
    if (screen && --screen->handlerDepth == 0)
        screen->scheduleHeldKeys();
}

TScreen::TScreen(const char *formName, std::span<const ControlDef> layout, QWidget *parent)
    : QDialog(parent ? parent : FindForm(QStringLiteral("FrmMain")))
{
    setObjectName(QLatin1String(formName));
    setFont(FormFont());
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
    ShowDatabaseWaits();
}

TScreen::~TScreen()
{
    // The widget below frees the controls, moving the focus as they go: no
    // slot of this screen, already gone, may answer them.
    const QObjectList controls = findChildren<QObject *>();
    for (const QObject *control : controls)
        disconnect(control, nullptr, this, nullptr);
    if (inFrontOfOwner && typedKeysOwner)
        --typedKeysOwner->dialogsInFront;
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

// ---- taps ------------------------------------------------------------------

void TScreen::connectClick(TSpeedButton *button, std::function<void()> handler, Repeats repeats)
{
    const QPointer<TSpeedButton> acting(button);
    auto act = [this, acting, handler = std::move(handler)] {
        {
            const HandlerScope running(this);
            handler();
        }
        // Counted from the end of its action: a second tap that waited for a
        // long action to end is still the same tap.
        if (acting)
            acting->setProperty(LastActedProperty, KeyClockMs());
    };
    connect(button, &TSpeedButton::clicked, this, [this, button, repeats, act = std::move(act)] {
        if (repeats == Repeats::Same && pressRepeated(button))
            return;
        // Tapped while the screen scans: it acts once the scans are in.
        if (holdsScans() && (busy() || !heldKeys.isEmpty())) {
            holdPress(button, act);
            return;
        }
        if (!busy())
            act();
    });
}

void TScreen::holdPress(TSpeedButton *button, std::function<void()> act)
{
    // Tapped again while it waits: still the one tap.
    for (const HeldPress &held : std::as_const(heldPresses))
        if (held.button == button)
            return;
    heldPresses.append({QPointer<TSpeedButton>(button), std::move(act), heldKeys.size()});
    scheduleHeldKeys();
}

bool TScreen::releaseHeldPress()
{
    if (heldPresses.isEmpty() || heldPresses.first().keysBefore > 0)
        return false;
    const HeldPress held = heldPresses.takeFirst();
    const QPointer<TScreen> self(this);
    if (held.button && held.button->isEnabled())
        held.act();
    if (self)
        scheduleHeldKeys();
    return true;
}

void TScreen::keyReleasedBeforePresses()
{
    for (HeldPress &held : heldPresses)
        if (held.keysBefore > 0)
            --held.keysBefore;
}

bool TScreen::pressRepeated(TSpeedButton *button)
{
    const QVariant last = button->property(LastActedProperty);
    return last.isValid() && KeyClockMs() - last.toLongLong() < pressGuardMs;
}

void TScreen::TakesEveryPress(QWidget *widget)
{
    widget->setProperty(TakesEveryPressProperty, true);
}

bool TScreen::PressTooSoon(const QWidget *under)
{
    const std::optional<qint64> since = InFrontSince(under->window());
    return since && KeyClockMs() - *since < pressGuardMs && !under->property(TakesEveryPressProperty).toBool();
}

bool TScreen::pressTooSoon(const QWidget *receiver) const
{
    return receiver->window() == this && PressTooSoon(receiver);
}

bool TScreen::PressDelivered(QWidget *window, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin: {
        // Dropped here, before the toolkit gives the pressed field the focus.
        QWidget *under = window;
        if (event->type() != QEvent::TouchBegin)
            if (QWidget *child = window->childAt(static_cast<QMouseEvent *>(event)->position().toPoint()))
                under = child;
        const bool dropped = PressTooSoon(under);
        window->setProperty(PressDroppedProperty, dropped);
        return dropped;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd: {
        // The release of a dropped press is dropped too.
        const bool dropped = window->property(PressDroppedProperty).toBool();
        window->setProperty(PressDroppedProperty, false);
        return dropped;
    }
    default:
        return false;
    }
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
            connectClick(
                button,
                [grid, moved, move = m.move] {
                    grid->moveSelection(move);
                    if (moved)
                        moved();
                },
                Repeats::Each);
}

void TScreen::onNumberPad(std::initializer_list<const char *> buttons)
{
    for (const char *name : buttons)
        onClick(name, [button = bind<TSpeedButton>(name)] { ButtonClick_(button); }, Repeats::Each);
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

// ---- showing and closing -----------------------------------------------------

bool TScreen::close()
{
    QCloseEvent event;
    QApplication::sendEvent(this, &event);
    if (!event.isAccepted())
        return false;
    if (isVisible())
        hide();
    if (testAttribute(Qt::WA_DeleteOnClose)) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        FreeClosed(this);
    }
    return true;
}

void TScreen::FreeClosed(QWidget *form)
{
    MarkFormClosed(form);
    form->setProperty(BeingFreedProperty, true);
    freeWhenIdle(form);
}

bool TScreen::BeingFreed(const QWidget *form)
{
    return form->property(BeingFreedProperty).toBool();
}

void TScreen::freeWhenIdle(QWidget *form)
{
    QTimer::singleShot(KeysInFlightMs, form, [form] {
        const auto *screen = qobject_cast<const TScreen *>(form);
        if (form->isVisible() || (screen && (screen->busy() || screen->handlerDepth > 0)))
            freeWhenIdle(form);
        else
            form->deleteLater();
    });
}

bool TScreen::scansStillComing() const
{
    // Scans held, or keys coming at a scanner's pace: the rest of a burst is
    // on its way; so is the Enter of a scan begun, on a busy machine later.
    if (!holdsScans() || !lastScannerKey.isValid())
        return holdsScans() && !heldKeys.isEmpty();
    const qint64 quiet = betweenEntries ? ScanQuietMs : ScanUnendedMs;
    return !heldKeys.isEmpty() || lastScannerKey.elapsed() < quiet;
}

void TScreen::closeAfterScans()
{
    if (!closeWhenScanned)
        return;
    // A scan still being handled (its wait, its save) comes first too.
    if (busy() || handlerDepth > 0 || scansStillComing()) {
        QTimer::singleShot(ScanQuietMs, this, &TScreen::closeAfterScans);
        return;
    }
    closeWhenScanned = false;
    close();
}

void TScreen::closeEvent(QCloseEvent *event)
{
    if (busy()) {
        event->ignore();
        return;
    }
    // A close never discards a scan: the screen handles the scans it holds
    // and those still being typed, then closes.
    if (scansStillComing()) {
        event->ignore();
        if (!std::exchange(closeWhenScanned, true))
            QTimer::singleShot(ScanQuietMs, this, &TScreen::closeAfterScans);
        return;
    }
    // Hidden, not closed as QDialog does it: that destroys the window, and
    // the keys the window system already sent to it with it.
    event->accept();
    hide();
    if (freeOnClose)
        MarkFormClosed(this);
}

void TScreen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    NoteInFront(this);
    betweenEntries = true;
    pace.other();
    if (takesScreenTitle)
        if (auto *title = Control<QLabel>(this, "L_title"))
            title->setText(ScreenTitle);
    FormShow();
}

void TScreen::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // The keys typed while this was in front are the screen's to handle now.
    // Keys the window system had already sent here still go to it.
    if (std::exchange(inFrontOfOwner, false) && typedKeysOwner) {
        --typedKeysOwner->dialogsInFront;
        typedKeysOwner->scheduleHeldKeys();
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
