// The meat purchase entry and its list, driven as a person does: scans of an
// animal number and purchase barcodes, duplicates per date, undo, the
// supplier and date pickers, and the list's filter, deletes and upload to the
// fake PC.

#include "core/globals.h"
#include "core/kit/dialogs/frmwait.h"
#include "core/kit/widgets/speedbutton.h"
#include "core/settings.h"
#include "link/pcframe.h"
#include "purchasing/frmds_buy.h"
#include "purchasing/frmds_buy_view.h"
#include "tests/link/linkscreens.h"
#include "tests/support/screens/screentest.h"
#include "tests/support/upframes.h"

#include <QCalendarWidget>
#include <QScrollBar>
#include <QtTest>

namespace {

// Drives the purchase entry screen and its list as a user would, through helpers that set the
// plant globals, build barcodes, type scans, read rows back and store a fixed set of earlier rows.
// Every slot first builds a LinkFixture, or a Connected link for the upload, because meatPlant and
// storeEarlierRows write through Exec to that database. Modal windows are answered by a
// ModalAnswerer set up before the tap that opens them. Its steps run inside the modal, and its
// messages list what each message box said. AnimalA and AnimalB are twelve characters long, the
// length that classifies as an animal number.
const QString AnimalA = QStringLiteral("002012345678");
const QString AnimalB = QStringLiteral("002098765432");

// The program as a meat plant runs it: a supplier chosen, the working date set.
void meatPlant(const QString &comCd = QStringLiteral("C01"), const QString &comNm = QStringLiteral("한우상회"))
{
    // The screens read these globals, so they are set before any screen opens.
    MartFg = false;
    ComCd = comCd;
    ComNm = comNm;
    WorkDate = QStringLiteral("2024-03-01");
    // The master always gets C01/한우상회, whatever comCd is passed, so a caller passing C99 picks a
    // supplier the master does not know.
    QVERIFY(Exec(QStringLiteral("insert into mm_com (com_cd, com_nm) values ('C01', '한우상회')")));
}

// A purchase barcode of length characters, told apart by its start.
QString barcode(const QString &start, int length = 18)
{
    // Pads with 60 zeros and then cuts, so barcode("P2", 25) is "P2" followed by 23 zeros.
    return QString(start + QString(60, QLatin1Char('0'))).left(length);
}

// The scanner types into the focused scan field and ends with Enter.
void scan(QWidget *screen, const QString &code)
{
    // Back from a picker, the screen is in front again.
    if (!screen->isActiveWindow()) {
        // Keys from TypeOn and PressOn only reach the scan field once the screen is the active
        // window again.
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen));
    }
    TypeOn(screen, code);
    PressOn(screen, Qt::Key_Return);
}

QStringList storedBarcodes()
{
    QStringList codes;
    // rowid order is the order the rows were inserted, which here is the order of the scans.
    for (const QStringList &row : Rows(QStringLiteral("select prod_no from ds_buy_tmp order by rowid")))
        codes << row.first();
    return codes;
}

// Rows an earlier session stored, in this order.
const QList<QStringList> &Stored()
{
    // The first row is for 2024-03-02, one row has a quote and Korean, and one has another
    // supplier and no animal number, so sorting, filtering and deleting are each tested on mixed
    // data.
    static const QList<QStringList> rows = {
        {"2024-03-02", "P1", "C01", "002012345678", "09:00:01"},
        {"2024-03-01", "P2", "C02", "", "09:00:02"},
        {"2024-03-01", "P1", "C01", "002012345678", "09:00:03"},
        {"2024-03-01", "P'3 한우", "C01", "002012345678", "09:00:04"},
    };
    return rows;
}

void storeEarlierRows()
{
    // Bound parameters store the quote in "P'3 한우" literally, and sc_fg is set to '0' like a saved
    // scan.
    for (const QStringList &row : Stored())
        QVERIFY(Exec(QStringLiteral("insert into ds_buy_tmp (buy_dt, prod_no, com_cd, id_no, buy_tm, sc_fg) "
                                    "values (?, ?, ?, ?, ?, '0')"),
                     {row[0], row[1], row[2], row[3], row[4]}));
}

