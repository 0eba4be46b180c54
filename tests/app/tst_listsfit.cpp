// The list screens opened as a clerk opens them, each with the widest values
// it meets: every figure and code read whole in the opening view where they
// fit the frame, a sideways bar only where they alone are wider, names in
// what they leave, a word too wide for its column elided; the columns as
// they opened whatever scrolls into view, by the move buttons or a drag; a
// tap that selects without moving the view, and one where no row is that
// selects nothing; the title row fixed above the rows, never taking the
// selection from the row a delete acts on; the selected row's line and the
// count line in readable type; the last row of a long list reached without
// reading every row.

#include "core/globals.h"
#include "core/kit/widgets/fittext.h"
#include "core/kit/widgets/gridrows.h"
#include "core/kit/widgets/stringgrid.h"
#include "purchasing/frmbuy_view.h"
#include "purchasing/frmds_buy_view.h"
#include "purchasing/frmds_sale_tt.h"
#include "purchasing/frmfindcust.h"
#include "purchasing/frmmm_com.h"
#include "stock/frmds_stock_view.h"
#include "stock/frmmm_bar_view.h"
#include "stock/frmstock_view.h"
#include "stock/frmtt_barprint_view.h"
#include "tests/support/linkfixture.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/screens/screentest.h"
#include "tests/support/screens/shownwhole.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSqlError>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

const QString LongName = QStringLiteral("가").repeated(50);
// One word of 50 letters, wider than any list's frame.
const QString LongWord = QStringLiteral("Supercalifragilisticexpialidociousbeefsirloingifts");
const QString LongCode = QString(40, QLatin1Char('8'));

// The screens by form name, each opened as its opener does (modeless here).
std::shared_ptr<QWidget> open(const QString &form)
{
    const std::map<QString, std::function<QWidget *()>> openers = {
        {"FrmDs_sale_tt", [] { return ShowScreen(FrmDs_sale_tt, "FrmDs_sale_tt"); }},
        {"FrmStock_view", [] { return ShowScreen(FrmStock_view, "FrmStock_view"); }},
        {"FrmDs_Buy_view", [] { return ShowScreen(FrmDs_Buy_view, "FrmDs_Buy_view"); }},
        {"FrmDs_Stock_view", [] { return ShowScreen(FrmDs_Stock_view, "FrmDs_Stock_view"); }},
        {"FrmBuy_view", [] { return ShowScreen(FrmBuy_view, "FrmBuy_view"); }},
        {"FrmTt_BarPrint_view", [] { return ShowScreen(FrmTt_BarPrint_view, "FrmTt_BarPrint_view"); }},
        {"FrmMm_com", [] { return ShowScreen(FrmMm_com, "FrmMm_com"); }},
        {"FrmFindCust", [] { return ShowScreen(FrmFindCust, "FrmFindCust"); }},
        {"FrmMm_bar_view", [] { return ShowScreen(FrmMm_bar_view, "FrmMm_bar_view"); }},
    };
    return std::shared_ptr<QWidget>(openers.at(form)(), [](QWidget *screen) { delete screen; });
}

void store(const QString &sql, const QVariantList &values = {})
{
    QVERIFY2(Exec(sql, values), qPrintable(sql + QyInsert().lastError().text()));
}

// rows numbered lines, each from the numbered statement (its ? the number).
void storeNumbered(int rows, const QString &sql, const std::function<QVariantList(int)> &values)
{
    for (int i = 1; i <= rows; ++i)
        store(sql, values(i));
}

