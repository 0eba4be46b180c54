/*
 * Appends one timestamped line to a daily file under LogDir; a failed open or short write only
 * raises a Qt warning.
 */
#include "core/log.h"

#include "core/paths.h"
#include "platform/devicepath.h"

#include <QDateTime>
#include <QFile>
#include <QtDebug>

void WriteLog(const QString &text)
{
    // One clock reading dates both the file name and the line, so the two never disagree across
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    QFile file(platform::HostPath(LogDir + now.toString(QStringLiteral("yyyyMMdd")) + QLatin1String(".log")));
    const QByteArray line = (now.toString(QStringLiteral("hh:mm:ss")) + QLatin1String(" : ") + text).toUtf8() + "\r\n";
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(line) != line.size())
        qWarning("log not written: %s", qPrintable(text));
}
