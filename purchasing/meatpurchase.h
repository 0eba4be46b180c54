#pragma once
// The meat-processing purchase record: each piece bought in is scanned twice,
// the animal number of its carcass and then the supplier's purchase barcode;
// every purchase barcode becomes one row of ds_buy_tmp for its purchase date,
// kept whole (the barcode's layout differs from supplier to supplier and is
// never decoded).

#include <QString>
#include <optional>

// What a scan is, by its length alone.
enum class MeatScan {
    None,            // nothing was scanned
    AnimalNumber,    // exactly 12 characters
    Dropped,         // any other length below 18
    PurchaseBarcode, // 18 characters or more
};
MeatScan ClassifyMeatScan(const QString &scan);

// One row of ds_buy_tmp, as a scan writes it (sc_fg is always '0').
struct MeatPurchase
{
    QString buyDt;  // the purchase date shown
    QString prodNo; // the purchase barcode, whole
    QString comCd;  // the supplier
    QString idNo;   // the last animal number scanned, or empty
    QString buyTm;  // the time of the scan, "hh:mm:ss"
};

enum class MeatPurchaseSave {
    Stored,
    Duplicate,   // that barcode is stored for that date already: nothing written
    CheckFailed, // the duplicate test could not be read (logged): nothing written
    InsertFailed // the insert was refused (logged, rolled back): nothing written
};

// The duplicate test for the row's date, then the insert. The same barcode
// under another date is not a duplicate.
MeatPurchaseSave SaveMeatPurchase(const MeatPurchase &row);

// Removes the row of that date and barcode; false (logged) when the delete failed.
bool DeleteMeatPurchase(const QString &buyDt, const QString &prodNo);

// The number of rows of every date and supplier; nothing when it cannot be read.
std::optional<qint64> CountMeatPurchases();

