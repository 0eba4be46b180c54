#pragma once
// Reading back what the program left on a device root: files and today's log.

#include "core/paths.h"
#include "platform/devicepath.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The text of a host file ("" when missing).
QString ReadTextFile(const QString &hostFile);

// The lines of today's log below the device path logDir, without their time stamps.
inline QStringList TodaysLogLines(const QString &logDir = LogDir)
{
    const QString text = ReadTextFile(platform::HostPath(
        logDir + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QLatin1String(".log")));
    QStringList lines;
    for (const QString &line : text.split(QLatin1String("\r\n"), Qt::SkipEmptyParts))
        lines << line.mid(line.indexOf(QLatin1String(" : ")) + 3);
    return lines;
}

// Today's log lines joined by "\n", for tests that look for a text in it.
inline QString TodaysLog()
{
    return TodaysLogLines().join(QLatin1Char('\n'));
}
