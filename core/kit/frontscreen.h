#pragma once
// The kit's own modality. A screen run by RunScreen stands in front of the
// screens before it until it hides: they take no tap meanwhile, as behind a
// modal dialog. But the toolkit's own modality would also drop every key the
// window system still delivers to a screen behind (keys typed just before a
// message came up, or while the database kept the screen waiting), before any
// widget or filter sees it. So no screen is modal to the toolkit: the keys
// the window system delivers to a screen behind the one in front are handed
// to that screen, which holds those of its scans and drops the rest.

#include <QDialog>

#include <optional>

// Shows form in front and returns once it has hidden (as QDialog::exec does,
// a form that frees itself on close is freed then, once the keys on their
// way to its window are in).
void RunScreen(QDialog *form);

// Raises a window just shown to stand in front of the others.
void RaiseShown(QWidget *form);

// Gives window the keyboard: raised in front of the others and made the
// window system's active window, also where no window manager hands windows
// the keyboard (the handheld has none). Notes that it came in front now.
void BringToFront(QWidget *window);
// Notes that window came in front now (shown, or back in front): the keys
// typed from now on are its own, and it takes no press for a while.
void NoteInFront(QWidget *window);
// When window last came in front, on KeyClockMs; nothing if never.
std::optional<qint64> InFrontSince(const QWidget *window);
// The window in front: the screen run last that is still shown, else the
// window brought to front last while it is shown.
QWidget *WindowInFront();

// The screen run last that is still shown, or nullptr.
QWidget *FrontScreen();
// The screen in front but for self: the one self is shown over (the active
// window where no screen is run, as in a test that shows one by itself).
QWidget *ScreenBehind(const QWidget *self);

// Whether window is the screen in front, or a window of its own (a notice
// over it, a popup of one of its controls): the windows that take input.
bool TakesInput(const QWidget *window);
