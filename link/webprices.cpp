/*
 * Holds the price lookup's state and queries, kept apart from any widget: the handed-over item
 * code, the choice lists and the texts sent for them, the request payload, and reads of tt_web and
 * mm_items through the shared select query. ApplyWebPrices first settles the item's name and then
 * writes mm_items and mm_new_items inside one TransactionScope, committing only after both writes
 * succeed.
 */
#include "link/webprices.h"

#include "core/database.h"
#include "core/settings.h"
#include "core/transactionscope.h"
#include "link/commandtable.h"
#include "link/pcframe.h"

#include <QSqlQuery>

QString WebItemCd;

namespace {

// Index 1 picks the list's first entry, so for index 2 the text is texts.at(1); 0, negative
// indexes and indexes past the list's size give the null text.
QString sent(const QStringList &texts, int index)
{
    // Entry 0, "전체", and no selection restrict nothing.
    return index >= 1 && index <= texts.size() ? texts.at(index - 1) : QString();
}

} // namespace

void ResetWebItemCd()
{
    WebItemCd.clear();
}

const QStringList &WebSizeNames()
{
    static const QStringList names = {QStringLiteral("전체"),      QStringLiteral("50평 이하"),
                                      QStringLiteral("51-100평"),  QStringLiteral("100-200평"),
                                      QStringLiteral("200-300평"), QStringLiteral("300평 이상")};
    return names;
}

const QStringList &WebAreaNames()
{
    // Built once by splitting one blank-separated text, so no name in it may contain a blank.
    static const QStringList names = QStringLiteral("전체 서울특별시 인천광역시 광주광역시 부산광역시 울산광역시 "
                                                    "대구광역시 대전광역시 경기도 전라남도 전라북도 경상북도 경상남도 "
                                                    "충청북도 충청남도 강원도 제주도")
                                         .split(QLatin1Char(' '));
    return names;
}

QString WebSizeSent(int index)
{
    return sent(WebShopSizes(), index);
}

QString WebAreaSent(int index)
{
    return sent(WebRegions(), index);
}

QString WebPricesPayload(const QString &barcode, int sizeIndex, int areaIndex)
{
    return RecordPayload({barcode, WebSizeSent(sizeIndex), WebAreaSent(areaIndex)});
}

QString PriceServiceHost()
{
    return ReadSetting(Setting::PriceHost);
}

bool ClearWebPrices()
{
    return ExecQueryTx(QyInsert(), QStringLiteral("delete from tt_web"));
}

QString WebPriceRowsSelect()
{
    return QStringLiteral("select ad_si_do, shop_size, buy_dt, buy_pp, sale_pp, tax_fg, event_fg, item_nm "
                          "from tt_web where item_cd = ? order by buy_pp, key_");
}

std::optional<WebPriceRange> ReadWebPriceRange(const QString &barcode)
{
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query,
                   QStringLiteral("select max(buy_pp) as max_cost_pp, min(buy_pp) as min_cost_pp, "
                                  "max(sale_pp) as max_sale_pp, min(sale_pp) as min_sale_pp "
                                  "from tt_web where item_cd = ?"),
                   {barcode}))
        return std::nullopt;
    // When next() finds no row the range stays default-constructed; finish() then releases the
    // shared query for its next user.
    WebPriceRange range;
    if (query.next())
        range = {StoredAmount(query.value(0)), StoredAmount(query.value(1)), StoredAmount(query.value(2)), StoredAmount(query.value(3))};
    query.finish();
    return range;
}

std::optional<OwnPrices> ReadOwnPrices(const QString &barcode)
{
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query, QStringLiteral("select cost_pp, sale_pp from mm_items where item_cd = ?"), {barcode}))
        return std::nullopt;
    OwnPrices prices;
    // No row means the shop has no such item, and the default prices stand.
    if (query.next())
        prices = {StoredAmount(query.value(0)), StoredAmount(query.value(1))};
    query.finish();
    return prices;
}

namespace {

// One table's row of the item: its name and prices updated where it is,
// else inserted with the rate.
bool applyTo(TransactionScope &tx, const QString &table, const WebSelection &s, const QString &name)
{
    // table is spliced into the statement text; its only callers pass one of the two fixed table
    // names from ApplyWebPrices.
    if (!tx.Exec(QStringLiteral("select item_cd from %1 where item_cd = ?").arg(table), {s.itemCd}))
        return false;
    const bool known = tx.Query().next();
    tx.Query().finish();
    // An existing row keeps its profit_rto; the rate is written only when the row is inserted.
    if (known)
        return tx.Exec(QStringLiteral("update %1 set item_nm = ?, cost_pp = ?, sale_pp = ? where item_cd = ?").arg(table),
                       {name, s.cost.toDouble(), s.sale.toDouble(), s.itemCd});
    return tx.Exec(InsertStatement(table, {"item_cd", "item_nm", "cost_pp", "sale_pp", "profit_rto"}),
                   {s.itemCd, name, s.cost.toDouble(), s.sale.toDouble(), s.rate.toDouble()});
}

} // namespace

bool ApplyWebPrices(const WebSelection &selection)
{
    TransactionScope tx;
    // Rows without a name keep the one the shop has (or the one waiting for
    // the next upload): the PC would otherwise get the item without a name.
    QString name = selection.itemNm;
    if (name.isEmpty()) {
        // Takes the mm_items name unless it is missing or empty, else the mm_new_items name, else
        // the empty text; an empty mm_items name and a mm_new_items name X give X.
        if (!tx.Exec(QStringLiteral("select coalesce(nullif((select item_nm from mm_items where item_cd = ?), ''), "
                                    "(select item_nm from mm_new_items where item_cd = ?), '')"),
                     {selection.itemCd, selection.itemCd}))
            return false;
        if (tx.Query().next())
            name = tx.Query().value(0).toString();
        tx.Query().finish();
    }
    // Stops at the first failing statement, so Commit runs only after both tables were written; an
    // early return makes no commit.
    return applyTo(tx, QStringLiteral("mm_items"), selection, name) &&
           applyTo(tx, QStringLiteral("mm_new_items"), selection, name) && tx.Commit();
}
