// The master download screen driven as a person does, against a fake PC: the
// requests each mode and tick send, a batch shown while it is stored, and the
// ticks and time kept in the settings file.

#include "core/kit/widgets/speedbutton.h"
#include "core/paths.h"
#include "core/settings.h"
#include "link/frmgetdb.h"
#include "link/pcframe.h"
#include "tests/link/linkscreens.h"
#include "tests/support/connectedlink.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// Boxes, Keys and Marks run in the same order as the ticks string, so index i names one master in
// all three.
const char *const Boxes[] = {"e_mm_item", "e_id_mst", "e_part_cd", "e_mm_com", "e_mm_cust"};
const SettingKey *const Keys[] = {&Setting::GetMmItem, &Setting::GetIdMsg, &Setting::GetPartCd,
                                  &Setting::GetMmCom, &Setting::GetMmCust};
const char *const Marks[] = {"o_mm_item", "o_id_mst", "o_part_cd", "o_mm_com", "o_mm_cust"};
// The last download time written into the settings file. Tests check whether it is kept or
// overwritten.
const QString Stamp = QStringLiteral("2024-03-01 09:30");

// The settings file with the mode, the five ticks ("10110": item, animal,
// parts, suppliers, customers) and the last download time.
void settings(bool mart, const QString &ticks)
{
    // The user directory must exist before the settings file can be saved into it.
    QVERIFY(QDir().mkpath(platform::HostPath(UserDir)));
    SettingsFile file;
    file.setValue(Setting::MartFg, OneZero(mart));
    for (int i = 0; i < 5; ++i)
        file.setValue(*Keys[i], ticks.mid(i, 1));
    file.setValue(Setting::DbGetDt, Stamp);
    QVERIFY(file.save());
}

// The key as written in the file, untrimmed.
QString setting(const SettingKey &key)
{
    // Reads the file directly through IniFile, so the check sees exactly what was saved, not a
    // value cached by the program.
    return IniFile(platform::HostPath(IniFileName)).value(QLatin1String(key.section), QLatin1String(key.name));
}

QString savedTicks()
{
    QString ticks;
    // Joins the values in Keys order, so the result compares directly with a ticks string such as
    // "10110".
    for (const SettingKey *key : Keys)
        ticks += setting(*key);
    return ticks;
}

void openDownload(std::function<void(QWidget *)> steps)
{
    OnScreen(FrmGetDb, "FrmGetDb", std::move(steps));
}

QStringList visibleMarks(QWidget *screen)
{
    QStringList shown;
    for (const char *mark : Marks)
        if (Control<TLabel>(screen, mark)->isVisibleTo(screen))
            shown << QLatin1String(mark);
    return shown;
}

QByteArray itemBatch(int rows)
{
    QByteArray bytes = FakePc::Frame(QStringLiteral("x02"), QString::number(rows));
    // Codes run from 880001 upward, and each row carries only its first six fields.
    for (int i = 1; i <= rows; ++i)
        bytes += FakePc::Record(QStringLiteral("x04"),
                                {QStringLiteral("88%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("한우 %1").arg(i),
                                 QStringLiteral("EA"), QStringLiteral("1"), QStringLiteral("1000"),
                                 QStringLiteral("1200")});
    return bytes + FakePc::Frame(QStringLiteral("x03"), QStringLiteral("x03"));
}

QStringList itemLog(int rows)
{
    // The memo lines the screen shows for one item batch of rows rows, ending with a 28-hyphen
    // rule.
    return {QStringLiteral("상품마스타 >> total:%1").arg(rows), QStringLiteral("상품마스타 >> saving.."),
            QStringLiteral("상품마스타 >> ok.."), QStringLiteral("----------------------------")};
}

} // namespace

class TestFrmGetDb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opens_data();
    void opens();
    void requestsPerModeAndTicks_data();
    void requestsPerModeAndTicks();
    void nothingAllowedTickedSendsNothing();
    void failedPingSaysSo();
    void itemMasterShownWhileStored();
    void closeSavesTicksEnterDoesNot_data();
    void closeSavesTicksEnterDoesNot();
    void closedDuringBatchIsNotTouched();
    void closeIgnoredWhileReceiving();
};

