/*
 * Builds and reads the PC link's frames and record payloads. Outgoing frames are STX, code, SOH,
 * payload and ETX in UTF-8, and each field is stripped of marks 01-04 and ended by EOT.
 * TextBetween cuts text between marks, with one template serving both the text and the byte forms.
 * GetToken and RecordFields split fields.
 */
#include "link/pcframe.h"

namespace {

// Finds the end mark first, then the start mark from the beginning. For "ab]c[" with "[" and "]",
// ']' is at 2 and '[' at 4, so the end comes first and the result is empty.
template <typename View, typename Mark>
View between(View text, Mark start, Mark end, qsizetype startSize)
{
    const qsizetype endAt = text.indexOf(end);
    if (endAt < 0)
        return {};
    const qsizetype startAt = text.indexOf(start);
    if (startAt < 0)
        return text.first(endAt);
    if (endAt < startAt + startSize)
        return {};
    return text.sliced(startAt + startSize, endAt - startAt - startSize);
}

} // namespace

QByteArray BuildPcFrame(const QString &code, const QString &payload)
{
    QByteArray frame;
    const QByteArray codeBytes = code.toUtf8();
    const QByteArray payloadBytes = payload.toUtf8();
    // The 3 extra bytes are STX, SOH and ETX.
    frame.reserve(codeBytes.size() + payloadBytes.size() + 3);
    frame += STX;
    frame += codeBytes;
    frame += SOH;
    frame += payloadBytes;
    frame += ETX;
    return frame;
}

QByteArray EchoFrame(const QString &code)
{
    return BuildPcFrame(code, code);
}

QByteArray PingFrame()
{
    return EchoFrame(QStringLiteral("x56"));
}

QString RecordPayload(const QStringList &fields)
{
    QString payload;
    for (const QString &field : fields) {
        payload += StripMarks(field);
        payload += QLatin1Char(EOT);
    }
    return payload;
}

QString StripMarks(const QString &text)
{
    QString result = text;
    result.removeIf([](QChar c) { return c.unicode() >= 0x01 && c.unicode() <= 0x04; });
    return result;
}

QString TextBetween(QStringView text, QStringView startMark, QStringView endMark)
{
    if (text.isEmpty() || startMark.isEmpty() || endMark.isEmpty())
        return {};
    return between(text, startMark, endMark, startMark.size()).toString();
}

QByteArrayView TextBetween(QByteArrayView text, char startMark, char endMark)
{
    if (text.isEmpty())
        return {};
    return between(text, startMark, endMark, 1);
}

QString GetToken(QStringView text, QChar delimiter, int n)
{
    if (text.isEmpty() || n < 1)
        return {};
    qsizetype from = 0;
    // For "a,b" with n = 3: field 1 is "a", field 2 "b" ends at the text's end, then from is 4,
    // past the size, so the result is empty.
    for (int field = 1; from < text.size(); ++field) {
        qsizetype to = text.indexOf(delimiter, from);
        if (to < 0)
            to = text.size(); // the appended delimiter
        if (field == n)
            return text.sliced(from, to - from).toString();
        from = to + 1;
    }
    return {};
}

QStringList RecordFields(QStringView payload, int count)
{
    QStringList fields;
    fields.reserve(count);
    qsizetype from = 0;
    // Stops at count fields even when more EOTs follow. A final EOT adds no empty field, because
    // from then reaches the end; the padding below fills the rest.
    while (fields.size() < count && from < payload.size()) {
        qsizetype to = payload.indexOf(QLatin1Char(EOT), from);
        if (to < 0)
            to = payload.size();
        fields.append(payload.sliced(from, to - from).toString());
        from = to + 1;
    }
    while (fields.size() < count)
        fields.append(QString());
    return fields;
}