// The lines of a customer of this terminal on the working day: sex "해당무"
// among them, weights of one, two and three places before the point.
void salesOfACustomer(int lines)
{
    MartFg = false;
    PosNo = QStringLiteral("0021");
    WorkDate = QStringLiteral("2024-03-15");
    CustCd = QStringLiteral("M01");
    CustNm = QStringLiteral("김철수");
    store(QStringLiteral("insert into ds_yuk (big_cd, yuk_cd, yuk_nm) values ('41', '4120', '수입우')"));
    store(QStringLiteral("insert into ds_sex (sex_cd, sex_nm) values ('9', '해당무')"));
    store(QStringLiteral("insert into ds_part (big_cd, yuk_cd, part_cd, part_nm) values ('41', '4120', '412001', '갈비')"));
    const double weights[] = {3.45, 0.05, 12.30};
    storeNumbered(lines,
                  QStringLiteral("insert into ds_sale_tt (pos_no, sale_dt, cust_cd, tt_no, sun_bun, prod_no, sale_wt, "
                                 "big_cd, yuk_cd, sex_cd, grd_cd, part_cd) values ('0021', '2024-03-15', 'M01', 1, ?, "
                                 "?, ?, '41', '4120', '9', '1++', '412001')"),
                  [&](int i) { return QVariantList{i, QStringLiteral("P%1").arg(i), weights[(i - 1) % 3]}; });
}

// Stock counts of short names, and one name of 50 characters among them.
void countsWithALongName(int rows)
{
    storeNumbered(rows, QStringLiteral("insert into mm_items (item_cd, item_nm) values (?, ?)"), [](int i) {
        return QVariantList{QStringLiteral("88%1").arg(i, 4, 10, QLatin1Char('0')),
                            i == 7 ? LongName : QStringLiteral("사과 %1").arg(i)};
    });
    storeNumbered(rows, QStringLiteral("insert into tt_st values (?, '09:00:00', ?, ?, ?, 0, 0, '0')"), [](int i) {
        return QVariantList{QStringLiteral("88%1").arg(i, 4, 10, QLatin1Char('0')), -99999 + i, 100000, 199999 - i};
    });
}

// Meat purchases of one day, their codes of that many characters.
void purchasesOfCodes(int rows, int length)
{
    storeNumbered(rows, QStringLiteral("insert into ds_buy_tmp (buy_dt, prod_no, com_cd) values ('2016-12-16', ?, '0012')"),
                  [length](int i) { return QVariantList{QString::number(i).rightJustified(length, QLatin1Char('7'))}; });
}

