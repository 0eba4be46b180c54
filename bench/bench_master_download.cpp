// A master download of 100,000 items from the fake PC over loopback into
// mm_items, timed from the first byte sent to the commit, against a plain
// prepared-insert loop of the same rows into an empty table of the same
// schema. Prints both times, their ratio and the peak memory.

#include "core/database.h"
#include "core/linkstate.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/deliveredschema.h"
#include "link/pclink.h"
#include "platform/devicepath.h"
#include "tests/support/devicefixture.h"
#include "tests/support/fakepc.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSqlQuery>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int RowCount = 100000;

QStringList itemRow(int n)
{
    return {QStringLiteral("88%1").arg(n, 11, 10, QLatin1Char('0')),
            QStringLiteral("한우 등심 1++ 냉장 똠%1").arg(n),
            QStringLiteral("KG"), QStringLiteral("1"), QString::number(1000 + n % 5000),
            QStringLiteral("%1.50").arg(1200 + n % 7000), QString::number(n % 300), QStringLiteral("0"),
            QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("01"),
            QStringLiteral("%1").arg(n % 90, 2, 10, QLatin1Char('0')), QStringLiteral("040101"),
            QStringLiteral("1"), QStringLiteral("1+"), QStringLiteral("1"),
            QStringLiteral("L0%1").arg(n, 10, 10, QLatin1Char('0')), QStringLiteral("16.67")};
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

bool prepareDevice()
{
    SetBaseDir(QStringLiteral("\\Flash Disk\\Vexa\\"));
    QDir().mkpath(platform::HostPath(DataDir));
    QDir().mkpath(platform::HostPath(LogDir));
    Database1().SetDatabaseName(DbFileName);
    if (!CreateDeliveredDatabase(platform::HostPath(DbFileName)))
        return false;
    // The plain loop's table: mm_items' own schema under another name.
    for (const QString &statement : DeliveredSchemaStatements())
        if (statement.startsWith(QLatin1String("create table mm_items ")))
            return QSqlQuery(Database1().Connection())
                .exec(QString(statement).replace(QLatin1String("mm_items"), QLatin1String("plain_items")));
    return false;
}

// Milliseconds from the first byte the PC sends to the commit of mm_items.
qint64 download()
{
    FakePc pc;
    if (!pc.listen())
        return -1;
    SrvIp = QStringLiteral("127.0.0.1");
    SrvPort = QString::number(pc.port());
    PcLink link;
    link.Start();
    QEventLoop wait;
    QTimer::singleShot(5000, &wait, &QEventLoop::quit);
    QObject::connect(&link, &PcLink::LinkStateChanged, &wait, &QEventLoop::quit);
    if (!PcConnected)
        wait.exec();
    if (!pc.waitForConnection())
        return -1;

    QByteArray bytes = FakePc::Frame(QStringLiteral("x02"), QString::number(RowCount));
    for (int n = 1; n <= RowCount; ++n)
        bytes += FakePc::Record(QStringLiteral("x04"), itemRow(n));
    bytes += FakePc::Frame(QStringLiteral("x03"), QStringLiteral("x03"));

    GetDbOpen = true; // the mark is shown right after the commit
    QElapsedTimer clock;
    qint64 elapsed = -1;
    QEventLoop done;
    QObject::connect(&link, &PcLink::DownloadMarkShown, &done, [&] {
        elapsed = clock.elapsed();
        done.quit();
    });
    QTimer::singleShot(600000, &done, &QEventLoop::quit);
    std::printf("wire bytes: %lld\n", qlonglong(bytes.size()));
    clock.start();
    pc.send(bytes);
    bytes = QByteArray();
    done.exec();
    GetDbOpen = false;
    return elapsed;
}

// Milliseconds of a prepared insert per row in one transaction.
qint64 plainInserts(const QList<QStringList> &rows)
{
    QSqlDatabase db = Database1().Connection();
    QElapsedTimer clock;
    clock.start();
    db.transaction();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("insert into plain_items (item_cd, item_nm, unit_cd, volume, cost_pp, sale_pp, "
                                 "stock_cc, stock_wt, tax_fg, jung_wt, per_g_fg, big_cd, yuk_cd, part_cd, sex_cd, "
                                 "grd_cd, ident_fg, ident_no, profit_rto) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                 "?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const QStringList &row : rows) {
        for (int i = 0; i < row.size(); ++i)
            query.bindValue(i, row.at(i));
        query.exec();
    }
    query.finish();
    db.commit();
    return clock.elapsed();
}

int count(const char *table)
{
    QSqlQuery query(Database1().Connection());
    query.exec(QLatin1String("select count(*) from ") + QLatin1String(table));
    return query.next() ? query.value(0).toInt() : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    DeviceFixture device;
    if (!prepareDevice()) {
        std::fprintf(stderr, "database not prepared\n");
        return 1;
    }
    std::printf("peak memory before the download: %.1f MB\n", peakMegabytes());
    // The download first, so its peak is not that of the plain loop's rows.
    const qint64 downloadMs = download();
    const double downloadPeak = peakMegabytes();
    QList<QStringList> rows;
    rows.reserve(RowCount);
    for (int n = 1; n <= RowCount; ++n)
        rows.append(itemRow(n));
    const qint64 plainMs = plainInserts(rows);
    const int stored = count("mm_items");
    const int plain = count("plain_items");
    Database1().Close();

    std::printf("master download: %d rows stored, %lld ms (first byte sent to commit)\n", stored,
                qlonglong(downloadMs));
    std::printf("plain insert loop: %d rows, %lld ms\n", plain, qlonglong(plainMs));
    std::printf("ratio download / plain: %.2f (goal: at most 2)\n", plainMs > 0 ? double(downloadMs) / plainMs : 0.0);
    std::printf("peak memory of the download (fake PC in the same process): %.1f MB (goal: under 200 MB)\n",
                downloadPeak);
    std::printf("peak memory at the end (with the plain loop's rows): %.1f MB\n", peakMegabytes());
    return downloadMs >= 0 && stored == RowCount && plain == RowCount ? 0 : 1;
}
