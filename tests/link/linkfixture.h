/*
 * Builds a fresh device whose database holds the delivered schema plus the program's own local
 * tables, and offers small readers for stored rows and for the day's log file. A test constructs
 * one LinkFixture first. The free functions then read through Database1's connection, which the
 * constructor has pointed at the newly created file.
 */
#pragma once
// A fresh device with the delivered database and the program's own tables,
// and small readers of what is stored and logged.

#include "core/database.h"
#include "core/linkstate.h"
#include "core/paths.h"
#include "data/deliveredschema.h"
#include "platform/devicepath.h"
#include "tests/support/devicefixture.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QtTest>

class LinkFixture
{
public:
    LinkFixture()
    {
        SetBaseDir(QStringLiteral("\\Flash Disk\\Vexa\\"));
        QDir().mkpath(platform::HostPath(DataDir));
        QDir().mkpath(platform::HostPath(LogDir));
        // The open connection is closed before the name changes, so later queries open the newly
        // created file rather than one left open earlier.
        Database1().Close();
        Database1().SetDatabaseName(DbFileName);
        // A failed creation is kept in ready rather than aborting, so a test can verify it before
        // relying on any table.
        ready = CreateDeliveredDatabase(platform::HostPath(DbFileName));
        CreateLocalTables();
        PcConnected = PingOk = PingDone = CmdDone = GetDbOpen = false;
    }
    ~LinkFixture()
    {
        Database1().Close();
        PcConnected = GetDbOpen = false;
    }
    LinkFixture(const LinkFixture &) = delete;
    LinkFixture &operator=(const LinkFixture &) = delete;

    bool ready = false;

private:
    DeviceFixture device;
};

// Every row of a select, each as its fields' texts.
inline QList<QStringList> Rows(const QString &sql, const QVariantList &values = {})
{
    QList<QStringList> rows;
    QSqlQuery query(Database1().Connection());
    if (!OpenQuery(query, sql, values))
        return rows;
    while (query.next()) {
        QStringList row;
        for (int i = 0; i < query.record().count(); ++i)
            row.append(query.value(i).toString());
        rows.append(row);
    }
    return rows;
}

inline int CountRows(const QString &table)
{
    const QList<QStringList> rows = Rows(QLatin1String("select count(*) from ") + table);
    // -1 marks a failed query, so a missing table is told apart from an empty one, which gives 0.
    return rows.isEmpty() ? -1 : rows.first().first().toInt();
}

inline bool Exec(const QString &sql, const QVariantList &values = {})
{
    return ExecQueryTx(QyInsert(), sql, values);
}

// Today's log, as text.
inline QString TodaysLog()
{
    // The log is named by today's date, e.g. 20240301.log in LogDir; a missing or unreadable file
    // gives an empty string.
    QFile file(platform::HostPath(LogDir + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
                                  QLatin1String(".log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
