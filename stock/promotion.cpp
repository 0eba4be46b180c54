/*
 * Works out promotion end dates, checks for negative prices, and reads and replaces an item's
 * mm_bar row. SavePromotion stores the period with fixed 01:00 and 23:59 times through
 * ReplaceItemRow, so the old promotion is swapped for the new one as a unit. ReadPromotion maps
 * the stored prices back. CurrentPromotion wraps it for callers that treat a failed read as no
 * promotion.
 */
#include "stock/promotion.h"

#include "stock/itemrecord.h"

#include "core/database.h"

#include <QDate>
#include <QSqlQuery>

namespace {

// The device's short date format, in which the period is shown and stored.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

std::optional<QString> PromotionEndDate(const QString &start, int days)
{
    // Text not in yyyy-MM-dd gives an invalid QDate, which returns nothing. days 0 gives the start
    // date itself; a negative days gives an end before the start.
    const QDate from = QDate::fromString(start, DateFormat);
    if (!from.isValid())
        return std::nullopt;
    return from.addDays(days).toString(DateFormat);
}

bool HasNegativePrice(const Promotion &promotion)
{
    // Money() is zero, so a zero price passes and only a value below it is flagged.
    return promotion.cost < Money() || promotion.sale < Money();
}

SaveResult SavePromotion(const Promotion &promotion)
{
    // Cost before sale, as the upload sends them.
    return ReplaceItemRow(QStringLiteral("mm_bar"), promotion.itemCd,
                          {QStringLiteral("item_cd"), QStringLiteral("ev_f_date"), QStringLiteral("ev_f_time"),
                           QStringLiteral("ev_t_date"), QStringLiteral("ev_t_time"), QStringLiteral("ev_cost_pp"),
                           QStringLiteral("ev_sale_pp")},
                          {promotion.itemCd, promotion.fromDate, QStringLiteral("01:00"), promotion.toDate,
                           QStringLiteral("23:59"), promotion.cost.toDouble(), promotion.sale.toDouble()});
}

bool ReadPromotion(const QString &itemCd, std::optional<Promotion> *promotion)
{
    promotion->reset();
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query,
                   QStringLiteral("select item_cd, ev_f_date, ev_t_date, ev_sale_pp, ev_cost_pp from mm_bar "
                                  "where item_cd = ?"),
                   {itemCd}))
        return false;
    if (query.next())
        *promotion = Promotion{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                               StoredAmount(query.value(4)), StoredAmount(query.value(3))};
    query.finish();
    return true;
}

std::optional<Promotion> CurrentPromotion(const QString &itemCd)
{
    std::optional<Promotion> promotion;
    // The bool result is ignored: ReadPromotion resets the optional before it queries, so a failed
    // select comes back as no promotion.
    ReadPromotion(itemCd, &promotion);
    return promotion;
}
