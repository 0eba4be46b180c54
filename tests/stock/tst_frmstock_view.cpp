// The stock count list driven as a person does: the whole fill with names
// missing from the item master, the one-time filter, the count of all rows,
// deletes by each row's own key, and the upload "x32" byte for byte.

#include "core/globals.h"
#include "core/kit/dialogs/frmwait.h"
#include "stock/frmstock_view.h"
#include "tests/stock/stockscreens.h"
#include "tests/support/screens/shownwhole.h"

#include <QtTest>

namespace {

// The doubled quote stores the code 88'02, which has no mm_items row and so no name. Its fourth
// value is an empty text, not a number. The rows are inserted in the order the list is expected to
// show them.
void threeCounts()
{
    QVERIFY(Exec(QStringLiteral("insert into mm_items (item_cd, item_nm) values ('8801', '사과'), ('8802', '배')")));
    QVERIFY(Exec(QStringLiteral("insert into tt_st values ('8801', '09:00:01', 1234, 12.5, 1221.5, 1000, 1500, '0'), "
                                "('88''02', '09:00:02', 3, '', 3, 0, 0, '0'), "
                                "('8802', '09:00:03', -2, 4, -6, 700.5, 990, '0')")));
}

// Reads the grid row by row, header row included, so entry 0 holds the titles and column 4 holds
// each row's item code.
QList<QStringList> cells(QWidget *list)
{
    auto *grid = Control<TStringGrid>(list, "StringGrid1");
    QList<QStringList> rows;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QStringList texts;
        for (int col = 0; col < grid->colCount(); ++col)
            texts << grid->cell(col, row);
        rows << texts;
    }
    return rows;
}

// The header row as the grid shows it. The last title is empty because column 4 holds the hidden
// key.
const QStringList Titles = {"상품명", "재고", "실사", "+", ""};

// Reads the codes still stored after a delete, sorted by the database, to see which row went.
QStringList storedCodes()
{
    QStringList codes;
    for (const QStringList &row : Rows(QStringLiteral("select item_cd from tt_st order by item_cd")))
        codes << row.first();
    return codes;
}

} // namespace

class TestFrmStockView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsEveryCountWhole();
    void figuresShownWhole();
    void filterAppliesToOneQuery_data();
    void filterAppliesToOneQuery();
    void emptyListDoesNothing();
    void deletesTheSelectedRowByItsKey();
    void deleteAllTakesEveryRow();
    void uploadsEveryRow();
};

// The shown figures come from the stored values. For 8801, 12.5 shows 13 under 재고, 1234 shows
// 1,234 under 실사, and 1221.5 shows 1,222 under +. So halves round up and thousands get commas.
void TestFrmStockView::listsEveryCountWhole()
{
    LinkFixture fixture;
    threeCounts();
    // Set before the screen opens, because L_title must show it.
    ScreenTitle = QStringLiteral("조회업무 > 재고내역 조회");
    ScreenUnderTest<TFrmStock_view> list(FrmStock_view, "FrmStock_view");
    QCOMPARE(TextOf(list, "L_title"), ScreenTitle);
    // The table's own order; a code missing from the item master has no name;
    // a stored text that is no number shows 0.
    QCOMPARE(cells(list), (QList<QStringList>{Titles,
                                              {"사과", "13", "1,234", "1,222", "8801"},
                                              {"", "0", "3", "3", "88'02"},
                                              {"배", "4", "-2", "-6", "8802"}}));
    // Counts every stored row.
    QCOMPARE(TextOf(list, "L_Cnt"), QStringLiteral("재고조사 건수 : 3"));
    auto *grid = Control<TStringGrid>(list, "StringGrid1");
    // The four columns fill the grid; the item code, the row's key, is not shown.
    int shown = 0;
    // The four shown columns must add up to exactly the viewport width.
    for (int col = 0; col < 4; ++col)
        shown += grid->columnWidth(col);
    QCOMPARE(shown, grid->viewport()->width());
    QVERIFY(grid->isColumnHidden(4));
    // Row 0 is the header, so the first data row is the one selected on opening.
    QCOMPARE(grid->selectedRow(), 1);
}

// Extreme figures: -1226, -99999, 99999 and 100000 must each fit their cells.
void TestFrmStockView::figuresShownWhole()
{
    LinkFixture fixture;
    QVERIFY(Exec(QStringLiteral("insert into tt_st values ('8801', '09:00:01', 0, -1226, 1226, 0, 0, '0'), "
                                "('8802', '09:00:02', 0, -99999, 99999, 0, 0, '0'), "
                                "('8803', '09:00:03', 100000, 0, 100000, 0, 0, '0')")));
    ScreenUnderTest<TFrmStock_view> list(FrmStock_view, "FrmStock_view");
    auto *grid = Control<TStringGrid>(list, "StringGrid1");
    // Grid row 2, column 1 is the 재고 figure of 8802: -99999 shows as -99,999.
    QCOMPARE(grid->cell(1, 2), QStringLiteral("-99,999"));
    // An empty join means no cell was listed as cut short.
    QCOMPARE(CellsNotShownWhole(grid).join(QLatin1Char('\n')), QString());
}

// The filter matches a whole code only. "880" lists nothing even though every stored code begins
// with it, and the quote in 88'02 is matched as plain text.
void TestFrmStockView::filterAppliesToOneQuery_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("a code with a quote") << "88'02" << QStringList{"88'02"};
    QTest::newRow("part of a code") << "880" << QStringList{};
    QTest::newRow("no such code") << "9999" << QStringList{};
}

