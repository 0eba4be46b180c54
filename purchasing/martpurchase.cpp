/*
 * Reads and writes mart purchase lines in tt_buy, together with the item tables mm_items and
 * mm_new_items. An item is read from both tables, with the handheld's own row laid over the
 * master's. The item, the day's earlier line and the entered numbers feed MakePurchaseLine, and
 * SavePurchase writes the resulting line inside one TransactionScope. KeyCondition and keyValues
 * are shared by the read and the save, so both address a line by the same date, supplier and item,
 * bound in that order.
 */
#include "purchasing/martpurchase.h"

#include "core/database.h"
#include "core/settings.h"
#include "core/transactionscope.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <cstdlib>

namespace {

// Money goes into the statements as its number: the columns are floating,
// which hold every whole amount of the range exactly.
QVariant number(Money value)
{
    return value.toDouble();
}

const QStringList &LineColumns()
{
    // The order must match the value list in SavePurchase, fifteen columns for fifteen values; a
    // column added here needs its value at the same place there.
    static const QStringList columns = {"buy_dt",  "com_cd",  "item_cd", "event_fg", "back_fg",
                                        "buy_pp",  "sale_pp", "buy_cnt", "buy_amt",  "tax_amt",
                                        "buy_sum_amt", "cost_pp", "profit_rto", "new_item_fg", "tax_fg"};
    return columns;
}

// Begins with a blank so it can follow a table name directly; its three placeholders take the
// values of keyValues in this order.
const QString KeyCondition = QStringLiteral(" where buy_dt = ? and com_cd = ? and item_cd = ?");

QVariantList keyValues(const PurchaseKey &key)
{
    return {key.buyDt, key.comCd, key.itemCd};
}

} // namespace

namespace {

// The row of barcode in table: item_cd, item_nm, cost_pp, sale_pp,
// profit_rto, then the columns of more. False when the select failed.
bool readItemRow(const QString &table, const QString &more, const QString &barcode, std::optional<QSqlRecord> *row)
{
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query,
                   QStringLiteral("select item_cd, item_nm, cost_pp, sale_pp, profit_rto") + more +
                       QStringLiteral(" from ") + table + QStringLiteral(" where item_cd = ?"),
                   {barcode}))
        return false;
    // Reset before the row is read, so a barcode that is not there gives true with no row, which
    // the caller tells apart from a failed select.
    row->reset();
    if (query.next())
        *row = query.record();
    query.finish();
    return true;
}

void takeItemRow(const QSqlRecord &row, PurchaseItem *item)
{
    // Positions 0 to 4 follow the select list that readItemRow uses for both tables; what more
    // adds starts at position 5.
    item->itemCd = row.value(0).toString();
    item->itemNm = row.value(1).toString();
    item->cost = StoredAmount(row.value(2));
    item->sale = StoredAmount(row.value(3));
    item->rate = StoredAmount(row.value(4));
}

} // namespace

std::optional<PurchaseItem> ReadPurchaseItem(const QString &barcode)
{
    // Either select failing gives nothing, even when the other one found the item.
    std::optional<QSqlRecord> master, own;
    if (!readItemRow(QStringLiteral("mm_items"), QStringLiteral(", stock_cc"), barcode, &master) ||
        !readItemRow(QStringLiteral("mm_new_items"), QString(), barcode, &own))
        return std::nullopt;
    PurchaseItem item;
    // A barcode in neither table keeps itself as code, the name 미등록 상품, default prices and stock,
    // and newItem true.
    item.itemCd = barcode;
    item.itemNm = QStringLiteral("미등록 상품");
    if (master) {
        takeItemRow(*master, &item);
        item.stock = StoredAmount(master->value(5));
        item.newItem = false;
    }
    // What the handheld itself gave a new or re-priced item is shown over the master.
    if (own)
        takeItemRow(*own, &item);
    return item;
}

bool ReadDayLine(const PurchaseKey &key, std::optional<DayLine> *line)
{
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query,
                   QStringLiteral("select buy_pp, sale_pp, buy_cnt, buy_amt, event_fg, profit_rto from tt_buy") +
                       KeyCondition,
                   keyValues(key)))
        return false;
    line->reset();
    // The select lists event_fg before profit_rto, while DayLine holds rate before event, hence
    // value(5) comes before value(4).
    if (query.next())
        *line = DayLine{StoredAmount(query.value(0)), StoredAmount(query.value(1)), StoredAmount(query.value(2)),
                        StoredAmount(query.value(3)), StoredAmount(query.value(5)), IsOne(query.value(4).toString())};
    query.finish();
    return true;
}

std::optional<Money> PurchaseAmount(Money price, Money quantity)
{
    // For example, a price of 3.3333 and a quantity of 0.5 give 1.66665, kept as 1.6666; with a
    // quantity of -0.5 the result is -1.6666.
    return Product(price, quantity, Rounding::TowardZero);
}

std::optional<Money> ShownAmount(Money price, Money quantity, bool back)
{
    const std::optional<Money> amount = PurchaseAmount(price, quantity);
    if (!amount)
        return std::nullopt;
    // Integer division cuts toward zero before abs, so 1,234.56 and -1,234.56 both become 1,234;
    // the sign then comes from back alone, not from the amount.
    const qint64 whole = std::abs(amount->raw() / Money::Scale) * Money::Scale;
    return Money::fromRaw(back ? -whole : whole);
}

