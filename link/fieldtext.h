#pragma once
// How a column value goes onto the wire: its general decimal form for numbers
// ("1200", "1090.91"; no separators, no exponent, no ".0"), the text as stored
// otherwise, and an empty field for NULL.

#include <QString>
#include <QVariant>

// Fifteen significant digits, trailing zeros and a trailing point dropped,
// never an exponent; "" for infinities and NaN.
QString GeneralDecimal(double value);

// The field text of a column value read from the database.
QString FieldText(const QVariant &value);
