// The meat-product stock list driven as a person does: the exact filter, the
// count of every row, deletes by the pair (date, label), and the upload
// "x72" byte for byte with what it says when it could not finish.

#include "core/globals.h"
#include "core/kit/dialogs/frmwait.h"
#include "stock/frmds_stock_view.h"
#include "tests/stock/stockscreens.h"
#include "tests/support/screens/shownwhole.h"

#include <QtTest>

namespace {

// Stored under two dates by threeCounts, so a filter on it matches two rows and a delete has to
// pick one of them by its date.
const QString Loin = QStringLiteral("012403150110010012340012");
// Carries a single quote, so filtering, deleting and listing it show whether the label reaches the
// database exactly as typed; it is stored under one date only.
const QString Rib = QStringLiteral("0'2403160110010010050007");

// Inserts the three rows out of list order; the upload expects its records in this insertion
// order, while the grid shows them by date and then by label.
void threeCounts()
{
    // The nine bound values fill three placeholders per row; the fourth column of every row is the
    // fixed '0'.
    QVERIFY(Exec(QStringLiteral("insert into ds_prod_st values (?, ?, ?, '0'), (?, ?, ?, '0'), (?, ?, ?, '0')"),
                 {"2024-03-02", Loin, "10:00:03", "2024-03-01", Rib, "10:00:01", "2024-03-01", Loin, "10:00:02"}));
}

// Row 0 of the grid holds the titles, so even an empty list yields one row here.
QList<QStringList> cells(QWidget *list)
{
    auto *grid = Control<TStringGrid>(list, "StringGrid1");
    QList<QStringList> rows;
    for (int row = 0; row < grid->rowCount(); ++row)
        rows << QStringList{grid->cell(0, row), grid->cell(1, row)};
    return rows;
}

const QStringList Titles = {"일자", "생산 바코드"};

// Sorted in the query, so comparisons hold whatever order the screen or the inserts used.
QList<QStringList> stored()
{
    return Rows(QStringLiteral("select st_dt, prod_no from ds_prod_st order by st_dt, prod_no"));
}

} // namespace

class TestFrmDsStockView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsByDateAndLabel_data();
    void listsByDateAndLabel();
    void deletesThePairSelected();
    void labelsShownWhole();
    void deleteAllTakesEveryRow();
    void uploadSaysWhatHappened_data();
    void uploadSaysWhatHappened();
};

void TestFrmDsStockView::listsByDateAndLabel_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::newRow("no filter") << "" << QList<QStringList>{{"2024-03-01", Rib}, {"2024-03-01", Loin}, {"2024-03-02", Loin}};
    QTest::newRow("a label, under every date") << Loin << QList<QStringList>{{"2024-03-01", Loin}, {"2024-03-02", Loin}};
    QTest::newRow("a label with a quote") << Rib << QList<QStringList>{{"2024-03-01", Rib}};
    // Ten leading characters of a label match nothing: the filter is exact, not a prefix.
    QTest::newRow("part of a label") << Loin.left(10) << QList<QStringList>{};
}

void TestFrmDsStockView::listsByDateAndLabel()
{
    QFETCH(QString, filter);
    QFETCH(QList<QStringList>, rows);
    LinkFixture fixture;
    threeCounts();
    ScreenTitle = QStringLiteral("재고업무 > 재고내역 조회");
    // ScreenTitle is set before the screen opens; the title label must repeat it.
    ScreenUnderTest<TFrmDs_Stock_view> list(FrmDs_Stock_view, "FrmDs_Stock_view");
    QCOMPARE(TextOf(list, "L_title"), ScreenTitle);
    TypeOn(list, filter);
    PressOn(list, Qt::Key_Return);
    QCOMPARE(cells(list), QList<QStringList>{Titles} + rows);
    // The count is of every row; the filter stays for the next refresh.
    QCOMPARE(TextOf(list, "L_Cnt"), QStringLiteral("건수:3"));
    QCOMPARE(TextOf(list, "e_find_cd"), filter);
}

void TestFrmDsStockView::deletesThePairSelected()
{
    LinkFixture fixture;
    threeCounts();
    ScreenUnderTest<TFrmDs_Stock_view> list(FrmDs_Stock_view, "FrmDs_Stock_view");
    TypeOn(list, Loin);
    PressOn(list, Qt::Key_Return);
    // With the Loin filter, row 1 is its 2024-03-01 row and row 2 its 2024-03-02 row, so this
    // picks the later date.
    Control<TStringGrid>(list, "StringGrid1")->selectRow(2);
    // The answer is queued before the tap because the question opens modally and would otherwise
    // block.
    ModalAnswerer answers;
    answers.press("b_ok");
    Tap(list, "b_cancel");
    QCOMPARE(answers.messages(), QStringList{"일자 : 2024-03-02\n선택전표 : " + Loin + "\n\n삭제하시겠습니까?"});
    // Only that date's row of the label; the whole list again, unfiltered.
    QCOMPARE(stored(), (QList<QStringList>{{"2024-03-01", Rib}, {"2024-03-01", Loin}}));
    QCOMPARE(TextOf(list, "e_find_cd"), QString());
    // Titles plus the two remaining rows.
    QCOMPARE(cells(list).size(), 3);
    QCOMPARE(TextOf(list, "L_Cnt"), QStringLiteral("건수:2"));
    // A row already gone elsewhere: the delete says it removed nothing.
    QVERIFY(Exec(QStringLiteral("delete from ds_prod_st")));
    // One press confirms the question, the second closes the notice that nothing was removed.
    answers.press("b_ok").press("b_ok");
    Tap(list, "b_cancel");
    // The answerer keeps every message since it was made, so the first delete's question is
    // skipped.
    QCOMPARE(answers.messages().mid(1), (QStringList{"일자 : 2024-03-01\n선택전표 : " + Rib + "\n\n삭제하시겠습니까?",
                                                     TListScreen::NothingDeleted}));
}

