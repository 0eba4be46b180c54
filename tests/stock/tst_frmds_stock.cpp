// The meat-product stock count driven as a person does: labels decoded and
// shown, one row per label and count date, the automatic save with scans
// that come during its pause, undo of the last label really stored, the
// option kept by "닫기", and the list and upload screens it opens.

#include "core/globals.h"
#include "core/kit/dialogs/frmcalander.h"
#include "core/paths.h"
#include "core/settings.h"
#include "stock/frmds_stock.h"
#include "tests/stock/stockscreens.h"

#include <QCalendarWidget>
#include <QtTest>

namespace {

// Part 011001 (등심 of 한우), 1234 g, serial 12; and a second label.
const QString Loin = QStringLiteral("012403150110010012340012");
// A second label, distinct from Loin, so it gets a row of its own on the same count date.
const QString Rib = QStringLiteral("022403160110010010050007");

// The members and the constructor run before a test builds its screen. The screen therefore opens
// with these masters, the stored auto-save option, count date 2024-03-20 and MartFg false.
struct Plant
{
    LinkFixture fixture;
    Plant(bool autoSave = false)
    {
        // One row in each of ds_part, ds_big and ds_yuk gives Loin's part the names that LoinShown
        // expects.
        QVERIFY(Exec(QStringLiteral("insert into ds_part values ('01', '0110', '011001', '등심')")));
        QVERIFY(Exec(QStringLiteral("insert into ds_big values ('01', '한우')")));
        QVERIFY(Exec(QStringLiteral("insert into ds_yuk values ('01', '0110', '한우고기')")));
        // autoSave is written to the ini rather than set on the screen. CheckBox1 is expected to
        // start with it.
        QVERIFY(WriteIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("stock_auto_save"),
                         OneZero(autoSave)));
        WorkDate = QStringLiteral("2024-03-20");
        MartFg = false;
    }
};

void scan(QWidget *screen, const QString &label)
{
    // The label is typed into whatever has focus, and Return ends the scan.
    TypeOn(screen, label);
    PressOn(screen, Qt::Key_Return);
}

QStringList shown(QWidget *screen)
{
    QStringList texts;
    // The five fields a decoded label fills, in order. QStringList(5), five empty strings, is what
    // a cleared screen shows.
    for (const char *name : {"e_prod_dt", "e_big", "e_yuk", "e_part", "e_sale_wt"})
        texts << TextOf(screen, name);
    return texts;
}

// 1234 g is shown in kilograms as "  1.23", with the label's date as 24-03-15 and serial 12 as
// tt:12.
const QStringList LoinShown = {"24-03-15 p:0001 tt:12", "한우", "한우고기", "등심", "  1.23"};

QList<QStringList> counted()
{
    // Ordered by rowid, so rows compare in the order they were stored. row() builds the expected
    // form with sc_fg "0".
    return Rows(QStringLiteral("select st_dt, prod_no, sc_fg from ds_prod_st order by rowid"));
}

QStringList row(const char *date, const QString &label)
{
    return {QLatin1String(date), label, QStringLiteral("0")};
}

QString autoSaveSetting()
{
    // The "-" default tells a missing key apart from a stored "0".
    return ReadIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("stock_auto_save"), QStringLiteral("-"));
}

const QString Prompt = QStringLiteral("바코드를 스캐닝 하세요..");

} // namespace

class TestFrmDsStock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scanShowsThenSaveStores();
    void labelOncePerCountDate();
    void scansThatAreNoLabel_data();
    void scansThatAreNoLabel();
    void autoSaveStoresEachScan();
    void scansDuringTheAutoSavePauseWaitTheirTurn();
    void undoTakesBackTheLastStoredLabel();
    void undoAfterAFailedSave();
    void failingPartLookupSaysSo_data();
    void failingPartLookupSaysSo();
    void optionKeptOnlyByClose_data();
    void optionKeptOnlyByClose();
    void listAndUploadRefreshTheCount_data();
    void listAndUploadRefreshTheCount();
};

