// A master download of item rows from a PC on loopback into mm_items, timed
// from the first byte the PC sends to the committed rows, against loops that
// insert the same rows into the same table in the same run: a plain prepared
// insert on the SQLite C API (the goal's measure) and the same on QtSql.
//
//     bench_master_download                 10,000, 100,000 and 300,000 rows
//     bench_master_download ROWS...         those sizes
//
// Each size runs in a process of its own (so its peak memory is its own),
// 5 times; the PC is a child process that sends the batch when told. Printed:
// min and median of each time and of the ratios, and the peak memory of the
// download (before the loops' rows exist).

#include "bench/runstats.h"
#include "core/database.h"
#include "core/linkstate.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/deliveredschema.h"
#include "link/pclink.h"
#include "link/sqliteapi.h"
#include "platform/devicepath.h"
#include "tests/support/devicefixture.h"
#include "tests/support/fakepc.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QSqlQuery>
#include <QTimer>
#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int Repeats = 5;
const char *const ItemInsert = "insert into mm_items (item_cd, item_nm, unit_cd, volume, cost_pp, sale_pp, stock_cc, "
                               "stock_wt, tax_fg, jung_wt, per_g_fg, big_cd, yuk_cd, part_cd, sex_cd, grd_cd, "
                               "ident_fg, ident_no, profit_rto) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?)";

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

// ---- the PC: a child process on a plain socket ------------------------------

struct Pc
{
    pid_t pid = -1;
    int go = -1; // a byte written here makes it send the batch
    quint16 port = 0;
};

bool sendAll(int socket, const QByteArray &bytes)
{
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t sent = ::send(socket, bytes.constData() + at, size_t(bytes.size() - at), MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        at += sent;
    }
    return true;
}

// Accepts one connection after another and sends the batch on each when told.
[[noreturn]] void runPc(int listener, int go, const QByteArray &batch)
{
    for (;;) {
        const int socket = ::accept(listener, nullptr, nullptr);
        char byte = 0;
        if (socket < 0 || ::read(go, &byte, 1) != 1)
            _exit(0);
        sendAll(socket, batch);
        while (::recv(socket, &byte, 1, 0) > 0) {
        } // until the handheld closes
        ::close(socket);
    }
}

Pc startPc(int rows, qsizetype *wireBytes)
{
    QByteArray batch = FakePc::Frame(QStringLiteral("x02"), QString::number(rows));
    for (int n = 1; n <= rows; ++n)
        batch += FakePc::Record(QStringLiteral("x04"), itemRow(n));
    batch += FakePc::Frame(QStringLiteral("x03"), QStringLiteral("x03"));
    *wireBytes = batch.size();

    Pc pc;
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int pipeEnds[2];
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
        ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &size) != 0 ||
        ::pipe(pipeEnds) != 0)
        return pc;
    pc.port = ntohs(address.sin_port);
    pc.pid = ::fork();
    if (pc.pid == 0) {
        ::close(pipeEnds[1]);
        runPc(listener, pipeEnds[0], batch);
    }
    ::close(listener);
    ::close(pipeEnds[0]);
    pc.go = pipeEnds[1];
    return pc;
}

void stopPc(const Pc &pc)
{
    ::close(pc.go);
    if (pc.pid > 0) {
        ::kill(pc.pid, SIGTERM);
        ::waitpid(pc.pid, nullptr, 0);
    }
}

// ---- the handheld --------------------------------------------------------------

bool prepareDevice()
{
    SetBaseDir(QStringLiteral("\\Flash Disk\\Vexa\\"));
    QDir().mkpath(platform::HostPath(DataDir));
    QDir().mkpath(platform::HostPath(LogDir));
    Database1().SetDatabaseName(DbFileName);
    return CreateDeliveredDatabase(platform::HostPath(DbFileName));
}

void emptyItems()
{
    QSqlQuery(Database1().Connection()).exec(QStringLiteral("delete from mm_items"));
}

int itemCount()
{
    QSqlQuery query(Database1().Connection());
    query.exec(QStringLiteral("select count(*) from mm_items"));
    return query.next() ? query.value(0).toInt() : -1;
}

// Milliseconds from the PC's first byte to the commit of mm_items.
qint64 download(const Pc &pc)
{
    emptyItems();
    PcConnected = false; // the link of the last run is gone
    SrvIp = QStringLiteral("127.0.0.1");
    SrvPort = QString::number(pc.port);
    PcLink link;
    QEventLoop connecting;
    QTimer::singleShot(5000, &connecting, &QEventLoop::quit);
    QObject::connect(&link, &PcLink::LinkStateChanged, &connecting, &QEventLoop::quit);
    link.Start();
    if (!PcConnected)
        connecting.exec();
    if (!PcConnected)
        return -1;

    GetDbOpen = true; // the mark is shown right after the commit
    QElapsedTimer clock;
    qint64 elapsed = -1;
    QEventLoop done;
    QObject::connect(&link, &PcLink::DownloadMarkShown, &done, [&] {
        elapsed = clock.elapsed();
        done.quit();
    });
    QTimer::singleShot(600000, &done, &QEventLoop::quit);
    clock.start();
    if (::write(pc.go, "g", 1) != 1)
        return -1;
    done.exec();
    GetDbOpen = false;
    return elapsed;
}

