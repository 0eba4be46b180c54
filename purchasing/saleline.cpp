/*
 * Fills a traceability record from an animal number and the names of its codes, and saves or
 * undoes one sale line in ds_sale_tt. Each select runs on the query QySelect returns and is
 * finished before its function goes on or returns. SaveSaleLine refuses the line before any write
 * when the customer, the weight or a free label is missing. It then asks the voucher functions for
 * the customer's tt_no and next sun_bun as stored at that moment, and inserts the twenty values in
 * SaleLineColumns order. UndoLastSaleLine uses the same two numbers to find the line it deletes.
 */
#include "purchasing/saleline.h"

#include "core/database.h"
#include "core/textutil.h"
#include "core/transactionscope.h"

#include <QSqlQuery>

const QString SaleLineDelete =
    QStringLiteral("delete from ds_sale_tt where pos_no = ? and sale_dt = ? and tt_no = ? and sun_bun = ?");

namespace {

// This order is the order of the values SaveSaleLine builds, so a column added here needs its
// value at the same position there.
const QStringList SaleLineColumns = {
    "pos_no", "sale_dt", "sale_tm", "tt_no", "sun_bun", "item_cd", "sale_wt", "back_fg", "sale_fg", "id_no",
    "part_cd", "cust_cd", "dochuk_nm", "dochuk_dt", "big_cd", "yuk_cd", "sex_cd", "grd_cd", "sc_fg", "prod_no",
};

// Texts are stored as texts, an empty one too (never NULL).
QVariant text(const QString &value)
{
    // isNull is true only for a default-constructed QString; an empty but non-null one passes
    // through unchanged.
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// Looks one name up into *name (emptied first); false when the select failed.
bool lookUpName(const QString &sql, const QString &code, QString *name)
{
    // Cleared first, so a code with no row leaves the name empty and still returns true; only a
    // failed select returns false.
    name->clear();
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query, sql, {code}))
        return false;
    if (query.next())
        *name = query.value(0).toString();
    query.finish();
    return true;
}

} // namespace

Lookup LookupAnimal(const QString &id_no, TR_Animal &animal)
{
    animal.Clear();
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query,
                   QStringLiteral("select A.id_no, A.big_cd, A.yuk_cd, A.sex_cd, A.grd_cd, A.dochuk_nm, A.dochuk_dt, "
                                  "B.big_nm, C.yuk_nm, D.sex_nm from ds_id_mst A "
                                  "left outer join ds_big B on A.big_cd = B.big_cd "
                                  "left outer join ds_yuk C on A.yuk_cd = C.yuk_cd "
                                  "left outer join ds_sex D on A.sex_cd = D.sex_cd where A.id_no = ?"),
                   {id_no}))
        return Lookup::Failed;
    // Only the first matching row is read; with no row the query is finished and the record stays
    // as Clear left it.
    if (!query.next()) {
        query.finish();
        return Lookup::NotFound;
    }
    // The indices follow the select list; the left outer joins give an empty name when a code has
    // no row in ds_big, ds_yuk or ds_sex.
    const auto field = [&query](int i) { return query.value(i).toString(); };
    animal.id_no = field(0);
    animal.big_cd = field(1);
    animal.yuk_cd = field(2);
    animal.sex_cd = field(3);
    animal.grd_cd = field(4);
    animal.dochuk_nm = field(5);
    animal.dochuk_dt = field(6);
    animal.big_nm = field(7);
    animal.yuk_nm = field(8);
    animal.sex_nm = field(9);
    query.finish();
    return Lookup::Found;
}

bool LookupLabelNames(TR_Animal &animal)
{
    if (!lookUpName(QStringLiteral("select part_nm from ds_part where part_cd = ?"), animal.part_cd, &animal.part_nm)
        || !lookUpName(QStringLiteral("select big_nm from ds_big where big_cd = ?"), animal.big_cd, &animal.big_nm)
        || !lookUpName(QStringLiteral("select yuk_nm from ds_yuk where yuk_cd = ?"), animal.yuk_cd, &animal.yuk_nm))
        return false;
    // With no sex code no select runs, so the name is emptied here instead of by lookUpName.
    if (animal.sex_cd.isEmpty()) {
        animal.sex_nm.clear();
        return true;
    }
    if (!lookUpName(QStringLiteral("select sex_nm from ds_sex where sex_cd = ?"), animal.sex_cd, &animal.sex_nm))
        return false;
    if (animal.sex_nm == QStringLiteral("해당무"))
        animal.sex_nm.clear();
    return true;
}

SaleSave SaveSaleLine(const SaleVoucher &voucher, const TR_Animal &animal, const QTime &time)
{
    if (voucher.cust_cd.isEmpty())
        return SaleSave::NoCustomer;
    // Money() is the default weight, so a record whose weight was never set is refused as NoLabel.
    if (animal.sale_wt == Money())
        return SaleSave::NoLabel;
    QSqlQuery &query = QySelect();
    // The label's prod_no is sought in every row of ds_sale_tt; a single row is enough to refuse
    // it.
    if (!OpenQuery(query, QStringLiteral("select prod_no from ds_sale_tt where prod_no = ?"), {text(animal.prod_no)}))
        return SaleSave::CheckFailed;
    const bool sold = query.next();
    query.finish();
    if (sold)
        return SaleSave::AlreadySold;
    // The voucher and line of the customer, terminal and date as they are now,
    // whatever another screen changed since this one last looked.
    const std::optional<qint64> ttNo = FindTtNo(voucher);
    if (!ttNo)
        return SaleSave::CheckFailed;
    const qint64 sunBun = NextSunBun(voucher, *ttNo);
    const QString zero = QStringLiteral("0");
    // The three plain "0" texts fill back_fg, sale_fg and sc_fg, and the weight is stored as its
    // Money text.
    const QVariantList values = {
        text(voucher.pos_no), text(voucher.sale_dt), TimeText(time), *ttNo, sunBun,
        text(animal.item_cd), animal.sale_wt.toString(), zero, zero, text(animal.id_no),
        text(animal.part_cd), text(voucher.cust_cd), text(animal.dochuk_nm), text(animal.dochuk_dt),
        text(animal.big_cd), text(animal.yuk_cd), text(animal.sex_cd), text(animal.grd_cd), zero,
        text(animal.prod_no),
    };
    if (!ExecQueryTx(QyInsert(), InsertStatement(QStringLiteral("ds_sale_tt"), SaleLineColumns), values))
        return SaleSave::InsertFailed;
    return SaleSave::Saved;
}

SaleUndo UndoLastSaleLine(const SaleVoucher &voucher)
{
    const std::optional<qint64> ttNo = FindTtNo(voucher);
    if (!ttNo)
        return SaleUndo::Failed;
    const qint64 last = NextSunBun(voucher, *ttNo) - 1;
    if (last == 0)
        return SaleUndo::Nothing;
    // cust_cd is not bound: the tt_no from FindTtNo is already this customer's own.
    if (!ExecQueryTx(QyInsert(), SaleLineDelete, {text(voucher.pos_no), text(voucher.sale_dt), *ttNo, last}))
        return SaleUndo::Failed;
    return SaleUndo::Deleted;
}
