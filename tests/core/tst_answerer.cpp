// The modal answerer never lets a test pass or hang by mistake: a planned
// dialog that never opens fails the test, and so does one that opens with no
// answer planned, which is dismissed at once. Each case runs in a probe (this
// program started again) whose test is expected to fail.

#include "core/globals.h"
#include "core/kit/dialogs/frmmsg.h"
#include "tests/support/devicefixture.h"
#include "tests/support/screens/modalanswerer.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

// The probes: each of these fails when the answerer does its job.
class AnswererProbe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plannedNeverOpens()
    {
        ModalAnswerer answers;
        answers.press("b_ok");
    }
    void plannedOpensTooLate()
    {
        ModalAnswerer answers;
        answers.setOpenWithin(200);
        answers.press("b_ok");
        QTest::qWait(400);
        ShowMsg(QStringLiteral("늦은 메시지"), false);
    }
    void unplannedDialog()
    {
        DeviceFixture device;
        ModalAnswerer answers;
        ShowMsg(QStringLiteral("계획에 없던 메시지"), true);
    }
    void answerLeavesItsDialogOpen()
    {
        DeviceFixture device;
        ModalAnswerer answers;
        answers.press("b_close"); // greyed on a notice: it presses nothing
        ShowMsg(QStringLiteral("알림"), false);
    }
};

class TestAnswerer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answersWhatWasPlanned();
    void failsTheTest_data();
    void failsTheTest();
};

void TestAnswerer::answersWhatWasPlanned()
{
    DeviceFixture device;
    ModalAnswerer answers;
    answers.press("b_close").press("b_ok");
    QVERIFY(!ShowMsg(QStringLiteral("첫째"), true));
    QVERIFY(ShowMsg(QStringLiteral("둘째"), false));
    QCOMPARE(answers.messages(), (QStringList{"첫째", "둘째"}));
    QCOMPARE(answers.pending(), 0);
}

void TestAnswerer::failsTheTest_data()
{
    QTest::addColumn<QString>("probe");
    QTest::addColumn<QString>("said");
    QTest::newRow("planned, never opens") << "plannedNeverOpens" << "never opened";
    QTest::newRow("planned, opens too late") << "plannedOpensTooLate" << "did not open within 200 ms";
    QTest::newRow("unplanned") << "unplannedDialog" << "unplanned dialog FrmMsg";
    QTest::newRow("answer leaves it open") << "answerLeavesItsDialogOpen" << "no usable button b_close";
}

void TestAnswerer::failsTheTest()
{
    QFETCH(QString, probe);
    QFETCH(QString, said);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VX_ANSWERER_PROBE"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {probe});
    // Well within a few seconds, never at the suite's time-out.
    QVERIFY(child.waitForFinished(20000));
    const QString output = QString::fromUtf8(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() != 0, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("FAIL!  : AnswererProbe::") + probe), qPrintable(output));
    QVERIFY2(output.contains(said), qPrintable(output));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("VX_ANSWERER_PROBE")) {
        AnswererProbe probe;
        return QTest::qExec(&probe, argc, argv);
    }
    TestAnswerer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_answerer.moc"
