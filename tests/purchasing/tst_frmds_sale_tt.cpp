// The sales history driven as a person does: the customer's lines of this
// terminal and date with their totals, the delete of the selected line, and
// the customer and date pickers.

#include "core/kit/widgets/stringgrid.h"
#include "purchasing/frmds_sale_tt.h"
#include "tests/purchasing/salefixture.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/screens/screentest.h"

#include <QCalendarWidget>
#include <QtTest>

namespace {

// Looks the grid up by object name on every call, so each helper reads the grid the screen holds
// at that moment.
TStringGrid *Grid(QWidget *screen)
{
    return Control<TStringGrid>(screen, "StringGrid1");
}

// The grid's rows from row 0 (the titles), the first five columns.
QStringList Shown(QWidget *screen)
{
    // Walks every row from the title row down but joins only columns 0 to 4, so later columns,
    // such as the voucher in column 7, never enter these comparisons.
    QStringList rows;
    for (int row = 0; row < Grid(screen)->rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < 5; ++col)
            cells << Grid(screen)->cell(col, row);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The title row as Shown joins it, so a grid with no lines compares equal to a list holding only
// this entry.
const QString Titles = QStringLiteral("육종|성별|등급|부위명|중량");

QStringList StoredLines()
{
    QStringList lines;
    // Orders by the whole key, so the expected list does not depend on the order in which lines
    // were stored or deleted.
    for (const QStringList &row : Rows(QStringLiteral("select sale_dt, tt_no, sun_bun, cust_cd from ds_sale_tt "
                                                      "order by sale_dt, tt_no, sun_bun, cust_cd")))
        lines << row.join(QLatin1Char(' '));
    return lines;
}

} // namespace

class TestFrmDsSaleTt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsTheCustomersLinesWithTotals();
    void nothingListedWithoutACustomer();
    void deletesTheSelectedLineByItsKey();
    void deletingTheOnlyLineEmptiesTheTotals();
    void pickedDateWaitsForTheNextLoad();
};

void TestFrmDsSaleTt::listsTheCustomersLinesWithTotals()
{
    SaleFixture data;
    // StoreSale takes terminal, date, customer, voucher, line, label and weight; the three weights
    // here sum to 1.2 + 0.85 + 2 = 4.05.
    StoreSale("0021", Today, "M01", 2, 1, QString(), 1.2);
    StoreSale("0021", Today, "M01", 2, 2, QString(), 0.85);
    StoreSale("0021", Today, "M01", 2, 3, QString(), 2);
    // Another terminal, customer or date: never listed.
    StoreSale("0022", Today, "M01", 2, 4);
    StoreSale("0021", Today, "M02", 1, 1);
    StoreSale("0021", Yesterday, "M01", 1, 1);
    QVERIFY(Exec(QStringLiteral("update ds_sale_tt set part_cd = '412001', yuk_cd = '4120', sex_cd = '9', "
                                "grd_cd = '' where sun_bun = 3")));
    // The screen reads these globals as it opens, so they are set before ScreenUnderTest is built.
    CustCd = QStringLiteral("M01");
    CustNm = QStringLiteral("김철수");
    ScreenTitle = QStringLiteral("조회업무 > 판매내역 조회");
    ScreenUnderTest<TFrmDs_sale_tt> screen(FrmDs_sale_tt, "FrmDs_sale_tt");
    QCOMPARE(TextOf(screen, "L_title"), ScreenTitle);
    QCOMPARE(TextOf(screen, "b_sale_dt"), Today);
    QCOMPARE(TextOf(screen, "b_cust_nm"), QStringLiteral("김철수"));
    QCOMPARE(Shown(screen), (QStringList{Titles, "한우|암|1+|등심|1.20", "한우|암|1+|등심|0.85",
                                         "수입우|해당무||갈비|2.00"}));
    // The first data row is selected right after the load.
    QCOMPARE(Grid(screen)->selectedRow(), 1);
    QCOMPARE(TextOf(screen, "L_Cnt"), QStringLiteral("합계 : 4.05   자료수 : 3"));
}

