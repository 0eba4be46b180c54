#pragma once
// How a column value goes onto the wire: numbers in their general decimal form
// ("1200", "1090.91"; no separators, no exponent, no ".0"), texts as stored,
// and an empty field for NULL.

#include <QString>
#include <QVariant>

// The field text of a column value read from the database.
QString FieldText(const QVariant &value);
