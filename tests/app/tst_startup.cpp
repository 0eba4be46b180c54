// The program's start-up against a fresh device root: files, folders, tables,
// settings and log, as a first start, a later start and a broken start leave them.

#include "app/frmmain.h"
#include "core/database.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/deliveredschema.h"
#include "platform/devicepath.h"
#include "platform/singleinstance.h"
#include "platform/taskbar.h"
#include "tests/support/devicefixture.h"
#include "tests/support/logreader.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

// Each test starts on a new device fixture, and cleanup closes the database, releases the
// single-instance name and only then drops the device, so the next test's start finds no open file
// and no held instance.
class TestStartup : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<DeviceFixture> device;
    // This builds a main form and runs its start-up; the caller owns the form, and destroying it
    // shows the task bar again.
    std::unique_ptr<TFrmMain> start();
    void writeConfig(const QByteArray &text);
    QString columns(const QString &table);

private Q_SLOTS:
    void init();
    void cleanup();
    void firstStartOnEmptyDevice();
    void localTablesHaveTheirDefinitions_data();
    void localTablesHaveTheirDefinitions();
    void laterStartCreatesAndLogsNothing();
    void soldLabelLookupUsesItsIndex();
    void failingCreateStopsTheRest();
    void unopenableDatabaseIsLoggedAndStartGoesOn();
    void folderThatCannotBeMadeEndsStartUp();
    void dirWithoutBackslashStaysBelowIt();
    void valuesWithQuotesAreBound();
    void secondInstanceEndsAtOnce();
};

void TestStartup::init()
{
    device = std::make_unique<DeviceFixture>();
    // The task bar is shown before each test, so a start that hides it can be seen doing so.
    platform::ShowTaskBar(true);
}

void TestStartup::cleanup()
{
    Database1().Close();
    // Without this release, a later start in the same process would be taken for a second
    // instance.
    platform::ReleaseInstance(QStringLiteral("vxPDA"));
    device.reset();
}

std::unique_ptr<TFrmMain> TestStartup::start()
{
    auto main = std::make_unique<TFrmMain>();
    // Start-up runs here and not in the constructor; startResult and the globals are only
    // meaningful after this call.
    main->FormCreate();
    return main;
}

