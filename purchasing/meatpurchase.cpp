/*
 * Classifies a meat purchase scan by its length and keeps the scanned production numbers of each
 * date in ds_buy_tmp. A save first checks that the date and number are not stored yet, then
 * inserts the row with sc_fg 0. A row can be deleted again by the same two values, and the table's
 * rows can be counted.
 */
#include "purchasing/meatpurchase.h"

#include "core/database.h"
#include "core/money.h"
#include "core/textutil.h"
#include "core/transactionscope.h"

#include <QSqlQuery>

MeatScan ClassifyMeatScan(const QString &scan)
{
    // Characters, not UTF-16 units: a barcode is counted as it was scanned.
    const qsizetype length = scan.toUcs4().size();
    if (length == 0)
        return MeatScan::None;
    if (length == 12)
        return MeatScan::AnimalNumber;
    return length < 18 ? MeatScan::Dropped : MeatScan::PurchaseBarcode;
}

MeatPurchaseSave SaveMeatPurchase(const MeatPurchase &row)
{
    QSqlQuery &select = QySelect();
    if (!OpenQuery(select, QStringLiteral("select prod_no from ds_buy_tmp where buy_dt = ? and prod_no = ?"),
                   {row.buyDt, row.prodNo}))
        return MeatPurchaseSave::CheckFailed;
    // A failed select returns CheckFailed rather than Duplicate, so no row is inserted without the
    // check.
    const bool found = select.next();
    select.finish();
    if (found)
        return MeatPurchaseSave::Duplicate;
    static const QString insert =
        InsertStatement(QStringLiteral("ds_buy_tmp"), {"buy_dt", "prod_no", "com_cd", "id_no", "buy_tm", "sc_fg"});
    if (!ExecQueryTx(QyInsert(), insert, {row.buyDt, row.prodNo, row.comCd, row.idNo, row.buyTm, QStringLiteral("0")}))
        return MeatPurchaseSave::InsertFailed;
    return MeatPurchaseSave::Stored;
}

bool DeleteMeatPurchase(const QString &buyDt, const QString &prodNo)
{
    return ExecQueryTx(QyInsert(), QStringLiteral("delete from ds_buy_tmp where buy_dt = ? and prod_no = ?"),
                       {buyDt, prodNo});
}

std::optional<qint64> CountMeatPurchases()
{
    QSqlQuery &select = QySelect();
    if (!OpenQuery(select, QStringLiteral("select count(*) from ds_buy_tmp")) || !select.next())
        return std::nullopt;
    const qint64 count = select.value(0).toLongLong();
    select.finish();
    return count;
}


