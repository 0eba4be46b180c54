#pragma once
// Sale vouchers: the lines one customer bought on one terminal and date share
// one voucher number tt_no and are numbered by sun_bun from 1. Both columns
// are integers in the database, so they compare as numbers (10 after 9).

#include <QString>
#include <optional>

struct SaleVoucher
{
    QString pos_no;  // the terminal
    QString sale_dt; // "yyyy-MM-dd"
    QString cust_cd;
};

// The program's terminal, working date and current customer.
SaleVoucher CurrentSaleVoucher();

// The customer's voucher number of that terminal and date or, when the
// customer has none yet, the next free number of that terminal and date (1 for
// the first). Nothing when the customer's voucher cannot be read.
std::optional<qint64> FindTtNo(const SaleVoucher &voucher);
// The next line number of voucher ttNo: 1 when it has no line yet (or its
// lines cannot be read).
qint64 NextSunBun(const SaleVoucher &voucher, qint64 ttNo);

// The customer's number of lines of that terminal and date; nothing when it
// cannot be read.
std::optional<qint64> SaleCount(const SaleVoucher &voucher);
