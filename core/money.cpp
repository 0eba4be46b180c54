#include "core/money.h"

#include <QChar>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr qint64 MoneyMax = std::numeric_limits<qint64>::max();
constexpr qint64 MoneyMin = std::numeric_limits<qint64>::min();

// A decimal number worked on digit by digit, so that display rounding is done
// on the decimal value the user sees and not on its binary neighbour.
// The value is 0.d1d2d3... * 10^point: the first `point` digits are the
// integer part (point may be negative or beyond the digits).
struct Decimal
{
    bool negative = false;
    std::string digits; // no leading or trailing zeros; empty for zero
    int point = 0;
};

void trim(Decimal &d)
{
    const auto first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    d.digits.erase(0, first);
    d.point -= int(first);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

Decimal decimalOf(Money value)
{
    const qint64 raw = value.raw();
    const quint64 magnitude = raw < 0 ? 0 - quint64(raw) : quint64(raw);
    Decimal d;
    d.negative = raw < 0;
    d.digits = std::to_string(magnitude);
    d.point = int(d.digits.size()) - 4;
    trim(d);
    return d;
}

// A finite floating value, with the given number of significant digits or,
// when digits is 0, the fewest digits that read back as the same value.
Decimal decimalOf(double value, int digits = 0)
{
    char buffer[64];
    const auto result = digits > 0
        ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1)
        : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    // "-d.ddde+XX"
    Decimal d;
    std::size_t at = 0;
    if (text[at] == '-') {
        d.negative = true;
        ++at;
    }
    const std::size_t exponent = text.find('e');
    for (; at < exponent; ++at) {
        if (text[at] != '.')
            d.digits += text[at];
    }
    d.point = std::stoi(text.substr(exponent + 1)) + 1;
    trim(d);
    return d;
}

// Keeps the first `keep` digits, rounding the rest off with halves away
// from zero.
void roundAwayFromZero(Decimal &d, int keep)
{
    if (keep >= int(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    const bool up = d.digits[std::size_t(keep)] >= '5';
    d.digits.resize(std::size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[std::size_t(i)] == '9')
            d.digits[std::size_t(i--)] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[std::size_t(i)];
        }
    }
    trim(d);
}

// Fixed notation with exactly `decimals` decimals; "-" only for a value that
// is not zero as shown.
QString fixedText(const Decimal &d, int decimals, bool grouped)
{
    auto digitAt = [&d](int index) {
        return index >= 0 && index < int(d.digits.size()) ? QChar::fromLatin1(d.digits[std::size_t(index)])
                                                           : QLatin1Char('0');
    };
    QString whole;
    for (int i = 0; i < d.point; ++i)
        whole += digitAt(i);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    if (grouped) {
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, QLatin1Char(','));
    }
    QString text = d.negative && !d.digits.empty() ? QStringLiteral("-") + whole : whole;
    if (decimals > 0) {
        text += QLatin1Char('.');
        for (int k = 0; k < decimals; ++k)
            text += digitAt(d.point + k);
    }
    return text;
}

// The text of a decimal with as many decimals as it has; no separators
// unless grouped.
QString plainText(const Decimal &d, bool grouped = false)
{
    return fixedText(d, std::max(0, int(d.digits.size()) - d.point), grouped);
}

// Display formatting: `decimals` decimals, rounded first to `precision`
// significant digits when precision is given, but never into the integer
// digits, so no amount is ever shown with digits replaced by zeros.
QString formatNumber(Decimal d, int decimals, int precision = 0)
{
    int keep = d.point + decimals;
    if (precision > 0)
        keep = std::min(keep, std::max(precision, d.point));
    roundAwayFromZero(d, keep);
    return fixedText(d, decimals, true);
}

constexpr int MaxFieldWidth = 64;

// The field width of a width text: digits, optionally after "-" (which
// left-aligns, as in a "%-10s" format); an empty text is no width at all.
std::optional<int> fieldWidth(const QString &width)
{
    QStringView digits(width);
    const bool left = digits.startsWith(QLatin1Char('-'));
    if (left)
        digits = digits.mid(1);
    if (digits.isEmpty())
        return 0;
    if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    int n = digits.toInt(&ok);
    if (!ok)
        return std::nullopt;
    // No field of a 240-pixel screen is wider; a larger width would only
    // allocate blanks.
    n = std::min(n, MaxFieldWidth);
    return left ? -n : n;
}