QStringList gridRows(QWidget *list)
{
    auto *grid = Control<TStringGrid>(list, "StringGrid1");
    QStringList rows;
    // Row 0 holds the headers, so data starts at row 1, and each line reads "date|barcode".
    for (int row = 1; row < grid->rowCount(); ++row)
        rows << grid->cell(0, row) + QLatin1Char('|') + grid->cell(1, row);
    return rows;
}

// The entry screen opens its list with this title.
void titleTheList()
{
    // The list shows ScreenTitle as its L_title, so the title is set before the list opens.
    ScreenTitle = QStringLiteral("매입업무 > 매입내역 조회");
}

// The batch frames the PC received, without the pings.
QStringList batchCodes(const FakePc &pc)
{
    QStringList codes = pc.codes();
    // removeAll drops every "x56" wherever it falls, so pings sent between batch frames leave the
    // compared list unchanged.
    codes.removeAll(QStringLiteral("x56"));
    return codes;
}

} // namespace

class TestMeatPurchaseScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storesEachBarcodeWithTheLastAnimalNumber();
    void scansOfEveryLength();
    void duplicatesArePerDate();
    void undoRemovesOnlyTheLastStoredScan_data();
    void undoRemovesOnlyTheLastStoredScan();
    void noSupplierRefusesTheScanUntilOneIsPicked();
    void scanDuringAMessageWaitsItsTurn();
    void failingDuplicateCheckSaysSo();
    void listAndUploadScreensRefreshTheCount();
    void listFiltersByWholeBarcode_data();
    void listFiltersByWholeBarcode();
    void listDeletes_data();
    void listDeletes();
    void uploadSaysWhatHappened_data();
    void uploadSaysWhatHappened();
};

void TestMeatPurchaseScreens::storesEachBarcodeWithTheLastAnimalNumber()
{
    LinkFixture fixture;
    meatPlant();
    // Taken before the first scan, so every stored buy_tm can be checked against the span of the
    // test.
    const QTime before = QTime::currentTime();
    {
        // The inner scope destroys the screen before it is opened again below.
        ScreenUnderTest<TFrmDs_Buy> screen(FrmDs_Buy, "FrmDs_Buy");
        QCOMPARE(TextOf(screen, "L_title"), QStringLiteral("매입업무(육가공)"));
        QCOMPARE(TextOf(screen, "b_com_nm"), QStringLiteral("한우상회"));
        QCOMPARE(TextOf(screen, "b_buy_dt"), QStringLiteral("2024-03-01"));
        QCOMPARE(TextOf(screen, "Label1"), QStringLiteral("개체바코드, 매입바코드를\r\n\r\n연속해서 스캐닝바랍니다.\r\n\r\n"
                                                        "매입바코드는 공급회사마다 틀림으로\r\n\r\n"
                                                        "바코드형태를 설치업체에\r\n\r\n문의하시기 바랍니다."));
        QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     0 건"));
        // An animal number is only shown: nothing stored, the line unchanged.
        scan(screen, AnimalA);
        QCOMPARE(TextOf(screen, "e_id_no"), AnimalA);
        QCOMPARE(TextOf(screen, "e_find_cd"), QString());
        QCOMPARE(TextOf(screen, "L_msg"), QStringLiteral("매입바코드를 스캐닝하세요"));
        QCOMPARE(CountRows("ds_buy_tmp"), 0);
        // Lengths 18, 25 and 40 are all stored as purchase barcodes and paired with AnimalA.
        scan(screen, barcode("P1"));
        scan(screen, barcode("P2", 25));
        scan(screen, barcode("P3", 40));
        QCOMPARE(TextOf(screen, "L_msg"), QStringLiteral("바코드를 스캐닝 하세요.."));
        QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     3 건"));
        // The next animal number goes with the pieces after it.
        scan(screen, AnimalB);
        scan(screen, barcode("P4"));
        QCOMPARE(TextOf(screen, "e_id_no"), AnimalB);
        QCOMPARE(TextOf(screen, "e_find_cd"), QString());
        // Closing and reopening shows which state lives in the screen (the animal number) and
        // which in the table (the count).
        Tap(screen, "b_close");
    }
    // Opened again, the screen knows no animal number.
    ScreenUnderTest<TFrmDs_Buy> screen(FrmDs_Buy, "FrmDs_Buy");
    QCOMPARE(TextOf(screen, "e_id_no"), QString());
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     4 건"));
    // No animal has been scanned since the reopen, so P5 is stored with an empty id_no.
    scan(screen, barcode("P5"));
    const QTime after = QTime::currentTime();
    const QList<QStringList> expected = {
        {"2024-03-01", barcode("P1"), "C01", AnimalA, "0"},     {"2024-03-01", barcode("P2", 25), "C01", AnimalA, "0"},
        {"2024-03-01", barcode("P3", 40), "C01", AnimalA, "0"}, {"2024-03-01", barcode("P4"), "C01", AnimalB, "0"},
        {"2024-03-01", barcode("P5"), "C01", "", "0"},
    };
    // Rows are read in scan order, without buy_tm, which is checked separately below.
    QCOMPARE(Rows("select buy_dt, prod_no, com_cd, id_no, sc_fg from ds_buy_tmp order by rowid"), expected);
    for (const QStringList &row : Rows("select buy_tm from ds_buy_tmp")) {
        // buy_tm holds whole seconds only.
        const QTime at = QTime::fromString(row.first(), QStringLiteral("HH:mm:ss"));
        QVERIFY2(at.isValid(), qPrintable(row.first()));
        if (before <= after) // not across midnight
            QVERIFY2(at >= before.addMSecs(-before.msec()) && at <= after, qPrintable(row.first()));
    }
}

