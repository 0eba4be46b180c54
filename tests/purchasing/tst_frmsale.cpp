// The sale entry driven as a person does: customer, animal number and labels
// scanned (typed keys and Enter), taps, and the lines it stores.

#include "core/kit/dialogs/frmcalander.h"
#include "core/paths.h"
#include "purchasing/frmsale.h"
#include "tests/purchasing/salefixture.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/screens/screentest.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QtTest>

namespace {

// Label builds a label from part code, weight and serial; the weight is in grams, so 1200 shows as
// 1.20 and 850 as 0.85.
const QString L1 = Label("011001", 1200, 1);
const QString L2 = Label("011002", 850, 2);
const QString L3 = Label("412001", 2000, 3);

// The scanner types into whatever has the focus, then presses Enter.
void Scan(QWidget *screen, const QString &code)
{
    // Typed keys go to whichever widget has the focus, so the window must be active before typing.
    QVERIFY(QTest::qWaitForWindowActive(screen));
    TypeOn(screen, code);
    PressOn(screen, Qt::Key_Return);
}

// The stored lines as "date voucher line customer animal label", in order.
QStringList Lines()
{
    QStringList lines;
    // simplified() collapses the double space an empty id_no leaves, so a line with no animal
    // compares equal to what Line gives for an empty id.
    for (const QStringList &row : Rows(QStringLiteral("select sale_dt, tt_no, sun_bun, cust_cd, id_no, prod_no from "
                                                      "ds_sale_tt order by sale_dt, tt_no, sun_bun")))
        lines << row.join(QLatin1Char(' ')).simplified();
    return lines;
}

QString Line(const QString &date, int tt, int sun, const char *cust, const QString &id, const QString &label)
{
    // Simplified the same way as Lines, so an empty animal leaves one space between customer and
    // label.
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(date)
        .arg(tt)
        .arg(sun)
        .arg(QLatin1String(cust), id, label)
        .simplified();
}

// The current customer ("" for none) and the auto-save option, as the
// screen finds them when it opens.
struct Chosen
{
    Chosen(const QString &customer, bool autoSave)
    {
        // Set before the screen is built; only M01 gets a name, and any other code leaves CustNm
        // empty.
        CustCd = customer;
        CustNm = customer == QLatin1String("M01") ? QStringLiteral("김철수") : QString();
        // A failed write fails the test through QVERIFY, which returns only from this lambda, so
        // the constructor still finishes.
        [autoSave] {
            QVERIFY(WriteIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("sale_auto_save"),
                             OneZero(autoSave)));
        }();
    }
};

// The sale entry open on the fixture's device.
struct SaleEntry
{
    // Members are built in declaration order: the fixture first, then the customer and auto-save
    // setting, then the screen, which reads both as it opens.
    SaleEntry(const QString &customer, bool autoSave) : chosen(customer, autoSave) {}
    SaleFixture data;
    Chosen chosen;
    ScreenUnderTest<TFrmSale> screen{FrmSale, "FrmSale"};
};

QString AutoSaveSetting()
{
    // "(none)" comes back only when the key is absent, which tells a missing setting apart from a
    // stored "0".
    return ReadIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("sale_auto_save"), QStringLiteral("(none)"));
}

QStringList Shown(QWidget *screen)
{
    QStringList shown;
    for (const char *name : {"e_id_no", "e_big", "e_yuk", "e_prod_dt", "e_part", "e_sale_wt"})
        shown << TextOf(screen, name);
    return shown;
}

// What Shown gives when the display has been cleared.
const QStringList Empty = {"", "", "", "", "", ""};

} // namespace

class TestFrmSale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheScanAndSavesIt_data();
    void showsTheScanAndSavesIt();
    void customerPickFindsTheirVoucher();
    void scansOfEveryLength();
    void scansInsideAnAutoSaveWaitTheirTurn();
    void refusedSaves_data();
    void refusedSaves();
    void badLabelsAreRefused_data();
    void badLabelsAreRefused();
    void undoAfterSavesAndAFailedInsert();
    void doubleTapUndoesOneLine_data();
    void doubleTapUndoesOneLine();
    void failedInsertDismissedKeepsTheScan();
    void failingSelectOnAScanSaysSo_data();
    void failingSelectOnAScanSaysSo();
    void voucherFollowsOtherScreens_data();
    void voucherFollowsOtherScreens();
    void closeKeepsTheAutoSaveChoice_data();
    void closeKeepsTheAutoSaveChoice();
};

