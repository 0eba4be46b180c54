/*
 * Keeps one named QSQLITE connection, opened lazily under the host path of the file name set
 * earlier, with the shared select and insert queries and the single transaction held as
 * function-local statics. Every statement goes through run(), which rebinds the given query to the
 * live connection before preparing it, and each failure is logged as SQL text with its values
 * spliced in. ExecQueryTx wraps one statement in its own transaction and rolls back if the
 * statement or the commit fails. CreateLocalTables uses these to add missing tables, a column and
 * an index to an existing database.
 */
#include "core/database.h"

#include "core/databasewait.h"
#include "core/log.h"
#include "platform/devicepath.h"

#include <QSqlError>
#include <QSqlRecord>

namespace {

// One name for every caller, so all queries share a single connection and its transaction state.
const QString ConnectionName = QStringLiteral("Database1");

QSqlDatabase connectionObject()
{
    // Fetched without opening, so that Connection can first apply the file name from
    // SetDatabaseName.
    if (QSqlDatabase::contains(ConnectionName))
        return QSqlDatabase::database(ConnectionName, false);
    return QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConnectionName);
}

// Attaches the query to the connection and runs sql with its values; a query
// set forward-only stays so.
bool run(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    // The old result set is released before the query object is replaced; forward-only is saved
    // because a new QSqlQuery starts without it.
    query.finish();
    const bool forwardOnly = query.isForwardOnly();
    // Rebuilt on every call, so a default-constructed static query such as QySelect works once the
    // connection exists.
    query = QSqlQuery(Database1().Connection());
    query.setForwardOnly(forwardOnly);
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

void logFailure(const QString &sql, const QVariantList &values)
{
    WriteLog(StatementText(sql, values));
}

} // namespace

void TDatabase::Close()
{
    // Queries are released and any open transaction is rolled back before the connection closes.
    QySelect() = QSqlQuery();
    QyInsert() = QSqlQuery();
    Transaction1().EndTransaction();
    connectionObject().close();
}

bool TDatabase::Connected() const
{
    return QSqlDatabase::contains(ConnectionName) && QSqlDatabase::database(ConnectionName, false).isOpen();
}

void TDatabase::SetDatabaseName(const QString &deviceFile)
{
    name = deviceFile;
}

QSqlDatabase TDatabase::Connection()
{
    QSqlDatabase db = connectionObject();
    // The name is set only while the connection is closed, so a new name takes effect at the next
    // open.
    if (!db.isOpen()) {
        db.setDatabaseName(platform::HostPath(name));
        if (db.open())
            WaitWhileLocked(db);
    }
    return db;
}

bool TTransaction::StartTransaction()
{
    // Any transaction still marked active is rolled back first, so transactions never nest.
    EndTransaction();
    active = Database1().Connection().transaction();
    return active;
}

bool TTransaction::Commit()
{
    if (!active)
        return false;
    const bool ok = Database1().Connection().commit();
    // A failed commit leaves active set, so the following EndTransaction rolls the work back.
    if (ok)
        active = false;
    return ok;
}

void TTransaction::EndTransaction()
{
    if (!active)
        return;
    active = false;
    // Uses connectionObject rather than Connection, so ending a transaction never reopens a closed
    // database.
    QSqlDatabase db = connectionObject();
    if (db.isOpen())
        db.rollback();
}

TDatabase &Database1()
{
    static TDatabase database;
    return database;
}

TTransaction &Transaction1()
{
    static TTransaction transaction;
    return transaction;
}

QSqlQuery &QySelect()
{
    static QSqlQuery query;
    return query;
}

QSqlQuery &QyInsert()
{
    static QSqlQuery query;
    return query;
}

bool OpenQuery(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    // A statement that runs but is not a select also counts as a failure and is logged.
    if (run(query, sql, values) && query.isSelect())
        return true;
    logFailure(sql, values);
    return false;
}

bool ExecQuery(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    if (run(query, sql, values))
        return true;
    logFailure(sql, values);
    return false;
}

bool ExecQueryTx(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    TTransaction &tx = Transaction1();
    if (tx.StartTransaction() && run(query, sql, values)) {
        // Releases the statement before the commit so no active statement remains on the
        // connection.
        query.finish();
        if (tx.Commit())
            return true;
    }
    logFailure(sql, values);
    tx.EndTransaction();
    return false;
}