void TestFrmDsSaleTt::nothingListedWithoutACustomer()
{
    SaleFixture data;
    // The stored line has an empty customer, yet nothing is listed: an empty current customer does
    // not list lines whose cust_cd is empty.
    StoreSale("0021", Today, "", 1, 1);
    ScreenUnderTest<TFrmDs_sale_tt> screen(FrmDs_sale_tt, "FrmDs_sale_tt");
    QCOMPARE(TextOf(screen, "b_cust_nm"), QStringLiteral("회원 미선택"));
    QCOMPARE(Shown(screen), QStringList{Titles});
    QCOMPARE(TextOf(screen, "L_Cnt"), QString());
    Tap(screen, "b_cancel"); // nothing to delete: nothing asked
    // The one line with the empty customer is still stored.
    QCOMPARE(CountRows(QStringLiteral("ds_sale_tt")), 1);
}

void TestFrmDsSaleTt::deletesTheSelectedLineByItsKey()
{
    SaleFixture data;
    // The voucher shows as "1,000" in its cell; the delete uses the number.
    for (int sun = 1; sun <= 4; ++sun)
        StoreSale("0021", Today, "M01", 1000, sun, QString(), sun);
    StoreSale("0021", Today, "M02", 1000, 9);
    CustCd = QStringLiteral("M01");
    ScreenUnderTest<TFrmDs_sale_tt> screen(FrmDs_sale_tt, "FrmDs_sale_tt");
    // Column 7 of row 2 holds voucher 1000 with a thousands separator.
    QCOMPARE(Grid(screen)->cell(7, 2), QStringLiteral("1,000"));
    // Moves the selection from row 1 to row 2, the line whose weight is 2.
    Tap(screen, "b_next");
    {
        ModalAnswerer answers;
        // The first question is declined with b_close and the second confirmed with b_ok; the
        // count of 5 between them shows the decline deleted nothing.
        answers.press("b_close").press("b_ok");
        Tap(screen, "b_cancel");
        QCOMPARE(CountRows(QStringLiteral("ds_sale_tt")), 5);
        Tap(screen, "b_cancel");
        // The question names sex, grade, part and weight as shown.
        const QString question = QStringLiteral("선택된 데이타:\n\n암 / 1+ / 등심 / 2.00  \n\n삭제하시겠습니까?");
        QCOMPARE(answers.messages(), (QStringList{question, question}));
    }
    QCOMPARE(StoredLines(), (QStringList{Today + " 1000 1 M01", Today + " 1000 3 M01", Today + " 1000 4 M01",
                                         Today + " 1000 9 M02"}));
    // Reloaded: the titles stay, the totals follow.
    QCOMPARE(Shown(screen), (QStringList{Titles, "한우|암|1+|등심|1.00", "한우|암|1+|등심|3.00",
                                         "한우|암|1+|등심|4.00"}));
    // 1 + 3 + 4 = 8.00 over the three lines left.
    QCOMPARE(TextOf(screen, "L_Cnt"), QStringLiteral("합계 : 8.00   자료수 : 3"));

    // A line gone meanwhile: the delete says it removed nothing.
    QVERIFY(Exec(QStringLiteral("delete from ds_sale_tt where sun_bun = 1")));
    {
        ModalAnswerer gone;
        // The first b_ok confirms the question and the second dismisses the message that follows
        // it.
        gone.press("b_ok").press("b_ok");
        Tap(screen, "b_cancel");
        QCOMPARE(gone.messages().value(1), QStringLiteral("삭제할 데이타가 없습니다."));
    }
    QCOMPARE(Grid(screen)->dataRows(), 2);

    // A delete the database refuses: the line stays, and the clerk is told.
    QVERIFY(RefuseDeletes(QStringLiteral("ds_sale_tt")));
    // Confirm, then dismiss the refusal message; the grid still counts the same two lines.
    ModalAnswerer refused;
    refused.press("b_ok").press("b_ok");
    Tap(screen, "b_cancel");
    QCOMPARE(refused.messages().value(1), QStringLiteral("삭제할 수 없습니다."));
    QCOMPARE(Grid(screen)->dataRows(), 2);
}

