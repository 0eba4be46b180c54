#pragma once
// The 24-character production label printed on each packed meat product, and
// the record a meat-processing screen holds its current scan in. Shared by
// the sale entry and the meat-product stock count.
//
// Label positions (from 1): 1-2 plant, 3-8 production date yymmdd, 9-14
// standard part code, 15-20 net weight in grams, 21-24 serial number.

#include "core/money.h"

#include <QString>
#include <optional>

inline constexpr int ProductionLabelLength = 24;
inline constexpr int AnimalNumberLength = 12;

// The tag between plant and serial in a label's display text.
inline const QString SaleLabelTag = QStringLiteral(" no:");
inline const QString StockLabelTag = QStringLiteral(" tt:");

// The current scan of an animal number and/or a production label.
struct TR_Animal
{
    QString id_no;
    QString item_cd; // nothing fills it: sale lines carry an empty item code
    QString big_cd;
    QString big_nm;
    QString yuk_cd;
    QString yuk_nm;
    QString grd_cd;
    QString sex_cd;
    QString sex_nm;
    QString part_cd;
    QString part_nm;
    QString dochuk_nm;
    QString dochuk_dt;
    Money sale_wt; // kilograms, two decimals
    QString prod_no;
    QString prod_text;

    void Clear() { *this = TR_Animal(); }
    bool Empty() const;
};

// A label cut into its fields.
struct ProductionLabel
{
    QString plant;    // "00" + positions 1-2
    QString date;     // "yy-mm-dd", not validated
    QString part_cd;  // positions 9-14
    QString big_cd;   // first 2 characters of the part code
    QString yuk_cd;   // first 4 characters of the part code
    Money weight;     // kilograms, from the integer grams, half up to two decimals
    int serial = 0;
    QString prod_no;  // the whole label
    QString prod_text; // date + " p:" + plant + tag + serial
};

// Decodes a label of exactly 24 characters. A weight or serial field that is
// not all digits gives nothing and, in *error, the message that says so.
std::optional<ProductionLabel> DecodeProductionLabel(const QString &label, const QString &tag,
                                                     QString *error = nullptr);

// Writes the label's fields into the record: part code, weight, origin and
// kind codes, display text and the label itself; the rest stays.
void ApplyLabel(TR_Animal &animal, const ProductionLabel &label);