void TestFrmGetDb::opens_data()
{
    QTest::addColumn<bool>("mart");
    QTest::addColumn<QString>("enabled");
    // Shows which boxes are enabled in each mode: mart enables only items and suppliers, while
    // meat enables all five.
    QTest::newRow("mart") << true << "10010";
    QTest::newRow("meat") << false << "11111";
}

void TestFrmGetDb::opens()
{
    QFETCH(bool, mart);
    QFETCH(QString, enabled);
    LinkFixture fixture;
    settings(mart, QStringLiteral("11011"));
    openDownload([&](QWidget *screen) {
        QCOMPARE(Control<QLabel>(screen, "L_title")->text(), QStringLiteral("PC -> PDA 수신"));
        auto *getDt = Control<TSpeedButton>(screen, "b_get_dt");
        QCOMPARE(getDt->text(), QStringLiteral("최종수신:") + Stamp);
        // The last-download button only displays the time and cannot be pressed.
        QVERIFY(!getDt->isEnabled());
        QString ticks, on;
        for (const char *box : Boxes) {
            ticks += OneZero(Control<TCheckBox>(screen, box)->isChecked());
            on += OneZero(Control<TCheckBox>(screen, box)->isEnabled());
        }
        QCOMPARE(ticks, QStringLiteral("11011")); // the saved ticks, also where greyed
        QCOMPARE(on, enabled);
        QCOMPARE(visibleMarks(screen), QStringList());
        // The marks are hidden, but o_mm_cust already holds its "ok..." text.
        QCOMPARE(Control<TLabel>(screen, "o_mm_cust")->text(), QStringLiteral("ok..."));
        QCOMPARE(MemoLines(screen), QStringList());
        QVERIFY(Control<TSpeedButton>(screen, "b_ok")->isEnabled());
        QCOMPARE(Control<TProgressBar>(screen, "ProgressBar1")->value(), 0);
        // GetDbOpen is true only while the screen is open, and false again once it closes.
        QVERIFY(GetDbOpen);
    });
    QVERIFY(!GetDbOpen);
}

void TestFrmGetDb::requestsPerModeAndTicks_data()
{
    QTest::addColumn<bool>("mart");
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<QStringList>("requests");
    // Requests in send order. The ticks map as items to "x01", animals to "x05", "x37", "x41",
    // "x48", parts to "x44", suppliers to "x09" and customers to "x13". In mart mode greyed boxes
    // send nothing even when ticked, so "01111" yields only "x09".
    QTest::newRow("mart, all") << true << "11111" << QStringList{"x01", "x09"};
    QTest::newRow("mart, suppliers") << true << "01111" << QStringList{"x09"};
    QTest::newRow("meat, all") << false << "11111"
                               << QStringList{"x01", "x05", "x37", "x41", "x48", "x44", "x09", "x13"};
    QTest::newRow("meat, animals") << false << "01000" << QStringList{"x05", "x37", "x41", "x48"};
    QTest::newRow("meat, parts and customers") << false << "00101" << QStringList{"x44", "x13"};
}

void TestFrmGetDb::requestsPerModeAndTicks()
{
    QFETCH(bool, mart);
    QFETCH(QString, ticks);
    QFETCH(QStringList, requests);
    Connected link;
    QVERIFY(link.ok);
    settings(mart, ticks);
    // The minute is read before and after the run, so the saved time can be checked even if the
    // minute rolls over during the test.
    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    bool okEnabled = true;
    openDownload([&](QWidget *screen) {
        Tap(screen, "b_ok");
        okEnabled = Control<TSpeedButton>(screen, "b_ok")->isEnabled();
    });
    const QString after = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    // A ping always comes first, then one echo frame per requested code.
    QList<QByteArray> expected{PingFrame()};
    for (const QString &code : requests)
        expected << EchoFrame(code);
    QCOMPARE(settled(link), expected);
    QVERIFY(!okEnabled); // until a batch comes
    // Ticks are saved when a download is sent.
    QCOMPARE(savedTicks(), ticks);
    const QString stamp = setting(Setting::DbGetDt);
    QVERIFY2(stamp == before || stamp == after, qPrintable(stamp));
    // The DbGetDt global holds the same time as the file.
    QCOMPARE(DbGetDt, stamp);
}

