/*
 * Builds lists of steps (keys and taps, each with the pause before it) and plays them through
 * XTEST on a thread of its own. The static builders turn scans or typed text into one key step per
 * character, with '\r' for Enter, and Together merges two lists by absolute time. play() starts
 * the thread, which opens its own display connection, sleeps through each pause and fakes the
 * event; waitPlayed() keeps Qt's event loop running until the thread clears playing.
 */
#include "tests/support/xserver/xkeyboard.h"

#include <QElapsedTimer>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>

namespace {

KeySym symbolOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left:
        return XK_Left;
    case Qt::Key_Right:
        return XK_Right;
    case Qt::Key_Up:
        return XK_Up;
    case Qt::Key_Down:
        return XK_Down;
    case Qt::Key_PageUp:
        return XK_Page_Up;
    case Qt::Key_PageDown:
        return XK_Page_Down;
    case Qt::Key_Home:
        return XK_Home;
    case Qt::Key_End:
        return XK_End;
    case Qt::Key_Escape:
        return XK_Escape;
    default:
        // Keys not listed map to NoSymbol, whose key code is 0, so playKey plays nothing for them.
        return NoSymbol;
    }
}

// The key that types character: Enter for '\r', the figures' signs by
// their names, letters and digits by themselves.
KeySym symbolOf(QChar character)
{
    switch (character.unicode()) {
    case '\r':
        return XK_Return;
    case '.':
        return XK_period;
    case '-':
        return XK_minus;
    case 0x1b:
        return XK_Escape;
    default:
        // Any other character is looked up by the keysym name of its lower-case form; for letters
        // and digits that name is the character itself.
        return XStringToKeysym(QString(character.toLower()).toLatin1().constData());
    }
}

// Plays one key: its key code pressed and released, with Shift for a
// capital letter.
void playKey(Display *display, QChar key, int qtKey)
{
    const KeySym symbol = qtKey != 0 ? symbolOf(qtKey) : symbolOf(key);
    const KeyCode code = XKeysymToKeycode(display, symbol);
    // A symbol with no key on the server's keyboard is skipped without a sign.
    if (code == 0)
        return;
    // Shift is held around the key for upper-case letters only, because the symbol was looked up
    // from the lower case.
    const bool shifted = key.isUpper();
    const KeyCode shift = XKeysymToKeycode(display, XK_Shift_L);
    if (shifted)
        XTestFakeKeyEvent(display, shift, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent(display, shift, False, CurrentTime);
    XFlush(display);
}

void playTap(Display *display, QPoint at)
{
    // Screen -1 moves the pointer on the current screen; button 1 is the left button.
    XTestFakeMotionEvent(display, -1, at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

} // namespace

XKeyboard::Steps XKeyboard::Scans(const QStringList &scans, int msPerKey)
{
    Steps steps;
    for (const QString &scan : scans)
        steps += Typed(scan + QLatin1Char('\r'), msPerKey);
    return steps;
}

XKeyboard::Steps XKeyboard::Typed(const QString &keys, int msPerKey)
{
    Steps steps;
    for (const QChar key : keys)
        steps.append({Step::Key, key, {}, msPerKey});
    return steps;
}

XKeyboard::Steps XKeyboard::Scan(const QString &scan, int msPerKey, int pauseAfter, int pauseMs)
{
    Steps steps = Typed(scan + QLatin1Char('\r'), msPerKey);
    // The pause replaces msPerKey on steps[pauseAfter], the key after the pauseAfter'th; e.g.
    // "123" with pauseAfter 2 pauses before '3'. A pauseAfter of 0, or one at or past the Enter,
    // changes nothing.
    if (pauseAfter > 0 && pauseAfter < steps.size())
        steps[pauseAfter].pauseMs = pauseMs;
    return steps;
}

XKeyboard::Step XKeyboard::Press(Qt::Key key, int pauseMs)
{
    return {Step::Key, QChar(), {}, pauseMs, key};
}

XKeyboard::Step XKeyboard::TapAt(QPoint at, int pauseMs)
{
    return {Step::Tap, QChar(), at, pauseMs};
}

XKeyboard::Steps XKeyboard::Together(const Steps &a, const Steps &b)
{
    // Each step at the time it would be played alone, then in time order.
    struct Timed
    {
        qint64 at;
        int order;
        Step step;
    };
    QList<Timed> timed;
    for (const Steps *steps : {&a, &b}) {
        qint64 at = 0;
        for (const Step &step : *steps) {
            at += step.pauseMs;
            timed.append({at, int(timed.size()), step});
        }
    }
    // The stable sort keeps a's steps before b's at equal times. Example: scan keys one ms apart
    // sit at 1, 2, 3 and on, while a tap with a pause of 120 sits at 120, so it lands just after
    // a's key at 120, and each merged pause becomes the gap to the step before it.
    std::stable_sort(timed.begin(), timed.end(), [](const Timed &x, const Timed &y) { return x.at < y.at; });
    Steps merged;
    qint64 last = 0;
    for (Timed &t : timed) {
        t.step.pauseMs = int(t.at - last);
        last = t.at;
        merged.append(t.step);
    }
    return merged;
}

XKeyboard::XKeyboard() = default;

XKeyboard::~XKeyboard()
{
    // Joins the player, so the thread never outlives the object it captured.
    if (player.joinable())
        player.join();
}

bool XKeyboard::Available()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    int event = 0, error = 0, major = 0, minor = 0;
    const bool xtest = XTestQueryExtension(display, &event, &error, &major, &minor);
    XCloseDisplay(display);
    return xtest;
}

void XKeyboard::play(const Steps &steps)
{
    // Only one player runs at a time: a play before the last one has finished waits for it first.
    if (player.joinable())
        player.join();
    // Set before the thread starts, so a waitPlayed right after play cannot see it false too
    // early.
    playing = true;
    player = std::thread([this, steps] {
        Display *display = XOpenDisplay(nullptr);
        if (display) {
            for (const Step &step : steps) {
                if (step.pauseMs > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(step.pauseMs));
                if (step.kind == Step::Key)
                    playKey(display, step.key, step.qtKey);
                else
                    playTap(display, step.at);
            }
            // XSync waits until the server has processed each faked event before the connection
            // closes.
            XSync(display, False);
            XCloseDisplay(display);
        }
        // Also cleared when no display could be opened, so waiting then ends with nothing played.
        playing = false;
    });
}

bool XKeyboard::waitPlayed(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (playing && clock.elapsed() < timeoutMs)
        QTest::qWait(5);
    // What the server has sent is read by the toolkit on its next rounds.
    QTest::qWait(50);
    // A timeout only makes this return false; the thread goes on playing.
    return !playing;
}
