/*
 * Reads back host files and today's log, with device paths turned into host paths first.
 */
#include "tests/support/startup.h"

#include "platform/devicepath.h"

#include <QDate>
#include <QFile>

QString ReadTextFile(const QString &hostFile)
{
    QFile file(hostFile);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList TodaysLogLines(const QString &logDir)
{
    // The log file's name is today's date as yyyyMMdd.log, appended straight to logDir, so logDir
    // must end with its separator.
    const QString text = ReadTextFile(
        platform::HostPath(logDir + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QLatin1String(".log")));
    QStringList lines;
    for (const QString &line : text.split(QLatin1String("\r\n"), Qt::SkipEmptyParts))
        lines << line.mid(line.indexOf(QLatin1String(" : ")) + 3);
    return lines;
}
