#pragma once
// The scanning screens opened as a clerk opens them: the main menu shown on
// the X server as the program shows it, and a tap on its button (and on the
// lookup menu's, for the lookups) played through XTEST. The test activates no
// window: whatever has the keyboard got it from the program.
//
//     ModalAnswerer answers;
//     TappedBench(QStringLiteral("sale entry")).run(answers, [&](Bench &sale) {
//         ... scan, tap, check ...
//     });

#include "app/frmmain.h"
#include "core/kit/frontscreen.h"
#include "core/kit/screenframe.h"
#include "core/kit/screenmode.h"
#include "tests/app/scanbenches.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/xserver/xkeyboard.h"

#include <QtTest>

#include <functional>
#include <memory>

// Where a finger taps a control: its centre on the screen.
inline QPoint CentreOf(const QWidget *control)
{
    return control->mapToGlobal(control->rect().center());
}

inline XKeyboard::Step TapOn(QWidget *form, const char *control, int pauseMs = 0)
{
    return XKeyboard::TapAt(CentreOf(Control<QWidget>(form, control)), pauseMs);
}

// Taps control of form and waits until the tap was read.
inline void TapNow(QWidget *form, const char *control)
{
    XKeyboard keyboard;
    keyboard.play({TapOn(form, control)});
    QVERIFY(keyboard.waitPlayed());
}

// Shows the main menu as the program shows it.
inline void ShowMenu(TFrmMain *menu)
{
    PrepareForm(menu);
    ApplyMartMode();
    menu->show();
    BringToFront(menu);
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // As a clerk does, who taps what has been in front a moment.
    QTest::qWait(TScreen::PressGuardMs());
}

// The buttons a clerk taps to open a scanning screen, from the main menu on.
inline QStringList TapPath(const QString &screen)
{
    if (screen == QLatin1String("sale entry"))
        return {"b_sale"};
    if (screen == QLatin1String("meat-product count") || screen == QLatin1String("mart count"))
        return {"b_stock"};
    if (screen == QLatin1String("meat purchase") || screen == QLatin1String("mart purchase"))
        return {"b_buy"};
    if (screen == QLatin1String("item lookup"))
        return {"b_select", "b_mm_items"};
    if (screen == QLatin1String("price lookup"))
        return {"b_web_buy"};
    return {"b_event"};
}

// Taps the buttons of path from window on; steps run in the screen the last
// opens, which is left afterwards. Screens on the way are left when it is.
inline void InTappedScreen(QWidget *window, QStringList path, ModalAnswerer &answers,
                           const std::function<void(QWidget *)> &steps)
{
    const QByteArray button = path.takeFirst().toLatin1();
    if (path.isEmpty()) {
        answers.steps(steps);
    } else {
        answers.steps([&](QWidget *next) {
            InTappedScreen(next, path, answers, steps);
            QVERIFY(answers.waitAnswered());
        });
    }
    TapNow(window, button.constData());
}

// A scanning screen's device; run() opens its screen by taps on the menu.
class TappedBench
{
public:
    // The device of screen; the screen opened by the taps of path (its own by
    // default). The menu comes first: the device's link to its PC is the one
    // the screens use.
    explicit TappedBench(const QString &screen, const QStringList &path = {})
        : path(path.isEmpty() ? TapPath(screen) : path), menu(std::make_unique<TFrmMain>()), device(DeviceOf(screen))
    {
    }
    ~TappedBench()
    {
        menu.reset();
        device.reset();
    }
    TappedBench(const TappedBench &) = delete;
    TappedBench &operator=(const TappedBench &) = delete;

    // Opens the screen by taps, runs body in it, and returns once every
    // answer planned was used (the screen is left then).
    void run(ModalAnswerer &answers, const std::function<void(Bench &)> &body)
    {
        ShowMenu(menu.get());
        InTappedScreen(menu.get(), path, answers, [&](QWidget *screen) {
            device->openedAs(screen);
            body(*device);
        });
        QVERIFY(answers.waitAnswered());
    }

private:
    QStringList path;
    std::unique_ptr<TFrmMain> menu;
    std::unique_ptr<Bench> device;
};