void TestStartup::writeConfig(const QByteArray &text)
{
    // The start reads config.ini from the program folder, and a file written here replaces the
    // default that a first start writes.
    QFile file(device->programDir() + QLatin1String("/config.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// "name type notnull pk" for each column, in order.
QString TestStartup::columns(const QString &table)
{
    // This uses the program's own connection, so it only works after a start has opened the
    // database.
    QSqlQuery query(Database1().Connection());
    QStringList parts;
    if (query.exec(QStringLiteral("pragma table_info(%1)").arg(table)))
        while (query.next())
            parts << QStringLiteral("%1 %2%3%4")
                         .arg(query.value(1).toString(), query.value(2).toString(),
                              query.value(3).toInt() ? QStringLiteral(" not null") : QString(),
                              query.value(5).toInt() ? QStringLiteral(" pk") + query.value(5).toString() : QString());
    return parts.join(QLatin1String(", "));
}

void TestStartup::firstStartOnEmptyDevice()
{
    auto main = start();
    QCOMPARE(main->startResult(), TFrmMain::Start::Running);
    // The whole text is compared, CRLF line endings included, so any extra key or changed line
    // fails.
    QCOMPARE(ReadTextFile(device->programDir() + QLatin1String("/config.ini")),
             QStringLiteral("[COMMON]\r\ndir=\\Flash Disk\\Vexa\\\r\ntop=0\r\n"));
    for (const char *folder : {"Data", "Log", "User", "New"})
        QVERIFY2(QDir(device->root() + QLatin1String("/Flash Disk/Vexa/") + QLatin1String(folder)).exists(), folder);
    QVERIFY(QFile::exists(device->root() + QLatin1String("/Flash Disk/Vexa/Data/vxPda.db")));
    // A start does not create the settings file, so the values below are the defaults used when it
    // is absent.
    QVERIFY(!QFile::exists(device->root() + QLatin1String("/Flash Disk/Vexa/User/vxPda.ini")));

    // No settings file yet: every default.
    QVERIFY(MartFg);
    QCOMPARE(SrvIp, QStringLiteral("127.0.0.1"));
    QCOMPARE(SrvPort, QStringLiteral("9801"));
    QCOMPARE(PosNo, QStringLiteral("0021"));
    QCOMPARE(ShopCd, QStringLiteral("0001"));
    QVERIFY(GetMmItem && GetIdMsg && GetMmCom && GetMmCust && GetPartCd);
    QCOMPARE(WebArea, 0);
    // The work date is today's date in yyyy-MM-dd form.
    QCOMPARE(WorkDate, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));

    QCOMPARE(main->findChild<QLabel *>(QStringLiteral("L_mart_fg"))->text(), QStringLiteral("마트용"));
    QCOMPARE(main->findChild<QLabel *>(QStringLiteral("L_ver"))->text(), QStringLiteral("Ver.13.6.2.1"));
    QVERIFY(main->findChild<QLabel *>(QStringLiteral("L_title"))->text().startsWith(QStringLiteral("IP : ")));
    QCOMPARE(main->size(), QSize(240, 340));
    // The start hides the task bar, and the check after the reset shows that destroying the form
    // brings it back.
    QVERIFY(!platform::TaskBarVisible());

    // The empty database has no tt_buy, so the alter is the one failure logged.
    QCOMPARE(TodaysLogLines(LogDir), QStringList{QStringLiteral("alter table tt_buy add profit_rto double")});

    main.reset();
    QVERIFY(platform::TaskBarVisible());
}

void TestStartup::localTablesHaveTheirDefinitions_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("definition");
    // Each definition is the columns() string, so a change in type, nullability or key order shows
    // up here.
    QTest::newRow("ds_buy_tmp") << "ds_buy_tmp"
                                << "buy_dt varchar(10) not null pk1, prod_no varchar(50) not null pk2, "
                                   "com_cd varchar(6) not null, id_no varchar(6), buy_tm varchar(08), sc_fg varchar(01)";
    QTest::newRow("ds_prod_st") << "ds_prod_st"
                                << "st_dt varchar(10) not null pk1, prod_no varchar(30) not null pk2, "
                                   "st_tm varchar(08), sc_fg varchar(01)";
    QTest::newRow("ds_prod_tmp") << "ds_prod_tmp"
                                 << "id_no varchar(15) pk1, item_cd varchar(14), doche_no varchar(06), "
                                    "dochuk_nm varchar(50), dochuk_dt varchar(10), ice_nm varchar(06), "
                                    "cust_cd varchar(18), part_cd varchar(06), sex_cd varchar(06), grd_cd varchar(06)";
    QTest::newRow("mm_bar") << "mm_bar"
                            << "item_cd varchar(14) pk1, ev_f_date varchar(10), ev_f_time varchar(08), "
                               "ev_t_date varchar(10), ev_t_time varchar(08), ev_sale_pp double, ev_cost_pp double, "
                               "ev_max_cc double, ev_now_cc double, modi_dt varchar(08), modi_cd varchar(08)";
    QTest::newRow("mm_new_items") << "mm_new_items"
                                  << "item_cd varchar(14) not null pk1, item_nm varchar(50), cost_pp double, "
                                     "sale_pp double, profit_rto double, com_cd varchar(06), tax_fg varchar(01)";
    QTest::newRow("tt_barprint") << "tt_barprint" << "item_cd varchar(14) not null pk1, prn_cnt double";
    QTest::newRow("tt_web") << "tt_web"
                            << "key_ double not null pk1, shop_cd varchar(06), shop_nm varchar(50), "
                               "item_cd varchar(14), item_nm varchar(50), buy_dt varchar(10), buy_pp double, "
                               "buy_cnt double, sale_pp double, tax_fg varchar(01), event_fg varchar(01), "
                               "ad_si_do varchar(6), shop_size varchar(05)";
}

void TestStartup::localTablesHaveTheirDefinitions()
{
    QFETCH(QString, table);
    QFETCH(QString, definition);
    auto main = start();
    QCOMPARE(columns(table), definition);
    QSqlQuery query(Database1().Connection());
    QVERIFY(query.exec(QStringLiteral("select sql from sqlite_master where name = '%1'").arg(table)));
    QVERIFY(query.next());
    QVERIFY(query.value(0).toString().contains(QStringLiteral("constraint pk_") + table + QStringLiteral(" primary key")));
}

void TestStartup::laterStartCreatesAndLogsNothing()
{
    // A first start fills the device; the database is then swapped for the delivered one and
    // today's log is deleted, so the second start's log lines are the only ones counted.
    start().reset();
    Database1().Close();
    // The database is closed before its file is removed, because the first start left it open.
    QFile::remove(platform::HostPath(DbFileName));
    QVERIFY(CreateDeliveredDatabase(platform::HostPath(DbFileName)));
    // Today's log file is named yyyyMMdd.log inside the log folder.
    QFile::remove(platform::HostPath(LogDir + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + ".log"));
    platform::ReleaseInstance(QStringLiteral("vxPDA"));

    // The delivered file: the seven tables are made and tt_buy already has profit_rto.
    start().reset();
    QVERIFY(TodaysLogLines(LogDir).isEmpty());
    QVERIFY(columns(QStringLiteral("tt_buy")).contains(QStringLiteral("profit_rto double")));
    QVERIFY(TableExists(QStringLiteral("tt_web")));

    QSqlQuery query(Database1().Connection());
    QVERIFY(query.exec(QStringLiteral("select count(*) from sqlite_master where type = 'table'")));
    QVERIFY(query.next());
    const int tables = query.value(0).toInt();
    // Every table in the file is counted, so an extra or missing create changes the total.
    QCOMPARE(tables, 13 + 7);
    // finish ends the active select before the database is closed below.
    query.finish();

    // Once everything is there, a start only looks.
    Database1().Close();
    platform::ReleaseInstance(QStringLiteral("vxPDA"));
    // The third start runs on a database that already has every table and column.
    start().reset();
    QVERIFY(TodaysLogLines(LogDir).isEmpty());
}

void TestStartup::soldLabelLookupUsesItsIndex()
{
    QDir(device->root()).mkpath(QStringLiteral("Flash Disk/Vexa/Data"));
    QVERIFY(CreateDeliveredDatabase(device->root() + QLatin1String("/Flash Disk/Vexa/Data/vxPda.db")));
    start().reset();
    QVERIFY(TodaysLogLines(LogDir).isEmpty());
    QSqlQuery query(Database1().Connection());
    // Indexes that SQLite makes for keys have null sql, so only created indexes are listed;
    // exactly one is expected.
    QVERIFY(query.exec(QStringLiteral("select sql from sqlite_master where type = 'index' and tbl_name = 'ds_sale_tt' "
                                      "and sql is not null")));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(),
             QStringLiteral("CREATE INDEX ix_ds_sale_tt_prod_no on ds_sale_tt (prod_no)"));
    QVERIFY(!query.next());
    // The fourth column (index 3) of explain query plan is the detail text, which names the index
    // the lookup uses.
    QVERIFY(query.exec(QStringLiteral("explain query plan select prod_no from ds_sale_tt where prod_no = '1'")));
    QVERIFY(query.next());
    QVERIFY2(query.value(3).toString().contains(QStringLiteral("ix_ds_sale_tt_prod_no")),
             qPrintable(query.value(3).toString()));
}

