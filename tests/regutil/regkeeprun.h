#pragma once
// Runs Regkeep in the test process through its entry routine, with a script
// that acts on the window inside the program's message loop.

#include "regutil/regkeep.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace at570 {

// The open window titled "Registry" of this process, if any.
inline QWidget *registryWindow()
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window->isVisible() && window->windowTitle() == QLatin1String("Registry"))
            return window;
    return nullptr;
}

// A key press on the window's focused control, as a person types it.
inline void pressKey(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, key, modifiers);
}

struct Run
{
    int code = -1;
    bool windowShown = false;
};

// Runs the program; script, when the window opens, acts on it. A window that
// a failed script leaves open is closed, and a program still running after
// ten seconds is ended and the test failed, so a fault never hangs the suite.
inline Run runRegkeep(const std::function<void(QWidget *)> &script)
{
    Run result;
    QTimer start;
    start.setSingleShot(true);
    start.callOnTimeout([&] {
        QWidget *window = registryWindow();
        result.windowShown = window != nullptr;
        if (window && script)
            script(window);
        if (QTest::currentTestFailed())
            QApplication::closeAllWindows();
    });
    start.start(0);
    QTimer guard;
    guard.setSingleShot(true);
    guard.callOnTimeout([] {
        QApplication::closeAllWindows();
        QFAIL("Regkeep was still running");
    });
    guard.start(10000);
    result.code = regkeep::WinMain();
    return result;
}

} // namespace at570
