#pragma once
// Text from the PC arrives in code page 949. It is decoded with glibc's iconv
// ("CP949"): Qt's own decoder of that name garbles the extended Hangul.

#include <QByteArrayView>
#include <QString>

// The bytes as UTF-16. A byte that is no valid code page 949 sequence becomes
// U+FFFD and decoding goes on with the next byte, so a mark byte (01-04)
// following a broken lead byte is never swallowed.
QString FromCp949(QByteArrayView bytes);
