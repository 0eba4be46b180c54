/*
 * Text checks and formats for screens: a per-character number test, left padding counted in UTF-8
 * bytes, and the time of day as HH:mm:ss.
 */
#include "core/textutil.h"

#include <algorithm>

bool IsNumberText(const QString &text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'-' || c == u'.'; });
}

QString PadLeftBytes(const QString &text, int width)
{
    const qsizetype bytes = text.toUtf8().size();
    return bytes >= width ? text : QString(width - bytes, QLatin1Char(' ')) + text;
}

QString TimeText(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QString TimeText(const QDateTime &dateTime)
{
    return TimeText(dateTime.time());
}
