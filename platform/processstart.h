#pragma once
// Starting the device browser on a web page.

#include <QString>
#include <QUrl>

namespace platform {

// Opens url in the device browser deviceProgram (a device path such as
// "\windows\iesample.exe") when that program exists below the device root,
// else in the desktop's default browser. False when neither could be started.
bool OpenWebPage(const QString &deviceProgram, const QUrl &url);

} // namespace platform
