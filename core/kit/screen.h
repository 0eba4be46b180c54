#pragma once
// The base of every screen: a 240 x 340 dialog built from its table of
// controls, with key preview (FormKeyDown sees every key first, but for the
// Enters that the screen's table of Enter routes takes), Esc closing by
// default, and no QDialog Enter/Esc handling of its own.
//
// A screen that waits (a ping, a pause between frames) marks itself busy; while
// busy its buttons, keys and close are ignored, so no second action starts
// inside the first and the screen is never freed under its own wait.
//
// A screen takes no press that begins shortly after its showing or its coming
// back in front: the second tap of a double tap belongs to the screen below,
// never to the question that the first tap has just opened, and never to the
// screen the first tap has just brought back; such a press is dropped where
// the window system delivers it, before it can move the focus. A button that stores,
// deletes or sends takes a second press soon after its first as the same.
//
// Screens are run in front by the kit (frontscreen.h), never modal to the
// toolkit, which would drop keys still on their way to the screen behind.

#include "core/kit/formbuilder.h"
#include "core/kit/scanpace.h"
#include "core/kit/widgets/controls.h"
#include "core/kit/widgets/speedbutton.h"
#include "core/kit/widgets/stringgrid.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

class QKeyEvent;

class TScreen : public QDialog
{
    Q_OBJECT

public:
    // formName is the form's name ("FrmPc"); parent defaults to the main menu.
    TScreen(const char *formName, std::span<const ControlDef> layout, QWidget *parent = nullptr);
    ~TScreen() override;

    bool busy() const { return busyDepth > 0; }

    // Closes the screen as QWidget::close() does, its closeEvent deciding,
    // but keeps its window a while: the toolkit would destroy the window at
    // once, and with it the keys the window system had already sent to it
    // (a scan typed as "확인" is tapped).
    bool close();
    // How long a closed screen's window stays for the keys still on their way.
    static constexpr int KeysInFlightMs = 250;
    // Frees a closed screen for good once those keys are in, and never under
    // itself: it no longer counts as open (its next opening makes a new one),
    // and while it shows again or a handler of it still runs (a date pick, a
    // message), it waits.
    static void FreeClosed(QWidget *form);
    // Whether form was closed to be freed and is still waiting for it.
    static bool BeingFreed(const QWidget *form);

    // What the window system delivers to window before the window hands it
    // to a widget; true when it goes no further. A key for a screen behind
    // the one in front is that screen's to hold (a scan of it) or to drop; a
    // press on the screen in front that comes too soon after its showing is
    // dropped before it can move the focus.
    static bool KeyDelivered(QWidget *window, QKeyEvent *key);
    static bool PressDelivered(QWidget *window, QEvent *press);
    // A widget that takes every press, also right after its screen's showing
    // (the keypad's digits: a quick first digit is no double tap).
    static void TakesEveryPress(QWidget *widget);

    // How long after its showing a screen takes no press (400 ms; tests may
    // set it shorter).
    static int PressGuardMs();
    static void SetPressGuardMs(int ms);

    // Marks the screen busy for its lifetime.
    class BusyScope
    {
    public:
        explicit BusyScope(TScreen *screen);
        ~BusyScope();
        BusyScope(const BusyScope &) = delete;
        BusyScope &operator=(const BusyScope &) = delete;

    private:
        QPointer<TScreen> screen;
    };

