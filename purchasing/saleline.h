#pragma once
// A meat sale line: the traceability record a scan fills (an animal number
// with its animal, a production label with its cut), the names of its codes,
// and the line saved from it into ds_sale_tt, which the sale entry undoes and
// the sales history deletes by the line's identity (pos_no, sale_dt, tt_no,
// sun_bun).

#include "core/productionlabel.h"
#include "purchasing/vouchers.h"

#include <QTime>

enum class Lookup { Found, NotFound, Failed };

// The animal of an animal number: the record is cleared, then filled from
// ds_id_mst (codes, grade, slaughterhouse and date) with the names of its
// origin, kind and sex. NotFound and Failed leave the record cleared.
Lookup LookupAnimal(const QString &id_no, TR_Animal &animal);

// The names of the codes a label put into the record: part, origin, kind,
// and the sex when the record has one ("해당무" shows as no name). Each name
// is emptied before its lookup, so a code that is not found never shows the
// name of an earlier scan. False when a select failed; the lookups stop there.
bool LookupLabelNames(TR_Animal &animal);

enum class SaleSave {
    NoCustomer,   // no customer chosen
    NoLabel,      // no label decoded since the last clear, or one under 5 g
    AlreadySold,  // the label is in ds_sale_tt already (any terminal, date, customer)
    CheckFailed,  // a select failed (logged)
    InsertFailed, // the insert failed (logged and rolled back)
    Saved,
};

// Saves the record as the next line of the voucher's customer, numbered from
// what is stored at this moment, so no line takes the identity of another.
SaleSave SaveSaleLine(const SaleVoucher &voucher, const TR_Animal &animal, const QTime &time);

enum class SaleUndo { Nothing, Deleted, Failed };

// Deletes the last line of the customer's voucher of that terminal and date.
SaleUndo UndoLastSaleLine(const SaleVoucher &voucher);

// The delete of one line; its values are pos_no, sale_dt, tt_no and sun_bun.
extern const QString SaleLineDelete;
