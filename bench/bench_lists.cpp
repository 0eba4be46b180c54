// The two longest lists opened as the menu opens them, timed from the open to
// the grid painted, against a QSqlQueryModel on a QTableView of the list's own
// select on the same file in the same run: the sales history (meat-processing
// mode, ds_sale_tt) and the mart purchase list (mart mode, tt_buy), each with
// all its rows on the date, customer or supplier it shows. And a scan in the
// sale entry, timed from its Enter to the saved line, with 100,000 old sale
// lines, with and without the index of the sold labels.
//
//     bench_lists                 10,000 and 100,000 rows, then the scan
//     bench_lists ROWS...         those sizes, then the scan
//
// Each size and the scan run in a process of their own, 5 times each after
// one warm-up. Printed per list: median, min and max of the open and of the
// baseline, their ratio, the peak memory of the process during one open (its
// high-water mark is reset before each) and its memory after each close
// against before the list's first open (after one of the baseline, which
// costs what any first window costs). The screen paints its grid first and
// shows its count line after: "grid painted" is the open until the grid's
// last paint, "with count line" until the screen's work is done. The
// baseline+count columns add to the baseline the select of the list's count
// line, which the screen runs too.
// A second line per list: the open followed by the last-row move.
//
//     bench_lists --last ROWS     the last-row move alone at that size
//
// The last-row move at 1,000,000 lines (in the default run too): from the
// move to the grid painted and the peak memory of the process during it,
// beside a QSqlQueryModel view of the list's select, lazy as it comes (its
// open), and brought to its last row the one way such a view can be (every
// row fetched, then scrolled to the bottom).

#include "bench/runstats.h"
#include "core/database.h"
#include "core/globals.h"
#include "core/kit/widgets/controls.h"
#include "core/kit/widgets/stringgrid.h"
#include "core/settings.h"
#include "purchasing/frmbuy_view.h"
#include "purchasing/frmds_sale_tt.h"
#include "purchasing/frmsale.h"
#include "tests/support/linkfixture.h"
#include "tests/support/screens/screentest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

constexpr int Repeats = 5;
const QString Today = QStringLiteral("2024-03-15");

// ---- the device's rows ----------------------------------------------------------

// A statement over the numbers 1 to rows (the column i of n).
QString numbered(int rows, const char *statement)
{
    return QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ")
               .arg(rows) +
           QString::fromUtf8(statement);
}

bool storeMasters()
{
    const char *const rows[] = {
        "insert into ds_big (big_cd, big_nm) values ('01', '국내산'), ('41', '호주산')",
        "insert into ds_yuk (big_cd, yuk_cd, yuk_nm) values ('01', '0110', '한우'), ('41', '4120', '수입우')",
        "insert into ds_sex (sex_cd, sex_nm) values ('1', '암'), ('2', '수'), ('9', '해당무')",
        "insert into ds_part (big_cd, yuk_cd, part_cd, part_nm) values ('01', '0110', '011001', '등심'), "
        "('01', '0110', '011002', '안심'), ('41', '4120', '412001', '갈비')",
        "insert into mm_cust (cust_cd, cust_nm) values ('M01', '김철수')",
        "insert into mm_com (com_cd, com_nm) values ('0001', '한우상사')",
        "insert into ds_id_mst (id_no, big_cd, yuk_cd, sex_cd, grd_cd, dochuk_nm, dochuk_dt) values "
        "('002012345678', '01', '0110', '1', '1+', '협신식품', '2024-03-10')",
    };
    for (const char *row : rows)
        if (!ExecQueryTx(QyInsert(), QString::fromUtf8(row)))
            return false;
    return true;
}

