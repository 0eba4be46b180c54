#pragma once
// When input was typed, on one clock. The window system stamps each key and
// tap with its own time; the program compares those with moments of its own
// (a screen coming in front), so each stamp is read on KeyClockMs through the
// smallest gap seen between a stamp and its arrival.
//
// A key the kit hands on to another window is a copy of the one typed: while
// the copy is delivered, its times are read from the key typed.

#include <QtGlobal>

#include <optional>

class QInputEvent;
class QKeyEvent;

// Notes an input event the window system delivered, to learn its clock.
void NoteInputTime(const QInputEvent *event);

// When the window system says key was typed, on KeyClockMs; nothing for a
// key the program typed itself, or while the window system's clock is not
// known yet.
std::optional<qint64> TypedOnKeyClock(const QKeyEvent *key);

// For its lifetime, copy stands for the key typed.
class HandedOnKey
{
public:
    HandedOnKey(const QKeyEvent *copy, const QKeyEvent *typed);
    ~HandedOnKey();
    HandedOnKey(const HandedOnKey &) = delete;
    HandedOnKey &operator=(const HandedOnKey &) = delete;

    // The key typed that key stands for: key itself where it is no copy.
    static const QKeyEvent *Typed(const QKeyEvent *key);

private:
    const QKeyEvent *beforeCopy;
    const QKeyEvent *beforeTyped;
};