// The rows as a plain program would hold them: UTF-8, one text per field.
QList<QList<QByteArray>> utf8Rows(int rows)
{
    QList<QList<QByteArray>> list;
    list.reserve(rows);
    for (int n = 1; n <= rows; ++n) {
        QList<QByteArray> fields;
        for (const QString &field : itemRow(n))
            fields.append(field.toUtf8());
        list.append(fields);
    }
    return list;
}

// Milliseconds of one prepared sqlite3 statement per row in one transaction.
qint64 cApiLoop(sqlite3 *db, const QList<QList<QByteArray>> &rows)
{
    emptyItems();
    QElapsedTimer clock;
    clock.start();
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, ItemInsert, -1, &statement, nullptr);
    for (const QList<QByteArray> &row : rows) {
        for (int i = 0; i < row.size(); ++i)
            sqlite3_bind_text(statement, i + 1, row.at(i).constData(), int(row.at(i).size()), SQLITE_STATIC);
        sqlite3_step(statement);
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    return clock.elapsed();
}

// Milliseconds of the same loop on QtSql.
qint64 qtSqlLoop(const QList<QStringList> &rows)
{
    emptyItems();
    QSqlDatabase db = Database1().Connection();
    QElapsedTimer clock;
    clock.start();
    db.transaction();
    QSqlQuery query(db);
    query.prepare(QLatin1String(ItemInsert));
    for (const QStringList &row : rows) {
        for (int i = 0; i < row.size(); ++i)
            query.bindValue(i, row.at(i));
        query.exec();
    }
    query.finish();
    db.commit();
    return clock.elapsed();
}

int runOneSize(int argc, char *argv[], int rows)
{
    qsizetype wireBytes = 0;
    const Pc pc = startPc(rows, &wireBytes); // before Qt starts any thread
    if (pc.pid < 0) {
        std::fprintf(stderr, "no PC\n");
        return 1;
    }
    QCoreApplication app(argc, argv);
    DeviceFixture device;
    if (!prepareDevice()) {
        std::fprintf(stderr, "database not prepared\n");
        return 1;
    }
    sqlite3 *db = SharedSqliteHandle();
    sqlite3 *own = nullptr;
    if (!db && sqlite3_open(qPrintable(platform::HostPath(DbFileName)), &own) == SQLITE_OK)
        db = own;

    QList<qint64> downloads, cLoops, qtLoops;
    QList<double> toC, toQt;
    double downloadPeak = 0;
    QList<QList<QByteArray>> cRows;
    QList<QStringList> qtRows;
    bool complete = true;
    for (int run = 0; run < Repeats; ++run) {
        downloads.append(download(pc));
        complete = complete && downloads.last() >= 0 && itemCount() == rows;
        if (run == 0) { // the loops' rows do not exist yet
            downloadPeak = peakMegabytes();
            cRows = utf8Rows(rows);
            for (int n = 1; n <= rows; ++n)
                qtRows.append(itemRow(n));
        }
        cLoops.append(cApiLoop(db, cRows));
        complete = complete && itemCount() == rows;
        qtLoops.append(qtSqlLoop(qtRows));
        complete = complete && itemCount() == rows;
        toC.append(double(downloads.last()) / double(qMax<qint64>(cLoops.last(), 1)));
        toQt.append(double(downloads.last()) / double(qMax<qint64>(qtLoops.last(), 1)));
    }
    stopPc(pc);
    if (own)
        sqlite3_close(own);
    Database1().Close();

    std::printf("%d rows, %.1f MB on the wire, %d runs; batch rows stored through %s\n", rows,
                double(wireBytes) / 1e6, Repeats, SqliteLibraryShared() ? "the SQLite C API" : "QtSql");
    std::printf("  master download:     min %5lld ms, median %5lld ms\n", qlonglong(minimum(downloads)),
                qlonglong(median(downloads)));
    std::printf("  C-API insert loop:   min %5lld ms, median %5lld ms\n", qlonglong(minimum(cLoops)),
                qlonglong(median(cLoops)));
    std::printf("  QtSql insert loop:   min %5lld ms, median %5lld ms\n", qlonglong(minimum(qtLoops)),
                qlonglong(median(qtLoops)));
    std::printf("  ratio download / C-API loop: min %.2f, median %.2f\n", minimum(toC), median(toC));
    std::printf("  ratio download / QtSql loop: min %.2f, median %.2f\n", minimum(toQt), median(toQt));
    std::printf("  peak memory of the download: %.1f MB\n", downloadPeak);
    if (!complete)
        std::printf("  NOT every run stored all rows\n");
    std::fflush(stdout);
    return complete ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--one") == 0)
        return runOneSize(argc, argv, QByteArray(argv[2]).toInt());
    QCoreApplication app(argc, argv);
    QStringList sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]));
    if (sizes.isEmpty())
        sizes = {QStringLiteral("10000"), QStringLiteral("100000"), QStringLiteral("300000")};
    std::printf("goal: median ratio to the C-API loop at most 2.0 at 10,000 rows and 1.5 at 100,000; "
                "peak memory under 100 MB at 100,000 rows\n");
    std::fflush(stdout);
    int failed = 0;
    for (const QString &rows : std::as_const(sizes))
        failed += QProcess::execute(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--one"), rows}) != 0;
    return failed == 0 ? 0 : 1;
}
