/*
 * TransactionScope begins on Transaction1 when it is made and runs every statement on one reused
 * query. Commit marks it done, and the destructor ends a transaction that is still active.
 * ExecAsOne wraps a list in one scope and stops at the first failure.
 */
#include "core/transactionscope.h"

#include "core/database.h"
#include "core/log.h"

TransactionScope::TransactionScope()
    : query(Database1().Connection())
{
    began = Transaction1().StartTransaction();
    if (!began)
        WriteLog(QStringLiteral("begin transaction failed"));
}

TransactionScope::~TransactionScope()
{
    query.finish();
    if (Active())
        Transaction1().EndTransaction();
}

bool TransactionScope::Exec(const QString &sql, const QVariantList &values)
{
    if (!Active()) {
        WriteLog(StatementText(sql, values));
        return false;
    }
    return ExecQuery(query, sql, values);
}

bool TransactionScope::Commit()
{
    if (!Active())
        return false;
    query.finish();
    // Marked done before committing, so the destructor leaves a committed transaction alone; a
    // failed commit is ended here instead.
    done = true;
    if (Transaction1().Commit())
        return true;
    WriteLog(QStringLiteral("commit failed"));
    Transaction1().EndTransaction();
    return false;
}

bool ExecAsOne(const QList<SqlStatement> &statements)
{
    TransactionScope tx;
    for (const SqlStatement &statement : statements)
        if (!tx.Exec(statement.sql, statement.values))
            return false;
    return tx.Commit();
}

QString InsertStatement(const QString &table, const QStringList &columns)
{
    // Columns a and b give "(a, b) values (?, ?)".
    return QLatin1String("insert into ") + table + QLatin1String(" (") + columns.join(QLatin1String(", ")) +
           QLatin1String(") values (") + QStringLiteral("?, ").repeated(columns.size() - 1) + QLatin1String("?)");
}
