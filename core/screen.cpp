#include "core/screen.h"

#include "core/dialogs/frmwait.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/screenroutines.h"
#include "core/widgets/speedbutton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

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

void TScreen::connectClick(TSpeedButton *button, std::function<void()> handler)
{
    connect(button, &TSpeedButton::clicked, this, [this, handler = std::move(handler)] {
        if (!busy())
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
    for (const char *name : buttons)
        onClick(name, [button = bind<TSpeedButton>(name)] { KeyPad_(button); });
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
    if (event->type() != QEvent::KeyPress || !keyPreview)
        return false;
    // Only where the key is first delivered (the focused control, or the form
    // itself without one), not again as it bubbles up to the parents.
    auto *widget = qobject_cast<QWidget *>(watched);
    QWidget *target = focusWidget();
    if (!widget || widget != (target ? target : this) || !isVisible())
        return false;
    if (busy()) {
        const auto *press = static_cast<QKeyEvent *>(event);
        if (holdScans && (!press->text().isEmpty() || VirtualKeyOf(press) == VK_RETURN) &&
            VirtualKeyOf(press) != VK_ESCAPE)
            heldKeys.append({press->key(), press->modifiers(), press->text(), startsScan(target)});
        return true;
    }
    int key = VirtualKeyOf(static_cast<QKeyEvent *>(event));
    FormKeyDown(key, static_cast<QKeyEvent *>(event)->modifiers());
    return key == 0;
}

bool TScreen::startsScan(const QWidget *typedInto) const
{
    if (!scanField || typedInto != scanField)
        return false;
    // After an Enter into the scan field (or with nothing held yet) the next
    // key typed there begins a new scan.
    for (qsizetype i = heldKeys.size() - 1; i >= 0; --i) {
        if (heldKeys.at(i).key == Qt::Key_Return || heldKeys.at(i).key == Qt::Key_Enter)
            return true;
        if (heldKeys.at(i).startsScan)
            return false;
    }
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
    if (takesScreenTitle)
        if (auto *title = Control<QLabel>(this, "L_title"))
            title->setText(ScreenTitle);
    FormShow();
}

bool TScreen::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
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

void TScreen::releaseHeldKey()
{
    releaseScheduled = false;
    // The end of the wait that runs now, or this screen's coming to the front
    // again after a dialog over it, delivers the rest.
    const QWidget *front = QApplication::activeModalWidget();
    if (busy() || heldKeys.isEmpty() || (front && front != this))
        return;
    const HeldKey held = heldKeys.takeFirst();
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
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, held.key, held.modifiers, held.text);
    if (target)
        QApplication::sendEvent(target, &release);
    if (self && !busy())
        scheduleHeldKeys();
}
