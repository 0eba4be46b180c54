#pragma once
// An item of the item master as the stock, promotion, label and lookup
// screens show it.

#include "core/money.h"

#include <QString>
#include <QVariant>
#include <optional>

struct ItemRecord
{
    QString item_cd;
    QString item_nm;
    QString unit_cd;
    QString volume;
    Money cost_pp;
    Money sale_pp;
    Money stock_cc; // the book stock
};

// The item of mm_items with exactly that code; false when the select failed
// (logged). *item stays empty when there is no such item.
bool ReadItemRecord(const QString &itemCd, std::optional<ItemRecord> *item);
