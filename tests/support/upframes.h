#pragma once
// Frames as the handheld sends them (UTF-8), written out independently of
// the program's own frame builder, so tests compare what really went out.

#include <QByteArray>
#include <QString>
#include <QStringList>

inline QByteArray UpFrame(const char *code, const QByteArray &payload)
{
    return '\x02' + QByteArray(code) + '\x01' + payload + '\x03';
}

// A record frame: each field followed by EOT, the last one too.
inline QByteArray UpRecord(const char *code, const QStringList &fields)
{
    QByteArray payload;
    for (const QString &field : fields)
        payload += field.toUtf8() + '\x04';
    return UpFrame(code, payload);
}