    // Virtual key codes the screens compare with.
    static constexpr int VK_BACK = 8, VK_RETURN = 13, VK_ESCAPE = 27;

protected:
    // Sees every key first while key preview is on; set key to 0 to swallow it.
    // The default closes the screen on Esc.
    virtual void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers);
    virtual void FormShow() {}
    virtual void FormActivate() {}

    void setKeyPreview(bool on) { keyPreview = on; }
    // A screen that takes scans into scanField: keys that come while it is
    // busy, while a handler of it runs, or while keys held before still wait,
    // join one queue in arrival order and are handed on, one by one, once it
    // is free: neither dropped nor run inside the wait. Keys the window system
    // delivers to it while another screen, a message, the busy notice or the
    // date picker stands in front are held the same way, never answering what
    // is in front. A held scan (keys at a scanner's pace, to its Enter) goes
    // to the scan field, in place of what the field held, wherever the wait's
    // end moved the focus; keys typed by hand follow the focus (typing
    // ahead). A handled or ignored scan leaves the field selected, so the next
    // replaces it; a scan into a figure or name field is refused there; a
    // close waits for the scans still coming. Only text and Enter are held;
    // other keys stay ignored meanwhile.
    void holdScansWhileBusy(TEdit *scanField);
    // List screens, pickers and lookups show the title their opener set in
    // ScreenTitle in L_title each time they are shown.
    void setTakesScreenTitle(bool on) { takesScreenTitle = on; }
    // Long-lived dialogs stay after closing; every other screen frees itself.
    void setFreeOnClose(bool on);

    // The control of that name on this screen; a missing one stops the program.
    template <typename T>
    T *bind(const char *name) const
    {
        return Bind<T>(this, name);
    }

    // How a button takes a press that closely follows its last.
    enum class Repeats {
        Same, // within the press guard's time, the same press again: ignored
        Each, // every press counts (the move buttons, the number pads)
    };
    // Runs handler when the button is tapped, unless the screen is busy: on a
    // screen that takes scans, a tap while it is busy with them acts once they
    // are handled. A button that stores, deletes or sends acts once for a
    // double tap.
    template <typename Handler>
    void onClick(const char *button, Handler handler, Repeats repeats = Repeats::Same)
    {
        connectClick(bind<TSpeedButton>(button), std::function<void()>(handler), repeats);
    }
    void connectClick(TSpeedButton *button, std::function<void()> handler, Repeats repeats = Repeats::Same);

    // The screen's buttons and their handlers, wired from one table:
    //     onClicks<TFrmX>({{"b_ok", &TFrmX::b_okClick}, {"b_close", &TFrmX::b_closeClick}});
    template <typename Screen>
    void onClicks(std::initializer_list<std::pair<const char *, void (Screen::*)()>> table)
    {
        auto *self = static_cast<Screen *>(this);
        for (const auto &[button, handler] : table)
            onClick(button, [self, handler = handler] { (self->*handler)(); });
    }
    // What Enter does in a field that has no route of its own.
    enum class OtherEnters {
        PassedOn,  // on to FormKeyDown and the focused control, as any other key
        Swallowed, // nothing: Enter means nothing there
    };
    // One Enter route: in field, Enter runs a handler of the screen, or moves
    // the focus on to the next field.
    template <typename Screen>
    struct EnterRoute
    {
        EnterRoute(const char *field, void (Screen::*handler)()) : field(field), handler(handler) {}
        EnterRoute(const char *field, const char *next) : field(field), next(next) {}
        const char *field;
        void (Screen::*handler)() = nullptr;
        const char *next = nullptr;
    };
    // The screen's Enter flow, from one table, bound once:
    //     onEnter<TFrmX>({{"e_find_cd", &TFrmX::b_queryClick}, {"e_buy_pp", "e_profit_rto"}},
    //                    OtherEnters::Swallowed);
    // The route is the one of the field that has this screen's focus, also
    // while the window system has not yet handed it back after a dialog over
    // the screen: a scan still counts then. It runs as the screen's handlers
    // do; an overlong entry is refused before any route runs. A screen
    // without a table passes every Enter on; FormKeyDown stays for the other
    // keys.
    template <typename Screen>
    void onEnter(std::initializer_list<EnterRoute<Screen>> routes, OtherEnters others)
    {
        auto *self = static_cast<Screen *>(this);
        for (const EnterRoute<Screen> &route : routes) {
            QWidget *field = bind<QWidget>(route.field);
            if (route.handler)
                routeEnter(field, [self, handler = route.handler] { (self->*handler)(); });
            else
                routeEnter(field, [next = bind<QWidget>(route.next)] { next->setFocus(); });
        }
        otherEnters = others;
    }
    void routeEnter(QWidget *field, std::function<void()> action);
    // The move buttons b_first, b_prior, b_next and b_last the layout has:
    // each moves grid's selection, then runs moved when given.
    void onMoveButtons(TStringGrid *grid, const std::function<void()> &moved = {});
    // Number pad buttons: each types the key of its Tag into the focused edit.
    void onNumberPad(std::initializer_list<const char *> buttons);
    // Caption buttons b_X (Tag::KeyPad): each opens the keypad over its edit
    // e_X; a button without its edit stops the program with both names.
    void onKeyPads(std::initializer_list<const char *> buttons);

    // For the message and the busy notice: what is typed while this is in
    // front of a screen that takes scans is that screen's, not this one's.
    void passTypedKeysToScreenInFront();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct HeldKey
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool startsEntry; // the first key after an Enter: a scan's, or typed by hand
        std::optional<qint64> typedAt; // when it was typed (nothing: by the program)
        qint64 arrivedAt;              // when it was held, on KeyClockMs
    };
    // Runs a handler of the screen: held keys wait until it has returned.
    class HandlerScope
    {
    public:
        explicit HandlerScope(TScreen *screen);
        ~HandlerScope();
        HandlerScope(const HandlerScope &) = delete;
        HandlerScope &operator=(const HandlerScope &) = delete;

    private:
        QPointer<TScreen> screen;
    };
    struct EnterAction
    {
        QWidget *field;
        std::function<void()> action;
    };

    // ---- keys (screenkeys.cpp)
    bool keyPressFilter(QWidget *receiver, QKeyEvent *press);
    // A key the window system delivered to this screen while another stands
    // in front of it: held when it is a scan of this screen's (or of the
    // screen this message was in front of), dropped otherwise.
    bool takeKeyFromBehind(QKeyEvent *press);
    // Whether key was typed after this screen came in front, and so is its
    // own wherever the window system delivered it.
    bool typedAtIt(const QKeyEvent *key) const;
    bool takeKeyTypedAtIt(const QKeyEvent *key);
    // Holds a key typed at this scanning screen, or at what stands in front
    // of it, for its turn; false where the screen takes no scans now.
    bool holdAsScan(const QKeyEvent *press);
    bool holdsScans() const { return !scanField.isNull(); }
    bool mustHold() const;
    // Queues a key typed at this screen (or at a message in front of it).
    void hold(const QKeyEvent *press);
    // Notes where the entry being typed stands: the last key was Enter or not.
    void noteTyped(const QKeyEvent *press);
    // Notes a key the screen takes now in its pace; true for the Enter of a scan.
    bool notePace(const QKeyEvent *press, QWidget *target);
    // Delivers the first held key, then schedules the next while free.
    void releaseHeldKey();
    void scheduleHeldKeys();
    bool freeForHeldKeys() const;
    // Whether the first held key begins a scan, which goes to the scan field,
    // or keys a hand typed (a count typed during a wait), which follow the
    // focus, told by its whole run to the Enter; nothing while the run's
    // keys may still be coming.
    std::optional<bool> heldEntryIsAScan() const;
    // While keys of scans are held or still coming, a close waits for them.
    static constexpr int ScanQuietMs = ScanPace::PauseMs;
    // A scan begun whose Enter has not come yet is waited for this long.
    static constexpr int ScanUnendedMs = 1000;
    bool scansStillComing() const;
    void closeAfterScans();
    // Enter: what refuses it, routes it or swallows it; true when it is taken.
    bool takesEnterOf(QWidget *target, bool scanned);
    // A scan typed into a field other than the scan field (a figure, a
    // name) is refused there, the field keeping what it held before the
    // scan's first key, and the scan field is ready.
    bool refusesScanInTypedField(QWidget *target);
    // A field that refused keys beyond its length refuses its whole entry at Enter.
    bool refusesOverlongEntry(QWidget *target, bool scanned);
    // Runs the Enter route of the focused field; true when Enter is taken.
    bool takesEnter();

    static void freeWhenIdle(QWidget *form);

    // ---- presses
    // A press on under that comes too soon after its window came in front.
    static bool PressTooSoon(const QWidget *under);
    bool pressTooSoon(const QWidget *receiver) const;
    // A button that acts takes a second press soon after its first as the same press.
    bool pressRepeated(TSpeedButton *button);
    // A press that came while the screen was busy with scans, for its turn.
    struct HeldPress
    {
        QPointer<TSpeedButton> button;
        std::function<void()> act;
        qsizetype keysBefore; // keys held before it, still to be handled
    };
    void holdPress(TSpeedButton *button, std::function<void()> act);
    // Runs the first held press when no key held before it waits; true then.
    bool releaseHeldPress();
    void keyReleasedBeforePresses();

    bool keyPreview = true;
    QList<EnterAction> enterRoutes;
    OtherEnters otherEnters = OtherEnters::PassedOn;
    QPointer<TEdit> scanField;
    ScanPace pace;
    bool betweenEntries = true; // the last key typed at the screen was Enter
    bool releaseScheduled = false;
    bool closeWhenScanned = false;
    QElapsedTimer lastScannerKey; // the last key taken that came at a scanner's pace
    bool activationAsked = false; // held keys wait for the screen to be in front
    QList<HeldKey> heldKeys;
    QList<HeldPress> heldPresses;
    const QKeyEvent *deliveringKey = nullptr; // the held key now handed on
    std::optional<qint64> deliveringTypedAt;  // and when it was typed
    QPointer<TScreen> typedKeysOwner; // the screen this message or notice is (or was last) in front of
    bool inFrontOfOwner = false;      // typedKeysOwner counts this among its dialogsInFront
    int dialogsInFront = 0;           // messages and notices in front of this screen
    bool takesScreenTitle = false;
    bool freeOnClose = true;
    int busyDepth = 0;
    int handlerDepth = 0;
};

// The virtual key code of a key event (13 Enter, 27 Esc, 8 backspace,
// 48-57 digits, 190 period; other keys their Qt key).
int VirtualKeyOf(const QKeyEvent *event);
