/*
 * Money keeps an amount as a signed 64-bit count of ten-thousandths, so raw 1'2345 is 1.2345 and
 * the range runs from -922,337,203,685,477.5808 to 922,337,203,685,477.5807. These tests pin how
 * amounts are made from doubles, text and stored values, how they are added and multiplied, and
 * how they are rounded and shown. They also cover how the sale price, profit rate and VAT helpers
 * round. Every test but two reads rows from its _data slot and compares one call's result with
 * them. Conversions that cannot fail clamp to the range ends, while sums, products and parsing
 * return no value beyond them.
 */
#include "core/money.h"
#include "core/textutil.h"

#include <QtTest>

#include <cmath>
#include <limits>

// QTest uses this overload to print a Money in a failed QCOMPARE. It gives both the text and the
// raw count, so amounts that differ only past the shown decimals can be told apart.
char *toString(const Money &value)
{
    return QTest::toString(value.toString() + QStringLiteral(" (raw ") + QString::number(value.raw()) + u')');
}

namespace {

// Expected rates are written as doubles and turned into Money here, so the compare is between
// Money values.
Money money(double value)
{
    return Money::fromDouble(value);
}

// In Money terms RawMax is 922,337,203,685,477.5807 and RawMin is -922,337,203,685,477.5808.
// Several rows use them as the clamped result of values beyond the range.
constexpr qint64 RawMax = std::numeric_limits<qint64>::max();
constexpr qint64 RawMin = std::numeric_limits<qint64>::min();

} // namespace

class TestMoney : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatNumber_data();
    void formatNumber();
    void formatNumberW_data();
    void formatNumberW();
    void wholeShown_data();
    void wholeShown();
    void generalDecimal_data();
    void generalDecimal();
    void fromDouble_data();
    void fromDouble();
    void storedAmount_data();
    void storedAmount();
    void arithmetic_data();
    void arithmetic();
    void parseAmount_data();
    void parseAmount();
    void normalizeAmount_data();
    void normalizeAmount();
    void calcSalePrice_data();
    void calcSalePrice();
    void calcProfitRate_data();
    void calcProfitRate();
    void calcIncludedVat_data();
    void calcIncludedVat();
    void roundHalfUp2_data();
    void roundHalfUp2();
    void roundWon_data();
    void roundWon();
    void isNumberText_data();
    void isNumberText();
    void timeText();
    void padLeftBytes_data();
    void padLeftBytes();
    void ignoresHostLocale();
};

