/*
 * Reads one item of mm_items into ItemRecord, with texts through FieldText and the prices and book
 * stock through StoredAmount.
 */
#include "stock/itemrecord.h"

#include "core/database.h"
#include "link/fieldtext.h"

bool ReadItemRecord(const QString &itemCd, std::optional<ItemRecord> *item)
{
    // Cleared first, so a failed select or a missing item leaves the optional empty rather than
    // holding the last item.
    item->reset();
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query,
                   QStringLiteral("select item_cd, item_nm, unit_cd, volume, cost_pp, sale_pp, stock_cc "
                                  "from mm_items where item_cd = ?"),
                   {itemCd}))
        return false;
    // A matching row with a null item_cd is treated as no item.
    if (query.next() && !query.value(0).isNull())
        *item = ItemRecord{FieldText(query.value(0)),     FieldText(query.value(1)),     FieldText(query.value(2)),
                           FieldText(query.value(3)),     StoredAmount(query.value(4)), StoredAmount(query.value(5)),
                           StoredAmount(query.value(6))};
    query.finish();
    return true;
}