// rows sale lines of terminal 0021 for customer M01: all on date, or from
// date back, a thousand a day.
bool storeSales(int rows, const QString &date, bool olderDays)
{
    const QString day = olderDays ? QStringLiteral("date(?, '-' || (i / 1000) || ' days')") : QStringLiteral("?");
    return ExecQueryTx(
        QyInsert(),
        QStringLiteral("insert into ds_sale_tt (pos_no, sale_dt, sale_tm, tt_no, sun_bun, item_cd, sale_wt, back_fg, "
                       "sale_fg, id_no, part_cd, cust_cd, dochuk_nm, dochuk_dt, big_cd, yuk_cd, sex_cd, grd_cd, sc_fg, "
                       "prod_no) ") +
            numbered(rows, "select '0021', ") + day +
            QStringLiteral(", '10:00:00', 1 + i / 100, i, '', 0.25 + (i % 300) / 100.0, '0', '0', '002012345678', "
                           "case i % 3 when 0 then '011001' when 1 then '011002' else '412001' end, 'M01', "
                           "'협신식품', '2024-03-10', case i % 3 when 2 then '41' else '01' end, "
                           "case i % 3 when 2 then '4120' else '0110' end, case i % 2 when 0 then '1' else '2' end, "
                           "'1+', '0', printf('P%09d', i) from n"),
        {date});
}

// rows purchase lines of supplier 0001 on date, nine in ten of an item the
// item master knows.
bool storePurchases(int rows, const QString &date)
{
    return ExecQueryTx(QyInsert(),
                       QStringLiteral("insert into tt_buy (buy_dt, com_cd, item_cd, event_fg, back_fg, buy_pp, sale_pp, "
                                      "buy_cnt, buy_amt, tax_amt, buy_sum_amt, cost_pp, profit_rto, new_item_fg, "
                                      "tax_fg) ") +
                           numbered(rows, "select ?, '0001', printf('88%011d', i), '0', '0', 1000 + i % 5000, "
                                          "1500 + i % 7000, 1 + i % 20, (1000 + i % 5000) * (1 + i % 20), 0, 0, "
                                          "1000 + i % 5000, 33.3, '0', '1' from n"),
                       {date}) &&
           ExecQueryTx(QyInsert(), QStringLiteral("insert into mm_items (item_cd, item_nm, cost_pp, sale_pp) ") +
                                       numbered(rows, "select printf('88%011d', i), '한우 등심 1++ 냉장 ' || i, "
                                                      "1000, 1500 from n where i % 10 <> 0"));
}

// ---- measures --------------------------------------------------------------------

double statusMegabytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

double rssMegabytes()
{
    return statusMegabytes("VmRSS:");
}

double peakMegabytes()
{
    return statusMegabytes("VmHWM:");
}

// Starts the process's high-water mark again from its memory now.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Runs what is posted, the deletes of closed screens included.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Waits until widget has been painted and paints no more: a grid that grows
// its rows and columns to their text while painting is painted again. Returns
// the milliseconds on clock at which its last paint was done (the screen may
// go on with work of its own after that, such as its count line), or -1.
double waitPainted(QWidget *widget, const QElapsedTimer &clock)
{
    struct Watch : QObject
    {
        explicit Watch(const QElapsedTimer &clock) : clock(clock) {}
        const QElapsedTimer &clock;
        QEventLoop loop;
        int paints = 0;
        int seen = 0;
        double painted = -1;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && ++paints == 1)
                check();
            return false;
        }
        // Queued: runs once the paint being handled and what it posted are done.
        void check()
        {
            QTimer::singleShot(0, &loop, [this] {
                if (paints == seen)
                    return loop.quit();
                seen = paints;
                painted = double(clock.nsecsElapsed()) / 1e6;
                check();
            });
        }
    } watch(clock);
    widget->installEventFilter(&watch);
    QTimer::singleShot(60000, &watch.loop, [&watch] { watch.loop.exit(1); });
    const bool settled = watch.loop.exec() == 0;
    widget->removeEventFilter(&watch);
    return settled ? watch.painted : -1;
}