void TestFrmSale::showsTheScanAndSavesIt_data()
{
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<QStringList>("steps"); // scans, and "저장" for a tap of it
    QTest::addColumn<QStringList>("lines");
    // Only the first label carries the animal: a save clears the record.
    QTest::newRow("auto-save") << true << QStringList{Cow, L1, L2, L3}
                               << QStringList{Line(Today, 3, 1, "M01", Cow, L1), Line(Today, 3, 2, "M01", "", L2),
                                              Line(Today, 3, 3, "M01", "", L3)};
    // The animal stays with every label up to the save; the last label is saved.
    QTest::newRow("one save after two labels") << false << QStringList{Cow, L1, L2, "저장"}
                                               << QStringList{Line(Today, 3, 1, "M01", Cow, L2)};
    // An animal number that is not in the master leaves id_no empty, while the label is still
    // saved.
    QTest::newRow("animal not in the master") << true << QStringList{Cow, Unknown, L1}
                                              << QStringList{Line(Today, 3, 1, "M01", "", L1)};
}

void TestFrmSale::showsTheScanAndSavesIt()
{
    QFETCH(bool, autoSave);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, lines);
    SaleEntry sale("M01", autoSave);
    TFrmSale *screen = sale.screen;
    // Stored after the screen opened, yet the expected lines take voucher 3, after these vouchers
    // 1 and 2: the voucher is not fixed when the screen opens.
    StoreSale("0021", Today, "M02", 1, 1);
    StoreSale("0021", Today, "M09", 2, 1);
    QCOMPARE(TextOf(screen, "L_title"), QStringLiteral("판매업무"));
    QCOMPARE(TextOf(screen, "b_cust_nm"), QStringLiteral("김철수"));
    QCOMPARE(TextOf(screen, "b_sale_dt"), Today);
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     0 건"));
    QCOMPARE(Control<QCheckBox>(screen, "CheckBox1")->isChecked(), autoSave);
    for (const QString &step : steps) {
        if (step == QStringLiteral("저장"))
            Tap(screen, "b_save");
        else
            Scan(screen, step);
    }
    // Adds the two lines stored above; sorting the strings matches Lines' order here, since all
    // share one date and the vouchers are single digits.
    lines << Line(Today, 1, 1, "M02", "", "P0021-1-1") << Line(Today, 2, 1, "M09", "", "P0021-2-1");
    std::sort(lines.begin(), lines.end());
    QCOMPARE(Lines(), lines);
    // The count covers only M01's lines, hence the two other customers' lines are subtracted.
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     %1 건").arg(lines.size() - 2));
    QCOMPARE(TextOf(screen, "e_find_cd"), QString());
    // After every step the field is empty and holds the focus, ready for the next scan.
    QVERIFY(Control<TEdit>(screen, "e_find_cd")->hasFocus());
}

void TestFrmSale::customerPickFindsTheirVoucher()
{
    SaleEntry sale("", false);
    TFrmSale *screen = sale.screen;
    StoreSale("0021", Today, "M02", 1, 1);
    StoreSale("0021", Today, "M09", 2, 1);
    QCOMPARE(TextOf(screen, "b_cust_nm"), QStringLiteral("회원 미선택"));
    // Each pick installs its own answerer, which types the code into the picker and confirms.
    const auto pick = [&](const char *cd) {
        ModalAnswerer answers;
        answers.steps([cd](QWidget *picker) {
            QCOMPARE(TextOf(picker, "L_title"), QStringLiteral("판매업무 > 회원 선택"));
            TypeOn(picker, QLatin1String(cd));
            Tap(picker, "b_ok");
        });
        Tap(screen, "b_cust_nm");
    };
    pick("M01");
    QCOMPARE(TextOf(screen, "b_cust_nm"), QStringLiteral("김철수"));
    // The display shows the animal with the label's cut.
    Scan(screen, Cow);
    Scan(screen, L1);
    // The animal scanned first stays shown beside the label's fields; 1200 g shows as 1.20.
    QCOMPARE(Shown(screen), (QStringList{Cow, "국내산", "한우/암/1+", "24-03-15 p:0001 no:1", "등심", "  1.20"}));
    Tap(screen, "b_save");
    pick("M02");
    QCOMPARE(TextOf(screen, "b_cust_nm"), QStringLiteral("이영희"));
    // M02's count is its one stored line.
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     1 건"));
    pick("M01");
    Scan(screen, L2);
    Tap(screen, "b_save");
    QCOMPARE(Lines().mid(2), (QStringList{Line(Today, 3, 1, "M01", Cow, L1), Line(Today, 3, 2, "M01", "", L2)}));
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     2 건"));
}

