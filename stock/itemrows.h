#pragma once
// The tables that hold one row per item code (the promotions of mm_bar, the
// label print requests of tt_barprint) as the entry screens read and write
// them: the item looked up, a row replaced as one unit, and the count line.

#include "core/money.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

enum class SaveResult {
    Saved,
    NoBarcode, // nothing to save under: the barcode field is empty
    Failed     // the database refused (logged); the old row is kept
};

// A barcode field that holds nothing but blanks names no item.
bool MissingBarcode(const QString &itemCd);

// Replaces the row of itemCd in table by one with these columns and values
// (item_cd among them): the delete and the insert in one transaction, so a
// refused insert keeps the old row.
SaveResult ReplaceItemRow(const QString &table, const QString &itemCd, const QStringList &columns,
                          const QVariantList &values);

// count(item_cd) of table; nothing when the select failed (logged).
std::optional<qint64> StoredCount(const QString &table);
// "건수:" followed by the count with separators.
QString CountLine(qint64 count);

// Prices as the entry screens show them: separators, no decimals, right-aligned
// in 14 characters.
QString FormatNumberW14(double value);