void TestStartup::failingCreateStopsTheRest()
{
    // An index of the second table's name makes its create fail.
    QDir(device->root()).mkpath(QStringLiteral("Flash Disk/Vexa/Data"));
    {
        // A named connection keeps this preparation apart from the connection the program opens.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("prep"));
        db.setDatabaseName(device->root() + QLatin1String("/Flash Disk/Vexa/Data/vxPda.db"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("create table other (a)")));
        // The index takes the name ds_prod_st in the schema's shared namespace, so the start's
        // create table of that name fails.
        QVERIFY(query.exec(QStringLiteral("create index ds_prod_st on other (a)")));
        db.close();
    }
    // The connection is removed only after the scope has destroyed db and query, so no handle to
    // it is still alive.
    QSqlDatabase::removeDatabase(QStringLiteral("prep"));

    auto main = start();
    // A failed create does not stop the start itself; the start still reports Running.
    QCOMPARE(main->startResult(), TFrmMain::Start::Running);
    QVERIFY(TableExists(QStringLiteral("ds_buy_tmp")));
    // Every table after the failing one is absent, which shows the creates stop at the first
    // failure and do not go on.
    for (const char *table : {"ds_prod_st", "ds_prod_tmp", "mm_bar", "mm_new_items", "tt_barprint", "tt_web"})
        QVERIFY2(!TableExists(QLatin1String(table)), table);
    const QStringList log = TodaysLogLines(LogDir);
    QCOMPARE(log.size(), 1);
    // The single log line is the failed create, written out whole.
    QVERIFY(log.first().startsWith(QStringLiteral("create table ds_prod_st (")));
}

void TestStartup::unopenableDatabaseIsLoggedAndStartGoesOn()
{
    // A folder where the database file should be cannot be opened as one.
    QDir(device->root()).mkpath(QStringLiteral("Flash Disk/Vexa/Data/vxPda.db"));
    auto main = start();
    QCOMPARE(main->startResult(), TFrmMain::Start::Running);
    const QStringList log = TodaysLogLines(LogDir);
    QCOMPARE(log.size(), 2); // the existence select and the first create
    QVERIFY(log.at(0).startsWith(QStringLiteral("select name, sql from sqlite_master")));
    // The logged existence query names the first table it looks for.
    QVERIFY(log.at(0).contains(QStringLiteral("'ds_buy_tmp'")));
    QVERIFY(log.at(1).startsWith(QStringLiteral("create table ds_buy_tmp (")));
}

void TestStartup::folderThatCannotBeMadeEndsStartUp()
{
    // The base folder is under \Missing, which the device root does not have.
    writeConfig("[COMMON]\r\ndir=\\Missing\\Vexa\\\r\ntop=0\r\n");
    auto main = start();
    QCOMPARE(main->startResult(), TFrmMain::Start::Failed);
    QVERIFY(main->startError().contains(QStringLiteral("\\Missing\\Vexa\\")));
    // Nothing is created on the way to the base folder, and the database is never opened.
    QVERIFY(!QDir(device->root() + QLatin1String("/Missing")).exists());
    QVERIFY(!Database1().Connected());
}