void TestFrmGetDb::nothingAllowedTickedSendsNothing()
{
    Connected link;
    QVERIFY(link.ok);
    // In mart mode every ticked box here is greyed, so nothing can be requested.
    settings(true, QStringLiteral("01101"));
    bool okEnabled = false;
    QStringList memo;
    openDownload([&](QWidget *screen) {
        Tap(screen, "b_ok");
        okEnabled = Control<TSpeedButton>(screen, "b_ok")->isEnabled();
        memo = MemoLines(screen);
    });
    QVERIFY(okEnabled);
    // Said on the screen, so the tap is not simply lost.
    QCOMPARE(memo, QStringList{QStringLiteral("수신할 마스타를 선택하세요.")});
    // Not even the ping is sent.
    QCOMPARE(settled(link), QList<QByteArray>());
    // A download that never starts changes neither the time nor the ticks.
    QCOMPARE(setting(Setting::DbGetDt), Stamp);
    QCOMPARE(savedTicks(), QStringLiteral("01101"));
}

void TestFrmGetDb::failedPingSaysSo()
{
    Connected link;
    QVERIFY(link.ok);
    settings(false, QStringLiteral("11111"));
    // The fake PC leaves the ping unanswered.
    link.pc.setAnswerPing(false);
    openDownload([&](QWidget *screen) {
        Tap(screen, "b_ok");
        QCOMPARE(MemoLines(screen), QStringList{"서버연결이 되지 않았음"});
        QVERIFY(Control<TSpeedButton>(screen, "b_ok")->isEnabled());
    });
    // Only one frame reaches the PC; no request follows the failed ping.
    QCOMPARE(link.pc.codes(), QStringList{"x56"});
    // The failed attempt leaves the last download time unchanged.
    QCOMPARE(setting(Setting::DbGetDt), Stamp);
}

void TestFrmGetDb::itemMasterShownWhileStored()
{
    Connected link;
    QVERIFY(link.ok);
    settings(true, QStringLiteral("10000"));
    QVERIFY(Exec(QStringLiteral("insert into mm_items (item_cd) values ('OLD')")));
    // The fake PC replies to "x01" with a 250-row item batch.
    link.pc.script(QStringLiteral("x01"), itemBatch(250));
    QList<int> positions;
    openDownload([&](QWidget *screen) {
        auto *bar = Control<TProgressBar>(screen, "ProgressBar1");
        QSignalSpy moved(bar, &QProgressBar::valueChanged);
        auto *ok = Control<TSpeedButton>(screen, "b_ok");
        Tap(screen, "b_ok");
        // Waits up to ten seconds for the complete log of the batch.
        QTRY_COMPARE_WITH_TIMEOUT(MemoLines(screen), itemLog(250), 10000);
        for (const QList<QVariant> &args : std::as_const(moved))
            positions << args.first().toInt();
        QCOMPARE(bar->maximum(), 250);
        QCOMPARE(visibleMarks(screen), QStringList{"o_mm_item"});
        QVERIFY(ok->isEnabled());

        // A second download starts with a clean log and no marks.
        link.pc.clearScripts();
        Tap(screen, "b_ok");
        QCOMPARE(MemoLines(screen), QStringList());
        QCOMPARE(visibleMarks(screen), QStringList());
        QVERIFY(!ok->isEnabled());
    });
    // The bar already sits at 0, so valueChanged does not fire for the reset and only 100, 200 and
    // 250 appear.
    QCOMPARE(positions, (QList<int>{100, 200, 250}));
    // The OLD row is gone and all 250 items are stored.
    QCOMPARE(CountRows(QStringLiteral("mm_items")), 250);
    QCOMPARE(Rows(QStringLiteral("select item_nm from mm_items where item_cd = '880250'")),
             QList<QStringList>{{QStringLiteral("한우 250")}});
}