struct Open
{
    double ms = 0;     // the grid painted
    double whole = 0;  // the screen's work done (the list's count line shown)
    double peak = 0;   // MB during the open
    double after = 0;  // MB once closed
};

// One open: show returns the grid painted last, close closes and frees.
Open measure(const std::function<QWidget *()> &show, const std::function<void()> &close)
{
    settle();
    Open open;
    resetPeak();
    QElapsedTimer clock;
    clock.start();
    QWidget *grid = show();
    open.ms = waitPainted(grid, clock);
    if (open.ms < 0)
        std::fprintf(stderr, "the grid was never painted\n");
    open.whole = double(clock.nsecsElapsed()) / 1e6;
    open.peak = peakMegabytes();
    close();
    settle();
    open.after = rssMegabytes();
    return open;
}

// The list screen opened as the menu opens it, shown without blocking.
template <typename Form>
QWidget *openList(QPointer<Form> &global, const char *formName, const char *title)
{
    ScreenTitle = QString::fromUtf8(title);
    OpenScreenModeless(global, formName);
    return Control<TStringGrid>(global, "StringGrid1")->viewport();
}

// The list's own statements, read from a screen of its class.
template <typename Form>
struct StatementsOf : Form
{
    StatementsOf() { this->FormShow(); }
    SqlStatement list() const { return this->ListSelect(); }
    SqlStatement count() const { return this->CountSelect(); }
};

// The baseline: the same select on a QSqlQueryModel in a plain QTableView of
// the list grid's size, in a window of the screen's; with the count, also the
// select of the list's count line, read to its row as the screen does.
struct Baseline
{
    SqlStatement statement;
    std::optional<SqlStatement> count;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<QSqlQueryModel> model;

    static QSqlQuery run(const SqlStatement &statement)
    {
        QSqlQuery query(Database1().Connection());
        query.prepare(statement.sql);
        for (const QVariant &value : statement.values)
            query.addBindValue(value);
        query.exec();
        return query;
    }

    QWidget *show()
    {
        if (count)
            run(*count).next();
        window = std::make_unique<QWidget>();
        window->resize(240, 340);
        auto *view = new QTableView(window.get());
        view->setGeometry(1, 54, 237, 228);
        model = std::make_unique<QSqlQueryModel>();
        model->setQuery(run(statement));
        view->setModel(model.get());
        window->show();
        return view->viewport();
    }
    void close()
    {
        window.reset();
        model.reset();
    }
};

struct Runs
{
    double start = 0; // MB before the first open
    QList<double> ms, whole, peak, kept; // kept: MB after each close less start
    void add(const Open &open)
    {
        ms << open.ms;
        whole << open.whole;
        peak << open.peak;
        kept << open.after - start;
    }
};

QString runsText(const QList<double> &values, const char *format)
{
    return QString::asprintf(format, median(values)) + QString::asprintf(format, minimum(values)) +
           QString::asprintf(format, maximum(values));
}

QList<double> ratios(const QList<double> &times, const Runs &base)
{
    QList<double> ratios;
    for (int i = 0; i < times.size(); ++i)
        ratios << times.at(i) / qMax(base.ms.at(i), 0.001);
    return ratios;
}

void printList(const char *name, const Runs &list, const Runs &base, const Runs &counted)
{
    std::printf("  %-19s|%s |%s |%s |%s |%s |%s | %6.1f %6.1f | %+6.1f %+6.1f\n", name,
                qPrintable(runsText(list.ms, " %7.1f")), qPrintable(runsText(base.ms, " %6.1f")),
                qPrintable(runsText(ratios(list.ms, base), " %5.2f")), qPrintable(runsText(list.whole, " %6.1f")),
                qPrintable(runsText(counted.ms, " %6.1f")), qPrintable(runsText(ratios(list.whole, counted), " %5.2f")),
                maximum(list.peak), maximum(base.peak), median(list.kept), maximum(list.kept));
}