// raw is in ten-thousandths, so 1234'5000 is 1,234.5. FormatNumber rounds to a whole and
// FormatNumber2 to two decimals, both with a half going away from zero. FormatNumberExact keeps
// all four decimals and drops trailing zeros.
void TestMoney::formatNumber_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("twoDecimals");
    QTest::addColumn<QString>("exact"); // every decimal kept
    QTest::newRow("millions") << qint64(1234567'0000) << "1,234,567" << "1,234,567.00" << "1,234,567";
    QTest::newRow("half") << qint64(1234'5000) << "1,235" << "1,234.50" << "1,234.5";
    QTest::newRow("zero") << qint64(0) << "0" << "0.00" << "0";
    QTest::newRow("negative half away from zero") << qint64(-1234'5000) << "-1,235" << "-1,234.50" << "-1,234.5";
    QTest::newRow("2.5 is not rounded to even") << qint64(2'5000) << "3" << "2.50" << "2.5";
    QTest::newRow("hundredth half away from zero") << qint64(50) << "0" << "0.01" << "0.005";
    QTest::newRow("negative hundredth half") << qint64(-50) << "0" << "-0.01" << "-0.005";
    // A negative that rounds to zero is shown without a minus: -0.4 has none as a whole but keeps
    // it as -0.40.
    QTest::newRow("negative shown as zero has no sign") << qint64(-4000) << "0" << "-0.40" << "-0.4";
    // -0.004 rounds to 0.00 and loses its minus at two decimals, while the exact text keeps it.
    QTest::newRow("negative zero hundredths") << qint64(-40) << "0" << "0.00" << "-0.004";
    // 999.995 rounds up to 1,000.00, and the carry adds a digit and a comma.
    QTest::newRow("carry into a new group") << qint64(999'9950) << "1,000" << "1,000.00" << "999.995";
    QTest::newRow("three digits") << qint64(100'0000) << "100" << "100.00" << "100";
    QTest::newRow("four decimals") << qint64(1'2345) << "1" << "1.23" << "1.2345";
    // The whole shown for RawMax, 922,337,203,685,478, is larger than any Money can hold. The
    // smallest rounds the same way, away from zero.
    QTest::newRow("largest") << RawMax << "922,337,203,685,478" << "922,337,203,685,477.58"
                             << "922,337,203,685,477.5807";
    QTest::newRow("smallest") << RawMin << "-922,337,203,685,478" << "-922,337,203,685,477.58"
                              << "-922,337,203,685,477.5808";
}

void TestMoney::formatNumber()
{
    QFETCH(qint64, raw);
    QFETCH(QString, whole);
    QFETCH(QString, twoDecimals);
    QFETCH(QString, exact);
    QCOMPARE(FormatNumber(Money::fromRaw(raw)), whole);
    QCOMPARE(FormatNumber2(Money::fromRaw(raw)), twoDecimals);
    QCOMPARE(FormatNumberExact(Money::fromRaw(raw)), exact);
}

// The width is text. A whole number right-aligns, a negative one left-aligns, and an empty width
// pads nothing. A width with a blank, a point, letters or a number past the int range gives the
// value in plain digits without commas, so 1234.5 shows as 1234.5.
void TestMoney::formatNumberW_data()
{
    QTest::addColumn<bool>("twoDecimals");
    QTest::addColumn<QString>("width");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<QString>("expected");
    // "1,234" right-aligned in 10 characters: five blanks.
    QTest::newRow("right-aligned") << false << "10" << 1234.0 << 10 << "     1,234";
    QTest::newRow("half away from zero") << false << "10" << 1234.5 << 10 << "     1,235";
    QTest::newRow("negative") << false << "8" << -1234.5 << 10 << "  -1,235";
    QTest::newRow("longer text is not cut") << false << "3" << 1234567.0 << 10 << "1,234,567";
    QTest::newRow("empty width pads nothing") << false << "" << 1234.0 << 10 << "1,234";
    QTest::newRow("minus width left-aligns") << false << "-8" << 1234.0 << 10 << "1,234   ";
    QTest::newRow("width not a number") << false << "x" << 5.0 << 10 << "5";
    QTest::newRow("width not a number keeps decimals") << false << "x" << 1234.5 << 10 << "1234.5";
    QTest::newRow("width with blank") << false << " 10" << 1234.0 << 10 << "1234";
    QTest::newRow("width with precision") << false << "10.3" << 1234.0 << 10 << "1234";
    QTest::newRow("width overflowing int") << false << "99999999999" << 7.0 << 10 << "7";
    // A width no screen needs is capped, not allocated.
    QTest::newRow("huge width capped") << false << "666666669" << 7.0 << 10 << QString(63, QLatin1Char(' ')) + "7";
    QTest::newRow("huge left width capped") << false << "-666666669" << 7.0 << 10 << "7" + QString(63, QLatin1Char(' '));
    // Eleven integer digits at precision 10 are all shown; precision does not cut digits before
    // the point.
    QTest::newRow("integer digits beyond precision are kept") << false << "17" << 12345678901.0 << 10
                                                              << "   12,345,678,901";
    QTest::newRow("two decimals") << true << "10" << 1234.567 << 10 << "  1,234.57";
    // The double nearest 2.675 lies just below it, yet 2.68 is expected, so the two-decimal
    // rounding goes by the decimal value rather than the binary one.
    QTest::newRow("two decimals of a decimal half") << true << "6" << 2.675 << 10 << "  2.68";
    QTest::newRow("two decimals negative half") << true << "7" << -0.125 << 10 << "  -0.13";
    // Precision 5 turns 1234.5678 into 1234.6 before the two decimals are shown, giving 1,234.60.
    QTest::newRow("precision rounds first") << true << "10" << 1234.5678 << 5 << "  1,234.60";
    QTest::newRow("two decimals bad width") << true << "abc" << 2.5 << 10 << "2.5";
}

// FormatNumberW17 is checked only on rows with width "17" and precision 10, where it must match
// FormatNumberW.
void TestMoney::formatNumberW()
{
    QFETCH(bool, twoDecimals);
    QFETCH(QString, width);
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(QString, expected);
    QCOMPARE(twoDecimals ? FormatNumber2W(width, value, precision) : FormatNumberW(width, value, precision), expected);
    if (!twoDecimals && width == u"17" && precision == 10)
        QCOMPARE(FormatNumberW17(value), expected);
}

// WholeShown gives the whole a field shows for a double, with a half going away from zero. It
// gives none when that whole is beyond the Money range or the value is not a number.
void TestMoney::wholeShown_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("whole"); // "" for none
    QTest::newRow("half up") << 12.5 << "13";
    QTest::newRow("negative half away from zero") << -2.5 << "-3";
    QTest::newRow("below a half") << 0.49 << "0";
    QTest::newRow("negative shown as zero") << -0.4 << "0";
    QTest::newRow("thousands") << 1234567.5 << "1234568";
    QTest::newRow("the largest shown") << 922337203685476.5 << "922337203685477";
    // 922337203685477.5 rounds up to ...478, past the largest whole a Money holds, so there is
    // none.
    QTest::newRow("shown beyond the range") << 922337203685477.5 << "";
    QTest::newRow("not a number") << std::nan("") << "";
}

// For the row beyond the range, the fields show 922,337,203,685,478, which ParseAmount refuses, so
// both sides of each compare are empty.
void TestMoney::wholeShown()
{
    QFETCH(double, value);
    QFETCH(QString, whole);
    const std::optional<Money> shown = WholeShown(value);
    QCOMPARE(shown, whole.isEmpty() ? std::nullopt : Money::fromText(whole));
    // The number the fields show, whatever their width.
    QCOMPARE(shown, ParseAmount(FormatNumberW17(value)));
    QCOMPARE(shown, ParseAmount(FormatNumberW(QStringLiteral("8"), value, 8)));
}

// GeneralDecimal shows at most fifteen significant digits and never an exponent. 12000/11 shows
// four integer and eleven decimal digits, and 0.1 + 0.2 shows 0.3. Negative zero shows 0, and a
// NaN shows NAN.
void TestMoney::generalDecimal_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 1200.0 << "1200";
    QTest::newRow("fraction") << 1090.91 << "1090.91";
    QTest::newRow("fifteen digits") << 12000.0 / 11 << "1090.90909090909";
    QTest::newRow("binary noise hidden") << 0.1 + 0.2 << "0.3";
    QTest::newRow("no exponent for large") << 1e20 << "100000000000000000000";
    QTest::newRow("no exponent for small") << 1.5e-7 << "0.00000015";
    QTest::newRow("negative") << -0.5 << "-0.5";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("not a number") << std::nan("") << "NAN";
}

void TestMoney::generalDecimal()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(GeneralDecimal(value), text);
}

// fromDouble rounds to four decimals, so 2/3 gives raw 6667. A tie at the fifth decimal goes to
// the even digit, so 0.03125 gives raw 312, not 313. Values beyond the range, infinity included,
// clamp to the ends, and a NaN gives zero.
void TestMoney::fromDouble_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("text");
    QTest::newRow("four decimals") << 1234.5678 << qint64(12345678) << "1234.5678";
    QTest::newRow("rounded to four decimals") << 2.0 / 3 << qint64(6667) << "0.6667";
    QTest::newRow("negative") << -2.0 / 3 << qint64(-6667) << "-0.6667";
    QTest::newRow("binary noise") << 0.1 + 0.2 << qint64(3000) << "0.3";
    QTest::newRow("whole") << 1200.0 << qint64(1200'0000) << "1200";
    // A double holds these exactly; their count of 1/10000 it does not.
    QTest::newRow("the largest whole price") << 922337203685477.0 << qint64(922337203685477'0000) << "922337203685477";
    QTest::newRow("a large price with a half") << 12345678901234.5 << qint64(12345678901234'5000) << "12345678901234.5";
    QTest::newRow("a large negative price") << -98765432109876.0 << qint64(-98765432109876'0000) << "-98765432109876";
    QTest::newRow("a tie at the fifth decimal goes to even") << 0.03125 << qint64(312) << "0.0312";
    QTest::newRow("beyond the range") << 1e300 << RawMax << "922337203685477.5807";
    QTest::newRow("below the range") << -1e300 << RawMin << "-922337203685477.5808";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << RawMax << "922337203685477.5807";
    QTest::newRow("not a number") << std::nan("") << qint64(0) << "0";
}

void TestMoney::fromDouble()
{
    QFETCH(double, value);
    QFETCH(qint64, raw);
    QFETCH(QString, text);
    const Money m = Money::fromDouble(value);
    QCOMPARE(m.raw(), raw);
    QCOMPARE(m.toString(), text);
    QCOMPARE(GeneralDecimal(m), text);
    // The ends stand for values beyond the range, which the checked conversion refuses.
    const bool beyond = std::isnan(value) || raw == RawMax || raw == RawMin;
    // fromDoubleInRange returns none for a NaN and for each row whose result sits at an end of the
    // range. Otherwise it returns the same Money as fromDouble.
    QCOMPARE(Money::fromDoubleInRange(value), beyond ? std::nullopt : std::optional<Money>(m));
}

// Stored values may be doubles, integers or text. Text is trimmed and read as a number, and null,
// empty or unreadable text gives zero. An integer one past the largest whole clamps to RawMax
// rather than failing.
void TestMoney::storedAmount_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<qint64>("raw");
    QTest::newRow("double") << QVariant(12.5) << qint64(125000);
    QTest::newRow("integer") << QVariant(7) << qint64(70000);
    QTest::newRow("the largest whole integer") << QVariant(qint64(922337203685477)) << qint64(922337203685477'0000);
    QTest::newRow("an integer beyond the range") << QVariant(qint64(922337203685478)) << RawMax;
    QTest::newRow("the largest whole double") << QVariant(922337203685477.0) << qint64(922337203685477'0000);
    QTest::newRow("null") << QVariant() << qint64(0);
    QTest::newRow("empty text") << QVariant(QString()) << qint64(0);
    QTest::newRow("text of a number") << QVariant(QStringLiteral(" 3.25 ")) << qint64(32500);
    QTest::newRow("text of the largest price") << QVariant(QStringLiteral("922337203685477.5807")) << RawMax;
    QTest::newRow("text not a number") << QVariant(QStringLiteral("1,2x")) << qint64(0);
}

void TestMoney::storedAmount()
{
    QFETCH(QVariant, stored);
    QFETCH(qint64, raw);
    QCOMPARE(StoredAmount(stored).raw(), raw);
}

// raw is in ten-thousandths, so for "*" and "*0" the product of the raws is divided by 10000. 3
// times 5000 is 1.5 ten-thousandths, which ties to the even 2; 3 times 9999 is 2.9997, which
// becomes 2 toward zero. A row with inRange false expects no value.
void TestMoney::arithmetic_data()
{
    QTest::addColumn<QString>("op"); // "+", "-", "neg", "*" (ties to even) or "*0" (toward zero)
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<bool>("inRange");
    QTest::addColumn<qint64>("result");
    QTest::newRow("quantity times price") << "*" << qint64(1'5000) << qint64(1200'0000) << true << qint64(1800'0000);
    QTest::newRow("exact") << "*" << qint64(1'5000) << qint64(3'0000) << true << qint64(4'5000);
    QTest::newRow("tie to even down") << "*" << qint64(1) << qint64(5000) << true << qint64(0);
    QTest::newRow("tie to even up") << "*" << qint64(3) << qint64(5000) << true << qint64(2);
    QTest::newRow("negative tie") << "*" << qint64(-3) << qint64(5000) << true << qint64(-2);
    QTest::newRow("beyond half") << "*" << qint64(3) << qint64(5001) << true << qint64(2);
    QTest::newRow("cut toward zero") << "*0" << qint64(3) << qint64(9999) << true << qint64(2);
    QTest::newRow("negative cut toward zero") << "*0" << qint64(-3) << qint64(9999) << true << qint64(-2);
    QTest::newRow("product at the top") << "*" << RawMax << qint64(1'0000) << true << RawMax;
    QTest::newRow("product beyond the range") << "*" << RawMax << qint64(2'0000) << false << qint64(0);
    // The product is far past the range, so even rounding toward zero gives no value.
    QTest::newRow("barcode times price") << "*0" << qint64(8801234567890'0000) << qint64(5000'0000) << false
                                         << qint64(0);
    QTest::newRow("product below the range") << "*" << RawMin << qint64(2'0000) << false << qint64(0);
    QTest::newRow("sum") << "+" << qint64(3'0000) << qint64(-5'0000) << true << qint64(-2'0000);
    QTest::newRow("sum at the top") << "+" << RawMax - 1 << qint64(1) << true << RawMax;
    QTest::newRow("sum beyond the range") << "+" << RawMax << qint64(1) << false << qint64(0);
    QTest::newRow("sum below the range") << "+" << RawMin << qint64(-1) << false << qint64(0);
    QTest::newRow("difference") << "-" << qint64(5'0000) << qint64(12'0000) << true << qint64(-7'0000);
    QTest::newRow("difference beyond the range") << "-" << RawMax << qint64(-1) << false << qint64(0);
    QTest::newRow("difference below the range") << "-" << RawMin << qint64(1) << false << qint64(0);
    // Negating RawMax gives RawMin + 1. RawMin has no positive counterpart, so negating it gives
    // no value.
    QTest::newRow("negated") << "neg" << RawMax << qint64(0) << true << RawMin + 1;
    QTest::newRow("lowest negated") << "neg" << RawMin << qint64(0) << false << qint64(0);
}

// Sum and Product are also called with the operands swapped and must give the same result.
// Difference and Negated are compared against themselves in that slot.
void TestMoney::arithmetic()
{
    QFETCH(QString, op);
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(bool, inRange);
    QFETCH(qint64, result);
    const Money x = Money::fromRaw(a), y = Money::fromRaw(b);
    std::optional<Money> got, swapped;
    if (op == QLatin1String("+")) {
        got = Sum(x, y);
        swapped = Sum(y, x);
    } else if (op == QLatin1String("-")) {
        got = swapped = Difference(x, y);
    } else if (op == QLatin1String("neg")) {
        got = swapped = Negated(x);
    } else {
        const Rounding rounding = op == QLatin1String("*") ? Rounding::TiesToEven : Rounding::TowardZero;
        got = Product(x, y, rounding);
        swapped = Product(y, x, rounding);
    }
    const std::optional<Money> expected = inRange ? std::optional<Money>(Money::fromRaw(result)) : std::nullopt;
    QCOMPARE(got, expected);
    QCOMPARE(swapped, expected);
}

void TestMoney::parseAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("raw");
    QTest::newRow("separators and outer blanks") << " 1,234 " << true << qint64(1234'0000);
    QTest::newRow("empty") << "" << true << qint64(0);
    QTest::newRow("only blanks") << "   " << true << qint64(0);
    QTest::newRow("inner blank") << "1 000" << true << qint64(1000'0000);
    QTest::newRow("outer control characters") << "\t1,234.5\r\n" << true << qint64(1234'5000);
    QTest::newRow("negative with decimals") << "-1,500.00" << true << qint64(-1500'0000);
    QTest::newRow("plus sign") << "+7" << true << qint64(7'0000);
    QTest::newRow("no integer digits") << ".5" << true << qint64(5000);
    QTest::newRow("no decimal digits") << "5." << true << qint64(5'0000);
    QTest::newRow("fifth decimal tie to even up") << "1.23455" << true << qint64(1'2346);
    QTest::newRow("fifth decimal tie to even down") << "1.23465" << true << qint64(1'2346);
    QTest::newRow("beyond the tie") << "1.234651" << true << qint64(1'2347);
    QTest::newRow("negative tie") << "-1.23455" << true << qint64(-1'2346);
    QTest::newRow("largest") << "922,337,203,685,477.5807" << true << RawMax;
    QTest::newRow("smallest") << "-922337203685477.5808" << true << RawMin;
    QTest::newRow("letter") << "12a" << false << qint64(0);
    QTest::newRow("sign only") << "-" << false << qint64(0);
    QTest::newRow("point only") << "." << false << qint64(0);
    QTest::newRow("two points") << "1.2.3" << false << qint64(0);
    QTest::newRow("exponent") << "1e3" << false << qint64(0);
    QTest::newRow("sign after digits") << "12-" << false << qint64(0);
    QTest::newRow("inner control character") << "1\t000" << false << qint64(0);
    QTest::newRow("full-width digits") << QStringLiteral("１２") << false << qint64(0);
    // One ten-thousandth past RawMax is refused rather than clamped.
    QTest::newRow("beyond the range") << "922337203685477.5808" << false << qint64(0);
    QTest::newRow("far beyond the range") << "99999999999999999999" << false << qint64(0);
}

// The raw count is compared only when the text was accepted, since a refused text carries no
// value.
void TestMoney::parseAmount()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint64, raw);
    const std::optional<Money> value = ParseAmount(text);
    QCOMPARE(value.has_value(), ok);
    if (ok)
        QCOMPARE(*value, Money::fromRaw(raw));
}

// NormalizeAmount writes the amount back without commas or trailing zeros, so -1,500.00 becomes
// -1500 and -0 becomes 0. Empty text stays empty rather than becoming 0, and unreadable text gives
// no value.
void TestMoney::normalizeAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("normal");
    QTest::newRow("trailing zero dropped") << "1,234.50" << true << "1234.5";
    QTest::newRow("whole") << "1,000" << true << "1000";
    QTest::newRow("zero") << "0.0" << true << "0";
    QTest::newRow("empty stays empty") << "" << true << "";
    QTest::newRow("negative") << "-1,500.00" << true << "-1500";
    QTest::newRow("negative zero") << "-0" << true << "0";
    QTest::newRow("four decimals kept") << "0.1234" << true << "0.1234";
    QTest::newRow("not a number") << "12a" << false << "";
}

void TestMoney::normalizeAmount()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, normal);
    const std::optional<QString> result = NormalizeAmount(text);
    QCOMPARE(result.has_value(), ok);
    if (ok)
        QCOMPARE(*result, normal);
}

// price is in whole won, and -1 means no price. The price is the cost divided by one minus the
// rate, rounded to tens with ties to even. 1000 at 25 % is 1333.33, giving 1330; 1245 at 0 % gives
// 1240, while 1255 gives 1260. A rate of 100 % or more, or no cost, gives 0.
void TestMoney::calcSalePrice_data()
{
    QTest::addColumn<double>("cost");
    QTest::addColumn<double>("rate");
    QTest::addColumn<qint64>("price"); // -1 for none
    QTest::newRow("20 %") << 1000.0 << 20.0 << qint64(1250);
    QTest::newRow("25 %") << 1000.0 << 25.0 << qint64(1330);
    QTest::newRow("tens tie to even down") << 1245.0 << 0.0 << qint64(1240);
    QTest::newRow("tens tie to even up") << 1255.0 << 0.0 << qint64(1260);
    QTest::newRow("99.99 %") << 1000.0 << 99.99 << qint64(10000000);
    QTest::newRow("100 %") << 1000.0 << 100.0 << qint64(0);
    QTest::newRow("150 %") << 1000.0 << 150.0 << qint64(0);
    QTest::newRow("negative rate is below cost") << 1000.0 << -25.0 << qint64(800);
    QTest::newRow("no cost") << 0.0 << 30.0 << qint64(0);
    // Beyond the money range there is no price.
    QTest::newRow("beyond the range") << 1000000000.0 << 99.9999 << qint64(-1);
    // Rounded to tens, 922337203685477 becomes ...480, past the largest whole a Money holds.
    QTest::newRow("rounded beyond the range") << 922337203685477.0 << 0.0 << qint64(-1);
}

void TestMoney::calcSalePrice()
{
    QFETCH(double, cost);
    QFETCH(double, rate);
    QFETCH(qint64, price);
    // A price of -1 maps to no value, and any other price to that many whole units.
    QCOMPARE(CalcSalePrice(cost, rate), price < 0 ? std::nullopt : std::optional<Money>(Money::fromWhole(price)));
}

// The rate is (sale - cost) / sale × 100 at two decimals: 800 against 1000 gives 20, and 1 against
// 3 gives 66.67. It floors at -100, so 3000 against 1000, which would be -200, gives -100. A sale
// of zero or less gives 0. A tie rounds toward +infinity, so 12.345 gives 12.35 and -12.355 gives
// -12.35.
void TestMoney::calcProfitRate_data()
{
    QTest::addColumn<double>("cost");
    QTest::addColumn<double>("sale");
    QTest::addColumn<double>("rate");
    QTest::newRow("20 %") << 800.0 << 1000.0 << 20.0;
    QTest::newRow("two decimals") << 1.0 << 3.0 << 66.67;
    QTest::newRow("floor at -100") << 3000.0 << 1000.0 << -100.0;
    QTest::newRow("exactly -100") << 2000.0 << 1000.0 << -100.0;
    QTest::newRow("just above -100") << 1999.9 << 1000.0 << -99.99;
    QTest::newRow("sale zero") << 800.0 << 0.0 << 0.0;
    QTest::newRow("sale negative") << 800.0 << -5.0 << 0.0;
    QTest::newRow("cost zero") << 0.0 << 1000.0 << 100.0;
    QTest::newRow("tie goes up, not to even") << 876.55 << 1000.0 << 12.35;
    QTest::newRow("negative tie goes toward +infinity") << 1123.55 << 1000.0 << -12.35;
    QTest::newRow("below the tie") << 876.56 << 1000.0 << 12.34;
}

// The result is compared as Money, with the expected rate converted through fromDouble.
void TestMoney::calcProfitRate()
{
    QFETCH(double, cost);
    QFETCH(double, sale);
    QFETCH(double, rate);
    QCOMPARE(CalcProfitRate(cost, sale), money(rate));
}

// The VAT is gross / 11 at two decimals, with a half going away from zero. 1000 gives 90.909…,
// shown as 90.91, and 1 gives 0.09. RawMax / 11 is 83848836698679.7800…, which gives the largest
// row's VAT.
void TestMoney::calcIncludedVat_data()
{
    QTest::addColumn<Money>("gross");
    QTest::addColumn<Money>("vat");
    const auto m = [](const char *text) { return *Money::fromText(QString::fromLatin1(text)); };
    QTest::newRow("whole") << m("11000") << m("1000");
    QTest::newRow("two decimals") << m("1000") << m("90.91");
    // A return's VAT is the mirror of its purchase's.
    QTest::newRow("negative mirrors the positive") << m("-1000") << m("-90.91");
    QTest::newRow("return of 100") << m("-100") << m("-9.09");
    QTest::newRow("purchase of 100") << m("100") << m("9.09");
    QTest::newRow("zero") << m("0") << m("0");
    QTest::newRow("small") << m("110") << m("10");
    QTest::newRow("one won") << m("1") << m("0.09");
    // A half at the third decimal goes up, whatever a double makes of it.
    QTest::newRow("half a cent") << m("0.0055") << m("0");
    // 11.055 / 11 is exactly 1.005, so the half lifts it to 1.01.
    QTest::newRow("a cent's half up") << m("11.055") << m("1.01");
    // Beyond what a double keeps to the cent.
    QTest::newRow("a trillion") << m("1100000000000") << m("100000000000");
    QTest::newRow("above a trillion") << m("1234567890123") << m("112233444556.64");
    QTest::newRow("a large return") << m("-9876543210987.65") << m("-897867564635.24");
    QTest::newRow("the largest amount") << Money::fromRaw(RawMax) << m("83848836698679.78");
    QTest::newRow("the lowest amount") << Money::fromRaw(RawMin) << m("-83848836698679.78");
}

void TestMoney::calcIncludedVat()
{
    QFETCH(Money, gross);
    QFETCH(Money, vat);
    QCOMPARE(CalcIncludedVat(gross), vat);
}

// Rounds to two decimals with a half going away from zero, so -0.125 gives -0.13. 0.125 is exact
// in binary, so its row is a true tie.
void TestMoney::roundHalfUp2_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("rounded");
    QTest::newRow("half up") << 0.125 << 0.13;
    QTest::newRow("below half") << 1.234 << 1.23;
    QTest::newRow("four decimals") << 90.9091 << 90.91;
    QTest::newRow("negative mirrors the positive") << -90.9091 << -90.91;
    QTest::newRow("negative half away from zero") << -0.125 << -0.13;
    QTest::newRow("negative below half") << -1.234 << -1.23;
    QTest::newRow("negative beyond half") << -1.236 << -1.24;
    QTest::newRow("zero") << 0.0 << 0.0;
}

void TestMoney::roundHalfUp2()
{
    QFETCH(double, x);
    QFETCH(double, rounded);
    QCOMPARE(RoundHalfUp2(x), rounded);
}

// RoundWon rounds to cents first and then to a whole with ties to even. So 1234.5 gives 1234,
// 1235.5 gives 1236, and 1234.567 passes through 1234.57 on its way to 1235.
void TestMoney::roundWon_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("won");
    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("tie to even down") << 1234.5 << 1234.0;
    QTest::newRow("tie to even up") << 1235.5 << 1236.0;
    QTest::newRow("negative tie") << -2.5 << -2.0;
    QTest::newRow("cents first") << 1234.567 << 1235.0;
    // 1.4951 -> 1.50 -> 2 (even): not the 1 of a single rounding.
    QTest::newRow("two steps up") << 1.4951 << 2.0;
    // 2.4951 becomes 2.50 at the cents step, which then ties to the even 2.
    QTest::newRow("two steps to even") << 2.4951 << 2.0;
}

void TestMoney::roundWon()
{
    QFETCH(double, x);
    QFETCH(double, won);
    QCOMPARE(RoundWon(x), won);
}

// Each character is checked alone against digits, '-' and '.', so their order is not judged:
// "1-2.3." passes, and so does empty text. Commas, blanks, '+' and full-width digits fail.
void TestMoney::isNumberText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::newRow("digits") << "0123456789" << true;
    QTest::newRow("decimal") << "-12.5" << true;
    QTest::newRow("each character alone") << "1-2.3." << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("separator") << "1,234" << false;
    QTest::newRow("blank") << "1 2" << false;
    QTest::newRow("plus") << "+1" << false;
    QTest::newRow("letter") << "12a" << false;
    QTest::newRow("full-width digit") << QStringLiteral("１") << false;
}

void TestMoney::isNumberText()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QCOMPARE(IsNumberText(text), number);
}

// PadLeftBytes adds blanks on the left until the UTF-8 length reaches 10 bytes. "1,234 건" is nine
// bytes and gets one blank, "12,345 건" is ten and gets none, and empty text gets ten.
void TestMoney::padLeftBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("padded");
    // "건" is three bytes of UTF-8: "3 건" is five bytes, not three characters.
    QTest::newRow("one digit") << "3 건" << "     3 건";
    QTest::newRow("separator") << "1,234 건" << " 1,234 건";
    QTest::newRow("exactly ten bytes") << "12,345 건" << "12,345 건";
    QTest::newRow("longer, not cut") << "123,456 건" << "123,456 건";
    QTest::newRow("empty") << "" << "          ";
}

void TestMoney::padLeftBytes()
{
    QFETCH(QString, text);
    QFETCH(QString, padded);
    QCOMPARE(PadLeftBytes(text, 10), padded);
}

// TimeText writes hh:mm:ss with two digits each and drops milliseconds. From a QDateTime it takes
// only the time.
void TestMoney::timeText()
{
    QCOMPARE(TimeText(QTime(7, 5, 9)), QStringLiteral("07:05:09"));
    QCOMPARE(TimeText(QTime(23, 59, 0, 999)), QStringLiteral("23:59:00"));
    QCOMPARE(TimeText(QDateTime(QDate(2024, 3, 1), QTime(14, 0, 30))), QStringLiteral("14:00:30"));
}

// The German default locale groups with a period and uses a comma for decimals, so code that
// followed it would give 1.234,50. The default is put back before the compares, since a failed
// QCOMPARE returns from the slot and would leave German for the slots after it.
void TestMoney::ignoresHostLocale()
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString formatted = FormatNumber2(Money::fromRaw(1234'5000));
    const QString wide = FormatNumber2W(QStringLiteral("9"), 1234.5, 10);
    const std::optional<Money> parsed = ParseAmount(QStringLiteral("1,234.5"));
    const QString plain = GeneralDecimal(1234.5);
    QLocale::setDefault(before);
    QCOMPARE(formatted, QStringLiteral("1,234.50"));
    QCOMPARE(wide, QStringLiteral(" 1,234.50"));
    QCOMPARE(parsed, std::optional<Money>(Money::fromRaw(1234'5000)));
    QCOMPARE(plain, QStringLiteral("1234.5"));
}

// The money code needs no widgets, so the test runs with a core application.
QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
