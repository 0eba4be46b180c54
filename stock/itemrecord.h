#pragma once
// An item of the item master as the stock, promotion, label and lookup
// screens show it.

#include "core/money.h"

#include <QString>
#include <QVariant>
#include <optional>

// A number as the database holds it. The PC writes its values as texts, so
// an empty text or one that is not a number counts as 0.
Money StoredAmount(const QVariant &value);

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
