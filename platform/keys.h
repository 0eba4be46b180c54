#pragma once
// Key injection: the program presses keys on behalf of the user (the on-screen
// keypad, Enter after a scan). A key is posted to the window that has the
// focus, so it reaches the focused control through the same filters and
// propagation as a key from the keyboard, after the current handler returns.
//
// Virtual key codes understood: 13 (Enter), 48-57 (digits "0"-"9"),
// 8 (Backspace) and 190 (the period key "."). Other codes inject nothing.

#include <QtGlobal>

class QWindow;

namespace platform {

// Posts a key press of virtual key vk to the focused window.
void SendKeyDown(quint8 vk);
// Posts a key release of virtual key vk to the focused window.
void SendKeyUp(quint8 vk);
// SendKeyDown(vk), then SendKeyUp(vk).
void PressKey(quint8 vk);
// The same into window's focused control, for a window that is to have the
// focus but may not have it back yet (just after a dialog over it closed).
void PressKey(quint8 vk, QWindow *window);

} // namespace platform
