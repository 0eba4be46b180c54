#pragma once
// The device routines by the names the screens use.

#include "platform/battery.h"
#include "platform/delay.h"
#include "platform/keys.h"
#include "platform/netaddress.h"
#include "platform/singleinstance.h"
#include "platform/sip.h"
#include "platform/taskbar.h"

#include <QString>
#include <QtGlobal>

// The device's IPv4 addresses joined by one blank, or the empty text.
inline QString GetLocalIp() { return platform::GetLocalIp(); }
// Battery life in percent (0-100), 255 when unknown.
inline int GetBatteryPercent() { return platform::GetBatteryPercent(); }
// Waits ms milliseconds while timers, socket and screen events run.
inline void Delay(int ms) { platform::Delay(ms); }
// Posts a key press of virtual key vk to the focused control.
inline void SendKeyDown(quint8 vk) { platform::SendKeyDown(vk); }
// Posts a key release of virtual key vk to the focused control.
inline void SendKeyUp(quint8 vk) { platform::SendKeyUp(vk); }
// Posts a press and a release of virtual key vk to the focused control.
inline void PressKey(quint8 vk) { platform::PressKey(vk); }
// Shows or hides the soft input panel.
inline void ShowSip(bool show) { platform::ShowSip(show); }
// Shows or hides the task bar.
inline void ShowTaskBar(bool show) { platform::ShowTaskBar(show); }
// True when another running instance holds the named mutex; otherwise this
// process holds it from now on.
inline bool IsAlreadyRunning(const QString &name) { return platform::IsAlreadyRunning(name); }
