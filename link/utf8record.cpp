/*
 * Decodes a payload into one reused UTF-8 buffer and records one span per field, so Field, Text
 * and Values only slice that buffer; each Decode invalidates earlier views.
 */
#include "link/utf8record.h"

#include "link/cp949.h"
#include "link/pcframe.h"


void Utf8Record::Decode(QByteArrayView payload)
{
    const qsizetype room = Cp949Utf8Bound(payload.size()) + 1;
    if (utf8.size() < room)
        utf8.resize(qMax(room, 2 * utf8.size()));
    const qsizetype size = Cp949ToUtf8(payload, utf8.data());
    const QByteArrayView text(utf8.constData(), size);
    qsizetype from = 0;
    // Example: decoded "A, EOT, B, EOT" with three spans gives {0,1}, then {2,1}, then {0,0} once
    // from reaches the size 4.
    for (Span &span : spans) {
        if (from >= size) {
            span = {0, 0};
            continue;
        }
        qsizetype to = text.indexOf(EOT, from);
        if (to < 0)
            to = size;
        span = {from, to - from};
        from = to + 1;
    }
}

QString Utf8Record::Text(int i) const
{
    const QString text = QString::fromUtf8(Field(i));
    return text.isNull() ? QStringLiteral("") : text;
}

QVariantList Utf8Record::Values() const
{
    QVariantList values;
    values.reserve(spans.size());
    for (int i = 0; i < Count(); ++i)
        values.append(Text(i));
    return values;
}
