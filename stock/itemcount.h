#pragma once
// The item stock count of mart mode: one tt_st row per item, holding the
// quantity counted so far (st_cnt), the book stock (mm_cnt) and prices shown
// at the last count, and the difference plus_cnt = st_cnt - mm_cnt. Each
// count entered is added to the running total.

#include "core/money.h"
#include "stock/itemrecord.h"

#include <QString>
#include <QVariant>
#include <optional>

// The quantity counted so far for the item; false when the select failed
// (logged). *counted stays empty when the item has not been counted yet.
bool ReadCountedSoFar(const QString &itemCd, std::optional<Money> *counted);

// One count as the screen takes it: the quantity entered now (a negative one
// subtracts) and the book stock and prices as shown, whole numbers.
struct ItemCount
{
    QString item_cd;
    Money counted;
    Money mm_cnt;
    Money cost_pp;
    Money sale_pp;
};

// The count of item that the screen saves: the quantity entered now, and the
// book stock and prices as the screen shows them (FormatNumberW17, whole
// numbers). Nothing when one of them is shown beyond the range of numbers.
std::optional<ItemCount> ShownItemCount(const ItemRecord &item, Money counted);

enum class CountSave {
    Saved,
    OutOfRange, // the total or its difference to the book stock would leave the money range
    Failed,     // the database refused (logged)
};

// Adds the count to the item's running total in one transaction: the first
// count inserts the row (st_tm = time, sc_fg '0'), later ones update it and
// keep st_tm. *total is the new total when saved; otherwise the row is as before.
CountSave AddItemCount(const ItemCount &count, const QString &time, Money *total);
