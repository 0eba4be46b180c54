/*
 * Decodes a 24-character production label into its fields and copies them into the scan record.
 * DecodeProductionLabel checks the length and that the weight and serial are digits, reporting the
 * first failure through refuse, then slices fixed positions. ApplyLabel overwrites only the
 * label-derived fields of a TR_Animal, and Empty tests whether a record holds anything.
 */
#include "core/productionlabel.h"

namespace {

bool allDigits(QStringView text)
{
    // An empty field counts as not all digits, so a blank weight or serial is refused.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

bool TR_Animal::Empty() const
{
    for (const QString *text : {&id_no, &item_cd, &big_cd, &big_nm, &yuk_cd, &yuk_nm, &grd_cd, &sex_cd, &sex_nm,
                                &part_cd, &part_nm, &dochuk_nm, &dochuk_dt, &prod_no, &prod_text})
        if (!text->isEmpty())
            return false;
    return sale_wt == Money();
}

std::optional<ProductionLabel> DecodeProductionLabel(const QString &label, const QString &tag, QString *error)
{
    // Fills *error only when a pointer was given: the message, a blank line, then the offending
    // text in brackets.
    const auto refuse = [error](const QString &what, QStringView field) -> std::optional<ProductionLabel> {
        if (error)
            *error = what + QStringLiteral("\r\n\r\n[ ") + field.toString() + QStringLiteral(" ]");
        return std::nullopt;
    };
    if (label.size() != ProductionLabelLength)
        return refuse(QStringLiteral("생산바코드는 24자리입니다."), label);
    const QStringView text(label);
    const QStringView grams = text.mid(14, 6);
    const QStringView serial = text.mid(20, 4);
    // Digits only: no sign, blank or exponent reaches a stored weight.
    if (!allDigits(grams))
        return refuse(QStringLiteral("생산바코드의 중량이 숫자가 아닙니다."), grams);
    if (!allDigits(serial))
        return refuse(QStringLiteral("생산바코드의 일련번호가 숫자가 아닙니다."), serial);

    ProductionLabel decoded;
    decoded.plant = QStringLiteral("00") + text.mid(0, 2);
    decoded.date = text.mid(2, 2) + QLatin1Char('-') + text.mid(4, 2) + QLatin1Char('-') + text.mid(6, 2);
    decoded.part_cd = text.mid(8, 6).toString();
    decoded.big_cd = decoded.part_cd.left(2);
    decoded.yuk_cd = decoded.part_cd.left(4);
    // Kilograms from the whole grams, halves up: 1005 g is 1.01 kg.
    const qint64 hundredths = (grams.toLongLong() + 5) / 10;
    // Each hundredth is Scale/100 = 100 raw units: 1004 g gives (1004+5)/10 = 100 hundredths, raw
    // 10000, 1.00 kg.
    decoded.weight = Money::fromRaw(hundredths * (Money::Scale / 100));
    decoded.serial = serial.toInt();
    decoded.prod_no = label;
    // The serial went through toInt, so "0042" shows as 42 in the display text.
    decoded.prod_text = decoded.date + QStringLiteral(" p:") + decoded.plant + tag + QString::number(decoded.serial);
    return decoded;
}

void ApplyLabel(TR_Animal &animal, const ProductionLabel &label)
{
    animal.part_cd = label.part_cd;
    animal.sale_wt = label.weight;
    animal.big_cd = label.big_cd;
    animal.yuk_cd = label.yuk_cd;
    animal.prod_text = label.prod_text;
    animal.prod_no = label.prod_no;
}