// Null gives bare NULL, anything else is quoted with quotes doubled: O'Neil becomes 'O''Neil'.
QString QuotedLiteral(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    QString text = value.toString();
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// Example: "a = ? and b = '?'" with {7} gives "a = '7' and b = '?'". Placeholders beyond the
// values stay as ?, surplus values are dropped.
QString StatementText(const QString &sql, const QVariantList &values)
{
    QString text;
    text.reserve(sql.size() + 16 * values.size());
    bool quoted = false;
    qsizetype next = 0;
    for (const QChar c : sql) {
        // A doubled quote toggles twice, so an escaped quote leaves the state unchanged.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (c == QLatin1Char('?') && !quoted && next < values.size())
            text += QuotedLiteral(values.at(next++));
        else
            text += c;
    }
    return text;
}

namespace {

// Returns whether the table exists and, when sql is given, fills it with the create text, or empty
// if absent.
bool masterRow(const QString &name, QString *sql)
{
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query, QStringLiteral("select name, sql from sqlite_master where type = 'table' and name = ?"),
                   {name}))
        return false;
    const bool found = query.next();
    if (sql)
        *sql = found ? query.value(1).toString() : QString();
    query.finish();
    return found;
}

} // namespace

bool TableExists(const QString &name)
{
    return masterRow(name, nullptr);
}

// A missing table yields empty text and so false; the match is a plain substring anywhere in the
// create statement.
bool TableSqlContains(const QString &table, const QString &word)
{
    QString sql;
    masterRow(table, &sql);
    return sql.contains(word, Qt::CaseSensitive);
}

void CreateLocalTables()
{
    static const struct {
        const char *name;
        const char *create;
    } tables[] = {
        {"ds_buy_tmp", "create table ds_buy_tmp (buy_dt varchar(10) not null, prod_no varchar(50) not null, "
                       "com_cd varchar(6) not null, id_no varchar(6), buy_tm varchar(08), sc_fg varchar(01), "
                       "constraint pk_ds_buy_tmp primary key (buy_dt, prod_no))"},
        {"ds_prod_st", "create table ds_prod_st (st_dt varchar(10) not null, prod_no varchar(30) not null, "
                       "st_tm varchar(08), sc_fg varchar(01), constraint pk_ds_prod_st primary key (st_dt, prod_no))"},
        {"ds_prod_tmp", "create table ds_prod_tmp (id_no varchar(15), item_cd varchar(14), doche_no varchar(06), "
                        "dochuk_nm varchar(50), dochuk_dt varchar(10), ice_nm varchar(06), cust_cd varchar(18), "
                        "part_cd varchar(06), sex_cd varchar(06), grd_cd varchar(06), "
                        "constraint pk_ds_prod_tmp primary key (id_no))"},
        {"mm_bar", "create table mm_bar (item_cd varchar(14), ev_f_date varchar(10), ev_f_time varchar(08), "
                   "ev_t_date varchar(10), ev_t_time varchar(08), ev_sale_pp double, ev_cost_pp double, "
                   "ev_max_cc double, ev_now_cc double, modi_dt varchar(08), modi_cd varchar(08), "
                   "constraint pk_mm_bar primary key (item_cd))"},
        {"mm_new_items", "create table mm_new_items (item_cd varchar(14) not null, item_nm varchar(50), "
                         "cost_pp double, sale_pp double, profit_rto double, com_cd varchar(06), tax_fg varchar(01), "
                         "constraint pk_mm_new_items primary key (item_cd))"},
        {"tt_barprint", "create table tt_barprint (item_cd varchar(14) not null, prn_cnt double, "
                        "constraint pk_tt_barprint primary key (item_cd))"},
        {"tt_web", "create table tt_web (key_ double not null, shop_cd varchar(06), shop_nm varchar(50), "
                   "item_cd varchar(14), item_nm varchar(50), buy_dt varchar(10), buy_pp double, buy_cnt double, "
                   "sale_pp double, tax_fg varchar(01), event_fg varchar(01), ad_si_do varchar(6), "
                   "shop_size varchar(05), constraint pk_tt_web primary key (key_))"},
    };
    for (const auto &table : tables) {
        const QString name = QLatin1String(table.name);
        // Existing tables are left as they are; the first failed create stops everything after it,
        // including the column and index steps.
        if (!TableExists(name) && !ExecQueryTx(QyInsert(), QLatin1String(table.create)))
            return;
    }
    if (!TableSqlContains(QStringLiteral("tt_buy"), QStringLiteral("profit_rto")))
        ExecQueryTx(QyInsert(), QStringLiteral("alter table tt_buy add profit_rto double"));
    // The sale entry looks every scanned label up among the sold ones.
    if (TableExists(QStringLiteral("ds_sale_tt")))
        ExecQueryTx(QyInsert(),
                    QStringLiteral("create index if not exists ix_ds_sale_tt_prod_no on ds_sale_tt (prod_no)"));
}
