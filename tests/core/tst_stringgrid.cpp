// The list grid of the screen kit as a clerk sees it in a list's frame: every
// figure and code whole in the opening view where they fit it, names wrapped
// into what is left, a sideways bar only where the figures and codes alone
// are wider than the frame, cells of lines wrapped, the title row fixed above
// the rows, and a tap that selects without moving the view.

#include "core/kit/formbuilder.h"
#include "core/kit/gridquery.h"
#include "core/kit/widgets/gridrows.h"
#include "core/kit/widgets/stringgrid.h"
#include "tests/support/screens/screentest.h"
#include "tests/support/screens/shownwhole.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

const QString LongName = QStringLiteral("가").repeated(50);
const QString LongCode = QString(40, QLatin1Char('8'));
// One word of 50 letters, wider than any list's frame.
const QString LongWord = QStringLiteral("Supercalifragilisticexpialidociousbeefsirloingifts");

// The rows the grid holds now, the title row included.
int heldRows(const TStringGrid *grid)
{
    return static_cast<const TGridRows *>(grid->model())->heldRows();
}

QList<int> widthsOf(const TStringGrid *grid)
{
    QList<int> widths;
    for (int col = 0; col < grid->colCount(); ++col)
        widths << grid->columnWidth(col);
    return widths;
}

// A production label of 24 digits, its serial last.
QString label(int serial)
{
    return QStringLiteral("01240315011001001000") + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
}

// A list's frame: the grid of 237 x 212 pixels on a form of the program's type.
struct ListFrame
{
    QWidget form;
    TStringGrid *grid = new TStringGrid(&form);
    std::vector<GridColumn> columns;

    ListFrame(const QList<int> &widths, const QString &kinds, int lineGap = -1, bool titled = true)
    {
        form.setFont(FormFont());
        form.resize(240, 340);
        grid->setGeometry(0, 73, 237, 212);
        for (int col = 0; col < widths.size(); ++col)
            columns.push_back({titled ? "제목" : "", widths.at(col), Qt::AlignRight,
                               kinds.at(col) == u'T' ? ColumnKind::Text : ColumnKind::Figure});
        grid->applyLayout({columns, 10, 0, true, lineGap});
    }
    void fill(const QStringList &cells, int rows = 3)
    {
        for (int row = 1; row <= rows; ++row)
            for (int col = 0; col < cells.size(); ++col)
                grid->setCell(col, row, cells.at(col));
        grid->selectRow(1);
    }
    bool show()
    {
        form.show();
        return QTest::qWaitForWindowExposed(&form);
    }
    void paint()
    {
        for (int i = 0; i < 3; ++i) {
            grid->viewport()->grab();
            QCoreApplication::processEvents();
        }
    }
    int shownWidth() const
    {
        int width = 0;
        for (int col = 0; col < grid->colCount(); ++col)
            width += grid->columnWidth(col);
        return width;
    }
};

} // namespace

class TestStringGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columnsFitTheFrame_data();
    void columnsFitTheFrame();
    void cellsOfLinesWrap_data();
    void cellsOfLinesWrap();
    void titlesStandAboveTheRows();
    void tapScrollsNothing();
    void fittedOnceAsRowsScroll();
    void wordWiderThanTheFrameElided_data();
    void wordWiderThanTheFrameElided();
    void tapWhereNoRowIs();
    void lastRowOfALongSelect();
};

void TestStringGrid::columnsFitTheFrame_data()
{
    QTest::addColumn<QList<int>>("widths"); // as a screen gives them
    QTest::addColumn<QString>("kinds");     // per column: F a figure or code, T a text that wraps
    QTest::addColumn<QStringList>("cells"); // each data row
    QTest::addColumn<bool>("sideways");     // the figures and codes, the names broken, are wider than the frame
    QTest::newRow("figures in narrow columns")
        << QList<int>{43, 43, 43} << "FFF" << QStringList{"-1,226", "-99,999", "100,000"} << false;
    QTest::newRow("a long name beside the counts")
        << QList<int>{82, 43, 43, 34} << "TFFF" << QStringList{LongName, "1,234", "-99,999", "100,000"} << false;
    QTest::newRow("a sex name beside the weight")
        << QList<int>{32, 30, 29, 69, 41} << "TTFTF" << QStringList{"한우", "해당무", "1++", "등심", "12.30"} << false;
    QTest::newRow("a date beside a production label")
        << QList<int>{68, 180} << "TF" << QStringList{"2024-03-15", "012403150110010010000001"} << false;
    // Its five figures and codes leave its names less than an ellipsis each:
    // the names stay whole and the grid scrolls.
    QTest::newRow("eight columns of prices")
        << QList<int>{33, 28, 67, 44, 42, 39, 39, 88} << "TFTFFFFT"
        << QStringList{"서울", "300-500", "2024-03-15", "1,800", "2,500", "1", "0", "한우 등심 1++ 국내산"} << true;
    QTest::newRow("a code wider than the frame")
        << QList<int>{68, 180} << "TF" << QStringList{"2024-03-15", LongCode} << true;
}

