// The list-screen base, through a small list of its own: deletes by each
// row's raw key (whatever its text looks like once shown), the count line,
// the move buttons, and the upload reported as it really went.

#include "core/kit/dialogs/frmwait.h"
#include "core/kit/screenframe.h"
#include "link/commandtable.h"
#include "link/frmlist.h"
#include "link/pcframe.h"
#include "tests/link/linkscreens.h"
#include "tests/support/upframes.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The control names are those the TListScreen base looks up: the grid, the four move buttons, the
// count and selection labels, and the delete, delete-all, send and close buttons.
const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 0, 238, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 4, 232, 16).fontColor(clWhite),
    Ctl::Shape("s_find_cd", 0, 49, 82, 21),
    Ctl::Button("b_find_cd", 1, 50, 80, 19, "바코드.명"),
    Ctl::Edit("e_find_cd", 84, 49, 153, 21),
    Ctl::Grid("StringGrid1", 0, 73, 202, 212),
    Ctl::Button("b_first", 204, 73, 34, 40, "△").action(),
    Ctl::Button("b_prior", 204, 114, 34, 40, "▲").action(),
    Ctl::Button("b_next", 204, 155, 34, 40, "▼").action(),
    Ctl::Button("b_last", 204, 196, 34, 40, "▽").action(),
    Ctl::Label("L_Cnt", 5, 288, 70, 15),
    Ctl::Label("L_selected", 80, 288, 153, 15),
    Ctl::Shape("s_cancel", 1, 304, 58, 36),
    Ctl::Shape("s_delete_all", 60, 304, 58, 36),
    Ctl::Shape("s_send_data", 119, 304, 58, 36),
    Ctl::Shape("s_close", 178, 304, 58, 36),
    Ctl::Button("b_cancel", 2, 305, 56, 34, "삭제").action(),
    Ctl::Button("b_delete_all", 61, 305, 56, 34, "전취").action(),
    Ctl::Button("b_send_data", 120, 305, 56, 34, "전송").action(),
    Ctl::Button("b_close", 179, 305, 56, 34, "닫기").action(),
};

const GridColumn Columns[] = {{"", 250}};
const char *const Labels[] = {"바코드 : ", "상품명 : "};
const char *const Keys[] = {"item_cd"};
// The one upload step: the progress text shown while sending, and the message shown when the table
// is empty.
const ListUpload Uploads[] = {{&Upload::LabelRequests, "바코드데이타 전송중..  ", "바코드인쇄 없음"}};

const ListDef Def = [] {
    ListDef def;
    def.grid = {Columns, 0, 0, true, 4};
    // Lines fill puts each row's fields into a single cell, one line per field, each prefixed by
    // its label and separated by \r, as in "바코드 : 88:01\r상품명 : 한우: 등심".
    def.fill = ListDef::Fill::Lines;
    def.lineLabels = Labels;
    // rowKey(row) returns the raw item_cd as read, so deletes and the selection text never depend
    // on the shown line.
    def.keyColumns = Keys;
    def.deleteAllQuestion = "전체를 삭제하시겠습니까?";
    def.uploads = Uploads;
    def.doneText = "바코드데이타 전송완료..";
    return def;
}();

class TFrmKeyList : public TListScreen
{
public:
    TFrmKeyList() : TListScreen("FrmKeyList", Layout, Def) {}

protected:
    SqlStatement ListSelect() const override
    {
        // The left outer join keeps codes that have no mm_items row; their name line stays empty,
        // as the 5000-row test shows.
        SqlStatement select{QStringLiteral("select A.item_cd, B.item_nm from tt_barprint A left outer join mm_items B "
                                           "on A.item_cd = B.item_cd"),
                            {}};
        // The filter is bound as a "%…%" like value, so a quote such as the one in "A'B" never
        // reaches the SQL text.
        if (!filterText().isEmpty()) {
            select.sql += QStringLiteral(" where A.item_cd like ?");
            select.values << QString(QLatin1Char('%') + filterText() + QLatin1Char('%'));
        }
        // Ordered by item_cd: the Codes sort as "  880  ", "1,000", "88:01", "A'B", and the tests
        // use std::sort to get the same order.
        select.sql += QStringLiteral(" order by A.item_cd");
        return select;
    }
    // It counts the whole table, not only the filtered rows, so the count line shows the table's
    // total.
    SqlStatement CountSelect() const override { return {QStringLiteral("select count(*) from tt_barprint"), {}}; }
    QString CountText(const QSqlRecord &row) const override
    {
        return QStringLiteral("건수:") + row.value(0).toString();
    }
    QString DeleteQuestion(int row) const override
    {
        // Only the first line of the cell goes into the question, so the name line is left out.
        return StringGrid1->cell(0, row).section(QLatin1Char('\r'), 0, 0) + QStringLiteral("\r\n삭제하시겠습니까?");
    }
    SqlStatement DeleteOne(const QVariantList &key) const override
    {
        // Bound to the row key, so codes with blanks, commas, colons or quotes delete exactly
        // their own row.
        return {QStringLiteral("delete from tt_barprint where item_cd = ?"), key};
    }
    SqlStatement DeleteAll() const override { return {QStringLiteral("delete from tt_barprint"), {}}; }
    // Built from the raw key, so the blanks of "  880  " survive into ">   880  ".
    QString SelectionText(int row) const override { return QStringLiteral("> ") + StringGrid1->rowKey(row).value(0).toString(); }
};