QString formatWide(const QString &width, double value, int precision, int decimals)
{
    const std::optional<int> field = fieldWidth(width);
    if (!field || !std::isfinite(value))
        return GeneralDecimal(value);
    const QString text = formatNumber(decimalOf(value), decimals, std::max(precision, 1));
    return *field < 0 ? text.leftJustified(-*field) : text.rightJustified(*field);
}

std::optional<Money> inRange(__int128 raw)
{
    if (raw > MoneyMax || raw < MoneyMin)
        return std::nullopt;
    return Money::fromRaw(qint64(raw));
}

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 0x20 || c.isSpace() || c.category() == QChar::Other_Control;
}

// Rounds x to four decimals after the point: the conversion of every
// floating value to Money.
double rounded4(double x)
{
    return Money::fromDouble(x).toDouble();
}

} // namespace

Money Money::fromDouble(double value)
{
    if (std::isnan(value))
        return Money();
    if (const std::optional<Money> money = fromDoubleInRange(value))
        return *money;
    return fromRaw(value > 0 ? MoneyMax : MoneyMin);
}

std::optional<Money> Money::fromDoubleInRange(double value)
{
    // No value of the range is 10^15 or more; the test also refuses NaN and
    // infinity.
    if (!(std::fabs(value) < 1e15))
        return std::nullopt;
    if (value == 0)
        return Money();
    // value = mantissa * 2^exponent exactly, with a 53-bit mantissa: the
    // value times 10^4 is worked out in integers, so that no digit of a large
    // price is lost to the multiplication (a double holds every whole amount
    // of the range, but not every amount times 10^4).
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    const __int128 scaled = __int128(qint64(std::ldexp(fraction, 53))) * Scale;
    const int shift = 53 - exponent; // > 0, since the value is below 2^50
    __int128 raw = 0;
    if (shift < 127) {
        const __int128 one = __int128(1) << shift;
        raw = scaled >> shift;
        const __int128 rest = scaled & (one - 1);
        const __int128 half = one >> 1;
        // Ties to even, on the exact value.
        if (rest > half || (rest == half && (raw & 1) != 0))
            ++raw;
    }
    return inRange(value < 0 ? -raw : raw);
}

std::optional<Money> Money::fromText(QStringView text)
{
    qsizetype at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        negative = text[at++] == u'-';
    QString whole, fraction;
    bool seenPoint = false;
    for (; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c == u'.' && !seenPoint)
            seenPoint = true;
        else if (c >= u'0' && c <= u'9')
            (seenPoint ? fraction : whole) += c;
        else
            return std::nullopt;
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    while (whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.size() > 16) // beyond 922337203685477.5807 in any case
        return std::nullopt;

    __int128 raw = 0;
    for (QChar c : std::as_const(whole))
        raw = raw * 10 + (c.unicode() - u'0');
    for (int k = 0; k < 4; ++k)
        raw = raw * 10 + (k < fraction.size() ? fraction[k].unicode() - u'0' : 0);
    if (fraction.size() > 4) {
        // Ties to even on the digits beyond the fourth decimal.
        const QChar next = fraction[4];
        const bool beyondHalf = std::any_of(fraction.begin() + 5, fraction.end(), [](QChar c) { return c != u'0'; });
        if (next > u'5' || (next == u'5' && (beyondHalf || raw % 2 != 0)))
            ++raw;
    }
    return inRange(negative ? -raw : raw);
}

Money StoredAmount(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        bool ok = false;
        const qint64 whole = value.toLongLong(&ok);
        if (!ok) // beyond even a 64-bit count
            return Money::fromRaw(MoneyMax);
        if (whole > MoneyMax / Money::Scale || whole < MoneyMin / Money::Scale)
            return Money::fromRaw(whole > 0 ? MoneyMax : MoneyMin);
        return Money::fromWhole(whole);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return Money::fromDouble(value.toDouble());
    default:
        return Money::fromText(value.toString().trimmed()).value_or(Money());
    }
}

QString Money::toString() const
{
    return GeneralDecimal(*this);
}

std::optional<Money> Sum(Money a, Money b)
{
    return inRange(__int128(a.raw()) + b.raw());
}

std::optional<Money> Difference(Money a, Money b)
{
    return inRange(__int128(a.raw()) - b.raw());
}

std::optional<Money> Negated(Money value)
{
    return inRange(-__int128(value.raw()));
}

std::optional<Money> Product(Money a, Money b, Rounding rounding)
{
    const __int128 product = __int128(a.raw()) * b.raw();
    __int128 quotient = product / Money::Scale; // cut toward zero
    if (rounding == Rounding::TiesToEven) {
        const __int128 remainder = product % Money::Scale;
        const __int128 half = Money::Scale / 2;
        const __int128 rest = remainder < 0 ? -remainder : remainder;
        if (rest > half || (rest == half && quotient % 2 != 0))
            quotient += product < 0 ? -1 : 1;
    }
    return inRange(quotient);
}

