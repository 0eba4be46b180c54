#pragma once
// The count in the top bar of the stock count screens: "12 건" right-aligned
// in ten bytes of its UTF-8 form ("건" takes three), as the device's
// "%10s" format pads it.

#include <QString>
#include <optional>

// FormatNumber(count) + " 건", led by blanks up to ten bytes.
QString CountCaption(qint64 count);

// The caption for the number of rows of table; nothing when the count
// could not be read (logged).
std::optional<QString> CountCaptionOf(const QString &table);
