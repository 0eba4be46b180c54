#pragma once
// One record payload from the PC as the bulk path reads it: decoded from code
// page 949 straight into a reused UTF-8 buffer and split at EOT in bytes,
// fields 1 to count as GetToken reads them (missing fields are empty text,
// surplus fields are dropped). EOT never occurs inside a UTF-8 sequence, so
// splitting the bytes gives the fields of the decoded text.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariantList>

class Utf8Record
{
public:
    explicit Utf8Record(int count) : spans(count) {}

    void Decode(QByteArrayView payload);

    int Count() const { return int(spans.size()); }
    // Field i, counted from 0, as UTF-8 (valid until the next Decode).
    QByteArrayView Field(int i) const { return QByteArrayView(utf8.constData() + spans[i].from, spans[i].size); }
    // Field i as a text; a missing field is the empty text, never NULL.
    QString Text(int i) const;
    // Every field as Text gives it.
    QVariantList Values() const;

private:
    struct Span
    {
        qsizetype from = 0;
        qsizetype size = 0;
    };
    QByteArray utf8;
    QList<Span> spans;
};