void TestMeatPurchaseScreens::scansOfEveryLength()
{
    LinkFixture fixture;
    // A supplier the master does not know (a stale choice) is stored as chosen.
    meatPlant(QStringLiteral("C99"), QStringLiteral("옛 거래처"));
    ScreenUnderTest<TFrmDs_Buy> screen(FrmDs_Buy, "FrmDs_Buy");
    QStringList expected;
    QString animal;
    // Each code starts with its own length and a '-', so all are distinct: length 1 is "1", length
    // 5 is "5-xxx" and length 0 is empty.
    for (int length = 0; length <= 60; ++length) {
        const QString code =
            QString(QString::number(length) + QLatin1Char('-') + QString(60, QLatin1Char('x'))).left(length);
        scan(screen, code);
        // Only length 12 is an animal number, so it stays the animal for every later barcode.
        if (length == 12)
            animal = code;
        // Lengths 18 through 60 make 43 barcodes, and the odd code below makes the 44 that the
        // caption shows.
        if (length >= 18)
            expected << code;
        // The scan field is cleared after every scan, including empty and dropped ones.
        QCOMPARE(TextOf(screen, "e_find_cd"), QString());
    }
    // Quotes and Korean are part of a barcode like any other character.
    const QString odd = QStringLiteral("88'01\"한우; --등심 x 2024");
    scan(screen, odd);
    expected << odd;
    QCOMPARE(storedBarcodes(), expected);
    // Every row holds the one animal and the supplier C99, which the master does not know.
    QCOMPARE(Rows("select distinct id_no, com_cd from ds_buy_tmp"), (QList<QStringList>{{animal, "C99"}}));
    QCOMPARE(TextOf(screen, "e_id_no"), animal);
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("    44 건"));
}

