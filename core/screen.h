#pragma once
// The base of every screen: a 240 x 340 dialog built from its table of
// controls, with key preview (FormKeyDown sees every key first), Esc closing
// by default, and no QDialog Enter/Esc handling of its own.
//
// A screen that waits (a ping, a pause between frames) marks itself busy; while
// busy its buttons, keys and close are ignored, so no second action starts
// inside the first and the screen is never freed under its own wait.

#include "core/formbuilder.h"
#include "core/widgets/controls.h"
#include "core/widgets/speedbutton.h"
#include "core/widgets/stringgrid.h"

#include <QDialog>
#include <QList>
#include <QPointer>

class QKeyEvent;

class TScreen : public QDialog
{
    Q_OBJECT

public:
    // formName is the form's name ("FrmPc"); parent defaults to the main menu.
    TScreen(const char *formName, std::span<const ControlDef> layout, QWidget *parent = nullptr);
    ~TScreen() override;

    bool busy() const { return busyDepth > 0; }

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
    // A screen that takes scans: what is typed while it is busy (a second scan
    // during a lookup's wait) is held and delivered, key by key to the control
    // then focused, once it is free again: neither dropped nor run inside the
    // wait. Only text and Enter are held; other keys stay ignored while busy.
    void setHoldsScansWhileBusy(bool on) { holdScans = on; }
    // The screen's scan field: what is typed into it while the screen is busy
    // is a scan of its own, one per Enter. It is delivered back into that
    // field, replacing what the field held, even where the wait's end moved
    // the focus on; other held keys follow the focus (typing ahead).
    void setScanField(TEdit *field) { scanField = field; }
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

    // Runs handler when the button is tapped, unless the screen is busy.
    template <typename Handler>
    void onClick(const char *button, Handler handler)
    {
        connectClick(bind<TSpeedButton>(button), std::function<void()>(handler));
    }
    void connectClick(TSpeedButton *button, std::function<void()> handler);

    // The screen's buttons and their handlers, wired from one table:
    //     onClicks<TFrmX>({{"b_ok", &TFrmX::b_okClick}, {"b_close", &TFrmX::b_closeClick}});
    template <typename Screen>
    void onClicks(std::initializer_list<std::pair<const char *, void (Screen::*)()>> table)
    {
        auto *self = static_cast<Screen *>(this);
        for (const auto &[button, handler] : table)
            onClick(button, [self, handler = handler] { (self->*handler)(); });
    }
    // The move buttons b_first, b_prior, b_next and b_last the layout has:
    // each moves grid's selection, then runs moved when given.
    void onMoveButtons(TStringGrid *grid, const std::function<void()> &moved = {});
    // Number pad buttons: each types the key of its Tag into the focused edit.
    void onNumberPad(std::initializer_list<const char *> buttons);
    // Caption buttons b_X with Tag 200: each opens the keypad over its edit e_X.
    void onKeyPads(std::initializer_list<const char *> buttons);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct HeldKey
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool startsScan; // the first key typed into the scan field since its last Enter
    };
    bool startsScan(const QWidget *typedInto) const;
    // Delivers the first held key, then schedules the next while not busy.
    void releaseHeldKey();
    void scheduleHeldKeys();

    bool keyPreview = true;
    bool holdScans = false;
    QPointer<TEdit> scanField;
    bool releaseScheduled = false;
    QList<HeldKey> heldKeys;
    bool takesScreenTitle = false;
    bool freeOnClose = true;
    int busyDepth = 0;
};

// The virtual key code of a key event (13 Enter, 27 Esc, 8 backspace,
// 48-57 digits, 190 period; other keys their Qt key).
int VirtualKeyOf(const QKeyEvent *event);