void TestFrmDsStock::scanShowsThenSaveStores()
{
    Plant plant;
    // An old count date stored directly in the table makes the opening count 1 before anything is
    // scanned.
    QVERIFY(Exec(QStringLiteral("insert into ds_prod_st values ('2024-01-02', 'old', '08:00:00', '0')")));
    ScreenUnderTest<TFrmDs_Stock> screen(FrmDs_Stock, "FrmDs_Stock");
    QCOMPARE(TextOf(screen, "L_title"), QStringLiteral("재고업무(육가공)"));
    QCOMPARE(TextOf(screen, "b_sale_dt"), QStringLiteral("2024-03-20"));
    QCOMPARE(TextOf(screen, "L_msg"), QStringLiteral("재고조사? 생산라벨(24행)을 스캐닝하세요."));
    // Every count date counts.
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     1 건"));
    QVERIFY(!Control<TCheckBox>(screen, "CheckBox1")->isChecked());
    // Without auto-save, a scan only decodes and shows the label. The table stays at one row until
    // "저장", and the scan field is emptied.
    scan(screen, Loin);
    QCOMPARE(shown(screen), LoinShown);
    QCOMPARE(TextOf(screen, "e_find_cd"), QString());
    QCOMPARE(TextOf(screen, "L_msg"), QStringLiteral("데이타 검색 완료!!"));
    QCOMPARE(CountRows(QStringLiteral("ds_prod_st")), 1);
    Tap(screen, "b_save");
    // The save appends a row for the current count date after the old one.
    QCOMPARE(counted(), (QList<QStringList>{row("2024-01-02", "old"), row("2024-03-20", Loin)}));
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     2 건"));
    QCOMPARE(TextOf(screen, "L_msg"), Prompt);
    // The stored scan stays shown; a second "저장" has nothing to store.
    QCOMPARE(shown(screen), LoinShown);
    Tap(screen, "b_save");
    QCOMPARE(CountRows(QStringLiteral("ds_prod_st")), 2);
    QCOMPARE(TextOf(screen, "L_msg"), Prompt);
}

void TestFrmDsStock::labelOncePerCountDate()
{
    Plant plant;
    ScreenUnderTest<TFrmDs_Stock> screen(FrmDs_Stock, "FrmDs_Stock");
    scan(screen, Loin);
    Tap(screen, "b_save");
    // The same label on the same count date is refused on save, and the screen keeps showing it.
    scan(screen, Loin);
    Tap(screen, "b_save");
    QCOMPARE(TextOf(screen, "L_msg"), QStringLiteral("이미 스캐닝된 전표입니다."));
    QCOMPARE(shown(screen), LoinShown);
    QCOMPARE(counted(), QList<QStringList>{row("2024-03-20", Loin)});
    // The next day the label is counted again; the record waited for it.
    ModalAnswerer answers;
    // The step answers the date picker that b_sale_dt opens, choosing 21 March and confirming.
    answers.steps([](QWidget *picker) {
        Control<QCalendarWidget>(picker, "Calendar1")->setSelectedDate(QDate(2024, 3, 21));
        Tap(picker, "b_ok");
    });
    Tap(screen, "b_sale_dt");
    QCOMPARE(TextOf(screen, "b_sale_dt"), QStringLiteral("2024-03-21"));
    // No new scan is needed: the refused label is saved again under the new date.
    Tap(screen, "b_save");
    QCOMPARE(counted(), (QList<QStringList>{row("2024-03-20", Loin), row("2024-03-21", Loin)}));
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     2 건"));
}

void TestFrmDsStock::scansThatAreNoLabel_data()
{
    QTest::addColumn<QString>("scan");
    QTest::addColumn<QString>("message"); // "" for none: the scan stays in the field
    // 24 characters, Loin's length, is left out. Any other length is ignored without a message,
    // keeping the scan in the field and the previous label shown.
    for (const int length : {0, 1, 12, 23, 25, 40})
        QTest::addRow("%d characters", length) << QString(length, QLatin1Char('7')) << "";
    // Both scans are 24 characters long. The message shows the bad segment in brackets with a
    // space on each side: the weight digits "00-234" and the serial " 1'2" become "[ 00-234 ]" and
    // "[  1'2 ]".
    QTest::newRow("weight not digits") << "0124031501100100-2340012" << "생산바코드의 중량이 숫자가 아닙니다.\n\n[ 00-234 ]";
    QTest::newRow("serial not digits") << "01240315011001001234 1'2" << "생산바코드의 일련번호가 숫자가 아닙니다.\n\n[  1'2 ]";
}