PurchaseCheck MakePurchaseLine(const PurchaseLookup &lookup, const PurchaseInput &input, PurchaseLine *line)
{
    // Zero prices pass, and this check runs before any figure is made, so a negative price is
    // never reported as OutOfRange.
    if (input.buyPp < Money() || input.salePp < Money())
        return PurchaseCheck::NegativePrice;
    // The typed quantity is added to the earlier one because the save replaces that line: an
    // earlier 10 and a return of 3 give 7. A negation or sum that leaves the range gives nothing,
    // and so does every step after it.
    const std::optional<Money> entered = input.back ? Negated(input.enteredCnt) : input.enteredCnt;
    const std::optional<Money> quantity = entered ? Sum(*entered, lookup.PrevBuyCnt) : std::nullopt;
    const std::optional<Money> amount = quantity ? PurchaseAmount(input.buyPp, *quantity) : std::nullopt;
    // The stored cost is the master's, as a whole number, not the purchase price that was typed.
    const std::optional<Money> masterCost = WholeShown(lookup.item.cost.toDouble());
    if (!amount || !masterCost)
        return PurchaseCheck::OutOfRange;
    // *line is written only after every check has passed; on NegativePrice or OutOfRange it keeps
    // what it held.
    line->key = lookup.key;
    line->event = input.event;
    line->buyPp = input.buyPp;
    line->salePp = input.salePp;
    line->buyCnt = *quantity;
    line->buyAmt = *amount;
    line->taxAmt = CalcIncludedVat(*amount);
    line->costPp = *masterCost;
    line->rate = input.rate;
    line->newItem = lookup.item.newItem;
    return PurchaseCheck::Made;
}

bool SavePurchase(const PurchaseLine &line, const QString &itemNm)
{
    const PurchaseKey &key = line.key;
    // Every statement below runs in tx, and each early return of false skips Commit.
    TransactionScope tx;
    // Delete then insert replaces the line of the key. buy_sum_amt receives buyAmt again, tax_fg
    // is always 1, and back_fg follows the sign of the stored quantity, so the earlier 10 with a
    // return of 3 is stored with back_fg 0.
    if (!tx.Exec(QStringLiteral("delete from tt_buy") + KeyCondition, keyValues(key)) ||
        !tx.Exec(InsertStatement(QStringLiteral("tt_buy"), LineColumns()),
                 {key.buyDt, key.comCd, key.itemCd, OneZero(line.event), OneZero(line.back()), number(line.buyPp),
                  number(line.salePp), number(line.buyCnt), number(line.buyAmt), number(line.taxAmt),
                  number(line.buyAmt), number(line.costPp), number(line.rate), OneZero(line.newItem),
                  QStringLiteral("1")}))
        return false;
    // A known item needs only the tt_buy line.
    if (!line.newItem)
        return tx.Commit();
    // The purchase price becomes the new item's cost.
    if (!tx.Exec(QStringLiteral("delete from mm_new_items where item_cd = ?"), {key.itemCd}) ||
        !tx.Exec(InsertStatement(QStringLiteral("mm_new_items"),
                                 {"item_cd", "item_nm", "com_cd", "cost_pp", "sale_pp", "profit_rto"}),
                 {key.itemCd, itemNm, key.comCd, number(line.buyPp), number(line.salePp), number(line.rate)}) ||
        !tx.Exec(QStringLiteral("select item_cd from mm_items where item_cd = ?"), {key.itemCd}))
        return false;
    const bool known = tx.Query().next();
    // Closes the select's result before the next statement runs.
    tx.Query().finish();
    // An update leaves the profit_rto in mm_items as it was; only an insert sets it from the
    // line's rate.
    const bool recorded =
        known ? tx.Exec(QStringLiteral("update mm_items set item_nm = ?, cost_pp = ?, sale_pp = ? where item_cd = ?"),
                        {itemNm, number(line.buyPp), number(line.salePp), key.itemCd})
              : tx.Exec(InsertStatement(QStringLiteral("mm_items"),
                                        {"item_cd", "item_nm", "cost_pp", "sale_pp", "profit_rto"}),
                        {key.itemCd, itemNm, number(line.buyPp), number(line.salePp), number(line.rate)});
    return recorded && tx.Commit();
}

std::optional<DayTotals> ReadDayTotals(const QString &buyDt, const QString &comCd)
{
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query,
                   QStringLiteral("select count(buy_amt), sum(buy_amt) from tt_buy where buy_dt = ? and com_cd = ?"),
                   {buyDt, comCd}))
        return std::nullopt;
    DayTotals totals;
    // count(buy_amt) counts rows that have an amount; with none, the sum is null, so it is read
    // only for a nonzero count and otherwise stays at its default. The count is kept as Money so
    // that DayTotalsText formats both figures alike.
    if (query.next()) {
        totals.count = Money::fromWhole(query.value(0).toLongLong());
        if (totals.count != Money())
            totals.sum = StoredAmount(query.value(1));
    }
    query.finish();
    return totals;
}

QString DayTotalsText(const DayTotals &totals)
{
    return QStringLiteral("금액:") + FormatNumber(totals.sum) + QStringLiteral("  건수:") + FormatNumber(totals.count);
}