template <typename Form>
void benchList(const char *name, QPointer<Form> &global, const char *formName, const char *title)
{
    Baseline baseline, counted;
    {
        const StatementsOf<Form> form;
        baseline.statement = counted.statement = form.list();
        counted.count = form.count();
    }
    const auto list = [&] { return openList(global, formName, title); };
    const auto closed = [&] { global->close(); }; // the screen frees itself
    const auto base = [&] { return baseline.show(); };
    const auto baseClosed = [&] { baseline.close(); };
    const auto count = [&] { return counted.show(); };
    const auto countClosed = [&] { counted.close(); };
    Runs lists, bases, counts;
    // What any first window costs (widgets, fonts, the file's pages) is not the list's.
    measure(count, countClosed);
    lists.start = rssMegabytes();
    measure(list, closed); // warm-up
    measure(base, baseClosed);
    for (int run = 0; run < Repeats; ++run) {
        lists.add(measure(list, closed));
        bases.add(measure(base, baseClosed));
        counts.add(measure(count, countClosed));
    }
    printList(name, lists, bases, counts);
    // Every row read and the last one shown, as the last-row button does.
    Runs wholes;
    wholes.start = lists.start;
    const auto whole = [&] {
        QWidget *viewport = openList(global, formName, title);
        Control<TStringGrid>(global, "StringGrid1")->moveSelection(TStringGrid::Move::Last);
        return viewport;
    };
    for (int run = 0; run < Repeats; ++run)
        wholes.add(measure(whole, closed));
    std::printf("  %-19s| open and go to the last row, ms:%s | peak %.1f MB | kept %+.1f %+.1f MB\n", "",
                qPrintable(runsText(wholes.ms, " %7.1f")), maximum(wholes.peak), median(wholes.kept),
                maximum(wholes.kept));
}

void useDevice(bool mart);

struct Step
{
    double ms = 0;
    double peak = 0; // MB, the process's high-water mark during the step
};

// Runs step (which returns the widget it paints) and waits for its paint.
Step timed(const std::function<QWidget *()> &step)
{
    Step done;
    resetPeak();
    QElapsedTimer clock;
    clock.start();
    QWidget *painted = step();
    done.ms = waitPainted(painted, clock);
    if (done.ms < 0)
        done.ms = double(clock.nsecsElapsed()) / 1e6; // nothing more to paint
    done.peak = peakMegabytes();
    return done;
}

QString stepsText(const QList<Step> &steps)
{
    QList<double> ms, peak;
    for (const Step &step : steps) {
        ms << step.ms;
        peak << step.peak;
    }
    return QString::asprintf("%8.1f ms (%.1f-%.1f), peak %6.1f MB", median(ms), minimum(ms), maximum(ms),
                             maximum(peak));
}

template <typename Form>
void benchLastRow(const char *name, QPointer<Form> &global, const char *formName, const char *title)
{
    constexpr int LastRuns = 3;
    Baseline baseline;
    {
        const StatementsOf<Form> form;
        baseline.statement = form.list();
    }
    settle();
    const double before = rssMegabytes();
    QList<Step> opens, lasts, baseOpens, baseLasts;
    // The list's runs first: what the baseline's rows leave with the
    // allocator would stand in the list's peak otherwise.
    for (int run = 0; run < LastRuns; ++run) {
        settle();
        QWidget *viewport = nullptr;
        opens << timed([&] { return viewport = openList(global, formName, title); });
        lasts << timed([&] {
            Control<TStringGrid>(global, "StringGrid1")->moveSelection(TStringGrid::Move::Last);
            return viewport;
        });
        global->close();
        settle();
    }
    const double listed = rssMegabytes();
    for (int run = 0; run < LastRuns; ++run) {
        QWidget *baseView = nullptr;
        baseOpens << timed([&] { return baseView = baseline.show(); });
        baseLasts << timed([&] {
            while (baseline.model->canFetchMore())
                baseline.model->fetchMore();
            qobject_cast<QTableView *>(baseView->parentWidget())->scrollToBottom();
            return baseView;
        });
        baseline.close();
        settle();
    }
    std::printf("  %-19s| open %s | last row %s\n", name, qPrintable(stepsText(opens)), qPrintable(stepsText(lasts)));
    std::printf("  %-19s| QSqlQueryModel open %s | its last row %s\n", "", qPrintable(stepsText(baseOpens)),
                qPrintable(stepsText(baseLasts)));
    std::printf("  %-19s| MB before %.1f, after the list's last close %.1f, after the baseline's %.1f\n", "", before,
                listed, rssMegabytes());
}

