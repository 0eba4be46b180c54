#pragma once
// Driving screens in tests as a person does. A screen opened with ShowScreen
// is prepared as its opener would (frame, top bar, mode) and left in front
// without blocking, so a test taps, types and checks step by step; the modal
// dialogs it opens are answered by a ModalAnswerer planned before each action.

#include "core/kit/formregistry.h"
#include "core/kit/screen.h"
#include "core/kit/screenframe.h"
#include "core/kit/widgets/afterfirstpaint.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

// Opens the screen by class into global, as OpenScreen does, but modeless,
// and returns at once.
template <typename Form>
Form *OpenScreenModeless(QPointer<Form> &global, const char *formName)
{
    if (!FormExists(QLatin1String(formName)) || !global)
        global = new Form();
    PrepareForm(global);
    ColorTopBar(global);
    ApplyMartMode();
    global->setModal(false);
    global->show();
    return global;
}

// The same, once the screen is in front and shows what it shows when it has
// been painted (a list's count line follows its first paint).
template <typename Form>
Form *ShowScreen(QPointer<Form> &global, const char *formName)
{
    OpenScreenModeless(global, formName);
    global->activateWindow();
    if (!QTest::qWaitForWindowActive(global))
        QTest::qFail("the screen did not come to the front", __FILE__, __LINE__);
    const QPointer<Form> shown = global;
    if (!QTest::qWaitFor([shown] { return !shown || !shown->template findChild<AfterFirstPaint *>(); }, 2000))
        QTest::qFail("the screen was never painted", __FILE__, __LINE__);
    return global;
}

// A screen shown for one test and freed when the test ends.
template <typename Form>
class ScreenUnderTest
{
public:
    ScreenUnderTest(QPointer<Form> &global, const char *formName) : screen(ShowScreen(global, formName)) {}
    ~ScreenUnderTest() { delete screen.data(); }
    ScreenUnderTest(const ScreenUnderTest &) = delete;
    ScreenUnderTest &operator=(const ScreenUnderTest &) = delete;

    Form *get() const { return screen.data(); }
    Form *operator->() const { return screen.data(); }
    operator Form *() const { return screen.data(); }

private:
    QPointer<Form> screen;
};

// A dialog over the screen has closed: the screen is in front again, as the
// window manager makes it (the test platform leaves no window active).
inline bool BackTo(QWidget *screen)
{
    screen->activateWindow();
    return QTest::qWaitForWindowActive(screen);
}

// Screens guard against a double tap for this long while it lives (tests
// otherwise tap right away).
class PressGuardFor
{
public:
    explicit PressGuardFor(int ms) : before(TScreen::PressGuardMs()) { TScreen::SetPressGuardMs(ms); }
    ~PressGuardFor() { TScreen::SetPressGuardMs(before); }
    PressGuardFor(const PressGuardFor &) = delete;
    PressGuardFor &operator=(const PressGuardFor &) = delete;

private:
    const int before;
};

// Taps the speed button of that name on form (fails the test when it has none).
void Tap(QWidget *form, const char *button);
// Taps a widget with the mouse at pos (its centre by default), as a finger does.
void TapAt(QWidget *widget, QPoint pos = QPoint());
// Presses a key on form's focused control (or form itself).
void PressOn(QWidget *form, Qt::Key key);
// Types text (Korean too) into form's focused control, key by key, at a
// clerk's pace (the keys carry their times: the test does not wait).
void TypeOn(QWidget *form, const QString &text);
// Scans code into form's focused control at a scanner's pace, and its Enter
// unless the scan is still being typed (ending false).
void ScanOn(QWidget *form, const QString &code, bool ending = true);
// How keys come: msPerKey apart, but for one pause of pauseMs before the key
// after the pauseAfter'th (0: none).
struct KeyPace
{
    int msPerKey = 1;
    int pauseAfter = 0;
    int pauseMs = 0;
};
// Types code and its Enter into form's focused control at that pace: a
// scanner's, a slow scanner's or a hand's.
void ScanOn(QWidget *form, const QString &code, KeyPace pace);
// The text the control of that name on form shows: an edit's, a button's or
// a label's (fails the test when form has no such control).
QString TextOf(QWidget *form, const char *name);