void TestStartup::dirWithoutBackslashStaysBelowIt()
{
    // The section and key are lower-case, with blanks around the equals sign and a trailing blank,
    // yet the start still reads DIR, trims it and adds the missing trailing backslash.
    writeConfig("[common]\r\nDIR = \\Flash Disk\\Shop \r\n");
    auto main = start();
    // For example, \Flash Disk\Shop becomes \Flash Disk\Shop\, so the database path is \Flash
    // Disk\Shop\Data\vxPda.db.
    QCOMPARE(BaseDir, QStringLiteral("\\Flash Disk\\Shop\\"));
    QCOMPARE(DbFileName, QStringLiteral("\\Flash Disk\\Shop\\Data\\vxPda.db"));
    QVERIFY(QDir(device->root() + QLatin1String("/Flash Disk/Shop/Data")).exists());
    // Without the added backslash, the data folder would be ShopData beside Shop.
    QVERIFY(!QDir(device->root() + QLatin1String("/Flash Disk/ShopData")).exists());
}

void TestStartup::valuesWithQuotesAreBound()
{
    auto main = start();
    // The name contains quotes, a closing bracket, a semicolon and a comment marker, so splicing
    // it into the text would change the statement.
    const QString name = QStringLiteral("O'Neil's 한우 '); drop table mm_bar; --");
    // The values are passed as positional ? parameters, which is the binding these checks rely on.
    QVERIFY(ExecQueryTx(QyInsert(), QStringLiteral("insert into mm_new_items (item_cd, item_nm) values (?, ?)"),
                        {QStringLiteral("8801'1"), name}));
    QVERIFY(OpenQuery(QySelect(), QStringLiteral("select item_nm from mm_new_items where item_cd = ?"),
                      {QStringLiteral("8801'1")}));
    QVERIFY(QySelect().next());
    QCOMPARE(QySelect().value(0).toString(), name);
    // mm_bar is still there, so no part of the name ran as SQL.
    QVERIFY(TableExists(QStringLiteral("mm_bar")));

    // A failing statement is logged whole, its values written in as literals.
    QVERIFY(!ExecQueryTx(QyInsert(), QStringLiteral("insert into nowhere (a, b) values (?, ?)"),
                         {QStringLiteral("it's"), QVariant()}));
    // In the logged line, the quote in it's is doubled and a null QVariant is written as NULL, so
    // the line reads as a complete statement.
    QCOMPARE(TodaysLogLines(LogDir).last(), QStringLiteral("insert into nowhere (a, b) values ('it''s', NULL)"));
}

void TestStartup::secondInstanceEndsAtOnce()
{
    // The first instance: the real program, left running.
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    first.setProcessEnvironment(env);
    // VXPDA_BINARY is a compile definition that holds the program's path.
    first.start(QStringLiteral(VXPDA_BINARY), {});
    QVERIFY(first.waitForStarted());
    // The test waits up to 10 s for the first instance to create its database, so it is far enough
    // into start-up before the second start.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(device->root() + QLatin1String("/Flash Disk/Vexa/Data/vxPda.db")), 10000);

    // A second start, in this process, with its own program folder naming
    // another base folder: it must end before touching anything.
    QTemporaryDir otherProgram;
    // The second start reads its config from this other folder, so a start that went past the
    // instance check would make \Flash Disk\Second.
    qputenv("VXPDA_PROGRAM_DIR", otherProgram.path().toLocal8Bit());
    QFile config(otherProgram.path() + QLatin1String("/config.ini"));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("[COMMON]\r\ndir=\\Flash Disk\\Second\\\r\n");
    config.close();
    auto second = start();
    QCOMPARE(second->startResult(), TFrmMain::Start::SecondInstance);
    // A second instance leaves the task bar shown, both while it exists and after it is destroyed.
    QVERIFY(platform::TaskBarVisible());
    second.reset();
    QVERIFY(platform::TaskBarVisible());
    QVERIFY(!QDir(device->root() + QLatin1String("/Flash Disk/Second")).exists());

    // The same as a process of its own: it ends at once with 0, and the first runs on.
    QProcess again;
    again.setProcessEnvironment(env);
    again.start(QStringLiteral(VXPDA_BINARY), {});
    // The test allows 10 s for the process to end by itself.
    QVERIFY(again.waitForFinished(10000));
    QCOMPARE(again.exitStatus(), QProcess::NormalExit);
    QCOMPARE(again.exitCode(), 0);
    // The first instance is still running and is killed only at the end, so the instance name
    // stays held through both second starts.
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished();
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
