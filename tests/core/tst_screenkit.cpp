// The screen kit's own guarantees: a screen whose layout lacks a control it
// uses stops at once and names both; Enter follows the screen's table of
// routes; a transaction scope keeps nothing of a save that did not commit.

#include "core/database.h"
#include "core/kit/screen.h"
#include "core/kit/widgets/controls.h"
#include "core/paths.h"
#include "core/transactionscope.h"
#include "platform/devicepath.h"
#include "tests/support/corestate.h"
#include "tests/support/dbrows.h"
#include "tests/support/devicefixture.h"
#include "tests/support/screens/screentest.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

namespace {

const ControlDef ProbeLayout[] = {
    Ctl::Label("L_name", 0, 0, 100, 20, "이름"),
    Ctl::Button("b_qty", 0, 30, 100, 20, "수량").keypad(),
};

// A label on a panel the layout never makes.
const ControlDef OrphanLayout[] = {
    Ctl::Label("L_name", 0, 0, 100, 20, "이름").on("Panel1"),
};

// A screen that binds what its layout lacks, or binds a label as an edit;
// "enter:X" routes Enter from its label on to a field X; "keypad:b_X" wires
// the keypad of a button whose edit is missing; "panel" is built from a
// layout with a control on a missing panel.
class ProbeScreen : public TScreen
{
public:
    explicit ProbeScreen(const QString &wanted)
        : TScreen("FrmProbe", wanted == QLatin1String("panel") ? std::span<const ControlDef>(OrphanLayout)
                                                               : std::span<const ControlDef>(ProbeLayout))
    {
        if (wanted.startsWith(QLatin1String("enter:")))
            onEnter<ProbeScreen>({{"L_name", qPrintable(wanted.mid(6))}}, OtherEnters::PassedOn);
        else if (wanted.startsWith(QLatin1String("keypad:")))
            onKeyPads({qPrintable(wanted.mid(7))});
        else
            bind<TEdit>(qPrintable(wanted));
    }
};

const ControlDef RoutedLayout[] = {
    Ctl::Edit("e_find_cd", 0, 0, 100, 20),
    Ctl::Edit("e_buy_pp", 0, 30, 100, 20),
    Ctl::Edit("e_profit_rto", 0, 60, 100, 20),
    Ctl::Edit("e_memo", 0, 90, 100, 20),
};

// A screen whose scan field looks up and whose price goes on to the rate;
// other Enters are swallowed or passed on to FormKeyDown.
class RoutedScreen : public TScreen
{
public:
    explicit RoutedScreen(bool swallowOthers)
        : TScreen("FrmRouted", RoutedLayout)
    {
        setFreeOnClose(false); // it lives on the test's stack
        onEnter<RoutedScreen>({{"e_find_cd", &RoutedScreen::lookUp}, {"e_buy_pp", "e_profit_rto"}},
                              swallowOthers ? OtherEnters::Swallowed : OtherEnters::PassedOn);
    }
    QStringList lookups;
    int entersSeen = 0; // by FormKeyDown

protected:
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override
    {
        if (key == VK_RETURN)
            ++entersSeen;
        TScreen::FormKeyDown(key, modifiers);
    }

private:
    void lookUp() { lookups << bind<TEdit>("e_find_cd")->text(); }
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
    void enterFollowsTheRoutes_data();
    void enterFollowsTheRoutes();
    void scopeRollsBackUnlessCommitted();
    void execAsOneKeepsNothingOfAFailure();
};

void TestScreenKit::missingControlStopsWithItsNames_data()
{
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("named"); // the control the message names
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "e_qty" << "e_qty" << "TEdit";
    QTest::newRow("of another kind") << "L_name" << "L_name" << "TEdit";
    QTest::newRow("the field an Enter goes on to") << "enter:e_qty" << "e_qty" << "QWidget";
    QTest::newRow("the edit of a keypad button") << "keypad:b_qty" << "e_qty" << "TEdit";
    QTest::newRow("the panel a control lies on") << "panel" << "Panel1" << "QWidget";
}

void TestScreenKit::missingControlStopsWithItsNames()
{
    QFETCH(QString, wanted);
    QFETCH(QString, named);
    QFETCH(QString, kind);
    std::unique_ptr<QProcess> probe(runProbe(wanted));
    QVERIFY(probe->waitForFinished(30000));
    QVERIFY(probe->exitStatus() == QProcess::CrashExit || probe->exitCode() != 0);
    const QString said = QString::fromUtf8(probe->readAllStandardError());
    QVERIFY2(said.contains(QStringLiteral("FrmProbe")) && said.contains(named) && said.contains(kind),
             qPrintable(said));
}

void TestScreenKit::enterFollowsTheRoutes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("swallowOthers");
    QTest::addColumn<QStringList>("lookups");
    QTest::addColumn<QString>("focusAfter");
    QTest::addColumn<int>("entersSeen"); // by FormKeyDown
    QTest::newRow("scan field runs its handler") << "e_find_cd" << true << QStringList{"8801"} << "e_find_cd" << 0;
    QTest::newRow("price goes on to the rate") << "e_buy_pp" << false << QStringList{} << "e_profit_rto" << 0;
    QTest::newRow("other Enter swallowed") << "e_memo" << true << QStringList{} << "e_memo" << 0;
    QTest::newRow("other Enter passed on") << "e_memo" << false << QStringList{} << "e_memo" << 1;
}

void TestScreenKit::enterFollowsTheRoutes()
{
    QFETCH(QString, field);
    QFETCH(bool, swallowOthers);
    QFETCH(QStringList, lookups);
    QFETCH(QString, focusAfter);
    QFETCH(int, entersSeen);
    RoutedScreen screen(swallowOthers);
    screen.show();
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    Control<TEdit>(&screen, qPrintable(field))->setFocus();
    TypeOn(&screen, QStringLiteral("8801"));
    PressOn(&screen, Qt::Key_Return);
    QCOMPARE(screen.lookups, lookups);
    QCOMPARE(screen.focusWidget()->objectName(), focusAfter);
    QCOMPARE(screen.entersSeen, entersSeen);
    // Other keys still reach FormKeyDown: Esc closes the screen.
    PressOn(&screen, Qt::Key_Escape);
    QVERIFY(!screen.isVisible());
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
        ProbeScreen screen(probe); // stops the program
        return 0;
    }
    TestScreenKit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenkit.moc"