QPointer<TFrmKeyList> FrmKeyList;

// Codes whose shown text would not lead back to them: a colon, blanks, a
// separator.
const QStringList Codes = {QStringLiteral("  880  "), QStringLiteral("1,000"), QStringLiteral("88:01"),
                           QStringLiteral("A'B")};

void storeCodes()
{
    for (const QString &code : Codes)
        QVERIFY(Exec(QStringLiteral("insert into tt_barprint (item_cd, prn_cnt) values (?, 1)"), {code}));
    // The name's own colon makes the shown line look like a label, and the key must still be read
    // from rowKey rather than the text.
    QVERIFY(Exec(QStringLiteral("insert into mm_items (item_cd, item_nm) values ('88:01', '한우: 등심')")));
}

QStringList storedCodes()
{
    QStringList codes;
    for (const QStringList &row : Rows(QStringLiteral("select item_cd from tt_barprint order by item_cd")))
        codes << row.first();
    return codes;
}

} // namespace

class TestListScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsRowsCountAndSelection();
    void deletesBySelectedRowsOwnKey_data();
    void deletesBySelectedRowsOwnKey();
    void deleteTakesOnlyThatRowAway_data();
    void deleteTakesOnlyThatRowAway();
    void longListIsReadAsItIsShown();
    void deleteThatRemovesNothingSaysSo();
    void deleteAllAsksThenEmptiesTheTable();
    void moveButtonsStayInside();
    void uploadSaysWhatHappened_data();
    void uploadSaysWhatHappened();
};

void TestListScreen::showsRowsCountAndSelection()
{
    LinkFixture fixture;
    storeCodes();
    ScreenTitle = QStringLiteral("바코드 출력 조회");
    ScreenUnderTest<TFrmKeyList> screen(FrmKeyList, "FrmKeyList");
    auto *grid = Control<TStringGrid>(screen, "StringGrid1");
    QCOMPARE(Control<QLabel>(screen, "L_title")->text(), ScreenTitle);
    QCOMPARE(grid->dataRows(), 4);
    QCOMPARE(grid->cell(0, 3), QStringLiteral("바코드 : 88:01\r상품명 : 한우: 등심"));
    QCOMPARE(Control<QLabel>(screen, "L_Cnt")->text(), QStringLiteral("건수:4"));
    QCOMPARE(Control<QLabel>(screen, "L_selected")->text(), QStringLiteral(">   880  "));
    // Enter in the filter field lists again.
    Control<TEdit>(screen, "e_find_cd")->setText(QStringLiteral(":"));
    PressOn(screen, Qt::Key_Return);
    QCOMPARE(grid->dataRows(), 1);
    QCOMPARE(grid->rowKey(1), QVariantList{QStringLiteral("88:01")});
}

void TestListScreen::deletesBySelectedRowsOwnKey_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < Codes.size(); ++i)
        QTest::newRow(qPrintable(Codes.at(i))) << i;
}

void TestListScreen::deletesBySelectedRowsOwnKey()
{
    QFETCH(int, row);
    LinkFixture fixture;
    storeCodes();
    ScreenUnderTest<TFrmKeyList> screen(FrmKeyList, "FrmKeyList");
    auto *grid = Control<TStringGrid>(screen, "StringGrid1");
    QStringList sorted = Codes;
    std::sort(sorted.begin(), sorted.end());
    // The grid row is the sorted position plus one, because row 0 is the title row.
    const int shown = sorted.indexOf(Codes.at(row)) + 1;
    grid->selectRow(shown);
    ModalAnswerer answers;
    answers.press("b_ok");
    Tap(screen, "b_cancel");
    QCOMPARE(answers.messages(), QStringList{QStringLiteral("바코드 : ") + Codes.at(row) + "\n삭제하시겠습니까?"});
    sorted.removeAt(shown - 1);
    QCOMPARE(storedCodes(), sorted);
    QCOMPARE(grid->dataRows(), 3);
}

