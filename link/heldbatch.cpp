#include "link/heldbatch.h"

#include "core/database.h"
#include "core/log.h"
#include "core/transactionscope.h"
#include "link/cp949.h"
#include "link/pcframe.h"

#include <QSqlQuery>
#include <QVariantList>

QVariant BoundText(const QString &field)
{
    return field.isNull() ? QVariant(QStringLiteral("")) : QVariant(field);
}

bool HeldBatch::AddRow(QByteArrayView payload)
{
    if (payloads.size() + payload.size() + 1 > MaxBytes)
        return false;
    payloads += payload;
    payloads += ETX;
    ++rows;
    return true;
}

QString HeldBatch::insertStatement() const
{
    QStringList columns = kind->columns;
    if (kind->kind == BatchKind::Prices)
        columns.prepend(QStringLiteral("key_"));
    return InsertStatement(kind->table, columns);
}

QStringList HeldBatch::decodedRow(QByteArrayView payload) const
{
    return RecordFields(FromCp949(payload), int(kind->columns.size()));
}

HeldBatch::Result HeldBatch::Apply() const
{
    // The price answer adds to what the lookup left (it empties tt_web itself).
    const bool keepRows = kind->kind == BatchKind::Prices;
    Result result;
    TransactionScope tx;
    // A table that cannot be emptied is not refilled on top of its old rows.
    if (!keepRows && !tx.Exec(QLatin1String("delete from ") + kind->table))
        return result;
    QSqlQuery &query = tx.Query();
    const QString insert = insertStatement();
    if (!query.prepare(insert)) {
        WriteLog(insert);
        return result;
    }
    QVariantList values;
    QByteArrayView rest(payloads);
    for (int row = 1; row <= rows; ++row) {
        const qsizetype end = rest.indexOf(ETX);
        const QStringList fields = decodedRow(rest.first(end));
        rest = rest.sliced(end + 1);
        values.clear();
        if (kind->kind == BatchKind::Prices)
            values.append(keyBase + row); // key_, numbered from 1
        for (const QString &field : fields)
            values.append(BoundText(field));
        for (qsizetype i = 0; i < values.size(); ++i)
            query.bindValue(int(i), values.at(i));
        if (query.exec())
            ++result.stored;
        else
            WriteLog(StatementText(insert, values));
    }
    if (!tx.Commit()) {
        WriteLog(QLatin1String("commit of ") + kind->table);
        return result;
    }
    result.committed = true;
    return result;
}

HeldBatch::Result HeldBatch::ApplyAndRelease()
{
    const Result result = Apply();
    keyBase += rows;
    rows = 0;
    payloads.clear();
    return result;
}