// Meat stock counts of production labels (24 digits).
void countedLabels(int rows)
{
    storeNumbered(rows, QStringLiteral("insert into ds_prod_st (st_dt, prod_no) values ('2024-03-15', ?)"), [](int i) {
        return QVariantList{QString(QStringLiteral("01240315011001001000") + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')))};
    });
}

// Mart purchases of the working day and supplier, one of a 50-character name.
void martPurchases(int rows)
{
    WorkDate = QStringLiteral("2024-03-01");
    ComCd = QStringLiteral("0012");
    ComNm = QStringLiteral("한우 상회");
    store(QStringLiteral("insert into mm_items (item_cd, item_nm) values ('8801', ?)"), {LongName});
    storeNumbered(rows,
                  QStringLiteral("insert into tt_buy (buy_dt, com_cd, item_cd, buy_pp, buy_cnt, buy_amt) values "
                                 "('2024-03-01', '0012', ?, 922337203685, 1000, 922337203685000)"),
                  [](int i) { return QVariantList{i == 1 ? QStringLiteral("8801") : QString::number(9900 + i)}; });
}

// Label requests, one for a 40-digit code of a 50-character name.
void labelRequests(int rows)
{
    const QString code(40, QLatin1Char('8'));
    store(QStringLiteral("insert into mm_items (item_cd, item_nm) values (?, ?)"), {code, LongName});
    storeNumbered(rows, QStringLiteral("insert into tt_barprint (item_cd, prn_cnt) values (?, 1)"),
                  [code](int i) { return QVariantList{i == 1 ? code : QString::number(7700 + i)}; });
}

// Suppliers, one of a 50-character name.
void suppliers(int rows)
{
    storeNumbered(rows, QStringLiteral("insert into mm_com (com_cd, com_nm) values (?, ?)"), [](int i) {
        return QVariantList{QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')),
                            i == 2 ? LongName : QStringLiteral("상사 %1").arg(i)};
    });
}

// Sale lines of the customer, the last two past the first rows read: a cut
// of a Latin name with blanks and a long Korean name without.
void salesWithWideNamesAtTheEnd(int lines)
{
    salesOfACustomer(lines);
    store(QStringLiteral("insert into ds_yuk (big_cd, yuk_cd, yuk_nm) values ('41', '4199', ?)"),
          QVariantList{QStringLiteral("Premium Imported Beef Chuck Roll Export Grade")});
    store(QStringLiteral("insert into ds_part (big_cd, yuk_cd, part_cd, part_nm) values ('41', '4199', '419901', ?)"),
          QVariantList{LongName});
    store(QStringLiteral("update ds_sale_tt set yuk_cd = '4199', part_cd = '419901', sale_wt = 9999.999 "
                         "where sun_bun >= ?"),
          QVariantList{lines - 1});
}

// Sale lines of the customer, the last past the first rows read: a returned
// weight, its minus sign the widest figure, and a longer grade.
void salesWithANegativeWeightAtTheEnd(int lines)
{
    salesOfACustomer(lines);
    store(QStringLiteral("update ds_sale_tt set sale_wt = -999.999, grd_cd = '1++B' where sun_bun = ?"),
          QVariantList{lines});
}

// Stock counts of the widest figures, one of a name of 46 letters without blanks.
void countsOfTheWidestFigures(int rows)
{
    storeNumbered(rows, QStringLiteral("insert into mm_items (item_cd, item_nm) values (?, ?)"), [](int i) {
        return QVariantList{QStringLiteral("88%1").arg(i, 4, 10, QLatin1Char('0')),
                            i == 2 ? LongWord.left(46) : QStringLiteral("사과 %1").arg(i)};
    });
    storeNumbered(rows, QStringLiteral("insert into tt_st values (?, '09:00:00', ?, ?, ?, 0, 0, '0')"), [](int i) {
        return QVariantList{QStringLiteral("88%1").arg(i, 4, 10, QLatin1Char('0')), -99999, 999999999, -1000099998};
    });
}

// Production labels of 24 digits in table, one of 28 digits that is listed last.
void labelsWithALongerOneLast(const char *statement, int rows)
{
    storeNumbered(rows, QString::fromUtf8(statement), [rows](int i) {
        return QVariantList{i == rows ? QString(28, QLatin1Char('9'))
                                      : QStringLiteral("01240315011001001000") +
                                            QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))};
    });
}

// Items of a 40-character code and a 50-letter name, in the item master.
void itemsOfLongWords()
{
    store(QStringLiteral("insert into mm_items (item_cd, item_nm) values (?, ?)"), {LongCode, LongWord});
    store(QStringLiteral("insert into mm_items (item_cd, item_nm) values ('8802', ?)"),
          QVariantList{QString(QStringLiteral("Premium Beef Sirloin Gift Set ") + LongWord)});
}

void martPurchasesOfLongWords(int rows)
{
    WorkDate = QStringLiteral("2024-03-01");
    ComCd = QStringLiteral("0012");
    ComNm = QStringLiteral("한우 상회");
    itemsOfLongWords();
    storeNumbered(rows,
                  QStringLiteral("insert into tt_buy (buy_dt, com_cd, item_cd, buy_pp, buy_cnt, buy_amt) values "
                                 "('2024-03-01', '0012', ?, 1234567890, 999999999, 1234567890)"),
                  [](int i) { return QVariantList{i == 1 ? LongCode : i == 2 ? QStringLiteral("8802") : QString::number(9900 + i)}; });
}

void promotionsOfLongWords(int rows)
{
    itemsOfLongWords();
    storeNumbered(rows,
                  QStringLiteral("insert into mm_bar (item_cd, ev_f_date, ev_t_date, ev_sale_pp) values "
                                 "(?, '2024-03-01', '2024-03-31', 1234567890)"),
                  [](int i) { return QVariantList{i == 1 ? LongCode : i == 2 ? QStringLiteral("8802") : QString::number(9900 + i)}; });
}

void labelRequestsOfLongWords(int rows)
{
    itemsOfLongWords();
    storeNumbered(rows, QStringLiteral("insert into tt_barprint (item_cd, prn_cnt) values (?, 1)"), [](int i) {
        return QVariantList{i == 1 ? LongCode : i == 2 ? QStringLiteral("8802") : QString::number(7700 + i)};
    });
}