void TestListScreen::deleteTakesOnlyThatRowAway_data()
{
    QTest::addColumn<QString>("filter"); // typed before the delete, Enter pressed
    QTest::addColumn<bool>("listedAgain"); // the rows read again, as the emptied filter lists more
    QTest::newRow("the whole list") << "" << false;
    QTest::newRow("a filtered list") << "0" << true;
}

void TestListScreen::deleteTakesOnlyThatRowAway()
{
    QFETCH(QString, filter);
    QFETCH(bool, listedAgain);
    LinkFixture fixture;
    storeCodes();
    ScreenUnderTest<TFrmKeyList> screen(FrmKeyList, "FrmKeyList");
    auto *grid = Control<TStringGrid>(screen, "StringGrid1");
    Control<TEdit>(screen, "e_find_cd")->setText(filter);
    PressOn(screen, Qt::Key_Return);
    // Row 2 holds "1,000" in both lists: the "0" filter lists "  880  ", "1,000" and "88:01".
    grid->selectRow(2);
    const QSignalSpy removed(grid->model(), &QAbstractItemModel::rowsRemoved);
    const QSignalSpy inserted(grid->model(), &QAbstractItemModel::rowsInserted);
    ModalAnswerer answers;
    answers.press("b_ok");
    Tap(screen, "b_cancel");
    // As after a new listing: every other row, the first selected, the count
    // line following the table.
    QStringList shown;
    for (int row = 1; row <= grid->dataRows(); ++row)
        shown << grid->cell(0, row).section(QLatin1Char('\r'), 0, 0);
    QCOMPARE(shown, (QStringList{"바코드 :   880  ", "바코드 : 88:01", "바코드 : A'B"}));
    QCOMPARE(grid->selectedRow(), 1);
    QCOMPARE(TextOf(screen, "L_selected"), QStringLiteral(">   880  "));
    QCOMPARE(TextOf(screen, "L_Cnt"), QStringLiteral("건수:3"));
    // Without a filter, the delete takes out one model row and reads nothing again. A filtered
    // list is read again because the delete empties the filter and more rows appear.
    QCOMPARE(!inserted.isEmpty(), listedAgain);
    if (!listedAgain) {
        QCOMPARE(removed.size(), 1);
        // Grid row 2: the view's rows start below the title row.
        QCOMPARE(removed.first().at(1).toInt(), 1);
        QCOMPARE(removed.first().at(2).toInt(), 1);
    }
}

void TestListScreen::longListIsReadAsItIsShown()
{
    LinkFixture fixture;
    // A recursive query stores 5000 codes, "00001" to "05000", each zero-padded to five digits.
    QVERIFY(Exec(QStringLiteral("insert into tt_barprint (item_cd, prn_cnt) with recursive n(i) as (select 1 union "
                                "all select i + 1 from n where i < 5000) select printf('%05d', i), 1 from n")));
    ScreenUnderTest<TFrmKeyList> screen(FrmKeyList, "FrmKeyList");
    auto *grid = Control<TStringGrid>(screen, "StringGrid1");
    QCOMPARE(TextOf(screen, "L_Cnt"), QStringLiteral("건수:5000"));
    QCOMPARE(grid->selectedRow(), 1);
    // Only the rows in view and a few blocks beyond them have been read.
    const int read = grid->model()->rowCount();
    QVERIFY2(read < 1000, qPrintable(QString::number(read)));
    // Scrolled to the bottom of what was read, the grid reads on.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    QTRY_VERIFY(grid->model()->rowCount() > read);
    // The last row is the list's own last, wherever the reading was.
    Tap(screen, "b_last");
    // b_last selects row 5000 even though that row had not been read when the button was tapped.
    QCOMPARE(grid->selectedRow(), 5000);
    QCOMPARE(grid->cell(0, 5000), QStringLiteral("바코드 : 05000\r상품명 : "));
    QCOMPARE(TextOf(screen, "L_selected"), QStringLiteral("> 05000"));
    QCOMPARE(grid->dataRows(), 5000);
}

void TestListScreen::deleteThatRemovesNothingSaysSo()
{
    LinkFixture fixture;
    storeCodes();
    ScreenUnderTest<TFrmKeyList> screen(FrmKeyList, "FrmKeyList");
    // The first selected row is removed behind the screen's back, so the confirmed delete removes
    // nothing.
    QVERIFY(Exec(QStringLiteral("delete from tt_barprint where item_cd = '  880  '")));
    ModalAnswerer answers;
    answers.press("b_ok").press("b_ok");
    Tap(screen, "b_cancel");
    // The second message box reports the empty delete, and the grid still drops to the table's
    // three remaining rows.
    QCOMPARE(answers.messages().value(1), TListScreen::NothingDeleted);
    QCOMPARE(Control<TStringGrid>(screen, "StringGrid1")->dataRows(), 3);
}