void TestFrmSale::scansOfEveryLength()
{
    SaleEntry sale("M01", true);
    TFrmSale *screen = sale.screen;
    auto *field = Control<TEdit>(screen, "e_find_cd");
    // Its first 12 characters are the cow's number, its first 24 a label.
    const QString scan = Cow + QStringLiteral("01" "001234" "0012" "ABCDEFGHIJKLMNOP");
    // Tries every prefix from empty to the full 36 characters, with Enter after each.
    for (int length = 0; length <= scan.size(); ++length) {
        field->setText(scan.left(length));
        PressOn(screen, Qt::Key_Return);
        // Under four characters the text stays; anything longer is taken.
        QCOMPARE(field->text(), length < 4 ? scan.left(length) : QString());
        // Only a 12-character animal or a 24-character label changes the display; every other
        // length leaves it empty.
        if (length != 12 && length != 24)
            QCOMPARE(Shown(screen), Empty);
    }
    // The animal stayed through the scans of other lengths up to the label.
    QCOMPARE(Lines(), QStringList{Line(Today, 1, 1, "M01", Cow, scan.left(24))});
}

void TestFrmSale::scansInsideAnAutoSaveWaitTheirTurn()
{
    SaleEntry sale("M01", true);
    TFrmSale *screen = sale.screen;
    auto *field = Control<TEdit>(screen, "e_find_cd");
    // Three scans at scanner speed: the later ones arrive while the first
    // waits before its save.
    for (const QString &code : {Cow, L1, L2}) {
        // postEvent only queues the events, so all three scans wait in the queue before any is
        // handled; the key code is taken as a digit key, and each event carries the character
        // itself as its text.
        for (const QChar c : code)
            QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, Qt::Key_0 + (c.unicode() - '0'),
                                                             Qt::NoModifier, QString(c)));
        QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    }
    // Polls until both labels are saved; the animal scan saves nothing by itself.
    QTRY_COMPARE(Lines().size(), 2);
    // The animal goes with the first label only, and both lines share voucher 1.
    QCOMPARE(Lines(), (QStringList{Line(Today, 1, 1, "M01", Cow, L1), Line(Today, 1, 2, "M01", "", L2)}));
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     2 건"));
}

void TestFrmSale::refusedSaves_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("soldBefore");
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("kept");        // the scan stays on screen and in the record
    QTest::addColumn<QString>("saidAgain"); // by a second save
    // With no customer, both saves ask for one and the scan stays.
    QTest::newRow("no customer") << "" << L1 << false << "먼저 회원을 선택하세요." << true
                                 << "먼저 회원을 선택하세요.";
    // A 4 g label is refused as if no label had been scanned, and stays shown.
    QTest::newRow("4 g weighs nothing") << "M01" << Label("011001", 4, 1) << false << "바코드를 스캐닝 하세요."
                                        << true << "바코드를 스캐닝 하세요.";
    // Though sold under another terminal, date and customer, the label is still refused; the scan
    // is then cleared, so the second save has nothing and asks for a scan.
    QTest::newRow("label sold before") << "M01" << L1 << true << "이미 판매된 상품입니다." << false
                                       << "바코드를 스캐닝 하세요.";
}

