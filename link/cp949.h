#pragma once
// Text from the PC arrives in code page 949. It is decoded with glibc's iconv
// ("CP949"): Qt's own decoder of that name garbles the extended Hangul.
//
// Every invalid or unassigned sequence becomes one U+FFFD and decoding goes
// on at the first byte it did not take: a lead byte whose next byte cannot
// end a pair stands alone, so a mark byte (01-04) is never swallowed, and
// nothing outside the input is read.

#include <QByteArrayView>
#include <QString>

// Each byte of code page 949 gives at most three bytes of UTF-8.
constexpr qsizetype Cp949Utf8Bound(qsizetype bytes)
{
    return 3 * bytes;
}

// Writes the bytes as UTF-8 to out, which holds Cp949Utf8Bound(bytes.size())
// bytes; returns how many it wrote.
qsizetype Cp949ToUtf8(QByteArrayView bytes, char *out);

// The bytes as UTF-16.
QString FromCp949(QByteArrayView bytes);