void TestFrmDsStock::scansThatAreNoLabel()
{
    QFETCH(QString, scan);
    QFETCH(QString, message);
    Plant plant;
    ScreenUnderTest<TFrmDs_Stock> screen(FrmDs_Stock, "FrmDs_Stock");
    ::scan(screen, Loin);
    ModalAnswerer answers;
    // OK is queued only when a message box is expected. Otherwise none may appear.
    if (!message.isEmpty())
        answers.press("b_ok");
    ::scan(screen, scan);
    QCOMPARE(answers.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(TextOf(screen, "e_find_cd"), message.isEmpty() ? scan : QString());
    // With a message, the scan field and all five fields are cleared. Without one, Loin stays
    // shown.
    QCOMPARE(shown(screen), message.isEmpty() ? LoinShown : QStringList(5));
    // A rejected scan leaves the label before it for "저장".
    Tap(screen, "b_save");
    QCOMPARE(counted(), QList<QStringList>{row("2024-03-20", Loin)});
}

void TestFrmDsStock::autoSaveStoresEachScan()
{
    Plant plant(true);
    ScreenUnderTest<TFrmDs_Stock> screen(FrmDs_Stock, "FrmDs_Stock");
    QVERIFY(Control<TCheckBox>(screen, "CheckBox1")->isChecked());
    // A part missing from the masters is stored all the same.
    const QString unknownPart = QStringLiteral("0'2403159999990000050001");
    // With auto-save on, each Return stores at once, with no "저장" taps.
    for (const QString &label : {Loin, unknownPart})
        scan(screen, label);
    QCOMPARE(counted(), (QList<QStringList>{row("2024-03-20", Loin), row("2024-03-20", unknownPart)}));
    // The unknown part leaves the three name fields empty, yet its row is stored.
    QCOMPARE(shown(screen), (QStringList{"24-03-15 p:000' tt:1", "", "", "", "  0.01"}));
    QCOMPARE(TextOf(screen, "L_msg"), Prompt);
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     2 건"));
    // With auto-save, a repeat on the same count date is refused at scan time.
    scan(screen, Loin);
    QCOMPARE(TextOf(screen, "L_msg"), QStringLiteral("이미 스캐닝된 전표입니다."));
    QCOMPARE(CountRows(QStringLiteral("ds_prod_st")), 2);
}

void TestFrmDsStock::scansDuringTheAutoSavePauseWaitTheirTurn()
{
    Plant plant(true);
    ScreenUnderTest<TFrmDs_Stock> screen(FrmDs_Stock, "FrmDs_Stock");
    // During the pause before the first label's save the second is scanned,
    // "Clear" is tapped, and a third label is half typed: each in its turn.
    TypeOn(screen, Loin);
    // A zero-delay timer runs only once the event loop runs, which happens during the pause after
    // Return, not before.
    QTimer::singleShot(0, screen, [&] {
        scan(screen, Rib);
        Tap(screen, "b_clear");
        TypeOn(screen, Loin.left(10));
    });
    PressOn(screen, Qt::Key_Return);
    // The second comes once the first is saved, then "Clear", then the keys
    // typed after it.
    QTRY_COMPARE(counted(), (QList<QStringList>{row("2024-03-20", Loin), row("2024-03-20", Rib)}));
    QTRY_COMPARE(TextOf(screen, "e_find_cd"), Loin.left(10));
    // "Clear" emptied the fields. The half-typed label after it has no Return, so nothing is
    // decoded.
    QCOMPARE(TextOf(screen, "e_prod_dt"), QString());
    QCOMPARE(TextOf(screen, "e_sale_wt"), QString());
    // The second was the last stored.
    Tap(screen, "b_cancel");
    QCOMPARE(counted(), QList<QStringList>{row("2024-03-20", Loin)});
}

void TestFrmDsStock::undoTakesBackTheLastStoredLabel()
{
    Plant plant(true);
    ScreenUnderTest<TFrmDs_Stock> screen(FrmDs_Stock, "FrmDs_Stock");
    // A row inserted directly, not stored by this screen. The undo before any scan must leave it.
    QVERIFY(Exec(QStringLiteral("insert into ds_prod_st values ('2024-03-20', 'other', '08:00:00', '0')")));
    Tap(screen, "b_cancel"); // nothing stored yet here
    QCOMPARE(CountRows(QStringLiteral("ds_prod_st")), 1);
    scan(screen, Loin);
    // The date changed after the save does not matter.
    WorkDate = QStringLiteral("2024-03-25");
    Control<TSpeedButton>(screen, "b_sale_dt")->setText(WorkDate);
    Tap(screen, "b_cancel");
    QCOMPARE(Rows(QStringLiteral("select prod_no from ds_prod_st")), QList<QStringList>{{"other"}});
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     1 건"));
    // A second undo removes nothing: it takes back only the last stored label, and only once.
    Tap(screen, "b_cancel");
    QCOMPARE(CountRows(QStringLiteral("ds_prod_st")), 1);
}

void TestFrmDsStock::undoAfterAFailedSave()
{
    Plant plant;
    ScreenUnderTest<TFrmDs_Stock> screen(FrmDs_Stock, "FrmDs_Stock");
    scan(screen, Loin);
    Tap(screen, "b_save");
    // Loin is already stored. From here every insert into ds_prod_st fails.
    QVERIFY(RefuseInserts(QStringLiteral("ds_prod_st")));
    scan(screen, Rib);
    ModalAnswerer answers;
    answers.press("b_ok");
    Tap(screen, "b_save");
    QCOMPARE(answers.messages(), QStringList{"저장할 수 없습니다."});
    QCOMPARE(TextOf(screen, "L_msg"), QStringLiteral("저장할 수 없습니다."));
    // The record went with the message: "저장" has nothing left to store.
    Tap(screen, "b_save");
    // "직전취소" takes back the label really stored last.
    Tap(screen, "b_cancel");
    // Loin goes on undo, leaving the table empty. The failed Rib never became the last stored
    // label.
    QCOMPARE(CountRows(QStringLiteral("ds_prod_st")), 0);
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     0 건"));
}

void TestFrmDsStock::failingPartLookupSaysSo_data()
{
    QTest::addColumn<bool>("autoSave");
    QTest::newRow("자동저장") << true;
    QTest::newRow("저장 by hand") << false;
}

void TestFrmDsStock::failingPartLookupSaysSo()
{
    QFETCH(bool, autoSave);
    Plant plant(autoSave);
    ScreenUnderTest<TFrmDs_Stock> screen(FrmDs_Stock, "FrmDs_Stock");
    // With ds_part hidden the part lookup fails at scan time in both modes, with the same message
    // as a failed save.
    HiddenTable parts(QStringLiteral("ds_part"));
    QVERIFY(parts.ok);
    ModalAnswerer answers;
    answers.press("b_ok");
    scan(screen, Loin);
    QCOMPARE(answers.messages(), QStringList{"저장할 수 없습니다."});
    QCOMPARE(TextOf(screen, "L_msg"), QStringLiteral("저장할 수 없습니다."));
    QCOMPARE(counted(), QList<QStringList>());
    QCOMPARE(shown(screen), QStringList(5));
    // The scan field waits for the label to be scanned again.
    QCOMPARE(Focused(screen), QStringLiteral("e_find_cd"));
    QVERIFY(parts.restore());
    QVERIFY(BackTo(screen));
    scan(screen, Loin);
    QCOMPARE(shown(screen), LoinShown);
    // Once the parts are back, the same scan stores the label with auto-save. By hand, nothing is
    // stored until "저장".
    QCOMPARE(counted(), autoSave ? QList<QStringList>{row("2024-03-20", Loin)} : QList<QStringList>());
}

void TestFrmDsStock::optionKeptOnlyByClose_data()
{
    QTest::addColumn<bool>("byClose");
    QTest::addColumn<QString>("setting");
    QTest::newRow("닫기") << true << "1";
    QTest::newRow("Esc") << false << "0";
}

void TestFrmDsStock::optionKeptOnlyByClose()
{
    QFETCH(bool, byClose);
    QFETCH(QString, setting);
    Plant plant;
    ScreenUnderTest<TFrmDs_Stock> screen(FrmDs_Stock, "FrmDs_Stock");
    // Plant left auto-save off. The tap turns it on as a person would.
    TapAt(Control<TCheckBox>(screen, "CheckBox1"));
    QVERIFY(Control<TCheckBox>(screen, "CheckBox1")->isChecked());
    if (byClose)
        Tap(screen, "b_close");
    else
        PressOn(screen, Qt::Key_Escape);
    // The form may close on a later event, so its absence is polled.
    QTRY_VERIFY(!FormExists(QStringLiteral("FrmDs_Stock")));
    // Only "닫기" writes 1. Esc closes without saving, so the 0 written by Plant remains.
    QCOMPARE(autoSaveSetting(), setting);
}

void TestFrmDsStock::listAndUploadRefreshTheCount_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("emptying"); // the button there that deletes every count
    QTest::newRow("내역조회") << "b_find_data" << "FrmDs_Stock_view" << "재고업무 > 재고내역 조회" << "b_delete_all";
    QTest::newRow("PC전송") << "b_DataSend" << "FrmToPc" << "PDA -> PC 데이타 송신" << "b_DelStock";
}

