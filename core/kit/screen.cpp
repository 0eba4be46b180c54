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
    connect(button, &TSpeedButton::clicked, this, [this, button, repeats, handler = std::move(handler)] {
        if (busy() || (repeats == Repeats::Same && pressRepeated(button)))
            return;
        const QPointer<TSpeedButton> acting(button);
        {
            const HandlerScope running(this);
            handler();
        }
        // Counted from the end of its action: a second tap that waited for a
        // long action to end is still the same tap.
        if (acting)
            acting->setProperty(LastActedProperty, KeyClockMs());
    });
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

bool TScreen::pressTooSoon(const QWidget *receiver) const
{
    return receiver->window() == this && shownSince.isValid() && shownSince.elapsed() < pressGuardMs
           && !receiver->property(TakesEveryPressProperty).toBool();
}

bool TScreen::PressDelivered(QWidget *window, QEvent *event)
{
    auto *screen = qobject_cast<TScreen *>(window);
    if (!screen)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin: {
        // Dropped here, before the toolkit gives the pressed field the focus.
        QWidget *under = window;
        if (event->type() != QEvent::TouchBegin)
            if (QWidget *child = window->childAt(static_cast<QMouseEvent *>(event)->position().toPoint()))
                under = child;
        screen->pressDropped = screen->pressTooSoon(under);
        return screen->pressDropped;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
        return std::exchange(screen->pressDropped, false);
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
    freeWhenIdle(form);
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
    // on its way.
    return holdsScans()
           && (!heldKeys.isEmpty() || (lastScannerKey.isValid() && lastScannerKey.elapsed() < ScanQuietMs));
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
    shownSince.start();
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
