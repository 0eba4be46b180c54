/*
 * Computes the numbers a sale line is saved under: the voucher number tt_no of a customer on one
 * terminal and date, the next line number sun_bun within it, and the customer's line count. Every
 * lookup goes through firstValue, which keeps a failed select (nothing) apart from a missing row
 * or a NULL value (an empty QVariant).
 */
#include "purchasing/vouchers.h"

#include "core/database.h"
#include "core/globals.h"
#include "core/money.h"
#include "core/settings.h"
#include "core/textutil.h"

#include <QSqlQuery>

namespace {

// The first column of the first row of a select: empty (null) when there is
// no row or the value is null, nothing when the select fails.
std::optional<QVariant> firstValue(const QString &sql, const QVariantList &values)
{
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query, sql, values))
        return std::nullopt;
    // Only the first row is read, and the query is finished either way before the next lookup
    // opens it again.
    const QVariant value = query.next() ? query.value(0) : QVariant();
    query.finish();
    return value;
}

} // namespace

SaleVoucher CurrentSaleVoucher()
{
    return {PosNo, WorkDate, CustCd};
}

std::optional<qint64> FindTtNo(const SaleVoucher &voucher)
{
    const std::optional<QVariant> own =
        firstValue(QStringLiteral("select tt_no from ds_sale_tt where pos_no = ? and sale_dt = ? and cust_cd = ?"),
                   {voucher.pos_no, voucher.sale_dt, voucher.cust_cd});
    if (!own)
        return std::nullopt;
    // The tt_no is taken from the first of the customer's lines found.
    if (!own->isNull())
        return own->toLongLong();
    const std::optional<QVariant> highest =
        firstValue(QStringLiteral("select max(tt_no) from ds_sale_tt where pos_no = ? and sale_dt = ?"),
                   {voucher.pos_no, voucher.sale_dt});
    // With no line on that terminal and date the maximum is NULL, giving 1; a failed select of the
    // maximum also gives 1.
    if (!highest || highest->isNull())
        return 1;
    return highest->toLongLong() + 1;
}

qint64 NextSunBun(const SaleVoucher &voucher, qint64 ttNo)
{
    const std::optional<QVariant> highest = firstValue(
        QStringLiteral("select max(sun_bun) from ds_sale_tt where pos_no = ? and sale_dt = ? and cust_cd = ? "
                       "and tt_no = ?"),
        {voucher.pos_no, voucher.sale_dt, voucher.cust_cd, ttNo});
    if (!highest || highest->isNull())
        return 1;
    return highest->toLongLong() + 1;
}

std::optional<qint64> SaleCount(const SaleVoucher &voucher)
{
    const std::optional<QVariant> count =
        firstValue(QStringLiteral("select count(*) from ds_sale_tt where pos_no = ? and sale_dt = ? and cust_cd = ?"),
                   {voucher.pos_no, voucher.sale_dt, voucher.cust_cd});
    // count(*) returns a row even when nothing matches, so nothing here comes from a failed
    // select.
    if (!count || count->isNull())
        return std::nullopt;
    return count->toLongLong();
}


