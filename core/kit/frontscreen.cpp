#include "core/kit/frontscreen.h"

#include "core/kit/inputclock.h"
#include "core/kit/scanpace.h"
#include "core/kit/screen.h"

#include <QApplication>
#include <QEventLoop>
#include <QInputEvent>
#include <QPointer>
#include <QWindow>

namespace {

const char *const InFrontSinceProperty = "vxInFrontSince";

QList<QPointer<QWidget>> &runScreens()
{
    static QList<QPointer<QWidget>> screens;
    return screens;
}

QPointer<QWidget> &broughtLast()
{
    static QPointer<QWidget> window;
    return window;
}

QWidget *widgetOf(const QWindow *window)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows)
        if (widget->windowHandle() == window)
            return widget;
    return nullptr;
}

bool isPointerInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

// Sees what the window system delivers to a window, before the window hands
// it to a widget: input for a window behind the screen in front goes no
// further, but for the keys a screen behind takes as its own.
class InputGuard : public QObject
{
public:
    static void Install()
    {
        static InputGuard *guard = nullptr;
        if (!guard) {
            guard = new InputGuard(qApp);
            qApp->installEventFilter(guard);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
        if (!key && !isPointerInput(type))
            return false;
        const auto *window = qobject_cast<QWindow *>(watched);
        if (!window)
            return false;
        NoteInputTime(static_cast<QInputEvent *>(event));
        QWidget *widget = widgetOf(window);
        if (!widget)
            return false;
        if (key)
            return TScreen::KeyDelivered(widget, static_cast<QKeyEvent *>(event));
        if (!TakesInput(widget))
            return true;
        return TScreen::PressDelivered(widget, event);
    }

private:
    using QObject::QObject;
};

// Ends the run of a screen when it hides, whichever way it hides, and hands
// the keyboard back to the screen in front again, as the toolkit's modal
// dialogs handed it back to their opener: at once, also while a handler
// still runs in the screen hidden.
class RunWatch : public QObject
{
public:
    RunWatch(QWidget *form, QWidget *opener, QEventLoop *loop) : QObject(form), opener(opener), loop(loop)
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Hide || watched != parent())
            return false;
        loop->quit();
        QWidget *back = FrontScreen();
        if (!back && opener && opener->isVisible())
            back = opener;
        if (back && back != watched)
            BringToFront(back);
        return false;
    }

private:
    QPointer<QWidget> opener;
    QEventLoop *loop;
};

} // namespace

void RunScreen(QDialog *form)
{
    InputGuard::Install();
    const QPointer<QWidget> opener(WindowInFront() ? WindowInFront() : QApplication::activeWindow());
    const QPointer<QDialog> running(form);
    const bool freeOnClose = form->testAttribute(Qt::WA_DeleteOnClose);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->setWindowModality(Qt::NonModal);
    runScreens().append(QPointer<QWidget>(form));
    QEventLoop loop;
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    const RunWatch *watch = new RunWatch(form, opener, &loop);
    form->show();
    BringToFront(form);
    if (running && running->isVisible())
        loop.exec(QEventLoop::DialogExec);
    runScreens().removeAll(QPointer<QWidget>(running.data()));
    runScreens().removeAll(nullptr);
    if (!running)
        return;
    delete watch;
    if (freeOnClose)
        TScreen::FreeClosed(running);
}

void RaiseShown(QWidget *form)
{
    // A window shown again keeps its place in the window system's stack of
    // windows. The offscreen platform of the tests stacks nothing.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        form->raise();
}

void BringToFront(QWidget *window)
{
    NoteInFront(window);
    broughtLast() = window;
    RaiseShown(window);
    window->activateWindow();
}

void NoteInFront(QWidget *window)
{
    window->setProperty(InFrontSinceProperty, KeyClockMs());
}

std::optional<qint64> InFrontSince(const QWidget *window)
{
    const QVariant since = window->property(InFrontSinceProperty);
    return since.isValid() ? std::optional<qint64>(since.toLongLong()) : std::nullopt;
}

QWidget *WindowInFront()
{
    if (QWidget *front = FrontScreen())
        return front;
    QWidget *last = broughtLast();
    return last && last->isVisible() ? last : nullptr;
}

QWidget *FrontScreen()
{
    return ScreenBehind(nullptr);
}

QWidget *ScreenBehind(const QWidget *self)
{
    const QList<QPointer<QWidget>> &screens = runScreens();
    for (qsizetype i = screens.size() - 1; i >= 0; --i)
        if (screens.at(i) && screens.at(i) != self && screens.at(i)->isVisible())
            return screens.at(i);
    if (!self)
        return nullptr;
    QWidget *active = QApplication::activeWindow();
    return active != self ? active : nullptr;
}

bool TakesInput(const QWidget *window)
{
    const QWidget *front = FrontScreen();
    if (!front)
        return true;
    for (const QWidget *w = window; w; w = w->parentWidget())
        if (w == front)
            return true;
    return false;
}
