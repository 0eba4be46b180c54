#include "link/heldbatch.h"

#include "core/database.h"
#include "core/log.h"
#include "link/cp949.h"
#include "link/pcframe.h"

#include <QSqlQuery>
#include <QVariantList>

QVariant BoundText(const QString &field)
{
    return field.isNull() ? QVariant(QStringLiteral("")) : QVariant(field);
}

void HeldBatch::AddRow(QByteArrayView payload)
{
    payloads += payload;
    payloads += ETX;
    ++rows;
}

QString HeldBatch::insertStatement() const
{
    QStringList columns = kind->columns;
    if (kind->kind == BatchKind::Prices)
        columns.prepend(QStringLiteral("key_"));
    const QString marks = QStringLiteral("?, ").repeated(columns.size() - 1) + QLatin1Char('?');
    return QLatin1String("insert into ") + kind->table + QLatin1String(" (") + columns.join(QLatin1String(", ")) +
           QLatin1String(") values (") + marks + QLatin1Char(')');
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
    TTransaction &tx = Transaction1();
    if (!tx.StartTransaction()) {
        WriteLog(QLatin1String("begin transaction for ") + kind->table);
        return result;
    }
    QSqlQuery query(Database1().Connection());
    const QString remove = QLatin1String("delete from ") + kind->table;
    // A table that cannot be emptied is not refilled on top of its old rows.
    if (!keepRows && !ExecQuery(query, remove)) {
        tx.EndTransaction();
        return result;
    }
    const QString insert = insertStatement();
    if (!query.prepare(insert)) {
        WriteLog(insert);
        tx.EndTransaction();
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
            values.append(row); // key_, numbered from 1
        for (const QString &field : fields)
            values.append(BoundText(field));
        for (qsizetype i = 0; i < values.size(); ++i)
            query.bindValue(int(i), values.at(i));
        if (query.exec())
            ++result.stored;
        else
            WriteLog(StatementText(insert, values));
    }
    query.finish();
    if (!tx.Commit()) {
        WriteLog(QLatin1String("commit of ") + kind->table);
        tx.EndTransaction();
        return result;
    }
    result.committed = true;
    return result;
}
