#pragma once
// Reading back what the program left on a device root.

#include <QString>
#include <QStringList>

// The text of a host file ("" when missing).
QString ReadTextFile(const QString &hostFile);

// The lines of today's log below the device path logDir, without their time stamps.
QStringList TodaysLogLines(const QString &logDir);