void TestFrmDsStockView::labelsShownWhole()
{
    LinkFixture fixture;
    threeCounts();
    ScreenUnderTest<TFrmDs_Stock_view> list(FrmDs_Stock_view, "FrmDs_Stock_view");
    // Lists each cell whose text is clipped; an empty join means every label and date fits.
    QCOMPARE(CellsNotShownWhole(Control<TStringGrid>(list, "StringGrid1")).join(QLatin1Char('\n')), QString());
    // The delete question shows the label to its last digit.
    QString cut = QStringLiteral("(not asked)");
    ModalAnswerer answers;
    answers.steps([&](QWidget *question) {
        cut = CutText(Control<TMemo>(question, "MemoMsg"));
        Tap(question, "b_close");
    });
    Tap(list, "b_cancel");
    // Fails if the step never ran, which would leave the marker in cut.
    QVERIFY(answers.waitAnswered());
    QCOMPARE(cut, QString());
}

void TestFrmDsStockView::deleteAllTakesEveryRow()
{
    LinkFixture fixture;
    threeCounts();
    ScreenUnderTest<TFrmDs_Stock_view> list(FrmDs_Stock_view, "FrmDs_Stock_view");
    TypeOn(list, Rib);
    PressOn(list, Qt::Key_Return);
    ModalAnswerer answers;
    answers.press("b_ok");
    // The Rib filter does not narrow this delete: the table ends with no rows.
    Tap(list, "b_delete_all");
    QCOMPARE(answers.messages(), QStringList{"재고조사한 전체를 삭제하시겠습니까?"});
    QCOMPARE(CountRows(QStringLiteral("ds_prod_st")), 0);
    QCOMPARE(cells(list), QList<QStringList>{Titles});
    QCOMPARE(TextOf(list, "e_find_cd"), QString());
    QCOMPARE(TextOf(list, "L_Cnt"), QStringLiteral("건수:0"));
}

void TestFrmDsStockView::uploadSaysWhatHappened_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("codes"); // what the PC received
    // Ping, header with the row count, one record per row, then the end frame.
    QTest::newRow("sent") << "sent" << QStringList{"재고 데이타 전송완료.."}
                          << QStringList{"x56", "x72", "x74", "x74", "x74", "x73"};
    // With no rows nothing follows the ping and no message is shown.
    QTest::newRow("empty table") << "empty" << QStringList{} << QStringList{"x56"};
    QTest::newRow("no answer to the ping") << "no ping" << QStringList{"서버연결이 되지 않았음"} << QStringList{"x56"};
    QTest::newRow("link dropped after the header") << "dropped" << QStringList{"서버연결이 되지 않았음"}
                                                   << QStringList{"x56", "x72"};
}

void TestFrmDsStockView::uploadSaysWhatHappened()
{
    QFETCH(QString, how);
    QFETCH(QStringList, said);
    QFETCH(QStringList, codes);
    Connected link;
    QVERIFY(link.ok);
    if (how != QLatin1String("empty"))
        threeCounts();
    // A PC that stays silent stops the upload after its ping.
    link.pc.setAnswerPing(how != QLatin1String("no ping"));
    QString notice;
    connect(&link.pc, &FakePc::frameReceived, &link.pc, [&](const QByteArray &f) {
        // Dropping the last byte leaves a prefix shared by every x72 header, whatever count it
        // carries.
        if (!f.startsWith(UpFrame("x72", "").chopped(1)))
            return;
        // Deferred until the frame handler returns, so the wait screen's notice is read while the
        // upload is under way and, for "dropped", the link is cut at that point.
        QTimer::singleShot(0, &link.pc, [&] {
            notice = TextOf(FrmWait, "L_msg");
            if (how == QLatin1String("dropped")) {
                link.pc.dropConnection();
                QTRY_VERIFY(!PcConnected);
            }
        });
    });
    ScreenUnderTest<TFrmDs_Stock_view> list(FrmDs_Stock_view, "FrmDs_Stock_view");
    ModalAnswerer answers;
    // One confirming press per expected message; none when nothing should be said.
    for (int i = 0; i < said.size(); ++i)
        answers.press("b_ok");
    Tap(list, "b_send_data");
    QCOMPARE(answers.messages(), said);
    QVERIFY(!FrmWait || !FrmWait->isVisible());
    // Every frame sent has arrived once a ping is answered.
    const QList<QByteArray> frames = how == QLatin1String("sent") ? settled(link) : link.pc.frames();
    QStringList received;
    for (const QByteArray &f : frames)
        received << QString::fromUtf8(f.mid(1, 3));
    QCOMPARE(received, codes);
    if (how == QLatin1String("sent")) {
        QCOMPARE(notice, QStringLiteral("재고데이타 전송중..  3건"));
        // mid(1) skips the ping; the records follow insertion order.
        QCOMPARE(frames.mid(1), (QList<QByteArray>{UpFrame("x72", "3"),
                                                          UpRecord("x74", {"2024-03-02", Loin, "10:00:03"}),
                                                          UpRecord("x74", {"2024-03-01", Rib, "10:00:01"}),
                                                          UpRecord("x74", {"2024-03-01", Loin, "10:00:02"}),
                                                          UpFrame("x73", "x73")}));
    }
    // An upload never deletes.
    QCOMPARE(CountRows(QStringLiteral("ds_prod_st")), how == QLatin1String("empty") ? 0 : 3);
}

// Runs each private slot in turn, feeding every _data row to its test.
QTEST_MAIN(TestFrmDsStockView)
#include "tst_frmds_stock_view.moc"
