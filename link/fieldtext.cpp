/*
 * Turns a database value into field text: NULL is empty, float types use GeneralDecimal, and
 * everything else uses toString.
 */
#include "link/fieldtext.h"

#include "core/money.h"

QString FieldText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return GeneralDecimal(value.toDouble());
    default:
        return value.toString();
    }
}
