/*
 * Counts a table's rows with the select query and turns the count into its caption. table is
 * joined into the SQL text as it stands.
 */
#include "stock/countcaption.h"

#include "core/database.h"
#include "core/textutil.h"

std::optional<QString> CountCaptionOf(const QString &table)
{
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query, QLatin1String("select count(*) from ") + table))
        return std::nullopt;
    // A missing or null count gives nothing rather than a zero caption.
    const bool found = query.next() && !query.value(0).isNull();
    const qint64 count = found ? query.value(0).toLongLong() : 0;
    query.finish();
    if (!found)
        return std::nullopt;
    return CountCaption(count);
}
