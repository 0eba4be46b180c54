#pragma once
// Text checks and time texts of the screens.

#include <QDateTime>
#include <QString>
#include <QTime>

// True when every character is a digit "0"-"9", "-" or "."; each character is
// tested alone, so "1-2.3." passes too; the empty text is true.
bool IsNumberText(const QString &text);

// text right-aligned by leading blanks to width bytes of its UTF-8 form, as
// Format("%10s") does on the device ("건" counts three); a longer text is kept whole.
QString PadLeftBytes(const QString &text, int width);

// A row count as the entry screens' top bars show it: "1,234 건" padded to
// ten bytes ("%10s").
QString CountCaption(qint64 count);

// The time as "hh:mm:ss" (24-hour clock, two digits each).
QString TimeText(const QTime &time);
// The time of day of a date and time as "hh:mm:ss".
QString TimeText(const QDateTime &dateTime);
