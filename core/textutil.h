#pragma once
// Text checks and time texts of the screens.

#include <QDateTime>
#include <QString>
#include <QTime>

// True when every character is a digit "0"-"9", "-" or "."; each character is
// tested alone, so "1-2.3." passes too; the empty text is true.
bool IsNumberText(const QString &text);

// text right-aligned as the device's Format("%<width>s") does it: leading
// blanks until its UTF-8 form is width bytes long (a Hangul syllable counts
// three); a longer text is not cut.
QString PadLeftBytes(const QString &text, int width);

// The time as "hh:mm:ss" (24-hour clock, two digits each).
QString TimeText(const QTime &time);
// The time of day of a date and time as "hh:mm:ss".
QString TimeText(const QDateTime &dateTime);
