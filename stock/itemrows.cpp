/*
 * Helpers for the one-row-per-item tables: a blank-barcode test, replacing an item's row as a
 * delete plus an insert in one transaction, a row count, and the count and price texts.
 */
#include "stock/itemrows.h"

#include "core/database.h"
#include "core/transactionscope.h"

#include <QSqlQuery>

bool MissingBarcode(const QString &itemCd)
{
    // Trimming is only for this test: "   " counts as missing, while " 123" passes and is stored
    // untrimmed.
    return itemCd.trimmed().isEmpty();
}

SaveResult ReplaceItemRow(const QString &table, const QString &itemCd, const QStringList &columns,
                          const QVariantList &values)
{
    if (MissingBarcode(itemCd))
        return SaveResult::NoBarcode;
    TransactionScope tx;
    // table is pasted into the SQL text, not bound, so callers pass fixed table names. A failed
    // delete skips the insert and the commit.
    if (!tx.Exec(QLatin1String("delete from ") + table + QLatin1String(" where item_cd = ?"), {itemCd}) ||
        !tx.Exec(InsertStatement(table, columns), values) || !tx.Commit())
        return SaveResult::Failed;
    return SaveResult::Saved;
}

std::optional<qint64> StoredCount(const QString &table)
{
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query, QLatin1String("select count(item_cd) as cnt_ from ") + table))
        return std::nullopt;
    std::optional<qint64> count;
    if (query.next() && !query.value(0).isNull())
        count = query.value(0).toLongLong();
    query.finish();
    return count;
}

QString CountLine(qint64 count)
{
    // Example: 1234 becomes "건수:1,234".
    return QStringLiteral("건수:") + FormatNumber(Money::fromWhole(count));
}

QString FormatNumberW14(double value)
{
    return FormatNumberW(QStringLiteral("14"), value, 12);
}
