#include "stock/countcaption.h"

#include "core/database.h"
#include "core/money.h"

QString CountCaption(qint64 count)
{
    const QString text = FormatNumber(Money::fromWhole(count)) + QStringLiteral(" 건");
    const qsizetype bytes = text.toUtf8().size();
    return QString(qMax<qsizetype>(0, 10 - bytes), QLatin1Char(' ')) + text;
}

std::optional<QString> CountCaptionOf(const QString &table)
{
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query, QLatin1String("select count(*) from ") + table))
        return std::nullopt;
    const bool found = query.next() && !query.value(0).isNull();
    const qint64 count = found ? query.value(0).toLongLong() : 0;
    query.finish();
    if (!found)
        return std::nullopt;
    return CountCaption(count);
}
