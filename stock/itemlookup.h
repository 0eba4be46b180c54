#pragma once
// Reading an item of the item master and its promotion for the item lookup.

#include "core/money.h"

#include <QString>
#include <optional>

// The shortest barcode that is looked up.
inline constexpr int MinItemLookup = 4;

struct ItemShown
{
    QString item_nm, unit_cd, volume;
    Money cost_pp, sale_pp, stock_cc; // a stored text that is no number reads as 0
};

struct PromotionShown
{
    QString ev_f_date, ev_t_date;
    Money ev_sale_pp, ev_cost_pp;
};

// The item whose code is exactly itemCd, or nothing (also when the select fails).
std::optional<ItemShown> FindItemShown(const QString &itemCd);
// Its promotion, whatever its period, or nothing.
std::optional<PromotionShown> FindPromotionShown(const QString &itemCd);
// The number of items of the master, those added on the handheld included.
std::optional<qint64> CountItems();
