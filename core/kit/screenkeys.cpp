// TScreen's keys: the key preview, the Enter routes, and the scans it holds
// while it is busy or something stands in front of it.

#include "core/kit/screen.h"

#include "core/kit/dialogs/frmmsg.h"
#include "core/kit/frontscreen.h"
#include "core/kit/inputclock.h"
#include "core/kit/screenroutines.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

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

bool isHoldable(const QKeyEvent *press)
{
    const int key = VirtualKeyOf(press);
    return (!press->text().isEmpty() || key == TScreen::VK_RETURN) && key != TScreen::VK_ESCAPE;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isModifier(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
           || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

// What the clerk reads beside a field: the caption of its button b_X.
QString captionOf(const TEdit *field)
{
    const QString button = QLatin1String("b_") + field->objectName().mid(2);
    if (const auto *caption = field->window()->findChild<TSpeedButton *>(button))
        return caption->text().simplified().remove(QLatin1Char(' '));
    return QStringLiteral("숫자");
}

} // namespace

// ---- where a key goes ----------------------------------------------------------

void TScreen::passTypedKeysToScreenInFront()
{
    auto *owner = qobject_cast<TScreen *>(ScreenBehind(this));
    // In front of a message in front of a screen: the keys are still that screen's.
    if (owner && owner->inFrontOfOwner && owner->typedKeysOwner)
        owner = owner->typedKeysOwner;
    if (inFrontOfOwner && typedKeysOwner != owner) {
        inFrontOfOwner = false;
        if (typedKeysOwner)
            --typedKeysOwner->dialogsInFront;
    }
    typedKeysOwner = owner;
    if (owner && !inFrontOfOwner) {
        ++owner->dialogsInFront;
        inFrontOfOwner = true;
    }
}

bool TScreen::KeyDelivered(QWidget *window, QKeyEvent *key)
{
    if (window->isVisible() && TakesInput(window))
        return false;
    // Typed at the screen in front, though the window system still delivers
    // it to the window that had the keyboard before: the front screen's.
    if (auto *front = qobject_cast<TScreen *>(WindowInFront()); front && front != window && front->typedAtIt(key))
        return front->takeKeyTypedAtIt(key);
    if (auto *screen = qobject_cast<TScreen *>(window))
        return screen->takeKeyFromBehind(key);
    return true;
}

bool TScreen::typedAtIt(const QKeyEvent *key) const
{
    // A message or notice hands what is typed at it to the screen behind it,
    // which holds the keys delivered to it already.
    if (inFrontOfOwner)
        return false;
    const std::optional<qint64> typedAt = TypedOnKeyClock(key);
    const std::optional<qint64> since = InFrontSince(this);
    return typedAt && since && *typedAt >= *since;
}

bool TScreen::takeKeyTypedAtIt(const QKeyEvent *key)
{
    // Delivered as if typed here, with the time it was typed.
    QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
    copy.setTimestamp(key->timestamp());
    const HandedOnKey handed(&copy, key);
    QApplication::sendEvent(focusWidget() ? focusWidget() : static_cast<QWidget *>(this), &copy);
    return true;
}

bool TScreen::takeKeyFromBehind(QKeyEvent *press)
{
    if (press->type() != QEvent::KeyPress)
        return true;
    // A message that has just gone still gets the keys typed while it was up.
    if (TScreen *owner = holdsScans() ? this : typedKeysOwner.data())
        owner->holdAsScan(press);
    return true;
}

bool TScreen::holdAsScan(const QKeyEvent *press)
{
    if (!holdsScans() || !isVisible() || !isHoldable(press))
        return false;
    hold(press);
    scheduleHeldKeys();
    return true;
}

bool TScreen::keyPressFilter(QWidget *receiver, QKeyEvent *press)
{
    if (!isVisible())
        return false;
    // Only where the key is first delivered (the focused control, or the form
    // itself without one), not again as it bubbles up to the parents.
    QWidget *target = focusWidget();
    if (receiver != (target ? target : this))
        return false;
    // Typed into a message or notice in front of a screen that takes scans:
    // a scan of that screen's, never an answer to the message.
    if (inFrontOfOwner && typedKeysOwner && typedKeysOwner->holdAsScan(press))
        return true;
    if (!keyPreview)
        return false;
    // Where a scan stands follows the keys as they arrive: a held key was
    // counted when it was held, not again at its turn.
    if (press != deliveringKey) {
        if (mustHold()) {
            // Esc too: it closes the screen once the scans before it are in.
            if (isHoldable(press) || VirtualKeyOf(press) == VK_ESCAPE)
                hold(press);
            return true;
        }
        noteTyped(press);
    }
    if (busy())
        return true;
    const bool scanned = notePace(press, target);
    int key = VirtualKeyOf(press);
    if (key == VK_RETURN && takesEnterOf(target, scanned))
        return true;
    const HandlerScope running(this);
    FormKeyDown(key, press->modifiers());
    return key == 0;
}

void TScreen::FormKeyDown(int &key, Qt::KeyboardModifiers)
{
    if (key == VK_ESCAPE) {
        key = 0;
        close();
    }
}

void TScreen::keyPressEvent(QKeyEvent *event)
{
    // No default button and no Esc of QDialog's own: keys belong to FormKeyDown.
    event->ignore();
}

bool TScreen::notePace(const QKeyEvent *press, QWidget *target)
{
    const std::optional<qint64> typedAt = press == deliveringKey ? deliveringTypedAt : KeyTypedAt(press);
    bool paced = false;
    bool scanEnds = false;
    const QString text = press->text();
    if (VirtualKeyOf(press) == VK_RETURN)
        paced = scanEnds = pace.enter(typedAt, target);
    else if (isModifier(press->key()))
        return false;
    else if (!text.isEmpty() && text.at(0).isPrint())
        paced = pace.character(text, typedAt, target);
    else
        pace.other();
    if (paced)
        lastScannerKey.start();
    return scanEnds;
}

// ---- Enter -----------------------------------------------------------------------

void TScreen::routeEnter(QWidget *field, std::function<void()> action)
{
    enterRoutes.append({field, std::move(action)});
}

bool TScreen::takesEnterOf(QWidget *target, bool scanned)
{
    if (scanned && refusesScanInTypedField(target))
        return true;
    if (refusesOverlongEntry(target, scanned))
        return true;
    {
        const HandlerScope running(this);
        if (takesEnter()) {
            // Handled or ignored, a scan leaves the field ready for the next,
            // which replaces it and is never joined to it.
            if (holdsScans() && target == scanField && focusWidget() == scanField)
                scanField->selectAll();
            return true;
        }
    }
    // A scan's Enter never answers or closes a screen that takes no scans.
    return scanned && !holdsScans();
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

bool TScreen::refusesScanInTypedField(QWidget *target)
{
    // A figure or a name is typed by hand: a scan there is a scan, never a
    // price, a count or an item's name.
    auto *edit = qobject_cast<TEdit *>(target);
    if (!holdsScans() || !edit || edit == scanField || edit->isReadOnly())
        return false;
    const HandlerScope running(this);
    edit->endEntry();
    edit->setText(pace.heldBefore());
    Say(QStringLiteral("%1 칸에 바코드가 스캔되었습니다.\r\n\r\n[ %2 ]").arg(captionOf(edit), pace.scanned()));
    Rescan(scanField);
    return true;
}

bool TScreen::refusesOverlongEntry(QWidget *target, bool scanned)
{
    auto *edit = qobject_cast<TEdit *>(target);
    if (!edit || !edit->overlong())
        return false;
    // Nothing of the entry is taken: not what the field holds, not the rest.
    const HandlerScope running(this);
    edit->endEntry();
    edit->clear();
    Say(QStringLiteral("%1자리까지 입력할 수 있습니다.").arg(edit->typingLimit()));
    // A scan is the scan field's, and so is the scanner's next; an entry
    // typed by hand is typed again where it was.
    if (scanned && holdsScans() && edit != scanField)
        Rescan(scanField);
    else
        edit->setFocus();
    return true;
}

// ---- held keys -------------------------------------------------------------------

bool TScreen::mustHold() const
{
    return holdsScans() && (busy() || handlerDepth > 0 || !heldKeys.isEmpty());
}

void TScreen::hold(const QKeyEvent *press)
{
    // Where the keys go is told when they are handed on: a scan to the scan
    // field, keys typed by hand where the focus is then.
    heldKeys.append({press->key(), press->modifiers(), press->text(), betweenEntries, KeyTypedAt(press), KeyClockMs()});
    noteTyped(press);
}

void TScreen::noteTyped(const QKeyEvent *press)
{
    if (isHoldable(press))
        betweenEntries = isEnter(press->key());
}

void TScreen::scheduleHeldKeys()
{
    if ((heldKeys.isEmpty() && heldPresses.isEmpty()) || releaseScheduled)
        return;
    releaseScheduled = true;
    QMetaObject::invokeMethod(this, &TScreen::releaseHeldKey, Qt::QueuedConnection);
}

bool TScreen::freeForHeldKeys() const
{
    // The end of the wait or handler that runs now, or this screen's coming
    // to the front again after a dialog over it, delivers the rest.
    return !busy() && handlerDepth == 0 && isVisible() && TakesInput(this);
}

std::optional<bool> TScreen::heldEntryIsAScan() const
{
    const HeldKey &first = heldKeys.first();
    if (!first.startsEntry || isEnter(first.key) || !first.typedAt)
        return false;
    // The whole run tells, to its Enter: a scanner's first keys may come
    // slower than its others, a hand's as quick as a scanner's. A run that
    // ends before an Enter is a scan still being typed when it came at a
    // scanner's pace.
    QList<qint64> run{*first.typedAt};
    for (qsizetype i = 1; i < heldKeys.size(); ++i) {
        const HeldKey &key = heldKeys.at(i);
        if (!key.typedAt || !ScanPace::Follows(run.last(), *key.typedAt))
            return ScanPace::ScanUnderWay(run);
        if (isEnter(key.key))
            return ScanPace::IsScan(run + QList{*key.typedAt});
        if (key.text.isEmpty() || !key.text.at(0).isPrint())
            return ScanPace::ScanUnderWay(run);
        run.append(*key.typedAt);
    }
    // The run's next key may still be on its way: wait for it, or for the
    // gap that ends the run.
    if (KeyClockMs() - heldKeys.last().arrivedAt <= ScanPace::PauseMs)
        return std::nullopt;
    return ScanPace::ScanUnderWay(run);
}

void TScreen::releaseHeldKey()
{
    releaseScheduled = false;
    if (!freeForHeldKeys())
        return;
    // A button tapped meanwhile acts once the keys held before it are handled.
    if (releaseHeldPress() || heldKeys.isEmpty())
        return;
    if (!isActiveWindow() && !activationAsked) {
        // A field gets the focus (and selects its text on entering) only once
        // its window is in front again: the keys wait for that, not forever.
        activationAsked = true;
        activateWindow();
        QTimer::singleShot(100, this, &TScreen::scheduleHeldKeys);
        return;
    }
    const std::optional<bool> scan = heldEntryIsAScan();
    if (!scan) {
        QTimer::singleShot(ScanPace::MeanGapMs, this, &TScreen::scheduleHeldKeys);
        return;
    }
    const HeldKey held = heldKeys.takeFirst();
    keyReleasedBeforePresses();
    if (heldKeys.isEmpty())
        activationAsked = false;
    // A scan goes to the scan field, in place of what the field held,
    // wherever the focus was when it was typed; every other key goes where
    // the focus is when it is delivered, as a typed one does: an Enter among
    // them may have moved it.
    const QPointer<TScreen> self(this);
    if (*scan && scanField && scanField->isEnabled()) {
        scanField->setFocus();
        scanField->clear();
    }
    const QPointer<QWidget> target(focusWidget() ? focusWidget() : this);
    QKeyEvent press(QEvent::KeyPress, held.key, held.modifiers, held.text);
    deliveringKey = &press; // this key's turn: the keys behind it stay held
    deliveringTypedAt = held.typedAt;
    QApplication::sendEvent(target, &press);
    if (self)
        deliveringKey = nullptr;
    QKeyEvent release(QEvent::KeyRelease, held.key, held.modifiers, held.text);
    if (target)
        QApplication::sendEvent(target, &release);
    if (self)
        scheduleHeldKeys();
}