// Suppliers, one of a name of one 50-letter word.
void suppliersOfALongWord(int rows)
{
    storeNumbered(rows, QStringLiteral("insert into mm_com (com_cd, com_nm) values (?, ?)"), [](int i) {
        return QVariantList{QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')),
                            i == 2 ? LongWord : QStringLiteral("상사 %1").arg(i)};
    });
}

// Customers of 18-character codes, one of a word wider than what they leave
// it (the picker shows eight characters of a name).
void customersOfLongCodes(int rows)
{
    storeNumbered(rows, QStringLiteral("insert into mm_cust (cust_cd, cust_nm) values (?, ?)"), [](int i) {
        return QVariantList{QStringLiteral("8%1").arg(i, 17, 10, QLatin1Char('0')),
                            i == 2 ? QStringLiteral("WWWWWWWWWWWW") : QStringLiteral("김철수 %1").arg(i)};
    });
}

const std::map<QString, std::function<void(int)>> &stores()
{
    static const std::map<QString, std::function<void(int)>> all = {
        {"sales with wide names at the end", salesWithWideNamesAtTheEnd},
        {"sales with a negative weight at the end", salesWithANegativeWeightAtTheEnd},
        {"counts of the widest figures", countsOfTheWidestFigures},
        {"purchases with a longer code last",
         [](int rows) {
             labelsWithALongerOneLast("insert into ds_buy_tmp (buy_dt, prod_no, com_cd) values ('2016-12-16', ?, '0012')",
                                      rows);
         }},
        {"counted labels with a longer one last",
         [](int rows) { labelsWithALongerOneLast("insert into ds_prod_st (st_dt, prod_no) values ('2024-03-15', ?)", rows); }},
        {"mart purchases of long words", martPurchasesOfLongWords},
        {"promotions of long words", promotionsOfLongWords},
        {"label requests of long words", labelRequestsOfLongWords},
        {"suppliers of a long word", suppliersOfALongWord},
        {"customers of long codes", customersOfLongCodes},
        {"sales of a customer", salesOfACustomer},
        {"counts with a long name", countsWithALongName},
        {"purchases of 18-character codes", [](int rows) { purchasesOfCodes(rows, 18); }},
        {"purchases of 40-character codes", [](int rows) { purchasesOfCodes(rows, 40); }},
        {"counted labels", countedLabels},
        {"mart purchases", martPurchases},
        {"label requests", labelRequests},
        {"suppliers", suppliers},
    };
    return all;
}

TStringGrid *gridOf(QWidget *screen)
{
    return Control<TStringGrid>(screen, "StringGrid1");
}

// The rows the grid holds now, the title row included.
int heldRows(const TStringGrid *grid)
{
    return static_cast<const TGridRows *>(grid->model())->heldRows();
}

QList<int> widthsOf(const TStringGrid *grid)
{
    QList<int> widths;
    for (int col = 0; col < grid->colCount(); ++col)
        widths << (grid->isColumnHidden(col) ? 0 : grid->columnWidth(col));
    return widths;
}

int shownWidth(const TStringGrid *grid)
{
    int width = 0;
    for (int w : widthsOf(grid))
        width += w;
    return width;
}

// A table of lists: the screen, what is stored and how many rows, and
// whether its figures and codes alone are wider than its frame.
void addListColumns()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("sideways");
}

// To the last row as the list lets a clerk go there: its last-row button, or
// its scroll bar dragged to the end.
void toTheEnd(QWidget *screen, TStringGrid *grid)
{
    if (Control<QWidget>(screen, "b_last")) {
        Tap(screen, "b_last");
        return;
    }
    // Each drag to the end reads the rows that follow, until the last is in view.
    QScrollBar *bar = grid->verticalScrollBar();
    const int last = grid->dataRows();
    for (int tries = 0; tries < 100 && grid->rowAt(grid->viewport()->height() - 1) + 1 < last; ++tries) {
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        QCoreApplication::processEvents();
    }
}

