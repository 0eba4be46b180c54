// Each test starts from the program's start values, whatever the test before
// it left behind: every fixture resets the state of every area.

#include "tests/support/programstate.h"

#include <QtTest>

namespace {

// "name=value" lines, so a failure names the global that was not reset.
QStringList listed(const QMap<QString, QString> &values)
{
    QStringList lines;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        lines << it.key() + QLatin1Char('=') + it.value();
    return lines;
}

} // namespace

class TestProgramState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyGlobalIsBackAtItsStart();
};

void TestProgramState::everyGlobalIsBackAtItsStart()
{
    // What a test may leave behind: a started program with a download open,
    // a lookup opened with an item, a picker's choice, a message shown.
    SetBaseDir(QStringLiteral("\\Flash Disk\\Vexa\\"));
    ComCd = QStringLiteral("C01");
    MartFg = false;
    WebArea = 3;
    MsgText = QStringLiteral("저장되었습니다.");
    DlgOk = true;
    WorkDate = QStringLiteral("2020-01-01");
    PcConnected = GetDbOpen = true;
    WebItemCd = QStringLiteral("8801234567890");
    platform::ShowTaskBar(false);
    platform::ShowSip(true);

    ResetProgramState();

    const QMap<QString, QString> left = {
        {QStringLiteral("BaseDir"), BaseDir},
        {QStringLiteral("IniFileName"), IniFileName},
        {QStringLiteral("DbFileName"), DbFileName},
        {QStringLiteral("ComCd"), ComCd},
        {QStringLiteral("SrvIp"), SrvIp},
        {QStringLiteral("MartFg"), OneZero(MartFg)},
        {QStringLiteral("WebArea"), QString::number(WebArea)},
        {QStringLiteral("MsgText"), MsgText},
        {QStringLiteral("DlgOk"), OneZero(DlgOk)},
        {QStringLiteral("WorkDate"), WorkDate},
        {QStringLiteral("PcConnected"), OneZero(PcConnected)},
        {QStringLiteral("GetDbOpen"), OneZero(GetDbOpen)},
        {QStringLiteral("WebItemCd"), WebItemCd},
        {QStringLiteral("task bar"), OneZero(platform::TaskBarVisible())},
        {QStringLiteral("soft keyboard"), OneZero(platform::SipVisible())},
    };
    const QMap<QString, QString> start = {
        {QStringLiteral("BaseDir"), QString()},
        {QStringLiteral("IniFileName"), QString()},
        {QStringLiteral("DbFileName"), QString()},
        {QStringLiteral("ComCd"), QString()},
        {QStringLiteral("SrvIp"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("MartFg"), QStringLiteral("1")},
        {QStringLiteral("WebArea"), QStringLiteral("0")},
        {QStringLiteral("MsgText"), QString()},
        {QStringLiteral("DlgOk"), QStringLiteral("0")},
        {QStringLiteral("WorkDate"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))},
        {QStringLiteral("PcConnected"), QStringLiteral("0")},
        {QStringLiteral("GetDbOpen"), QStringLiteral("0")},
        {QStringLiteral("WebItemCd"), QString()},
        {QStringLiteral("task bar"), QStringLiteral("1")},
        {QStringLiteral("soft keyboard"), QStringLiteral("0")},
    };
    QCOMPARE(listed(left), listed(start));
}

QTEST_MAIN(TestProgramState)
#include "tst_programstate.moc"