void TestListScreen::deleteAllAsksThenEmptiesTheTable()
{
    LinkFixture fixture;
    storeCodes();
    ScreenUnderTest<TFrmKeyList> screen(FrmKeyList, "FrmKeyList");
    Control<TEdit>(screen, "e_find_cd")->setText(QStringLiteral("88"));
    PressOn(screen, Qt::Key_Return);
    ModalAnswerer answers;
    // The first question is declined with b_close and deletes nothing. The second is accepted with
    // b_ok.
    answers.press("b_close").press("b_ok");
    Tap(screen, "b_delete_all");
    QCOMPARE(storedCodes().size(), 4);
    Tap(screen, "b_delete_all");
    QCOMPARE(answers.messages(), (QStringList{"전체를 삭제하시겠습니까?", "전체를 삭제하시겠습니까?"}));
    // Every row, also those the filter hid.
    QCOMPARE(storedCodes(), QStringList());
    // Deleting all also empties the filter field.
    QCOMPARE(Control<TEdit>(screen, "e_find_cd")->text(), QString());
    QCOMPARE(Control<QLabel>(screen, "L_Cnt")->text(), QStringLiteral("건수:0"));
    // Nothing is listed: the deletes do nothing, asking nothing.
    Tap(screen, "b_delete_all");
    Tap(screen, "b_cancel");
}

void TestListScreen::moveButtonsStayInside()
{
    LinkFixture fixture;
    storeCodes();
    ScreenUnderTest<TFrmKeyList> screen(FrmKeyList, "FrmKeyList");
    auto *grid = Control<TStringGrid>(screen, "StringGrid1");
    QStringList steps;
    for (const char *button : {"b_prior", "b_next", "b_next", "b_last", "b_next", "b_first", "b_prior"}) {
        Tap(screen, button);
        steps << QString::number(grid->selectedRow());
    }
    // From row 1: prior stays at 1, next twice reaches 3, last reaches 4, next stays at 4, first
    // goes back to 1, and prior stays at 1.
    QCOMPARE(steps, (QStringList{"1", "2", "3", "4", "4", "1", "1"}));
}

void TestListScreen::uploadSaysWhatHappened_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("said");
    QTest::newRow("sent") << "sent" << "바코드데이타 전송완료..";
    QTest::newRow("empty table") << "empty" << "바코드인쇄 없음";
    QTest::newRow("no answer to the ping") << "no ping" << "서버연결이 되지 않았음";
    // The link comes back during the notice's pause: the rows must not go
    // out on a connection that never saw their header.
    QTest::newRow("link dropped after the header") << "dropped" << "서버연결이 되지 않았음";
}

void TestListScreen::uploadSaysWhatHappened()
{
    QFETCH(QString, how);
    QFETCH(QString, said);
    Connected link;
    QVERIFY(link.ok);
    if (how != QLatin1String("empty"))
        storeCodes();
    link.pc.setAnswerPing(how != QLatin1String("no ping"));
    if (how == QLatin1String("dropped"))
        connect(&link.pc, &FakePc::frameReceived, &link.pc, [&](const QByteArray &f) {
            // Reacts to the x63 header frame, whatever its payload. The drop runs on the next turn
            // of the event loop and waits until the link sees the disconnection.
            if (f.startsWith(UpFrame("x63", "").chopped(1)))
                QTimer::singleShot(0, &link.pc, [&] {
                    link.pc.dropConnection();
                    QTRY_VERIFY(!PcConnected);
                });
        });
    ScreenUnderTest<TFrmKeyList> screen(FrmKeyList, "FrmKeyList");
    ModalAnswerer answers;
    answers.press("b_ok");
    Tap(screen, "b_send_data");
    QCOMPARE(answers.messages(), QStringList{said});
    // After the message, the wait notice is gone or was never created.
    QVERIFY(!FrmWait || !FrmWait->isVisible());
    if (how == QLatin1String("sent")) {
        // The ping, then the x63 header carrying the count 4, one x65 frame per code in item_cd
        // order with EOT after the raw code, and finally the x64 trailer.
        QList<QByteArray> expected{PingFrame(), UpFrame("x63", "4")};
        for (const QString &code : {QStringLiteral("  880  "), QStringLiteral("1,000"), QStringLiteral("88:01"),
                                    QStringLiteral("A'B")})
            expected << UpFrame("x65", code.toUtf8() + EOT);
        expected << UpFrame("x64", "x64");
        QCOMPARE(settled(link), expected);
    }
    if (how == QLatin1String("dropped"))
        QCOMPARE(link.pc.codes(), (QStringList{"x56", "x63"}));
    // An upload never deletes.
    QCOMPARE(CountRows(QStringLiteral("tt_barprint")), how == QLatin1String("empty") ? 0 : 4);
}

QTEST_MAIN(TestListScreen)
#include "tst_listscreen.moc"