void TestMeatPurchaseScreens::duplicatesArePerDate()
{
    LinkFixture fixture;
    meatPlant();
    ScreenUnderTest<TFrmDs_Buy> screen(FrmDs_Buy, "FrmDs_Buy");
    scan(screen, AnimalA);
    scan(screen, barcode("P1"));
    // The second scan of P1 on the same date is refused, and the count stays at one row.
    scan(screen, barcode("P1"));
    QCOMPARE(TextOf(screen, "L_msg"), QStringLiteral("이미 스캐닝된 전표입니다."));
    QCOMPARE(CountRows("ds_buy_tmp"), 1);
    QString title;
    ModalAnswerer answers;
    // Runs inside the date picker: records its title, picks 2024-03-02 and confirms.
    answers.steps([&](QWidget *picker) {
        title = TextOf(picker, "L_title");
        Control<QCalendarWidget>(picker, "Calendar1")->setSelectedDate(QDate(2024, 3, 2));
        Tap(picker, "b_ok");
    });
    Tap(screen, "b_buy_dt");
    QVERIFY(answers.waitAnswered());
    QCOMPARE(title, QStringLiteral("매입업무 > 매입일 선택"));
    QCOMPARE(TextOf(screen, "b_buy_dt"), QStringLiteral("2024-03-02"));
    // The picked date also replaces the global WorkDate.
    QCOMPARE(WorkDate, QStringLiteral("2024-03-02"));
    // The animal number survives the change of date.
    QCOMPARE(TextOf(screen, "e_id_no"), AnimalA);
    // The barcode refused on 2024-03-01 is accepted on 2024-03-02.
    scan(screen, barcode("P1"));
    QCOMPARE(TextOf(screen, "L_msg"), QStringLiteral("바코드를 스캐닝 하세요.."));
    QCOMPARE(Rows("select buy_dt, prod_no, id_no from ds_buy_tmp order by buy_dt"),
             (QList<QStringList>{{"2024-03-01", barcode("P1"), AnimalA}, {"2024-03-02", barcode("P1"), AnimalA}}));
    // The count is of every date.
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     2 건"));
}

void TestMeatPurchaseScreens::undoRemovesOnlyTheLastStoredScan_data()
{
    // Each action is either "undo", which taps b_cancel, or a barcode start to scan.
    QTest::addColumn<QStringList>("actions"); // "undo", or a barcode start to scan
    QTest::addColumn<QStringList>("remaining");
    const QString earlier = barcode("E1"); // stored by an earlier session for the same date
    // Undo before any scan removes nothing, not even the earlier session's row.
    QTest::newRow("nothing scanned yet") << QStringList{"undo"} << QStringList{earlier};
    // Only N2 goes: the second undo finds nothing left to remove, and N1 stays.
    QTest::newRow("after a stored scan, twice")
        << QStringList{"N1", "N2", "undo", "undo"} << QStringList{earlier, barcode("N1")};
    // The refused duplicate names the earlier row, which is not this scan's.
    QTest::newRow("after a refused duplicate") << QStringList{"E1", "undo"} << QStringList{earlier};
    // N1 is removed even though the refused E1 came after it, since a refused scan does not become
    // the last stored scan.
    QTest::newRow("the stored scan before a duplicate")
        << QStringList{"N1", "E1", "undo"} << QStringList{earlier};
}

void TestMeatPurchaseScreens::undoRemovesOnlyTheLastStoredScan()
{
    QFETCH(QStringList, actions);
    QFETCH(QStringList, remaining);
    LinkFixture fixture;
    meatPlant();
    // E1 is inserted before the screen opens, so it is never this session's scan.
    QVERIFY(Exec(QStringLiteral("insert into ds_buy_tmp (buy_dt, prod_no, com_cd, id_no, buy_tm, sc_fg) "
                                "values ('2024-03-01', ?, 'C01', '', '08:00:00', '0')"),
                 {barcode("E1")}));
    ScreenUnderTest<TFrmDs_Buy> screen(FrmDs_Buy, "FrmDs_Buy");
    for (const QString &action : actions)
        if (action == QLatin1String("undo"))
            Tap(screen, "b_cancel");
        else
            scan(screen, barcode(action));
    QCOMPARE(storedBarcodes(), remaining);
    // The caption follows the rows left, e.g. two rows show "     2 건".
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     %1 건").arg(remaining.size()));
}