void TestFrmSale::refusedSaves()
{
    QFETCH(QString, customer);
    QFETCH(QString, label);
    QFETCH(bool, soldBefore);
    QFETCH(QString, said);
    QFETCH(bool, kept);
    QFETCH(QString, saidAgain);
    SaleEntry sale(customer, false);
    TFrmSale *screen = sale.screen;
    if (soldBefore)
        StoreSale("0022", Yesterday, "M02", 4, 1, label);
    Scan(screen, Cow);
    Scan(screen, label);
    const QStringList shown = Shown(screen);
    ModalAnswerer answers;
    // Two answers, one for the message of each save.
    answers.press("b_ok").press("b_ok");
    Tap(screen, "b_save");
    QCOMPARE(Shown(screen), kept ? shown : Empty);
    Tap(screen, "b_save");
    QCOMPARE(answers.messages(), (QStringList{said, saidAgain}));
    // Only the line stored as sold before exists; neither save inserted anything.
    QCOMPARE(CountRows(QStringLiteral("ds_sale_tt")), soldBefore ? 1 : 0);
}

void TestFrmSale::badLabelsAreRefused_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("said");
    // Each label is 24 characters like a good one and differs only in the field its row name
    // gives.
    QTest::newRow("letter in the weight") << "0124031501100100A2340012" << "중량";
    QTest::newRow("sign in the weight") << "012403150110010-12340012" << "중량";
    QTest::newRow("letter in the serial") << "01240315011001001234001x" << "일련번호";
}

void TestFrmSale::badLabelsAreRefused()
{
    QFETCH(QString, label);
    QFETCH(QString, said);
    SaleEntry sale("M01", false);
    TFrmSale *screen = sale.screen;
    Scan(screen, L1);
    ModalAnswerer answers;
    answers.press("b_ok");
    Scan(screen, label);
    // Checks only that the message names the field, not its full text.
    QVERIFY2(answers.messages().value(0).contains(said), qPrintable(answers.messages().value(0)));
    QCOMPARE(Shown(screen), Empty);
    QCOMPARE(CountRows(QStringLiteral("ds_sale_tt")), 0);
    // The record still holds the label before.
    Tap(screen, "b_save");
    // The refused scan did not replace L1 in the record, so the save stores L1, with no animal
    // since none was scanned.
    QCOMPARE(Lines(), QStringList{Line(Today, 1, 1, "M01", "", L1)});
}

void TestFrmSale::undoAfterSavesAndAFailedInsert()
{
    SaleEntry sale("M01", true);
    TFrmSale *screen = sale.screen;
    StoreSale("0021", Today, "M02", 1, 1);
    Scan(screen, L1);
    Scan(screen, L2);
    // Voucher 1 is M02's, so L1 and L2 were auto-saved under voucher 2 before inserts start
    // failing.
    QVERIFY(RefuseInserts(QStringLiteral("ds_sale_tt")));
    {
        ModalAnswerer answers;
        answers.press("b_ok");
        Scan(screen, L3);
        QCOMPARE(answers.messages(), QStringList{"저장할 수 없습니다."});
    }
    // Nothing shows the refused label as if it were saved.
    QCOMPARE(Shown(screen), Empty);
    // Still two: the refused L3 is not counted.
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     2 건"));
    // Each undo takes the last line really saved, without a question.
    Tap(screen, "b_cancel");
    // The first undo removes L2, not the refused L3.
    QCOMPARE(Lines(), (QStringList{Line(Today, 1, 1, "M02", "", "P0021-1-1"), Line(Today, 2, 1, "M01", "", L1)}));
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     1 건"));
    Tap(screen, "b_cancel");
    // The second undo removes L1; the third finds no M01 line left, and the count stays 0.
    Tap(screen, "b_cancel");
    QCOMPARE(Lines(), QStringList{Line(Today, 1, 1, "M02", "", "P0021-1-1")});
    QCOMPARE(TextOf(screen, "L_SaleCnt"), QStringLiteral("     0 건"));
}

void TestFrmSale::doubleTapUndoesOneLine_data()
{
    QTest::addColumn<int>("gapMs");
    // Every gap is under the 400 given to the guard below.
    for (const int gap : {60, 200, 350})
        QTest::addRow("%d ms apart", gap) << gap;
}