QString FormatNumber(Money value)
{
    return formatNumber(decimalOf(value), 0);
}

QString FormatNumber2(Money value)
{
    return formatNumber(decimalOf(value), 2);
}

QString FormatNumberExact(Money value)
{
    return plainText(decimalOf(value), true);
}

QString FormatNumberW(const QString &width, double value, int precision)
{
    return formatWide(width, value, precision, 0);
}

QString FormatNumber2W(const QString &width, double value, int precision)
{
    return formatWide(width, value, precision, 2);
}

QString FormatNumberW17(double value)
{
    return FormatNumberW(QStringLiteral("17"), value, 10);
}

std::optional<Money> WholeShown(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    Decimal shown = decimalOf(value);
    roundAwayFromZero(shown, shown.point);
    return Money::fromText(plainText(shown));
}

QString GeneralDecimal(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    return plainText(decimalOf(value, 15));
}

QString GeneralDecimal(Money value)
{
    return plainText(decimalOf(value));
}

namespace {

// What ParseAmount reads of a typed or shown number.
QString amountDigits(const QString &text)
{
    qsizetype first = 0, last = text.size();
    while (first < last && isBlankOrControl(text[first]))
        ++first;
    while (last > first && isBlankOrControl(text[last - 1]))
        --last;
    QString number;
    for (QChar c : QStringView(text).mid(first, last - first)) {
        if (c != u' ' && c != u',')
            number += c;
    }
    return number;
}

} // namespace

std::optional<Money> ParseAmount(const QString &text)
{
    const QString number = amountDigits(text);
    if (number.isEmpty())
        return Money();
    return Money::fromText(number);
}

bool AmountBeyondRange(const QString &text)
{
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString number = amountDigits(text);
    return decimal.match(number).hasMatch() && !Money::fromText(number);
}

std::optional<QString> NormalizeAmount(const QString &text)
{
    if (text.isEmpty())
        return QString();
    const std::optional<Money> value = ParseAmount(text);
    if (!value)
        return std::nullopt;
    return GeneralDecimal(*value);
}

std::optional<Money> CalcSalePrice(double cost, double rate)
{
    if (rate >= 100)
        return Money();
    const std::optional<Money> sale = Money::fromDoubleInRange(cost * 100 / (100 - rate));
    if (!sale)
        return std::nullopt;
    return Money::fromDoubleInRange(std::nearbyint(RoundWon(sale->toDouble()) / 10) * 10);
}

Money CalcProfitRate(double cost, double sale)
{
    if (sale <= 0)
        return Money();
    const double profit = rounded4(sale - cost);
    const qint64 rate = Money::fromDouble(profit / sale * 100).raw();
    const Money floor = Money::fromWhole(-100);
    if (rate <= floor.raw())
        return floor;
    // Two decimals, ties toward +infinity, taken on the exact four-decimal
    // value so that a rate such as 12.345 is a true tie.
    qint64 hundredths = rate / 100;
    qint64 rest = rate % 100;
    if (rest < 0) {
        --hundredths;
        rest += 100;
    }
    if (rest >= 50)
        ++hundredths;
    return std::max(Money::fromRaw(hundredths * 100), floor);
}

Money CalcIncludedVat(Money gross)
{
    // gross - gross / 1.1 is gross / 11, worked out on the stored count: to
    // four decimals (a count divided by 11 is never a tie), then to two by
    // RoundHalfUp2's rule, a negative amount as the mirror of its positive.
    const qint64 magnitude = gross.raw() < 0 ? -(gross.raw() / 11) : gross.raw() / 11;
    const qint64 rest = gross.raw() % 11;
    const qint64 fourDecimals = magnitude + ((rest < 0 ? -rest : rest) * 2 > 11 ? 1 : 0);
    const qint64 hundredths = (fourDecimals + 50) / 100;
    return Money::fromRaw((gross.raw() < 0 ? -hundredths : hundredths) * 100);
}

double RoundHalfUp2(double x)
{
    // A negative amount rounds as the mirror of its positive one, so that a
    // return's VAT cancels the purchase's to the won.
    if (x < 0)
        return -RoundHalfUp2(-x);
    return std::trunc(x * 100 + 0.5) / 100;
}

double RoundWon(double x)
{
    if (x == 0)
        return 0;
    return std::nearbyint(std::nearbyint(x * 100) / 100);
}