void TestMeatPurchaseScreens::noSupplierRefusesTheScanUntilOneIsPicked()
{
    LinkFixture fixture;
    // Empty code and name are how the screen tells that no supplier is chosen.
    meatPlant(QString(), QString());
    ScreenUnderTest<TFrmDs_Buy> screen(FrmDs_Buy, "FrmDs_Buy");
    QCOMPARE(TextOf(screen, "b_com_nm"), QStringLiteral("거래처 미선택"));
    // An animal number is only shown, so it needs no supplier.
    scan(screen, AnimalA); // only shown: nothing to refuse
    ModalAnswerer answers;
    answers.press("b_ok");
    // The purchase barcode is refused with a message, and nothing is stored.
    scan(screen, barcode("P1"));
    QCOMPARE(answers.messages(), QStringList{"먼저 거래처를 선택하세요.."});
    QCOMPARE(CountRows("ds_buy_tmp"), 0);
    QString title, okCaption;
    // Runs inside the supplier picker: typing 한우 narrows the list to 한우상회, which is then chosen.
    answers.steps([&](QWidget *picker) {
        title = TextOf(picker, "L_title");
        okCaption = TextOf(picker, "b_ok");
        TypeOn(picker, QStringLiteral("한우"));
        Tap(picker, "b_ok");
    });
    Tap(screen, "b_com_nm");
    QVERIFY(answers.waitAnswered());
    QCOMPARE(title, QStringLiteral("매입업무 > 거래처 선택"));
    QCOMPARE(okCaption, QStringLiteral("선택"));
    QCOMPARE(TextOf(screen, "b_com_nm"), QStringLiteral("한우상회"));
    // Picking a supplier keeps the animal number already scanned.
    QCOMPARE(TextOf(screen, "e_id_no"), AnimalA);
    scan(screen, barcode("P1"));
    QCOMPARE(Rows("select prod_no, com_cd, id_no from ds_buy_tmp"),
             (QList<QStringList>{{barcode("P1"), "C01", AnimalA}}));
}

void TestMeatPurchaseScreens::scanDuringAMessageWaitsItsTurn()
{
    LinkFixture fixture;
    meatPlant();
    // The trigger aborts only the insert of P1, so saving P1 fails with a message while P2 can
    // still be stored.
    QVERIFY(Exec(QStringLiteral("create trigger refuse_p1 before insert on ds_buy_tmp when new.prod_no = '%1' "
                                "begin select raise(abort, 'kept'); end")
                     .arg(barcode("P1"))));
    ScreenUnderTest<TFrmDs_Buy> screen(FrmDs_Buy, "FrmDs_Buy");
    int storedWhileAsked = -1;
    QString msgWhileAsked;
    ModalAnswerer answers;
    // Runs while the save-failure message is still open.
    answers.steps([&](QWidget *message) {
        // The next piece is scanned while the message is still up.
        auto *field = Control<TEdit>(screen, "e_find_cd");
        // The keys go straight to the scan field, because the screen is not the active window
        // while the message is up.
        QTest::keyClicks(field, barcode("P2"));
        QTest::keyClick(field, Qt::Key_Return);
        // Read inside the modal: P2 must not be stored yet, and the prompt must still ask for a
        // purchase barcode.
        storedWhileAsked = CountRows("ds_buy_tmp");
        msgWhileAsked = TextOf(screen, "L_msg");
        Tap(message, "b_ok");
    });
    scan(screen, barcode("P1"));
    QVERIFY(answers.waitAnswered());
    QCOMPARE(answers.messages(), QStringList{"저장할 수 없습니다."});
    QCOMPARE(storedWhileAsked, 0);
    QCOMPARE(msgWhileAsked, QStringLiteral("매입바코드를 스캐닝하세요"));
    // It comes once the message is answered.
    QTRY_COMPARE(storedBarcodes(), QStringList{barcode("P2")});
    QCOMPARE(TextOf(screen, "L_msg"), QStringLiteral("바코드를 스캐닝 하세요.."));
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     1 건"));
    // The refused scan is not the last stored one.
    Tap(screen, "b_cancel");
    QCOMPARE(CountRows("ds_buy_tmp"), 0);
}