void TestStringGrid::columnsFitTheFrame()
{
    QFETCH(QList<int>, widths);
    QFETCH(QString, kinds);
    QFETCH(QStringList, cells);
    QFETCH(bool, sideways);
    ListFrame list(widths, kinds);
    list.fill(cells);
    QVERIFY(list.show());
    list.paint();
    // Whole in the opening view, before any scroll: the columns fill the frame.
    if (!sideways) {
        QCOMPARE(list.shownWidth(), list.grid->viewport()->width());
        QVERIFY(!list.grid->horizontalScrollBar()->isVisible());
    } else {
        QVERIFY(list.grid->horizontalScrollBar()->isVisible());
    }
    QCOMPARE(CellsCutInView(list.grid).join(QLatin1Char('\n')), QString());
}

void TestStringGrid::cellsOfLinesWrap_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("lines"); // the lines it shows, at least
    QTest::addColumn<bool>("sideways"); // never: a word wider than the frame is elided
    QTest::newRow("three lines that fit") << "짧은\r아주 아주 긴 줄입니다\r중간 줄" << 3 << false;
    QTest::newRow("a name wider than the frame") << QStringLiteral("바코드 : 8801\r상품명 : ") + LongName << 3 << false;
    // The column is the frame: the code's end is elided, the selected row's line shows it whole.
    QTest::newRow("a code wider than the frame") << QStringLiteral("바코드 : ") + LongCode + QStringLiteral("\r상품명 : 한우")
                                                 << 2 << false;
}

