#include "link/fieldtext.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

QString GeneralDecimal(double value)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return QStringLiteral("0");
    // d.dddddddddddddde±x: fifteen significant digits and the exponent.
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string_view text(buffer, written.ptr - buffer);
    const bool negative = text.front() == '-';
    const std::size_t mantissaStart = negative ? 1 : 0;
    const std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = mantissaStart; i < e; ++i)
        if (text[i] != '.')
            digits += text[i];
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

    std::string result = negative ? "-" : "";
    if (exponent < 0) {
        result += "0.";
        result.append(std::size_t(-exponent - 1), '0');
        result += digits;
    } else {
        const std::size_t integerDigits = std::size_t(exponent) + 1;
        if (digits.size() <= integerDigits) {
            result += digits;
            result.append(integerDigits - digits.size(), '0');
        } else {
            result += digits.substr(0, integerDigits);
            result += '.';
            result += digits.substr(integerDigits);
        }
    }
    return QString::fromLatin1(result.data(), qsizetype(result.size()));
}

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