void TestMeatPurchaseScreens::failingDuplicateCheckSaysSo()
{
    LinkFixture fixture;
    meatPlant();
    ScreenUnderTest<TFrmDs_Buy> screen(FrmDs_Buy, "FrmDs_Buy");
    // The table is hidden after the screen opened, so the duplicate check for the scan fails.
    HiddenTable hidden(QStringLiteral("ds_buy_tmp"));
    QVERIFY(hidden.ok);
    ModalAnswerer answers;
    answers.press("b_ok");
    scan(screen, barcode("P1"));
    QCOMPARE(answers.messages(), QStringList{"저장할 수 없습니다."});
    // Focus returns to the scan field, so the next scan lands there.
    QCOMPARE(screen->focusWidget(), Control<TEdit>(screen, "e_find_cd"));
    QVERIFY(hidden.restore());
    QCOMPARE(storedBarcodes(), QStringList());
    // Scanned again once the database answers, the piece is stored.
    scan(screen, barcode("P1"));
    QCOMPARE(storedBarcodes(), QStringList{barcode("P1")});
}

void TestMeatPurchaseScreens::listAndUploadScreensRefreshTheCount()
{
    LinkFixture fixture;
    meatPlant();
    // The four earlier rows give the opening count of 4.
    storeEarlierRows();
    ScreenUnderTest<TFrmDs_Buy> screen(FrmDs_Buy, "FrmDs_Buy");
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     4 건"));
    QString listTitle, uploadScreen;
    ModalAnswerer answers;
    // The steps run inside the list, and the following press answers the next modal, the
    // delete-all question.
    answers
        .steps([&](QWidget *list) {
            listTitle = TextOf(list, "L_title");
            Tap(list, "b_delete_all");
            Tap(list, "b_close");
        })
        .press("b_ok");
    Tap(screen, "b_find_data");
    QVERIFY(answers.waitAnswered());
    QCOMPARE(listTitle, QStringLiteral("매입업무 > 매입내역 조회"));
    // The count is read again once the list closes.
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     0 건"));
    // Rows that arrive while the upload screen is open are counted after it.
    answers.steps([&](QWidget *upload) {
        uploadScreen = upload->objectName();
        // The row is inserted while the upload screen is open, with only three columns, and is
        // still counted.
        QVERIFY(Exec(QStringLiteral("insert into ds_buy_tmp (buy_dt, prod_no, com_cd) values ('2024-03-01', 'Q', 'C01')")));
        PressOn(upload, Qt::Key_Return);
    });
    Tap(screen, "b_DataSend");
    QVERIFY(answers.waitAnswered());
    QCOMPARE(uploadScreen, QStringLiteral("FrmToPc"));
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     1 건"));
}

void TestMeatPurchaseScreens::listFiltersByWholeBarcode_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("count");
    // With no filter, all rows are listed by date, then barcode: "P'3 한우" comes before "P1"
    // because "'" sorts before "1".
    QTest::newRow("every row by date and barcode")
        << true << ""
        << QStringList{"2024-03-01|P'3 한우", "2024-03-01|P1", "2024-03-01|P2", "2024-03-02|P1"} << "건수:4";
    // The count label shows every stored row, not the listed ones: 4 with two rows listed.
    QTest::newRow("one barcode under every date") << true << "P1" << QStringList{"2024-03-01|P1", "2024-03-02|P1"}
                                                  << "건수:4";
    QTest::newRow("quotes and Korean") << true << "P'3 한우" << QStringList{"2024-03-01|P'3 한우"} << "건수:4";
    // The filter must match the whole barcode, so "P" matches none.
    QTest::newRow("part of a barcode lists nothing") << true << "P" << QStringList{} << "건수:4";
    QTest::newRow("empty table") << false << "" << QStringList{} << "건수:0";
}

void TestMeatPurchaseScreens::listFiltersByWholeBarcode()
{
    QFETCH(bool, stored);
    QFETCH(QString, filter);
    QFETCH(QStringList, listed);
    QFETCH(QString, count);
    LinkFixture fixture;
    if (stored)
        storeEarlierRows();
    titleTheList();
    ScreenUnderTest<TFrmDs_Buy_view> list(FrmDs_Buy_view, "FrmDs_Buy_view");
    auto *grid = Control<TStringGrid>(list, "StringGrid1");
    QCOMPARE(TextOf(list, "L_title"), QStringLiteral("매입업무 > 매입내역 조회"));
    QCOMPARE(grid->cell(0, 0) + QLatin1Char('|') + grid->cell(1, 0), QStringLiteral("일자|매입 바코드"));
    // The two columns share the frame: no sideways bar for labels that fit it.
    QCOMPARE(grid->columnWidth(0) + grid->columnWidth(1), grid->viewport()->width());
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
    // Typing and then Return applies the filter, and the text stays in the field.
    TypeOn(list, filter);
    PressOn(list, Qt::Key_Return);
    QCOMPARE(gridRows(list), listed);
    QCOMPARE(TextOf(list, "L_Cnt"), count);
    QCOMPARE(TextOf(list, "e_find_cd"), filter);
}

