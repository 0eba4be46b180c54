/*
 * Keeps the mart stock count in tt_st, one row per item. ReadCountedSoFar gives the stored total
 * for display. ShownItemCount turns the item as shown into whole-number figures. AddItemCount adds
 * the entered quantity to the stored total and recomputes plus_cnt against the book stock, reading
 * and writing inside one transaction.
 */
#include "stock/itemcount.h"

#include "core/database.h"
#include "core/transactionscope.h"
#include "link/fieldtext.h"

namespace {

// Column 1 is st_cnt; both readers below depend on that position.
const QString CountedSelect = QStringLiteral("select item_cd, st_cnt from tt_st where item_cd = ?");

} // namespace

bool ReadCountedSoFar(const QString &itemCd, std::optional<Money> *counted)
{
    // The optional is cleared first, so a failed select or a missing row never leaves an earlier
    // item's total behind.
    counted->reset();
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query, CountedSelect, {itemCd}))
        return false;
    if (query.next())
        *counted = StoredAmount(query.value(1));
    query.finish();
    return true;
}

std::optional<ItemCount> ShownItemCount(const ItemRecord &item, Money counted)
{
    const std::optional<Money> mm_cnt = WholeShown(item.stock_cc.toDouble());
    const std::optional<Money> cost_pp = WholeShown(item.cost_pp.toDouble());
    const std::optional<Money> sale_pp = WholeShown(item.sale_pp.toDouble());
    // A single figure out of range rejects the whole count, so nothing is stored with a partial
    // set of prices.
    if (!mm_cnt || !cost_pp || !sale_pp)
        return std::nullopt;
    return ItemCount{item.item_cd, counted, *mm_cnt, *cost_pp, *sale_pp};
}

// Example: stored st_cnt 5, entered 3, book stock 10 gives sum 8 and plus_cnt 8 - 10 = -2, and the
// row is updated. An entry of -2 on the same row gives sum 3 and plus_cnt -7.
CountSave AddItemCount(const ItemCount &count, const QString &time, Money *total)
{
    // The total read and written in one transaction: nothing can come between.
    TransactionScope tx;
    if (!tx.Exec(CountedSelect, {count.item_cd}))
        return CountSave::Failed;
    QSqlQuery &found = tx.Query();
    const bool exists = found.next();
    // With no row yet, the total starts from Money(), which is zero, so the first count is just
    // the entered quantity.
    const std::optional<Money> sum = Sum(exists ? StoredAmount(found.value(1)) : Money(), count.counted);
    // The select is released before the write runs on the same transaction.
    found.finish();
    const std::optional<Money> plus = sum ? Difference(*sum, count.mm_cnt) : std::nullopt;
    // A sum or difference out of range returns before any write or commit.
    if (!plus)
        return CountSave::OutOfRange;
    const bool written =
        exists ? tx.Exec(QStringLiteral("update tt_st set st_cnt = ?, mm_cnt = ?, plus_cnt = ?, cost_pp = ?, "
                                        "sale_pp = ? where item_cd = ?"),
                         {sum->toDouble(), count.mm_cnt.toDouble(), plus->toDouble(), count.cost_pp.toDouble(),
                          count.sale_pp.toDouble(), count.item_cd})
               : tx.Exec(InsertStatement(QStringLiteral("tt_st"),
                                         {"item_cd", "st_tm", "st_cnt", "mm_cnt", "plus_cnt", "cost_pp", "sale_pp",
                                          "sc_fg"}),
                         {count.item_cd, time, sum->toDouble(), count.mm_cnt.toDouble(), plus->toDouble(),
                          count.cost_pp.toDouble(), count.sale_pp.toDouble(), QStringLiteral("0")});
    if (!written || !tx.Commit())
        return CountSave::Failed;
    *total = *sum;
    return CountSave::Saved;
}