int runLastRow(int argc, char *argv[], int rows)
{
    QApplication app(argc, argv);
    LinkFixture device;
    if (!device.ready || !storeMasters() || !storeSales(rows, Today, false) || !storePurchases(rows, Today)) {
        std::fprintf(stderr, "the device's rows were not stored\n");
        return 1;
    }
    std::printf("the last row of a list of %d lines; median (min-max) of 3 runs, the highest peak\n", rows);
    useDevice(false);
    benchLastRow("sales history", FrmDs_sale_tt, "FrmDs_sale_tt", "조회업무 > 판매내역 조회");
    useDevice(true);
    benchLastRow("mart purchase list", FrmBuy_view, "FrmBuy_view", "매입내역 조회");
    std::fflush(stdout);
    Database1().Close();
    return 0;
}

void useDevice(bool mart)
{
    MartFg = mart;
    PosNo = QStringLiteral("0021");
    WorkDate = Today;
    CustCd = QStringLiteral("M01");
    CustNm = QStringLiteral("김철수");
    ComCd = QStringLiteral("0001");
    ComNm = QStringLiteral("한우상사");
}

int runOneSize(int argc, char *argv[], int rows)
{
    QApplication app(argc, argv);
    LinkFixture device;
    if (!device.ready || !storeMasters() || !storeSales(rows, Today, false) || !storePurchases(rows, Today)) {
        std::fprintf(stderr, "the device's rows were not stored\n");
        return 1;
    }
    std::printf("%d rows, %d runs each; median, min and max of each\n"
                "  %-19s| %-23s | %-20s | %-17s | %-20s | %-20s | %-17s | %-13s | %s\n",
                rows, Repeats, "list", "grid painted ms", "baseline ms", "ratio", "with count line ms",
                "baseline+count ms", "ratio to it",
                "peak MB l/b", "MB kept after close (median max)");
    useDevice(false);
    benchList("sales history", FrmDs_sale_tt, "FrmDs_sale_tt", "조회업무 > 판매내역 조회");
    useDevice(true);
    benchList("mart purchase list", FrmBuy_view, "FrmBuy_view", "매입내역 조회");
    std::fflush(stdout);
    Database1().Close();
    return 0;
}

// ---- the scan --------------------------------------------------------------------

// A production label of the fixture's cut 011001, with its serial.
QString label(int serial)
{
    return QStringLiteral("01240315011001%1%2").arg(1000 + serial, 6, 10, QLatin1Char('0')).arg(serial, 4, 10,
                                                                                                 QLatin1Char('0'));
}

// Milliseconds from the Enter of one scanned label to its saved line.
double scanOnce(TFrmSale *sale, int serial)
{
    auto *field = Control<TEdit>(sale, "e_find_cd");
    field->setFocus();
    field->setText(label(serial));
    QElapsedTimer clock;
    clock.start();
    QTest::keyClick(field, Qt::Key_Return);
    return double(clock.nsecsElapsed()) / 1e6;
}

QList<double> scans(TFrmSale *sale, int *serial, int *saved)
{
    scanOnce(sale, ++*serial); // warm-up
    QList<double> times;
    for (int run = 0; run < Repeats; ++run)
        times << scanOnce(sale, ++*serial);
    QSqlQuery count(Database1().Connection());
    count.exec(QStringLiteral("select count(*) from ds_sale_tt where sale_dt = '%1'").arg(Today));
    *saved = count.next() ? count.value(0).toInt() : -1;
    return times;
}

