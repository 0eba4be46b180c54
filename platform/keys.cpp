#include "platform/keys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QString>
#include <QWindow>

#include <optional>

namespace platform {

namespace {

struct KeyOf
{
    int key = 0;
    QString text;
};

// The Qt key and the text a keyboard would give for a virtual key code.
std::optional<KeyOf> keyOf(quint8 vk)
{
    if (vk >= 48 && vk <= 57)
        return KeyOf{Qt::Key_0 + (vk - 48), QString(QChar(u'0' + (vk - 48)))};
    switch (vk) {
    case 8:
        return KeyOf{Qt::Key_Backspace, QStringLiteral("\b")};
    case 13:
        return KeyOf{Qt::Key_Return, QStringLiteral("\r")};
    case 190:
        return KeyOf{Qt::Key_Period, QStringLiteral(".")};
    default:
        return std::nullopt;
    }
}

void postKey(QEvent::Type type, quint8 vk, QWindow *window)
{
    const std::optional<KeyOf> key = keyOf(vk);
    if (!key || !window)
        return;
    // Posted to the window, not to the widget: the window hands it to its
    // focus object exactly as it does a key from the keyboard.
    QCoreApplication::postEvent(window, new QKeyEvent(type, key->key, Qt::NoModifier, key->text));
}

} // namespace

void SendKeyDown(quint8 vk)
{
    postKey(QEvent::KeyPress, vk, QGuiApplication::focusWindow());
}

void SendKeyUp(quint8 vk)
{
    postKey(QEvent::KeyRelease, vk, QGuiApplication::focusWindow());
}

void PressKey(quint8 vk)
{
    SendKeyDown(vk);
    SendKeyUp(vk);
}

void PressKey(quint8 vk, QWindow *window)
{
    postKey(QEvent::KeyPress, vk, window);
    postKey(QEvent::KeyRelease, vk, window);
}

} // namespace platform