// The stylus dragged down the rows in view, from the first to the frame's bottom.
void dragDown(TStringGrid *grid)
{
    QWidget *rows = grid->viewport();
    const QPoint from(rows->width() / 2, 3);
    const QPoint to(rows->width() / 2, rows->height() - 2);
    QTest::mousePress(rows, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(rows, from + (to - from) * step / 4);
    QTest::mouseRelease(rows, Qt::LeftButton, {}, to);
}

} // namespace

class TestListsFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fittedOnceWhateverScrolls_data();
    void fittedOnceWhateverScrolls();
    void tapWhereNoRowIsKeepsTheSelection_data();
    void tapWhereNoRowIsKeepsTheSelection();
    void pickerNameShowsItsStart();
    void countLineWholeAtAMillion_data();
    void countLineWholeAtAMillion();
    void lastRowOfALongListWithoutReadingIt();
    void shownWholeAndStillOnATap_data();
    void shownWholeAndStillOnATap();
    void titlesStayAndTakeNoSelection_data();
    void titlesStayAndTakeNoSelection();
    void selectedLineReadable();
};

void TestListsFit::fittedOnceWhateverScrolls_data()
{
    addListColumns();
    QTest::newRow("sales history") << "FrmDs_sale_tt" << "sales with wide names at the end" << 300 << false;
    QTest::newRow("sales history, a return last")
        << "FrmDs_sale_tt" << "sales with a negative weight at the end" << 300 << false;
    // Its three figures alone are wider than its frame.
    QTest::newRow("stock count list") << "FrmStock_view" << "counts of the widest figures" << 40 << true;
    QTest::newRow("meat purchase list") << "FrmDs_Buy_view" << "purchases with a longer code last" << 300 << false;
    QTest::newRow("meat-product stock list")
        << "FrmDs_Stock_view" << "counted labels with a longer one last" << 300 << false;
    QTest::newRow("mart purchase list") << "FrmBuy_view" << "mart purchases of long words" << 3 << false;
    QTest::newRow("promotion list") << "FrmMm_bar_view" << "promotions of long words" << 3 << false;
    QTest::newRow("label request list") << "FrmTt_BarPrint_view" << "label requests of long words" << 3 << false;
    QTest::newRow("supplier picker") << "FrmMm_com" << "suppliers of a long word" << 300 << false;
    QTest::newRow("customer picker") << "FrmFindCust" << "customers of long codes" << 300 << false;
}

void TestListsFit::fittedOnceWhateverScrolls()
{
    QFETCH(QString, form);
    QFETCH(QString, rows);
    QFETCH(int, count);
    QFETCH(bool, sideways);
    LinkFixture fixture;
    QVERIFY(fixture.ready);
    stores().at(rows)(count);
    const auto screen = open(form);
    TStringGrid *grid = gridOf(screen.get());
    const QList<int> opened = widthsOf(grid);
    const auto check = [&](const char *step) {
        const QString cut = CellsCutInView(grid).join(QLatin1Char('\n'));
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1:\n%2").arg(QLatin1String(step), cut)));
        QVERIFY2(widthsOf(grid) == opened, step);
        QVERIFY2(grid->horizontalScrollBar()->isVisible() == sideways, step);
        if (!sideways)
            QVERIFY2(shownWidth(grid) == grid->viewport()->width(), step);
        // No name pushes the figures out of the view it opens in.
        int figure = 0;
        while (figure < grid->colCount() &&
               (grid->isColumnHidden(figure) || grid->cellWrap(figure, 1) != CellWrap::None))
            ++figure;
        if (figure < grid->colCount())
            QVERIFY2(grid->columnViewportPosition(figure) < grid->viewport()->width(), step);
    };
    check("opened");
    if (QTest::currentTestFailed())
        return;
    toTheEnd(screen.get(), grid);
    check("at the end");
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(grid->dataRows(), count);
    grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    check("back to the top");
    if (QTest::currentTestFailed())
        return;
    dragDown(grid);
    check("dragged");
    if (QTest::currentTestFailed())
        return;
    const QRect second = grid->cellRect(0, 2);
    TapAt(grid->viewport(), QPoint(grid->viewport()->width() - 4, second.top() + 2));
    QCOMPARE(grid->selectedRow(), 2);
    check("tapped");
    if (QTest::currentTestFailed())
        return;
}

