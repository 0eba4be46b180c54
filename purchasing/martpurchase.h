#pragma once
// The rules of a mart purchase line, without widgets: the item shown for a
// barcode, the day's earlier line of the supplier and item, the line's
// amount, VAT and quantity, the day's totals, and the save of the line
// together with a new item's records as one unit.

#include "core/money.h"

#include <QString>
#include <optional>

// The identity of a purchase line: date, supplier and item.
struct PurchaseKey
{
    QString buyDt;
    QString comCd;
    QString itemCd;
    friend bool operator==(const PurchaseKey &, const PurchaseKey &) = default;
};

// An item as the purchase screen shows it.
struct PurchaseItem
{
    QString itemCd;
    QString itemNm;
    Money cost, sale, stock, rate;
    bool newItem = true; // the item master does not know the barcode
};

// The item of barcode: its mm_items row (none: a new item), with the name and
// prices the handheld gave it in mm_new_items taking precedence. Nothing when
// a select failed (logged).
std::optional<PurchaseItem> ReadPurchaseItem(const QString &barcode);

// The day's earlier line of a key, as stored.
struct DayLine
{
    Money buyPp, salePp, buyCnt, buyAmt, rate;
    bool event = false;
};

// Reads the day's earlier line of key into *line (nothing when there is
// none); false when the select failed (logged).
bool ReadDayLine(const PurchaseKey &key, std::optional<DayLine> *line);

// What a lookup found for a line: the key it was made for, the item shown
// (whose newItem is the screen's NewItem) and the quantity of the day's
// earlier line. A save is made from it and what the user entered.
struct PurchaseLookup
{
    PurchaseKey key;
    PurchaseItem item;
    Money PrevBuyCnt; // 0 when the day has no earlier line
};

// The numbers of a line as the user entered them.
struct PurchaseInput
{
    Money buyPp;      // purchase price P
    Money salePp;     // sale price S
    Money enteredCnt; // quantity as typed
    Money rate;       // profit rate in percent
    bool back = false;  // a return: the typed quantity counts negative
    bool event = false; // a promotion purchase
};

// A line as the save stores it in tt_buy.
struct PurchaseLine
{
    PurchaseKey key;
    bool event = false;
    Money buyPp, salePp, buyCnt, buyAmt, taxAmt, costPp, rate;
    bool newItem = false;
    bool back() const { return buyCnt < Money(); }
};

// P x Q in the money type, cut toward zero to four decimals; nothing when it
// leaves the range.
std::optional<Money> PurchaseAmount(Money price, Money quantity);
// The amount the screen shows while prices and quantity are typed: |P x Q|
// cut to a whole number, negative for a return; nothing beyond the range.
std::optional<Money> ShownAmount(Money price, Money quantity, bool back);

enum class PurchaseCheck {
    Made,
    NegativePrice, // a return is "반품" with a positive price, never a negative one
    OutOfRange,    // the quantity or the amount would leave the money range
};
// The line the save writes for the lookup, into *line: the quantity is the
// typed one (negative for a return) plus the earlier line's, the amount
// P x Q, its included VAT; the master's cost as the screen showed it at the
// lookup (FormatNumberW, a whole number). No line when a price is negative or
// a figure leaves the range.
PurchaseCheck MakePurchaseLine(const PurchaseLookup &lookup, const PurchaseInput &input, PurchaseLine *line);

// Replaces the day's line of the key by line and, for a new item, records
// the item under itemNm in mm_new_items and mm_items: all of it or nothing.
// False (logged) when a statement failed; the old rows are then kept.
bool SavePurchase(const PurchaseLine &line, const QString &itemNm);

// The number of lines of a date and supplier and the sum of their amounts.
struct DayTotals
{
    Money count, sum;
};
// Nothing when the select failed (logged).
std::optional<DayTotals> ReadDayTotals(const QString &buyDt, const QString &comCd);
// "금액:" sum, two blanks, "건수:" count.
QString DayTotalsText(const DayTotals &totals);
