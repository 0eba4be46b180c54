#pragma once
// A text fitted to the room a control gives it: in the control's own type
// where it fits, else in the largest smaller type that shows it whole, never
// below the smallest readable type; what even that cannot hold shows its
// start, its end elided. Number fields, captions and message lines fit their
// texts this one way.

#include <QFont>
#include <QSize>
#include <QString>

// The smallest type a text is shrunk to: the number fields' smallest, in
// which the widest figure of the money range ("-922,337,203,685,477") fits
// the narrowest number field (the mart entry's 매가/판가, 78 pixels).
inline constexpr int SmallestPixels = 7;

struct FittedText
{
    QFont font;
    QString text;      // as it shows: its lines joined by "\n" where it wraps
    bool whole = true; // false: its end is elided
};

enum class FitLines {
    One,      // a figure
    Words,    // a caption: between words, inside a word wider than the room
    Anywhere, // a line of codes: each line filled before the next
};

// text in room, on one line or on the lines room holds.
FittedText FitText(const QString &text, const QFont &font, QSize room, FitLines lines);