void TestListsFit::tapWhereNoRowIsKeepsTheSelection_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("fields"); // what shows the selected row
    QTest::newRow("sales history") << "FrmDs_sale_tt" << "sales of a customer" << 3 << QStringList{};
    QTest::newRow("stock count list") << "FrmStock_view" << "counts of the widest figures" << 3 << QStringList{};
    QTest::newRow("label request list") << "FrmTt_BarPrint_view" << "label requests of long words" << 3
                                        << QStringList{"L_selected"};
    QTest::newRow("supplier picker") << "FrmMm_com" << "suppliers of a long word" << 3
                                     << QStringList{"e_com_cd", "e_com_nm"};
    QTest::newRow("customer picker") << "FrmFindCust" << "customers of long codes" << 3
                                     << QStringList{"e_cust_cd", "e_cust_nm"};
}

void TestListsFit::tapWhereNoRowIsKeepsTheSelection()
{
    QFETCH(QString, form);
    QFETCH(QString, rows);
    QFETCH(int, count);
    QFETCH(QStringList, fields);
    LinkFixture fixture;
    QVERIFY(fixture.ready);
    stores().at(rows)(count);
    const auto screen = open(form);
    TStringGrid *grid = gridOf(screen.get());
    TapAt(grid->viewport(), grid->cellRect(0, 2).center());
    QCOMPARE(grid->selectedRow(), 2);
    QStringList shown;
    for (const QString &field : std::as_const(fields))
        shown << TextOf(screen.get(), qPrintable(field));
    const QRect last = grid->cellRect(0, count);
    const QPoint below(grid->viewport()->width() / 2, last.bottom() + 8);
    QVERIFY2(below.y() < grid->viewport()->height(), "no room below the last row");
    TapAt(grid->viewport(), below);
    // What 선택 or 삭제 acts on is still the row shown highlighted.
    QCOMPARE(grid->selectedRow(), 2);
    QVERIFY(grid->selectionModel()->isRowSelected(1, {}));
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(TextOf(screen.get(), qPrintable(fields.at(i))), shown.at(i));
}

void TestListsFit::pickerNameShowsItsStart()
{
    LinkFixture fixture;
    QVERIFY(fixture.ready);
    storeNumbered(30, QStringLiteral("insert into mm_com (com_cd, com_nm) values (?, ?)"), [](int i) {
        return QVariantList{QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')),
                            QStringLiteral("%1 Premium Korean Beef Wholesale Trading Company").arg(i)};
    });
    const auto screen = open(QStringLiteral("FrmMm_com"));
    TStringGrid *grid = gridOf(screen.get());
    auto *name = Control<QLineEdit>(screen.get(), "e_com_nm");
    const auto startShown = [&](int row, const char *step) {
        name->grab();
        QVERIFY2(name->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() <= 4, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(step)).arg(name->inputMethodQuery(Qt::ImCursorRectangle).toRect().left())));
        QVERIFY2(name->text() == grid->cell(1, row), step);
        QVERIFY2(name->cursorPosition() == 0, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(step)).arg(name->cursorPosition())));
    };
    startShown(1, "opened");
    TapAt(grid->viewport(), grid->cellRect(1, 3).center());
    startShown(3, "tapped");
    Tap(screen.get(), "b_last");
    startShown(30, "at the end");
}

void TestListsFit::countLineWholeAtAMillion_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("table");
    QTest::newRow("promotion list") << "FrmMm_bar_view" << "mm_bar";
    QTest::newRow("label request list") << "FrmTt_BarPrint_view" << "tt_barprint";
}

