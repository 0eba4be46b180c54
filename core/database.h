#pragma once
// The local SQLite database: one connection, one transaction object, the two
// shared queries, and the statement routines every screen goes through.
//
// Values are always bound parameters ("?" in the statement, the values in
// order); the log still gets the whole statement, with each value written in
// as a quoted literal.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// The one connection. It opens with the first statement and stays open.
class TDatabase
{
public:
    void Close();
    bool Connected() const;
    void SetDatabaseName(const QString &deviceFile);
    QString DatabaseName() const { return name; }
    // The connection, opened on first use; a file that cannot be opened leaves
    // it closed, so every statement on it fails (and is logged).
    QSqlDatabase Connection();

private:
    QString name;
};

// The one transaction of the connection.
class TTransaction
{
public:
    bool Active() const { return active; }
    bool StartTransaction();
    bool Commit();
    // Ends without commit: what the transaction holds is discarded.
    void EndTransaction();

private:
    bool active = false;
};

TDatabase &Database1();
TTransaction &Transaction1();
QSqlQuery &QySelect();
QSqlQuery &QyInsert();

// Runs a select and leaves its result open on query; false (and logged) on
// error. A query set forward-only before reads its result forward only.
bool OpenQuery(QSqlQuery &query, const QString &sql, const QVariantList &values = {});
// Runs a statement inside whatever transaction is open; false (and logged) on error.
bool ExecQuery(QSqlQuery &query, const QString &sql, const QVariantList &values = {});
// Runs one statement in a transaction of its own: committed, or rolled back,
// logged and false.
bool ExecQueryTx(QSqlQuery &query, const QString &sql, const QVariantList &values = {});

// The statement as the log shows it: each "?" replaced by its value as a
// quoted SQL literal (inner quotes doubled), NULL for a null value.
QString StatementText(const QString &sql, const QVariantList &values);
QString QuotedLiteral(const QVariant &value);

bool TableExists(const QString &name);
bool TableSqlContains(const QString &table, const QString &word);

// Creates the program's own tables where missing, stopping at the first
// failure, then adds tt_buy.profit_rto when tt_buy lacks it and the index of
// ds_sale_tt on prod_no when ds_sale_tt lacks it.
void CreateLocalTables();