void TestFrmSale::doubleTapUndoesOneLine()
{
    // "직전취소" tapped twice in quick succession is one tap: one line goes.
    QFETCH(int, gapMs);
    SaleEntry sale("M01", true);
    TFrmSale *screen = sale.screen;
    Scan(screen, L1);
    Scan(screen, L2);
    const PressGuardFor guard(400);
    Tap(screen, "b_cancel");
    QTest::qWait(gapMs);
    Tap(screen, "b_cancel");
    // Two taps within the gap removed only L2.
    QCOMPARE(Lines(), QStringList{Line(Today, 1, 1, "M01", "", L1)});
    // A tap after a while is a tap of its own.
    QTest::qWait(450);
    // 450 ms is past the 400, so this tap removes L1 as well.
    Tap(screen, "b_cancel");
    QCOMPARE(Lines(), QStringList());
}

void TestFrmSale::failedInsertDismissedKeepsTheScan()
{
    SaleEntry sale("M01", false);
    TFrmSale *screen = sale.screen;
    Scan(screen, Cow);
    Scan(screen, L1);
    const QStringList shown = Shown(screen);
    QVERIFY(RefuseInserts(QStringLiteral("ds_sale_tt")));
    ModalAnswerer answers;
    // Escape dismisses the message instead of b_ok.
    answers.steps([](QWidget *message) { PressOn(message, Qt::Key_Escape); });
    Tap(screen, "b_save");
    QCOMPARE(answers.messages(), QStringList{"저장할 수 없습니다."});
    // The dismissed failure leaves the animal and the label on screen.
    QCOMPARE(Shown(screen), shown);
    // Drops the trigger that RefuseInserts installed, so the next save succeeds with the kept
    // scan, animal included.
    QVERIFY(Exec(QStringLiteral("drop trigger refuse_insert_ds_sale_tt")));
    Tap(screen, "b_save");
    QCOMPARE(Lines(), QStringList{Line(Today, 1, 1, "M01", Cow, L1)});
}

void TestFrmSale::failingSelectOnAScanSaysSo_data()
{
    QTest::addColumn<QString>("table"); // the table the database cannot read
    QTest::addColumn<QString>("scan");  // the scan that meets it
    QTest::newRow("the animal") << "ds_id_mst" << Cow;
    QTest::newRow("the label's part name") << "ds_part" << L1;
    QTest::newRow("the label's kind name") << "ds_yuk" << L1;
    // In this row the label is auto-saved, and the check for a sold label is the select that
    // fails.
    QTest::newRow("the save's check for a sold label") << "ds_sale_tt" << L1;
}

void TestFrmSale::failingSelectOnAScanSaysSo()
{
    QFETCH(QString, table);
    QFETCH(QString, scan);
    SaleEntry sale("M01", true);
    TFrmSale *screen = sale.screen;
    // The table stays unreadable until restore() is called.
    HiddenTable hidden(table);
    QVERIFY(hidden.ok);
    ModalAnswerer answers;
    answers.press("b_ok");
    Scan(screen, scan);
    // Every row expects the same message, whichever select failed.
    QCOMPARE(answers.messages(), QStringList{"저장할 수 없습니다."});
    QCOMPARE(Shown(screen), Empty);
    // The focus returns to the scan field, so the next scan needs no tap.
    QCOMPARE(screen->focusWidget(), Control<TEdit>(screen, "e_find_cd"));
    QVERIFY(hidden.restore());
    // Nothing was saved while the table was hidden.
    QCOMPARE(Lines(), QStringList());
    // Scanned again once the database answers, the sale is recorded.
    Scan(screen, Cow);
    Scan(screen, L1);
    // Auto-save is on, so the label scan alone stores the line, with the animal scanned just
    // before.
    QCOMPARE(Lines(), QStringList{Line(Today, 1, 1, "M01", Cow, L1)});
}