void TestMeatPurchaseScreens::listDeletes_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("goneMeanwhile"); // the row was deleted elsewhere after it was listed
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("remaining"); // "date|barcode", in the order stored
    QTest::addColumn<QString>("filterAfter");
    // The question names the selected row's date and barcode.
    const QString askP1 = QStringLiteral("일자 : 2024-03-02\n선택전표 : P1\n\n삭제하시겠습니까?");
    const QString askAll = QStringLiteral("매입한 전체를 삭제하시겠습니까?");
    const QStringList all{"2024-03-02|P1", "2024-03-01|P2", "2024-03-01|P1", "2024-03-01|P'3 한우"};
    // With filter P1, row 1 is 2024-03-01 and row 2 is 2024-03-02, so all[0] is deleted and the
    // filter is cleared.
    QTest::newRow("selected row") << "P1" << 2 << "b_cancel" << "b_ok" << false << QStringList{askP1}
                                  << QStringList{all[1], all[2], all[3]} << "";
    // Closing the question deletes nothing and keeps the filter.
    QTest::newRow("selected row, cancelled")
        << "P1" << 2 << "b_cancel" << "b_close" << false << QStringList{askP1} << all << "P1";
    // With no filter, row 1 is "P'3 한우", which sorts first.
    QTest::newRow("selected row with a quote")
        << "" << 1 << "b_cancel" << "b_ok" << false
        << QStringList{"일자 : 2024-03-01\n선택전표 : P'3 한우\n\n삭제하시겠습니까?"}
        << QStringList{all[0], all[1], all[2]} << "";
    // The listed row is already gone, so a second message follows the question.
    QTest::newRow("selected row gone meanwhile")
        << "P1" << 2 << "b_cancel" << "b_ok" << true << QStringList{askP1, TListScreen::NothingDeleted}
        << QStringList{all[1], all[2], all[3]} << "";
    // Delete-all ignores the filter and empties the table.
    QTest::newRow("every row, also those filtered out")
        << "P2" << 1 << "b_delete_all" << "b_ok" << false << QStringList{askAll} << QStringList{} << "";
    QTest::newRow("every row, cancelled")
        << "P2" << 1 << "b_delete_all" << "b_close" << false << QStringList{askAll} << all << "P2";
}

void TestMeatPurchaseScreens::listDeletes()
{
    QFETCH(QString, filter);
    QFETCH(int, row);
    QFETCH(QString, button);
    QFETCH(QString, answer);
    QFETCH(bool, goneMeanwhile);
    QFETCH(QStringList, said);
    QFETCH(QStringList, remaining);
    QFETCH(QString, filterAfter);
    LinkFixture fixture;
    storeEarlierRows();
    titleTheList();
    ScreenUnderTest<TFrmDs_Buy_view> list(FrmDs_Buy_view, "FrmDs_Buy_view");
    TypeOn(list, filter);
    PressOn(list, Qt::Key_Return);
    // Selected after the filter applies, so the row number refers to the filtered list.
    Control<TStringGrid>(list, "StringGrid1")->selectRow(row);
    if (goneMeanwhile)
        QVERIFY(Exec(QStringLiteral("delete from ds_buy_tmp where buy_dt = '2024-03-02' and prod_no = 'P1'")));
    ModalAnswerer answers;
    answers.press(answer);
    // The second message needs an answer of its own.
    if (said.size() > 1)
        answers.press("b_ok");
    Tap(list, qPrintable(button));
    QCOMPARE(answers.messages(), said);
    QStringList stored;
    for (const QStringList &r : Rows("select buy_dt, prod_no from ds_buy_tmp order by rowid"))
        stored << r.join(QLatin1Char('|'));
    QCOMPARE(stored, remaining);
    QCOMPARE(TextOf(list, "e_find_cd"), filterAfter);
    QCOMPARE(TextOf(list, "L_Cnt"), QStringLiteral("건수:%1").arg(remaining.size()));
}