void TestFrmDsSaleTt::deletingTheOnlyLineEmptiesTheTotals()
{
    SaleFixture data;
    StoreSale("0021", Today, "M01", 1, 1);
    CustCd = QStringLiteral("M01");
    ScreenUnderTest<TFrmDs_sale_tt> screen(FrmDs_sale_tt, "FrmDs_sale_tt");
    QCOMPARE(TextOf(screen, "L_Cnt"), QStringLiteral("합계 : 1.00   자료수 : 1"));
    ModalAnswerer answers;
    // A single press: the confirming question is the only dialog expected when the delete
    // succeeds.
    answers.press("b_ok");
    Tap(screen, "b_cancel");
    QCOMPARE(Shown(screen), QStringList{Titles});
    // With no lines left the totals label is emptied, as when nothing is listed.
    QCOMPARE(TextOf(screen, "L_Cnt"), QString());
    QCOMPARE(CountRows(QStringLiteral("ds_sale_tt")), 0);
}

void TestFrmDsSaleTt::pickedDateWaitsForTheNextLoad()
{
    SaleFixture data;
    StoreSale("0021", Today, "M01", 1, 1);
    StoreSale("0021", Yesterday, "M02", 1, 1, QString(), 0.5);
    StoreSale("0021", Yesterday, "M02", 1, 2, QString(), 0.25);
    StoreSale("0021", Yesterday, "M01", 2, 1, QString(), 0.4);
    CustCd = QStringLiteral("M01");
    ScreenUnderTest<TFrmDs_sale_tt> screen(FrmDs_sale_tt, "FrmDs_sale_tt");
    ModalAnswerer answers;
    answers.steps([](QWidget *calendar) {
        QCOMPARE(TextOf(calendar, "L_title"), QStringLiteral("판매업무 > 판매일 선택"));
        // The date checks below need the fixture's Yesterday to be this date as the screen renders
        // it.
        Control<QCalendarWidget>(calendar, "Calendar1")->setSelectedDate(QDate(2024, 3, 14));
        Tap(calendar, "b_ok");
    });
    Tap(screen, "b_sale_dt");
    QCOMPARE(TextOf(screen, "b_sale_dt"), Yesterday);
    // Still today's single line: picking a date changes the button but does not reload the list.
    QCOMPARE(TextOf(screen, "L_Cnt"), QStringLiteral("합계 : 1.00   자료수 : 1"));
    // A delete loads the list again: the lines of the picked date.
    answers.press("b_ok");
    // Deletes today's listed line, then reloads with the picked date, so customer M01's line of
    // yesterday at 0.40 appears.
    Tap(screen, "b_cancel");
    QCOMPARE(CountRows(QStringLiteral("ds_sale_tt")), 3);
    QCOMPARE(Shown(screen), (QStringList{Titles, "한우|암|1+|등심|0.40"}));
    QCOMPARE(TextOf(screen, "L_Cnt"), QStringLiteral("합계 : 0.40   자료수 : 1"));
    // Unlike the date, picking a customer reloads at once: M02's two lines of yesterday give 0.5 +
    // 0.25 = 0.75.
    answers.steps([](QWidget *picker) {
        QCOMPARE(TextOf(picker, "L_title"), QStringLiteral("판매조회 > 회원 선택"));
        TypeOn(picker, QStringLiteral("M02"));
        Tap(picker, "b_ok");
    });
    Tap(screen, "b_cust_nm");
    QCOMPARE(TextOf(screen, "b_cust_nm"), QStringLiteral("이영희"));
    QCOMPARE(TextOf(screen, "L_Cnt"), QStringLiteral("합계 : 0.75   자료수 : 2"));
    Tap(screen, "b_close");
    // Both stay the program's.
    QCOMPARE(WorkDate, Yesterday);
    QCOMPARE(CustCd, QStringLiteral("M02"));
    QCOMPARE(ReadIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("cust_cd"), QString()),
             QStringLiteral("M02"));
}

QTEST_MAIN(TestFrmDsSaleTt)
#include "tst_frmds_sale_tt.moc"