void TestListsFit::countLineWholeAtAMillion()
{
    QFETCH(QString, form);
    QFETCH(QString, table);
    LinkFixture fixture;
    QVERIFY(fixture.ready);
    store(QStringLiteral("insert into ") + table +
          QStringLiteral(" (item_cd) with recursive n(i) as (select 1 union all select i + 1 from n "
                         "where i < 1000000) select printf('88%011d', i) from n"));
    const auto screen = open(form);
    auto *line = Control<QLabel>(screen.get(), "L_Cnt");
    QCOMPARE(line->text(), QStringLiteral("건수:1,000,000"));
    QCOMPARE(CutText(line), QString());
    QVERIFY2(line->font().pixelSize() >= SmallestPixels, qPrintable(QString::number(line->font().pixelSize())));
}

void TestListsFit::lastRowOfALongListWithoutReadingIt()
{
    constexpr int Lines = 20000;
    LinkFixture fixture;
    QVERIFY(fixture.ready);
    salesOfACustomer(1);
    store(QStringLiteral("insert into ds_sale_tt (pos_no, sale_dt, cust_cd, tt_no, sun_bun, prod_no, sale_wt, big_cd, "
                         "yuk_cd, sex_cd, grd_cd, part_cd) with recursive n(i) as (select 2 union all select i + 1 "
                         "from n where i < %1) select '0021', '2024-03-15', 'M01', 1, i, 'P' || i, i / 1000.0, '41', "
                         "'4120', '9', '1++', '412001' from n")
              .arg(Lines));
    const auto screen = open(QStringLiteral("FrmDs_sale_tt"));
    TStringGrid *grid = gridOf(screen.get());
    Tap(screen.get(), "b_last");
    QCOMPARE(grid->selectedRow(), Lines);
    QCOMPARE(grid->cell(4, Lines), QStringLiteral("20.00"));
    QCOMPARE(grid->rowKey(Lines).value(3).toInt(), Lines);
    QVERIFY2(heldRows(grid) < Lines / 10, qPrintable(QString::number(heldRows(grid))));
    Tap(screen.get(), "b_prior");
    QCOMPARE(grid->cell(4, Lines - 1), QStringLiteral("20.00"));
    QCOMPARE(grid->rowKey(Lines - 1).value(3).toInt(), Lines - 1);
    QCOMPARE(CellsCutInView(grid).join(QLatin1Char('\n')), QString());
}

void TestListsFit::shownWholeAndStillOnATap_data()
{
    addListColumns();
    QTest::newRow("sales history") << "FrmDs_sale_tt" << "sales of a customer" << 3 << false;
    QTest::newRow("stock count list") << "FrmStock_view" << "counts with a long name" << 40 << false;
    QTest::newRow("meat purchase list") << "FrmDs_Buy_view" << "purchases of 18-character codes" << 30 << false;
    QTest::newRow("meat purchase list, codes wider than the frame")
        << "FrmDs_Buy_view" << "purchases of 40-character codes" << 30 << true;
    QTest::newRow("meat stock list") << "FrmDs_Stock_view" << "counted labels" << 30 << false;
    QTest::newRow("mart purchase list") << "FrmBuy_view" << "mart purchases" << 3 << false;
    // Its one column is the frame: the 40-digit code is elided there, and whole in the selected row's line.
    QTest::newRow("label request list") << "FrmTt_BarPrint_view" << "label requests" << 3 << false;
    QTest::newRow("supplier picker") << "FrmMm_com" << "suppliers" << 30 << false;
}

void TestListsFit::shownWholeAndStillOnATap()
{
    QFETCH(QString, form);
    QFETCH(QString, rows);
    QFETCH(int, count);
    QFETCH(bool, sideways);
    LinkFixture fixture;
    QVERIFY(fixture.ready);
    stores().at(rows)(count);
    const auto screen = open(form);
    TStringGrid *grid = gridOf(screen.get());
    QCOMPARE(grid->dataRows(), count);
    QCOMPARE(grid->horizontalScrollBar()->isVisible(), sideways);
    if (!sideways) {
        // The opening view holds every column whole.
        int shown = 0;
        for (int col = 0; col < grid->colCount(); ++col)
            shown += grid->isColumnHidden(col) ? 0 : grid->columnWidth(col);
        QCOMPARE(shown, grid->viewport()->width());
    }
    // A tap on a row, at the frame's right edge, selects it, and the view
    // stays where it is.
    const QRect third = grid->cellRect(0, 3);
    if (third.isValid() && third.top() < grid->viewport()->height()) {
        TapAt(grid->viewport(), QPoint(grid->viewport()->width() - 4, third.top() + 2));
        QCOMPARE(grid->selectedRow(), 3);
        QCOMPARE(grid->horizontalScrollBar()->value(), 0);
        QCOMPARE(grid->verticalScrollBar()->value(), 0);
    }
    QCOMPARE(CellsCutInView(grid).join(QLatin1Char('\n')), QString());
}