void TestStringGrid::cellsOfLinesWrap()
{
    QFETCH(QString, cell);
    QFETCH(int, lines);
    QFETCH(bool, sideways);
    ListFrame list({236}, "F", 2, false);
    list.fill({cell}, 1);
    QVERIFY(list.show());
    list.paint();
    QVERIFY(list.grid->horizontalHeader()->isHidden()); // no titles, no title row
    const int shown = int(list.grid->shownLines(0, 1).size());
    QVERIFY2(shown >= lines, qPrintable(QString::number(shown)));
    // Each line shown below the one before, the gap added per line, inside the cell's inset.
    const QFontMetrics metrics(list.grid->font());
    const int h = metrics.boundingRect(cell).height();
    QCOMPARE(list.grid->verticalHeader()->sectionSize(0), shown * (h + 2) + 2 * LinesInset);
    QCOMPARE(list.grid->horizontalScrollBar()->isVisible(), sideways);
    if (!sideways)
        QCOMPARE(list.grid->columnWidth(0), list.grid->viewport()->width());
    // Where its widest line fits the frame, the column is at least that line and 12 pixels wide.
    int widest = 0;
    for (const QString &line : cell.split(QLatin1Char('\r')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    if (widest + LinesExtra < list.grid->viewport()->width())
        QVERIFY(list.grid->columnWidth(0) >= widest + LinesExtra);
    QCOMPARE(CellsCutInView(list.grid).join(QLatin1Char('\n')), QString());
}

void TestStringGrid::titlesStandAboveTheRows()
{
    ListFrame list({68, 180}, "TF");
    list.grid->setCell(1, 0, QStringLiteral("생산 바코드"));
    list.fill({"2024-03-15", "012403150110010010000001"}, 40);
    QVERIFY(list.show());
    QHeaderView *titles = list.grid->horizontalHeader();
    QVERIFY(titles->isVisible());
    const QRect above = titles->geometry();
    // Scrolled down to the last row, the titles are where they were.
    list.grid->moveSelection(TStringGrid::Move::Last);
    list.paint();
    QVERIFY(list.grid->verticalScrollBar()->value() > 0);
    QCOMPARE(titles->geometry(), above);
    QCOMPARE(list.grid->cell(1, 0), QStringLiteral("생산 바코드"));
    QVERIFY(list.grid->cellRect(1, 0).bottom() < 0); // above the rows, outside their viewport
    // A tap on them selects nothing else.
    TapAt(titles->viewport(), titles->viewport()->rect().center());
    QCOMPARE(list.grid->selectedRow(), 40);
}

void TestStringGrid::tapScrollsNothing()
{
    ListFrame list({68, 180}, "TF");
    list.fill({"2024-03-15", LongCode}, 30);
    QVERIFY(list.show());
    list.paint();
    QVERIFY(list.grid->horizontalScrollBar()->isVisible());
    // The lowest row, only partly in view.
    int row = 1;
    while (list.grid->cellRect(0, row + 1).top() < list.grid->viewport()->height())
        ++row;
    const QRect cell = list.grid->cellRect(0, row);
    TapAt(list.grid->viewport(), QPoint(cell.center().x(), cell.top() + 2));
    QCOMPARE(list.grid->selectedRow(), row);
    QCOMPARE(list.grid->horizontalScrollBar()->value(), 0);
    QCOMPARE(list.grid->verticalScrollBar()->value(), 0);
    // Scrolled sideways by hand, a tap leaves it there.
    list.grid->horizontalScrollBar()->setValue(40);
    TapAt(list.grid->viewport(), list.grid->cellRect(1, 2).center());
    QCOMPARE(list.grid->selectedRow(), 2);
    QCOMPARE(list.grid->horizontalScrollBar()->value(), 40);
}

void TestStringGrid::fittedOnceAsRowsScroll()
{
    // The widest label is the last: it is measured with the others when the
    // rows are loaded, and nothing moves when it scrolls into view.
    ListFrame list({68, 180}, "TF");
    for (int row = 1; row <= 300; ++row) {
        list.grid->setCell(0, row, QStringLiteral("2024-03-15"));
        list.grid->setCell(1, row, row == 300 ? QString(26, QLatin1Char('9')) : label(row));
    }
    list.grid->selectRow(1);
    QVERIFY(list.show());
    list.paint();
    const QList<int> opened = widthsOf(list.grid);
    QCOMPARE(list.shownWidth(), list.grid->viewport()->width());
    list.grid->moveSelection(TStringGrid::Move::Last);
    list.paint();
    QCOMPARE(widthsOf(list.grid), opened);
    QCOMPARE(CellsCutInView(list.grid).join(QLatin1Char('\n')), QString());
    list.grid->verticalScrollBar()->setValue(list.grid->verticalScrollBar()->maximum() / 2);
    list.paint();
    QCOMPARE(widthsOf(list.grid), opened);
    QCOMPARE(CellsCutInView(list.grid).join(QLatin1Char('\n')), QString());
}

void TestStringGrid::wordWiderThanTheFrameElided_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("a picker's name") << QList<int>{64, 136} << "FT" << QStringList{"0002", LongWord};
    QTest::newRow("a picker's name beside a code of 18")
        << QList<int>{64, 136} << "FT" << QStringList{"888888888888888888", QStringLiteral("Beef ") + LongWord};
    QTest::newRow("a count's name beside the widest counts")
        << QList<int>{82, 43, 43, 34} << "TFFF"
        << QStringList{LongWord.left(46), "999,999", "-99,999", "-1,099,998"};
    QTest::newRow("a Korean name without blanks") << QList<int>{64, 136} << "FT" << QStringList{"0002", LongName};
}

void TestStringGrid::wordWiderThanTheFrameElided()
{
    QFETCH(QList<int>, widths);
    QFETCH(QString, kinds);
    QFETCH(QStringList, cells);
    ListFrame list(widths, kinds);
    list.fill(cells);
    QVERIFY(list.show());
    list.paint();
    // The figures whole, the name in what they leave, its long word elided:
    // nothing past the frame.
    QVERIFY(!list.grid->horizontalScrollBar()->isVisible());
    QCOMPARE(list.shownWidth(), list.grid->viewport()->width());
    QCOMPARE(CellsCutInView(list.grid).join(QLatin1Char('\n')), QString());
    const int name = int(kinds.indexOf(u'T'));
    QVERIFY2(list.grid->shownLines(name, 1).constLast().endsWith(QChar(0x2026)),
             qPrintable(list.grid->shownLines(name, 1).join(QLatin1Char('/'))));
}

void TestStringGrid::tapWhereNoRowIs()
{
    ListFrame list({68, 180}, "TF");
    list.fill({"2024-03-15", label(1)}, 3);
    QVERIFY(list.show());
    list.paint();
    TapAt(list.grid->viewport(), list.grid->cellRect(1, 2).center());
    QCOMPARE(list.grid->selectedRow(), 2);
    const QRect last = list.grid->cellRect(1, 3);
    QVERIFY(last.bottom() + 20 < list.grid->viewport()->height());
    TapAt(list.grid->viewport(), QPoint(last.center().x(), last.bottom() + 20));
    QCOMPARE(list.grid->selectedRow(), 2);
    QVERIFY(list.grid->selectionModel()->isRowSelected(1, {}));
    // A drag from a row to where no row is leaves the row it left selected.
    const QRect first = list.grid->cellRect(1, 1);
    QTest::mousePress(list.grid->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseMove(list.grid->viewport(), QPoint(first.center().x(), last.bottom() + 30));
    QTest::mouseRelease(list.grid->viewport(), Qt::LeftButton, {}, QPoint(first.center().x(), last.bottom() + 30));
    QCOMPARE(list.grid->selectedRow(), 1);
    QVERIFY(list.grid->selectionModel()->isRowSelected(0, {}));
}

void TestStringGrid::lastRowOfALongSelect()
{
    constexpr int Lines = 100000;
    QTemporaryDir folder;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("long"));
        db.setDatabaseName(folder.filePath(QStringLiteral("long.db")));
        QVERIFY(db.open());
        QSqlQuery store(db);
        QVERIFY(store.exec(QStringLiteral("create table t (n integer, code text)")));
        QVERIFY(store.exec(QStringLiteral("insert into t with recursive s(i) as (select 1 union all select i + 1 "
                                          "from s where i < %1) select i, printf('P%09d', i) from s")
                               .arg(Lines)));
        ListFrame list({68, 180}, "FF");
        QVERIFY(list.show());
        QSqlQuery query(db);
        query.setForwardOnly(true);
        QVERIFY(query.prepare(QStringLiteral("select n, code from t where n > ? order by n")));
        query.addBindValue(0);
        QVERIFY(query.exec());
        QVERIFY(GridFromQueryWhole(query, list.grid, {QStringLiteral("n")}));
        list.paint();
        // The last row, its key and its neighbour, without every row read into the grid.
        list.grid->moveSelection(TStringGrid::Move::Last);
        list.paint();
        QCOMPARE(list.grid->selectedRow(), Lines);
        QCOMPARE(list.grid->cell(1, Lines), QStringLiteral("P%1").arg(Lines, 9, 10, QLatin1Char('0')));
        QCOMPARE(list.grid->rowKey(Lines), QVariantList{Lines});
        QVERIFY2(heldRows(list.grid) < Lines / 10, qPrintable(QString::number(heldRows(list.grid))));
        list.grid->moveSelection(TStringGrid::Move::Prior);
        QCOMPARE(list.grid->cell(0, Lines - 1), QStringLiteral("99,999"));
        QCOMPARE(CellsCutInView(list.grid).join(QLatin1Char('\n')), QString());
        // A record deleted: the rows past it move up, read from the table as it is now.
        QVERIFY(store.exec(QStringLiteral("delete from t where n = %1").arg(Lines - 1)));
        list.grid->removeDataRow(Lines - 1);
        QCOMPARE(list.grid->dataRows(), Lines - 1);
        QCOMPARE(list.grid->cell(1, Lines - 1), QStringLiteral("P%1").arg(Lines, 9, 10, QLatin1Char('0')));
        QCOMPARE(list.grid->cell(1, 1), QStringLiteral("P000000001"));
        list.grid->clearRows();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("long"));
}

QTEST_MAIN(TestStringGrid)
#include "tst_stringgrid.moc"
