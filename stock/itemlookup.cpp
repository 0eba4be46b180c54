/*
 * Reads an item's display fields from mm_items and its promotion from mm_bar, with figures as
 * Money, and counts the items in mm_items. Each function returns nothing when its select fails.
 * The two lookups also return nothing when no row matches.
 */
#include "stock/itemlookup.h"

#include "core/database.h"

namespace {

Money number(const QVariant &value)
{
    return Money::fromDouble(value.toDouble());
}

} // namespace

std::optional<ItemShown> FindItemShown(const QString &itemCd)
{
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query,
                   QStringLiteral("select item_cd, item_nm, unit_cd, volume, cost_pp, sale_pp, stock_cc from mm_items "
                                  "where item_cd = ?"),
                   {itemCd}))
        return std::nullopt;
    std::optional<ItemShown> item;
    // A row whose item_cd is null counts as no item.
    if (query.next() && !query.value(0).isNull())
        item = ItemShown{query.value(1).toString(), query.value(2).toString(), query.value(3).toString(),
                         number(query.value(4)), number(query.value(5)), number(query.value(6))};
    query.finish();
    return item;
}

std::optional<PromotionShown> FindPromotionShown(const QString &itemCd)
{
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query,
                   QStringLiteral("select item_cd, ev_f_date, ev_t_date, ev_sale_pp, ev_cost_pp from mm_bar "
                                  "where item_cd = ?"),
                   {itemCd}))
        return std::nullopt;
    std::optional<PromotionShown> promotion;
    if (query.next())
        promotion = PromotionShown{query.value(1).toString(), query.value(2).toString(), number(query.value(3)),
                                   number(query.value(4))};
    query.finish();
    return promotion;
}

std::optional<qint64> CountItems()
{
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query, QStringLiteral("select count(item_cd) from mm_items")) || !query.next() ||
        query.value(0).isNull())
        return std::nullopt;
    const qint64 count = query.value(0).toLongLong();
    query.finish();
    return count;
}