void TestListsFit::titlesStayAndTakeNoSelection_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("selectionShown"); // the button that deletes the selected row, or the field showing it
    QTest::newRow("sales history") << "FrmDs_sale_tt" << "sales of a customer" << "b_cancel";
    QTest::newRow("meat purchase list") << "FrmDs_Buy_view" << "purchases of 18-character codes" << "b_cancel";
    QTest::newRow("stock count list") << "FrmStock_view" << "counts with a long name" << "b_cancel";
    QTest::newRow("supplier picker") << "FrmMm_com" << "suppliers" << "e_com_cd";
}

void TestListsFit::titlesStayAndTakeNoSelection()
{
    QFETCH(QString, form);
    QFETCH(QString, rows);
    QFETCH(QString, selectionShown);
    LinkFixture fixture;
    QVERIFY(fixture.ready);
    stores().at(rows)(40);
    const auto screen = open(form);
    TStringGrid *grid = gridOf(screen.get());
    QHeaderView *titles = grid->horizontalHeader();
    const QRect above = titles->geometry();
    const QString first = grid->cell(0, 0);
    if (Control<QWidget>(screen.get(), "b_last")) {
        Tap(screen.get(), "b_last");
    } else {
        // A list without move buttons: its scroll bar to the end, a tap on the last row.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        TapAt(grid->viewport(), grid->cellRect(0, 40).center());
    }
    QCOMPARE(grid->selectedRow(), 40);
    QVERIFY(grid->verticalScrollBar()->value() > 0);
    // Scrolled to the end, the titles stand where they stood.
    QVERIFY(titles->isVisible());
    QCOMPARE(titles->geometry(), above);
    QCOMPARE(grid->cell(0, 0), first);
    // A tap on them leaves the last row selected.
    TapAt(titles->viewport(), titles->viewport()->rect().center());
    QCOMPARE(grid->selectedRow(), 40);
    if (selectionShown.startsWith(QLatin1String("e_"))) {
        QCOMPARE(TextOf(screen.get(), qPrintable(selectionShown)), grid->cell(0, 40));
        return;
    }
    // The delete asks about that row.
    ModalAnswerer answers;
    answers.press("b_close");
    Tap(screen.get(), qPrintable(selectionShown));
    QCOMPARE(answers.messages().size(), 1);
}

void TestListsFit::selectedLineReadable()
{
    LinkFixture fixture;
    QVERIFY(fixture.ready);
    labelRequests(3);
    const auto screen = open(QStringLiteral("FrmTt_BarPrint_view"));
    TStringGrid *grid = gridOf(screen.get());
    const QString code(40, QLatin1Char('8'));
    int row = 1;
    while (row < grid->dataRows() && !grid->cell(0, row).contains(code))
        ++row;
    grid->selectRow(row);
    auto *line = Control<QLabel>(screen.get(), "L_selected");
    // In readable type, the code whole on the lines the strip holds, the name's end elided.
    QVERIFY2(line->font().pixelSize() >= SmallestPixels, qPrintable(QString::number(line->font().pixelSize())));
    QCOMPARE(CutText(line), QString());
    QVERIFY2(line->text().remove(QLatin1Char('\n')).startsWith(QStringLiteral("> ") + code + QLatin1Char('>')),
             qPrintable(line->text()));
}

QTEST_MAIN(TestListsFit)
#include "tst_listsfit.moc"