void TestFrmSale::voucherFollowsOtherScreens_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("customer"); // b_cust_nm on return
    QTest::addColumn<QString>("date");     // b_sale_dt on return
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("saved");
    QTest::newRow("history picks another customer") << "customer" << "이영희" << Today << "     1 건"
                                                    << Line(Today, 1, 2, "M02", "", L1);
    // Voucher 2 of yesterday is another customer's: taking today's number
    // would give the new line that line's identity.
    QTest::newRow("history picks another date") << "date" << "김철수" << Yesterday << "     1 건"
                                                << Line(Yesterday, 1, 2, "M01", "", L1);
    // With the day's sales deleted, L1 starts voucher 1 again and the count is 0.
    QTest::newRow("upload screen deletes the sales") << "upload" << "김철수" << Today << "     0 건"
                                                     << Line(Today, 1, 1, "M01", "", L1);
}

void TestFrmSale::voucherFollowsOtherScreens()
{
    QFETCH(QString, change);
    QFETCH(QString, customer);
    QFETCH(QString, date);
    QFETCH(QString, count);
    QFETCH(QString, saved);
    SaleEntry sale("M01", true);
    TFrmSale *screen = sale.screen;
    StoreSale("0021", Today, "M02", 1, 1);
    StoreSale("0021", Yesterday, "M01", 1, 1);
    StoreSale("0021", Yesterday, "M02", 2, 1);
    ModalAnswerer answers;
    if (change == QLatin1String("upload")) {
        // In the upload screen the delete is tapped, then the message after it is confirmed.
        answers.steps([](QWidget *upload) { Tap(upload, "b_DelSale"); }).press("b_ok");
        Tap(screen, "b_DataSend");
    } else {
        // The history screen opened by b_find_data taps its own picker; the step queued next
        // answers that picker or calendar.
        answers.steps([&](QWidget *history) {
            QCOMPARE(TextOf(history, "L_title"), QStringLiteral("판매업무 > 판매내역 조회"));
            Tap(history, change == QLatin1String("customer") ? "b_cust_nm" : "b_sale_dt");
        });
        if (change == QLatin1String("customer")) {
            answers.steps([](QWidget *picker) {
                TypeOn(picker, QStringLiteral("M02"));
                Tap(picker, "b_ok");
            });
        } else {
            answers.steps([](QWidget *calendar) {
                Control<QCalendarWidget>(calendar, "Calendar1")->setSelectedDate(QDate(2024, 3, 14));
                Tap(calendar, "b_ok");
            });
        }
        Tap(screen, "b_find_data");
    }
    // Waits until every queued answer has been used before the screen's labels are read.
    QVERIFY(answers.waitAnswered());
    QCOMPARE(TextOf(screen, "b_cust_nm"), customer);
    QCOMPARE(TextOf(screen, "b_sale_dt"), date);
    QCOMPARE(TextOf(screen, "L_SaleCnt"), count);
    Scan(screen, L1);
    // Uses contains rather than equality, since the lines stored earlier also remain, except after
    // the upload's delete.
    QVERIFY2(Lines().contains(saved), qPrintable(Lines().join(QLatin1Char('\n'))));
}

void TestFrmSale::closeKeepsTheAutoSaveChoice_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<QString>("stored");
    QTest::newRow("닫기") << true << "1";
    QTest::newRow("Esc") << false << "0";
}

void TestFrmSale::closeKeepsTheAutoSaveChoice()
{
    QFETCH(bool, byButton);
    QFETCH(QString, stored);
    SaleEntry sale("", false);
    TFrmSale *screen = sale.screen;
    auto *check = Control<QCheckBox>(screen, "CheckBox1");
    QVERIFY(!check->isChecked());
    // x = 6 at half height taps the box itself, near its left edge.
    TapAt(check, QPoint(6, check->height() / 2));
    QVERIFY(check->isChecked());
    // The tap leaves the focus on the scan field.
    QVERIFY(Control<TEdit>(screen, "e_find_cd")->hasFocus());
    if (byButton)
        Tap(screen, "b_close");
    else
        PressOn(screen, Qt::Key_Escape);
    QVERIFY(!FormExists(QStringLiteral("FrmSale")));
    // b_close stores the checked state as "1"; Escape closes without storing it, which leaves the
    // "0" that Chosen wrote at the start.
    QCOMPARE(AutoSaveSetting(), stored);
}

QTEST_MAIN(TestFrmSale)
#include "tst_frmsale.moc"
