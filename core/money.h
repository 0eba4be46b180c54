#pragma once
// The money type and the number routines of the screens: formatting, parsing,
// and the price, margin and VAT arithmetic of purchasing.
//
// Three rounding rules are kept apart on purpose, because stored amounts and
// the PC rely on each of them:
//  - ties to even: every conversion of a floating value to Money, and the
//    integer steps of RoundWon and CalcSalePrice;
//  - halves away from zero: the display formatting (FormatNumber...);
//  - ties up (toward +infinity): the two decimals of CalcProfitRate.
// RoundHalfUp2 is its own rule again (add one half, truncate; a negative value
// as the mirror of the positive one).
//
// Number texts always use "," for thousands and "." for decimals, whatever
// the host locale.

#include <QString>
#include <QStringView>
#include <QVariant>
#include <QtGlobal>

#include <compare>
#include <optional>

// Prices, amounts, quantities and weights: a 64-bit count of 1/10000.
class Money
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;

    // The value whose stored count of 1/10000 is raw.
    static constexpr Money fromRaw(qint64 raw) { return Money(raw); }
    // A whole number of units.
    static constexpr Money fromWhole(qint64 units) { return Money(units * Scale); }
    // The floating value, exactly as it is, rounded to four decimals (ties to
    // even); NaN gives 0, values beyond the range give the nearest end of the
    // range.
    static Money fromDouble(double value);
    // The floating value, exactly as it is, rounded to four decimals (ties to
    // even); nothing for NaN or a value beyond the range.
    static std::optional<Money> fromDoubleInRange(double value);
    // A plain decimal text (optional sign, digits, optional "." and digits; no
    // blanks, separators or exponent), more than four decimals rounded ties to
    // even; nothing when the text is not such a number or out of range.
    static std::optional<Money> fromText(QStringView text);

    constexpr qint64 raw() const { return count; }
    double toDouble() const { return double(count) / Scale; }
    // The general decimal form: no separators, no trailing zeros, no point
    // for whole numbers ("1200", "1090.91", "-0.5").
    QString toString() const;

    friend constexpr auto operator<=>(Money, Money) = default;

private:
    constexpr explicit Money(qint64 raw) : count(raw) {}
    qint64 count = 0;
};

// A number as the database holds it: a whole number exactly, a floating one
// as fromDouble takes it, a text (the PC writes its values as texts) as
// fromText reads it, outer blanks aside; null, an empty text and one that is not a number
// count as 0, a value beyond the range as the nearest end of the range.
Money StoredAmount(const QVariant &value);

// Arithmetic on money never clips or wraps: each routine gives the exact
// result, or nothing when that leaves the range of the type, so a rule that
// adds or multiplies can refuse a figure it cannot hold.
std::optional<Money> Sum(Money a, Money b);
std::optional<Money> Difference(Money a, Money b);
std::optional<Money> Negated(Money value);
enum class Rounding { TiesToEven, TowardZero };
// The exact product brought to four decimals: by default ties to even, as
// quantity times price is stored; TowardZero cuts the rest off.
std::optional<Money> Product(Money a, Money b, Rounding rounding = Rounding::TiesToEven);

// Thousands separators, no decimals (halves away from zero), no blanks.
QString FormatNumber(Money value);
// Thousands separators, exactly two decimals (halves away from zero), no blanks.
QString FormatNumber2(Money value);
// Thousands separators and every decimal the value has (none for a whole
// number), no blanks: "1,090.5", "-1,200", "0.0001".
QString FormatNumberExact(Money value);
// value as FormatNumber does, rounded first to precision significant digits
// (integer digits are never dropped), right-aligned by blanks in a field of
// width characters (a longer text is not cut; a width of "-n" left-aligns;
// widths beyond 64 count as 64);
// when width is not a number, the general decimal form of value.
QString FormatNumberW(const QString &width, double value, int precision);
// FormatNumberW with exactly two decimals.
QString FormatNumber2W(const QString &width, double value, int precision);
// FormatNumberW("17", value, 10).
QString FormatNumberW17(double value);
// The whole number FormatNumberW and FormatNumberW17 show for value (halves
// away from zero), as a value: so a figure stored "as shown" is the number
// the user saw, computed from the value and not read back from its text.
// Nothing when it leaves the range.
std::optional<Money> WholeShown(double value);

// The general decimal form of a floating value for texts and the wire: 15
// significant digits, no separators, no trailing zeros, never an exponent.
QString GeneralDecimal(double value);
// The general decimal form of a money value (exact).
QString GeneralDecimal(Money value);

// A number typed or shown with separators: outer blanks and control
// characters and every inner blank and "," dropped; the empty text is 0;
// nothing when what remains is not a decimal number.
std::optional<Money> ParseAmount(const QString &text);
// Whether text, as ParseAmount reads it, is written as a decimal number that
// lies beyond the range money holds (a 16-digit price): too large, not
// "not a number".
bool AmountBeyondRange(const QString &text);
// The empty text stays empty; otherwise ParseAmount's value in general
// decimal form ("1,234.50" -> "1234.5"); nothing when it is not a number.
std::optional<QString> NormalizeAmount(const QString &text);

// Sale price for a margin of rate percent of the sale price, a multiple of 10
// (ties to even); 0 when rate is 100 or more; nothing when the price leaves
// the range.
std::optional<Money> CalcSalePrice(double cost, double rate);
// Margin of sale in percent of the sale price, two decimals (ties up), at
// least -100; 0 when sale is 0 or less.
Money CalcProfitRate(double cost, double sale);
// The 10 % VAT contained in a VAT-inclusive amount, four decimals (ties to
// even), then two by RoundHalfUp2; exact over the whole range.
Money CalcIncludedVat(Money gross);
// (x * 100 + 0.5) truncated toward zero, divided by 100, for positive x
// (halves up); a negative x rounds as the mirror of -x (-90.9091 gives
// -90.91), so a return's VAT cancels its purchase's.
double RoundHalfUp2(double x);
// x rounded to two decimals, then to a whole number, both ties to even.
double RoundWon(double x);
