#pragma once
// The purchase-price lookup without widgets: the item handed to it, its two
// choice lists, the request it sends, the price rows of the queried barcode,
// and applying one row's prices to the shop's own item.

#include "core/money.h"

#include <QString>
#include <QStringList>
#include <optional>

// The item code handed to the lookup by its opener; when not empty the
// lookup queries it by itself.
extern QString WebItemCd;
// WebItemCd empty again, as at start-up.
void ResetWebItemCd();

// The shop-size and region choices as shown, in list order; entry 0 is "전체".
const QStringList &WebSizeNames();
const QStringList &WebAreaNames();
// The text the request carries for an entry: empty for "전체" and for no
// selection (-1 or an index outside the list).
QString WebSizeSent(int index);
QString WebAreaSent(int index);

// The "x66" request: barcode, size text and region text, each ended by EOT.
QString WebPricesPayload(const QString &barcode, int sizeIndex, int areaIndex);

// The host name of the price service, shown in the lookup's status line:
// price_host in the settings file, "vxweb" when not set.
QString PriceServiceHost();

// Empties tt_web before a request; false (logged) when it cannot.
bool ClearWebPrices();

// The price rows of barcode, lowest purchase price first, for the grid:
// region, size, date, purchase price, sale price, VAT flag, promotion flag,
// name. Only rows of the queried barcode count: an answer that came late for
// an earlier barcode is not shown as this one's.
QString WebPriceRowsSelect();

struct WebPriceRange
{
    Money maxCost, minCost, maxSale, minSale;
};
// Highest and lowest purchase and sale price of barcode's rows; nothing when
// the select failed (logged).
std::optional<WebPriceRange> ReadWebPriceRange(const QString &barcode);

struct OwnPrices
{
    Money cost, sale; // 0 when the shop has no such item
};
std::optional<OwnPrices> ReadOwnPrices(const QString &barcode);

// The row the user tapped, for the barcode that was queried.
struct WebSelection
{
    QString itemCd;
    QString itemNm;
    Money cost, sale, rate;
};

// Writes the selection's name and prices into mm_items and mm_new_items
// (updated where the item is there, inserted with the rate where not), as
// one unit; without a name of its own the item keeps the name stored for
// it. False (logged) when a
// statement failed: nothing is changed then.
bool ApplyWebPrices(const WebSelection &selection);
