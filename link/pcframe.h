#pragma once
// The PcFrame of the PC link, in both directions:
//   STX, command code ("x" and two digits), SOH, payload, ETX.
// A record payload is each field followed by EOT, the last one too. There is
// no length, escaping or checksum, so marks are stripped from field texts.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

inline constexpr char STX = 0x02;
inline constexpr char SOH = 0x01;
inline constexpr char ETX = 0x03;
inline constexpr char EOT = 0x04;

// STX, code, SOH, payload, ETX; texts go upstream as UTF-8.
QByteArray BuildPcFrame(const QString &code, const QString &payload);
// The frame whose payload is its own code ("x27" SOH "x27"): upload trailers,
// the ping and the master download requests.
QByteArray EchoFrame(const QString &code);
// The ping, STX "x56" SOH "x56" ETX.
QByteArray PingFrame();

// Each field followed by EOT, the last one too.
QString RecordPayload(const QStringList &fields);
// The text without the four mark bytes 01-04, which would break a frame apart.
QString StripMarks(const QString &text);

// The characters after the first start mark up to the first end mark. Empty
// when an argument is empty, the end mark is missing or comes first; without
// the start mark, the text before the end mark.
QString TextBetween(QStringView text, QStringView startMark, QStringView endMark);
QByteArrayView TextBetween(QByteArrayView text, char startMark, char endMark);

// The n-th field (from 1) of text split by delimiter; empty beyond the last
// field, for n below 1 and for an empty text. A missing final delimiter is
// taken as present.
QString GetToken(QStringView text, QChar delimiter, int n);

// Fields 1 to count of a record, read as GetToken reads them, in one pass:
// missing fields are empty, surplus fields are left out.
QStringList RecordFields(QStringView payload, int count);