void TestFrmGetDb::closeSavesTicksEnterDoesNot_data()
{
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QString>("saved");
    // Closing saves the cleared customer tick as "11110"; Enter closes without saving, so "11111"
    // stays.
    QTest::newRow("닫기") << false << "11110";
    QTest::newRow("enter") << true << "11111";
}

void TestFrmGetDb::closeSavesTicksEnterDoesNot()
{
    QFETCH(bool, enter);
    QFETCH(QString, saved);
    LinkFixture fixture;
    settings(false, QStringLiteral("11111"));
    bool openAfterEsc = false;
    openDownload([&](QWidget *screen) {
        // Clears the customers tick.
        Control<TCheckBox>(screen, "e_mm_cust")->click();
        // Escape must leave the screen open.
        PressOn(screen, Qt::Key_Escape);
        QCoreApplication::processEvents();
        openAfterEsc = screen->isVisible();
        if (enter)
            PressOn(screen, Qt::Key_Return);
        else
            Tap(screen, "b_close");
    });
    QVERIFY(openAfterEsc);
    QVERIFY(!FormExists(QStringLiteral("FrmGetDb")));
    QCOMPARE(savedTicks(), saved);
    // Closing either way leaves the download time alone.
    QCOMPARE(setting(Setting::DbGetDt), Stamp);
}

void TestFrmGetDb::closedDuringBatchIsNotTouched()
{
    Connected link;
    QVERIFY(link.ok);
    settings(true, QStringLiteral("10000"));
    const QByteArray batch = itemBatch(250);
    // Finds where row 880151 begins. chopped(2) drops the closing two bytes, so this one-field
    // record matches as the start of the full row, leaving 150 rows before half.
    const qsizetype half = batch.indexOf(FakePc::Record(QStringLiteral("x04"), {QStringLiteral("880151")}).chopped(2));
    QVERIFY(half > 0);
    openDownload([&](QWidget *screen) {
        Tap(screen, "b_ok");
        QVERIFY(link.pc.waitForFrames(2)); // the ping and "x01"
        link.pc.send(batch.left(half));
        // After 150 rows the position has reached 100.
        QTRY_COMPARE(Control<TProgressBar>(screen, "ProgressBar1")->value(), 100);
        // Closes the screen in the middle of the batch.
        Tap(screen, "b_close");
    });
    QVERIFY(!GetDbOpen);
    // The rest of the batch arrives after the screen has closed.
    link.pc.send(batch.mid(half));
    // The dispatcher still stores the whole batch without the screen.
    QTRY_COMPARE(CountRows(QStringLiteral("mm_items")), 250);
    // The FrmGetDb pointer becomes null once the form is deleted.
    QTRY_VERIFY(FrmGetDb.isNull());
}

void TestFrmGetDb::closeIgnoredWhileReceiving()
{
    Connected link;
    QVERIFY(link.ok);
    settings(true, QStringLiteral("10010"));
    // The ping is answered only after 300 ms, which keeps the screen in the middle of its send.
    link.pc.setPingDelay(300);
    bool stillOpen = false;
    openDownload([&](QWidget *screen) {
        // Pressed while "수신" waits for its ping.
        QTimer::singleShot(100, screen, [screen] {
            Tap(screen, "b_close");
            PressOn(screen, Qt::Key_Return);
            Tap(screen, "b_ok");
            // Closing the screen directly is ignored too.
            screen->close();
        });
        Tap(screen, "b_ok");
        stillOpen = screen->isVisible();
    });
    QVERIFY(stillOpen);
    // Ticks "10010" in mart mode give "x01" and "x09". Only one round goes out, so the second OK
    // tap during the send was ignored.
    QCOMPARE(settled(link), (QList<QByteArray>{PingFrame(), EchoFrame("x01"), EchoFrame("x09")}));
}

QTEST_MAIN(TestFrmGetDb)
#include "tst_frmgetdb.moc"
