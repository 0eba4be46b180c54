/*
 * Reads the names for a production label's part, and records or removes the label in one date's
 * meat-product count. SaveProdCount checks for an existing row and inserts within one transaction,
 * so a label is stored at most once per date.
 */
#include "stock/meatcount.h"

#include "core/database.h"
#include "core/transactionscope.h"
#include "link/fieldtext.h"

// The record's six fields are written only when a part row matches; otherwise this function leaves
// the record as it was.
bool ReadPartNames(const QString &partCd, TR_Animal *record)
{
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query,
                   QStringLiteral("select P.big_cd, P.yuk_cd, P.part_cd, P.part_nm, B.big_nm, Y.yuk_nm from ds_part P "
                                  "left outer join ds_big B on P.big_cd = B.big_cd "
                                  "left outer join ds_yuk Y on P.yuk_cd = Y.yuk_cd where P.part_cd = ?"),
                   {partCd}))
        return false;
    if (query.next()) {
        record->big_cd = FieldText(query.value(0));
        record->yuk_cd = FieldText(query.value(1));
        record->part_cd = FieldText(query.value(2));
        record->part_nm = FieldText(query.value(3));
        record->big_nm = FieldText(query.value(4));
        record->yuk_nm = FieldText(query.value(5));
    }
    query.finish();
    return true;
}

ProdCountSave SaveProdCount(const QString &stDt, const QString &prodNo, const QString &time)
{
    // An empty label is refused before any database work.
    if (prodNo.isEmpty())
        return ProdCountSave::NothingScanned;
    TransactionScope tx;
    if (!tx.Exec(QStringLiteral("select prod_no from ds_prod_st where st_dt = ? and prod_no = ?"), {stDt, prodNo}))
        return ProdCountSave::Failed;
    // A row for this date and label means Duplicate. Returning there leaves the transaction
    // uncommitted, so nothing is stored.
    const bool counted = tx.Query().next();
    tx.Query().finish();
    if (counted)
        return ProdCountSave::Duplicate;
    if (!tx.Exec(InsertStatement(QStringLiteral("ds_prod_st"), {"st_dt", "prod_no", "st_tm", "sc_fg"}),
                 {stDt, prodNo, time, QStringLiteral("0")}) ||
        !tx.Commit())
        return ProdCountSave::Failed;
    return ProdCountSave::Saved;
}

bool DeleteProdCount(const QString &stDt, const QString &prodNo)
{
    // A delete that matches no row still succeeds, so deleting twice is not an error.
    return ExecQueryTx(QyInsert(), QStringLiteral("delete from ds_prod_st where st_dt = ? and prod_no = ?"),
                       {stDt, prodNo});
}