void TestFrmDsStock::listAndUploadRefreshTheCount()
{
    QFETCH(QString, button);
    QFETCH(QString, form);
    QFETCH(QString, title);
    QFETCH(QString, emptying);
    // Auto-save lets the one scan store a row, so the count starts at 1.
    Plant plant(true);
    ScreenUnderTest<TFrmDs_Stock> screen(FrmDs_Stock, "FrmDs_Stock");
    scan(screen, Loin);
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     1 건"));
    QString opened, shownTitle;
    ModalAnswerer answers;
    // The step handles the form that the button opens: it records the form's name and title, taps
    // its delete button, then closes it. The b_ok queued next answers the following modal.
    answers.steps([&](QWidget *other) {
        opened = other->objectName();
        shownTitle = TextOf(other, "L_title");
        Tap(other, qPrintable(emptying));
        Tap(other, "b_close");
    });
    answers.press("b_ok");
    Tap(screen, qPrintable(button));
    QCOMPARE(opened, form);
    QCOMPARE(shownTitle, title);
    QCOMPARE(CountRows(QStringLiteral("ds_prod_st")), 0);
    // Back on the stock screen, the count reflects the emptied table.
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     0 건"));
}

QTEST_MAIN(TestFrmDsStock)
#include "tst_frmds_stock.moc"
