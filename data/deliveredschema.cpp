/*
 * Reads the SQL script bundled as a Qt resource, strips its "--" comments and splits it at each
 * semicolon into single-line statements. CreateDeliveredDatabase opens a private SQLite connection
 * to the given file, runs those statements in one transaction and then removes the connection.
 */
#include "data/deliveredschema.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

QStringList DeliveredSchemaStatements()
{
    QFile file(QStringLiteral(":/data/vxpda-schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // Comments go first so that a semicolon inside a comment cannot cut a statement in two.
    text.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    QStringList statements;
    for (const QString &part : text.split(QLatin1Char(';'))) {
        // simplified folds newlines and runs of spaces into single spaces, so the whitespace after
        // the last semicolon becomes empty and is dropped.
        const QString statement = part.simplified();
        if (!statement.isEmpty())
            statements << statement;
    }
    return statements;
}

bool CreateDeliveredDatabase(const QString &hostFile, QString *error)
{
    // The unique name keeps this connection apart from any other one. The inner block ends before
    // removeDatabase so that db and query are destroyed first.
    const QString name = QLatin1String("delivered-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(hostFile);
        ok = db.open();
        if (!ok && error)
            *error = db.lastError().text();
        QSqlQuery query(db);
        const QStringList statements = DeliveredSchemaStatements();
        // A missing or empty script counts as failure, and error is left unchanged.
        ok = ok && !statements.isEmpty() && db.transaction();
        for (const QString &statement : statements) {
            if (!ok)
                break;
            ok = query.exec(statement);
            if (!ok && error)
                *error = query.lastError().text() + QLatin1String(": ") + statement;
        }
        ok = ok && db.commit();
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}
