#pragma once
// Statements that belong together run as one unit on Transaction1: a
// TransactionScope begins the transaction when it is made and rolls it back
// when it goes out of scope without Commit(), so an early return or a failed
// statement never leaves half of a save behind.
//
//     TransactionScope tx;
//     if (!tx.Exec(deleteOld, {key}) || !tx.Exec(insertNew, values) || !tx.Commit())
//         return ShowMsg(QStringLiteral("저장할 수 없습니다."), false);

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

class TransactionScope
{
public:
    TransactionScope();
    ~TransactionScope();
    TransactionScope(const TransactionScope &) = delete;
    TransactionScope &operator=(const TransactionScope &) = delete;

    // The transaction began and is neither committed nor rolled back.
    bool Active() const { return began && !done; }
    // One statement inside the transaction; false (and logged) when it fails
    // or the transaction never began.
    bool Exec(const QString &sql, const QVariantList &values = {});
    // Commits; false (and logged) when the commit fails, which rolls back.
    bool Commit();
    // The query the statements run on (reused, so a select's result can be read).
    QSqlQuery &Query() { return query; }

private:
    QSqlQuery query;
    bool began = false;
    bool done = false;
};

// One statement with its bound values.
struct SqlStatement
{
    QString sql;
    QVariantList values;
};

// The statements in one transaction: all of them, or none. False (and logged)
// when one of them or the commit failed.
bool ExecAsOne(const QList<SqlStatement> &statements);

// "insert into table (a, b) values (?, ?)".
QString InsertStatement(const QString &table, const QStringList &columns);
