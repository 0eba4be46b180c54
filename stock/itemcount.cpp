#include "stock/itemcount.h"

#include "core/database.h"
#include "core/transactionscope.h"
#include "link/fieldtext.h"

namespace {

const QString CountedSelect = QStringLiteral("select item_cd, st_cnt from tt_st where item_cd = ?");

} // namespace

bool ReadCountedSoFar(const QString &itemCd, std::optional<Money> *counted)
{
    counted->reset();
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query, CountedSelect, {itemCd}))
        return false;
    if (query.next())
        *counted = StoredAmount(query.value(1));
    query.finish();
    return true;
}

std::optional<Money> AddItemCount(const ItemCount &count, const QString &time)
{
    // The total read and written in one transaction: nothing can come between.
    TransactionScope tx;
    if (!tx.Exec(CountedSelect, {count.item_cd}))
        return std::nullopt;
    QSqlQuery &found = tx.Query();
    const bool exists = found.next();
    const Money total = (exists ? StoredAmount(found.value(1)) : Money()) + count.counted;
    found.finish();
    const Money plus = total - count.mm_cnt;
    const bool written =
        exists ? tx.Exec(QStringLiteral("update tt_st set st_cnt = ?, mm_cnt = ?, plus_cnt = ?, cost_pp = ?, "
                                        "sale_pp = ? where item_cd = ?"),
                         {total.toDouble(), count.mm_cnt.toDouble(), plus.toDouble(), count.cost_pp.toDouble(),
                          count.sale_pp.toDouble(), count.item_cd})
               : tx.Exec(InsertStatement(QStringLiteral("tt_st"),
                                         {"item_cd", "st_tm", "st_cnt", "mm_cnt", "plus_cnt", "cost_pp", "sale_pp",
                                          "sc_fg"}),
                         {count.item_cd, time, total.toDouble(), count.mm_cnt.toDouble(), plus.toDouble(),
                          count.cost_pp.toDouble(), count.sale_pp.toDouble(), QStringLiteral("0")});
    if (!written || !tx.Commit())
        return std::nullopt;
    return total;
}
