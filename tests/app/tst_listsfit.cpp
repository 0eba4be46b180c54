// The list screens opened as a clerk opens them, each with the widest values
// it meets: every figure, code and name read whole in the opening view where
// the figures and codes fit the frame, a sideways bar only where they alone
// are wider; a tap that selects without moving the view; the title row
// fixed above the rows, never taking the selection from the row a delete
// acts on; the selected row's line in readable type.

#include "core/globals.h"
#include "core/kit/widgets/fittext.h"
#include "core/kit/widgets/stringgrid.h"
#include "purchasing/frmbuy_view.h"
#include "purchasing/frmds_buy_view.h"
#include "purchasing/frmds_sale_tt.h"
#include "purchasing/frmmm_com.h"
#include "stock/frmds_stock_view.h"
#include "stock/frmstock_view.h"
#include "stock/frmtt_barprint_view.h"
#include "tests/support/linkfixture.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/screens/screentest.h"
#include "tests/support/screens/shownwhole.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

const QString LongName = QStringLiteral("가").repeated(50);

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
    };
    return std::shared_ptr<QWidget>(openers.at(form)(), [](QWidget *screen) { delete screen; });
}

void store(const QString &sql, const QVariantList &values = {})
{
    QVERIFY2(Exec(sql, values), qPrintable(sql));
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

const std::map<QString, std::function<void(int)>> &stores()
{
    static const std::map<QString, std::function<void(int)>> all = {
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

} // namespace

class TestListsFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownWholeAndStillOnATap_data();
    void shownWholeAndStillOnATap();
    void titlesStayAndTakeNoSelection_data();
    void titlesStayAndTakeNoSelection();
    void selectedLineReadable();
};

void TestListsFit::shownWholeAndStillOnATap_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("rows"); // what is stored
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("sideways"); // its figures and codes alone are wider than the frame
    QTest::newRow("sales history") << "FrmDs_sale_tt" << "sales of a customer" << 3 << false;
    QTest::newRow("stock count list") << "FrmStock_view" << "counts with a long name" << 40 << false;
    QTest::newRow("meat purchase list") << "FrmDs_Buy_view" << "purchases of 18-character codes" << 30 << false;
    QTest::newRow("meat purchase list, codes wider than the frame")
        << "FrmDs_Buy_view" << "purchases of 40-character codes" << 30 << true;
    QTest::newRow("meat stock list") << "FrmDs_Stock_view" << "counted labels" << 30 << false;
    QTest::newRow("mart purchase list") << "FrmBuy_view" << "mart purchases" << 3 << false;
    QTest::newRow("label request list") << "FrmTt_BarPrint_view" << "label requests" << 3 << true;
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
    QCOMPARE(CellsNotShownWhole(grid).join(QLatin1Char('\n')), QString());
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