int runScan(int argc, char *argv[], int rows)
{
    QApplication app(argc, argv);
    LinkFixture device;
    useDevice(false);
    if (!device.ready || !storeMasters() || !storeSales(rows, QStringLiteral("2024-03-14"), true)) {
        std::fprintf(stderr, "the device's rows were not stored\n");
        return 1;
    }
    WriteSetting(Setting::SaleAutoSave, OneZero(true));
    ScreenTitle.clear();
    OpenScreenModeless(FrmSale, "FrmSale");
    FrmSale->activateWindow();
    if (!QTest::qWaitForWindowActive(FrmSale))
        std::fprintf(stderr, "the sale entry did not come to the front\n");
    // The animal first: the labels are sold with it.
    auto *field = Control<TEdit>(FrmSale, "e_find_cd");
    field->setFocus();
    field->setText(QStringLiteral("002012345678"));
    QTest::keyClick(field, Qt::Key_Return);

    int serial = 0;
    int withSaved = 0;
    int withoutSaved = 0;
    const QList<double> with = scans(FrmSale, &serial, &withSaved);
    QSqlQuery(Database1().Connection()).exec(QStringLiteral("drop index ix_ds_sale_tt_prod_no"));
    const QList<double> without = scans(FrmSale, &serial, &withoutSaved);
    std::printf("scan of a label in the sale entry, Enter to saved (the auto-save pause of 100 ms included), "
                "%d old sale lines, %d runs each\n",
                rows, Repeats);
    std::printf("  with the index:    median %6.1f ms, min %6.1f, max %6.1f\n", median(with), minimum(with),
                maximum(with));
    std::printf("  without the index: median %6.1f ms, min %6.1f, max %6.1f\n", median(without), minimum(without),
                maximum(without));
    const bool complete = withSaved == Repeats + 1 && withoutSaved == 2 * (Repeats + 1);
    if (!complete)
        std::printf("  NOT every scan was saved (%d, %d)\n", withSaved, withoutSaved);
    std::fflush(stdout);
    FrmSale->close();
    settle();
    Database1().Close();
    return complete ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && qstrcmp(argv[1], "--one") == 0)
        return runOneSize(argc, argv, QByteArray(argv[2]).toInt());
    if (argc == 3 && qstrcmp(argv[1], "--scan") == 0)
        return runScan(argc, argv, QByteArray(argv[2]).toInt());
    if (argc == 3 && qstrcmp(argv[1], "--last") == 0)
        return runLastRow(argc, argv, QByteArray(argv[2]).toInt());
    QCoreApplication app(argc, argv);
    QStringList sizes;
    for (int i = 1; i < argc; ++i)
        sizes.append(QString::fromLocal8Bit(argv[i]));
    if (sizes.isEmpty())
        sizes = {QStringLiteral("10000"), QStringLiteral("100000")};
    std::printf("goal: open within 1.5 times the baseline at each size; peak memory under 80 MB at 100,000 rows; "
                "memory back within 10 MB of before once the list has closed; the last row of 1,000,000 lines "
                "within 1 s and 60 MB\n");
    std::fflush(stdout);
    int failed = 0;
    const QString self = QString::fromLocal8Bit(argv[0]);
    for (const QString &rows : std::as_const(sizes))
        failed += QProcess::execute(self, {QStringLiteral("--one"), rows}) != 0;
    failed += QProcess::execute(self, {QStringLiteral("--scan"), QStringLiteral("100000")}) != 0;
    if (argc == 1)
        failed += QProcess::execute(self, {QStringLiteral("--last"), QStringLiteral("1000000")}) != 0;
    return failed == 0 ? 0 : 1;
}