void TestFrmStockView::filterAppliesToOneQuery()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, codes);
    LinkFixture fixture;
    threeCounts();
    ScreenUnderTest<TFrmStock_view> list(FrmStock_view, "FrmStock_view");
    TypeOn(list, filter);
    PressOn(list, Qt::Key_Return);
    QStringList listed;
    // Skips the header row and takes column 4, the row's key.
    for (const QStringList &row : cells(list).mid(1))
        listed << row.at(4);
    QCOMPARE(listed, codes);
    // The field is cleared after the query runs, so the filter lasts for one query only.
    QCOMPARE(TextOf(list, "e_find_cd"), QString());
    // The count stays at all three stored rows, whatever the filter listed.
    QCOMPARE(TextOf(list, "L_Cnt"), QStringLiteral("재고조사 건수 : 3"));
    // The next query lists every row again.
    PressOn(list, Qt::Key_Return);
    // Four rows: the header plus the three data rows.
    QCOMPARE(cells(list).size(), 4);
}

// With no stored rows, a tap on any of these buttons must open no question and move nothing.
void TestFrmStockView::emptyListDoesNothing()
{
    Connected link;
    QVERIFY(link.ok);
    ScreenUnderTest<TFrmStock_view> list(FrmStock_view, "FrmStock_view");
    QCOMPARE(TextOf(list, "L_Cnt"), QStringLiteral("재고조사 건수 : 0"));
    // No question for the deletes, no move.
    for (const char *button : {"b_cancel", "b_delete_all", "b_first", "b_last", "b_next", "b_prior"})
        Tap(list, button);
    ModalAnswerer answers;
    answers.press("b_ok");
    Tap(list, "b_send_data");
    QCOMPARE(answers.messages(), QStringList{"재고 데이타 없음"});
    // Only the ping reaches the PC. The upload stops before any header frame.
    QCOMPARE(settled(link), QList<QByteArray>{PingFrame()});
}

// b_next selects 88'02. The first question is closed, which keeps every row, and the second is
// answered OK.
void TestFrmStockView::deletesTheSelectedRowByItsKey()
{
    LinkFixture fixture;
    threeCounts();
    ScreenUnderTest<TFrmStock_view> list(FrmStock_view, "FrmStock_view");
    Tap(list, "b_next");
    ModalAnswerer answers;
    answers.press("b_close").press("b_ok");
    Tap(list, "b_cancel");
    QCOMPARE(storedCodes().size(), 3);
    Tap(list, "b_cancel");
    const QString question = QStringLiteral("선택된 데이타:\n\n\n\n삭제하시겠습니까?");
    QCOMPARE(answers.messages(), (QStringList{question, question}));
    // Only 88'02 is gone, so the delete matched a key that holds a quote.
    QCOMPARE(storedCodes(), (QStringList{"8801", "8802"}));
    // The header plus the two rows left.
    QCOMPARE(cells(list).size(), 3);
    QCOMPARE(TextOf(list, "L_Cnt"), QStringLiteral("재고조사 건수 : 2"));
}

// Filters to 8801 first, so the grid lists only one of the three rows when the delete is tapped.
void TestFrmStockView::deleteAllTakesEveryRow()
{
    LinkFixture fixture;
    threeCounts();
    ScreenUnderTest<TFrmStock_view> list(FrmStock_view, "FrmStock_view");
    TypeOn(list, QStringLiteral("8801"));
    PressOn(list, Qt::Key_Return);
    ModalAnswerer answers;
    answers.press("b_ok");
    Tap(list, "b_delete_all");
    QCOMPARE(answers.messages(), QStringList{"실사재고한 내역을 삭제하시겠습니까?"});
    QCOMPARE(CountRows(QStringLiteral("tt_st")), 0);
    // Only the header row is left.
    QCOMPARE(cells(list), QList<QStringList>{Titles});
    QCOMPARE(TextOf(list, "L_Cnt"), QStringLiteral("재고조사 건수 : 0"));
}

// The notice is read from FrmWait on the next event-loop turn after the header arrives, while the
// upload is still under way.
void TestFrmStockView::uploadsEveryRow()
{
    Connected link;
    QVERIFY(link.ok);
    threeCounts();
    ScreenUnderTest<TFrmStock_view> list(FrmStock_view, "FrmStock_view");
    QString notice;
    connect(&link.pc, &FakePc::frameReceived, list, [&](const QByteArray &frame) {
        if (frame == UpFrame("x32", "3"))
            QTimer::singleShot(0, list, [&] { notice = TextOf(FrmWait, "L_msg"); });
    });
    Tap(list, "b_send_data");
    // Ping, then a header carrying the row count, one x34 record per row with its stored text
    // unchanged (the empty value stays empty and 1221.5 is not rounded), then the x33 closing
    // frame.
    QCOMPARE(settled(link), (QList<QByteArray>{PingFrame(), UpFrame("x32", "3"),
                                               UpRecord("x34", {"8801", "09:00:01", "1234", "12.5", "1221.5", "1000", "1500"}),
                                               UpRecord("x34", {"88'02", "09:00:02", "3", "", "3", "0", "0"}),
                                               UpRecord("x34", {"8802", "09:00:03", "-2", "4", "-6", "700.5", "990"}),
                                               UpFrame("x33", "x33")}));
    QCOMPARE(notice, QStringLiteral("재고 데이타 전송중..  3건"));
    QVERIFY(!FrmWait->isVisible());
    // An upload leaves the stored rows in place.
    QCOMPARE(CountRows(QStringLiteral("tt_st")), 3);
}

QTEST_MAIN(TestFrmStockView)
#include "tst_frmstock_view.moc"
