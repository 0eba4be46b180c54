// The screen kit's own guarantees: a screen whose layout lacks a control it
// uses stops at once and names both; a transaction scope keeps nothing of a
// save that did not commit.

#include "core/database.h"
#include "core/paths.h"
#include "core/screen.h"
#include "core/transactionscope.h"
#include "core/widgets/controls.h"
#include "platform/devicepath.h"
#include "tests/support/dbrows.h"
#include "tests/support/devicefixture.h"
#include "tests/support/corestate.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

namespace {

const ControlDef ProbeLayout[] = {
    Ctl::Label("L_name", 0, 0, 100, 20, "이름"),
};

// A screen that binds what its layout lacks, or binds a label as an edit.
class ProbeScreen : public TScreen
{
public:
    explicit ProbeScreen(const char *wanted)
        : TScreen("FrmProbe", ProbeLayout)
    {
        bind<TEdit>(wanted);
    }
};

// Runs this test program again as a probe that builds one screen.
QProcess *runProbe(const QString &wanted)
{
    auto *process = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VX_KIT_PROBE"), wanted);
    process->setProcessEnvironment(env);
    process->start(QCoreApplication::applicationFilePath(), {});
    return process;
}

} // namespace

class TestScreenKit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingControlStopsWithItsNames_data();
    void missingControlStopsWithItsNames();
    void scopeRollsBackUnlessCommitted();
    void execAsOneKeepsNothingOfAFailure();
};

void TestScreenKit::missingControlStopsWithItsNames_data()
{
    QTest::addColumn<QString>("wanted");
    QTest::newRow("missing") << "e_qty";
    QTest::newRow("of another kind") << "L_name";
}

void TestScreenKit::missingControlStopsWithItsNames()
{
    QFETCH(QString, wanted);
    std::unique_ptr<QProcess> probe(runProbe(wanted));
    QVERIFY(probe->waitForFinished(30000));
    QVERIFY(probe->exitStatus() == QProcess::CrashExit || probe->exitCode() != 0);
    const QString said = QString::fromUtf8(probe->readAllStandardError());
    QVERIFY2(said.contains(QStringLiteral("FrmProbe")) && said.contains(wanted) && said.contains(QStringLiteral("TEdit")),
             qPrintable(said));
}

void TestScreenKit::scopeRollsBackUnlessCommitted()
{
    DeviceFixture device;
    ResetCoreState();
    SetBaseDir(QStringLiteral("\\Flash Disk\\Vexa\\"));
    QDir().mkpath(platform::HostPath(DataDir));
    Database1().Close();
    Database1().SetDatabaseName(DbFileName);
    QVERIFY(Exec(QStringLiteral("create table t (k text primary key)")));
    QVERIFY(Exec(QStringLiteral("insert into t values ('old')")));

    // A save that returns early after its delete keeps the old row.
    const auto save = [](bool finish) {
        TransactionScope tx;
        if (!tx.Exec(QStringLiteral("delete from t")))
            return false;
        if (!finish)
            return false; // early return: nothing committed
        return tx.Exec(QStringLiteral("insert into t values (?)"), {QStringLiteral("new")}) && tx.Commit();
    };
    QVERIFY(!save(false));
    QCOMPARE(Rows(QStringLiteral("select k from t")), QList<QStringList>{{"old"}});
    QVERIFY(!Transaction1().Active());
    QVERIFY(save(true));
    QCOMPARE(Rows(QStringLiteral("select k from t")), QList<QStringList>{{"new"}});
    Database1().Close();
}

void TestScreenKit::execAsOneKeepsNothingOfAFailure()
{
    DeviceFixture device;
    SetBaseDir(QStringLiteral("\\Flash Disk\\Vexa\\"));
    QDir().mkpath(platform::HostPath(DataDir));
    QDir().mkpath(platform::HostPath(LogDir));
    Database1().Close();
    Database1().SetDatabaseName(DbFileName);
    QVERIFY(Exec(QStringLiteral("create table t (k text primary key)")));
    QVERIFY(Exec(QStringLiteral("insert into t values ('a')")));
    // The insert fails on the key: the delete before it is undone too.
    QVERIFY(!ExecAsOne({{QStringLiteral("delete from t where k = ?"), {QStringLiteral("b")}},
                        {QStringLiteral("insert into t values (?)"), {QStringLiteral("c")}},
                        {QStringLiteral("insert into t values (?)"), {QStringLiteral("a")}}}));
    QCOMPARE(Rows(QStringLiteral("select k from t")), QList<QStringList>{{"a"}});
    QVERIFY(ExecAsOne({{QStringLiteral("delete from t"), {}},
                       {InsertStatement(QStringLiteral("t"), {QStringLiteral("k")}), {QStringLiteral("z")}}}));
    QCOMPARE(Rows(QStringLiteral("select k from t")), QList<QStringList>{{"z"}});
    Database1().Close();
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString probe = qEnvironmentVariable("VX_KIT_PROBE");
    if (!probe.isEmpty()) {
        ProbeScreen screen(qPrintable(probe)); // stops the program
        return 0;
    }
    TestScreenKit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenkit.moc"