void TestMeatPurchaseScreens::uploadSaysWhatHappened_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("codes"); // the batch's frames that reached the PC
    // A header frame, four x78 frames (one per stored row) and a closing x77 frame, as the sent
    // case spells out below.
    const QStringList batch{"x76", "x78", "x78", "x78", "x78", "x77"};
    QTest::newRow("sent") << "sent" << QStringList{"매입 데이타 전송완료.."} << batch;
    // An empty table sends no frames.
    QTest::newRow("empty table") << "empty" << QStringList{"매입 데이타 없음"} << QStringList{};
    QTest::newRow("no answer to the ping") << "no ping" << QStringList{"서버연결이 되지 않았음"} << QStringList{};
    // Only the header reached the PC before the link dropped.
    QTest::newRow("link dropped after the header")
        << "dropped" << QStringList{"서버연결이 되지 않았음"} << QStringList{"x76"};
    // Nothing is announced that cannot be read (logged; nothing to tell).
    QTest::newRow("rows cannot be read") << "unreadable" << QStringList{} << QStringList{};
}

void TestMeatPurchaseScreens::uploadSaysWhatHappened()
{
    QFETCH(QString, how);
    QFETCH(QStringList, said);
    QFETCH(QStringList, codes);
    // Connected sets up the database and a fake PC, in place of a LinkFixture.
    Connected link;
    QVERIFY(link.ok);
    if (how != QLatin1String("empty"))
        storeEarlierRows();
    link.pc.setAnswerPing(how != QLatin1String("no ping"));
    QString notice;
    connect(&link.pc, &FakePc::frameReceived, &link.pc, [&](const QByteArray &f) {
        // chopped(1) drops the last byte of an empty-payload header, so the prefix matches the
        // header whatever count it carries.
        if (!f.startsWith(UpFrame("x76", "").chopped(1)))
            return;
        if (FrmWait && FrmWait->isVisible())
            notice = Control<TSpeedButton>(FrmWait, "L_msg")->text();
        if (how == QLatin1String("dropped"))
            QTimer::singleShot(0, &link.pc, [&] {
                link.pc.dropConnection();
                QTRY_VERIFY(!PcConnected);
            });
    });
    titleTheList();
    ScreenUnderTest<TFrmDs_Buy_view> list(FrmDs_Buy_view, "FrmDs_Buy_view");
    if (how == QLatin1String("unreadable"))
        QVERIFY(Exec(QStringLiteral("alter table ds_buy_tmp rename to ds_buy_old")));
    ModalAnswerer answers;
    // One answer per expected message.
    for (int i = 0; i < said.size(); ++i)
        answers.press("b_ok");
    Tap(list, "b_send_data");
    QVERIFY(answers.waitAnswered());
    QCOMPARE(answers.messages(), said);
    QVERIFY(!FrmWait || !FrmWait->isVisible());
    if (how == QLatin1String("sent")) {
        // The notice carries the row count, here four rows.
        QCOMPARE(notice, QStringLiteral("매입데이타 전송중..  4건"));
        QList<QByteArray> expected{PingFrame(), UpFrame("x76", "4")};
        for (const QStringList &row : Stored())
            expected << UpFrame("x78", (row.join(QLatin1Char(EOT)) + QLatin1Char(EOT)).toUtf8());
        expected << UpFrame("x77", "x77");
        QCOMPARE(settled(link), expected);
        // An upload never deletes.
        QCOMPARE(CountRows("ds_buy_tmp"), 4);
        QCOMPARE(gridRows(list).size(), 4);
    }
    // QTRY waits for frames still on their way to the PC.
    QTRY_COMPARE(batchCodes(link.pc), codes);
}

QTEST_MAIN(TestMeatPurchaseScreens)
#include "tst_meatpurchasescreens.moc"
