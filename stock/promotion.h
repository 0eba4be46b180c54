#pragma once
// A promotion (event price) of one item in mm_bar: its period and its cost
// and sale prices. The period's dates are texts in the device's short date
// format; the day starts at 01:00 and ends at 23:59.

#include "core/money.h"
#include "stock/itemrows.h"

#include <QString>
#include <optional>

struct Promotion
{
    QString itemCd;
    QString fromDate; // ev_f_date
    QString toDate;   // ev_t_date
    Money cost;       // ev_cost_pp
    Money sale;       // ev_sale_pp
};

// The end of a period that starts on start and lasts days more; nothing when
// start does not read as a date. An end before the start is not refused.
std::optional<QString> PromotionEndDate(const QString &start, int days);

// A promotional price below 0, which no screen stores nor sends (as no
// purchase price is).
bool HasNegativePrice(const Promotion &promotion);

// Replaces the item's promotion by this one, as one unit.
SaveResult SavePromotion(const Promotion &promotion);

// The item's current promotion as stored (the PC's answers may leave prices
// empty, which read as 0) into *promotion, which stays empty when the item has
// none; false when the select failed (logged).
bool ReadPromotion(const QString &itemCd, std::optional<Promotion> *promotion);
// The same, for a display that shows a promotion that cannot be read as none.
std::optional<Promotion> CurrentPromotion(const QString &itemCd);
