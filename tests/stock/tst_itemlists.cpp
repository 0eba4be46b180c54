// The promotion list and the label print request list driven as a person
// does: their cells, filter and count, deletes by each row's stored code
// (whatever its cell shows), the upload, said as it really went, and each
// opened from its entry screen.

#include "core/globals.h"
#include "core/kit/dialogs/frmwait.h"
#include "core/money.h"
#include "link/pcframe.h"
#include "stock/frmmm_bar.h"
#include "stock/frmmm_bar_view.h"
#include "stock/frmtt_barprint.h"
#include "stock/frmtt_barprint_view.h"
#include "tests/link/linkscreens.h"
#include "tests/support/upframes.h"

#include <QScopeGuard>
#include <QtTest>

namespace {

// Stored in this order; listed by item name, the nameless first. The empty
// code is an old save's, " 88:01 " and "A'B" came from the PC.
struct Stored
{
    // Stored as given, blanks, colon and quote included.
    const char *code;
    const char *name; // nullptr: not in mm_items
};
// The promotion sale price is the code's length × 1000 + 500: 4500 for "8802", 500 for the empty
// code, 7500 for " 88:01 ", 3500 for "A'B".
const Stored Codes[] = {
    {"8802", "한우 등심"}, {"", nullptr}, {" 88:01 ", "사과: 부사"}, {"8801", "신라면"}, {"A'B", "O'Neil 햄"},
};
// The listed order of Codes.
const int Listed[] = {1, 4, 2, 3, 0};

// Values are bound, so quotes, blanks and colons are stored exactly. Rows without a name get no
// mm_items row.
void store(bool promotions)
{
    for (const Stored &row : Codes) {
        const QString code = QString::fromUtf8(row.code);
        if (promotions)
            QVERIFY(Exec(QStringLiteral("insert into mm_bar (item_cd, ev_f_date, ev_f_time, ev_t_date, ev_t_time, "
                                        "ev_cost_pp, ev_sale_pp) values (?, '2024-01-01', '01:00', '2024-01-31', "
                                        "'23:59', 900, ?)"),
                         {code, code.size() * 1000 + 500}));
        else
            QVERIFY(Exec(QStringLiteral("insert into tt_barprint (item_cd) values (?)"), {code}));
        if (row.name)
            QVERIFY(Exec(QStringLiteral("insert into mm_items (item_cd, item_nm) values (?, ?)"),
                         {code, QString::fromUtf8(row.name)}));
    }
}

// The expected cell text, with lines split by \r. A null name gives an empty line, and the sale
// price uses the same length rule as store, e.g. 4500 for "8802".
QString cell(bool promotions, const Stored &row)
{
    const QString code = QString::fromUtf8(row.code);
    QString text = QStringLiteral("바코드 : ") + code + QStringLiteral("\r상품명 : ") + QString::fromUtf8(row.name);
    if (promotions)
        text += QStringLiteral("\r시작일 : 2024-01-01\r종료일 : 2024-01-31\r행사가 : ") +
                FormatNumber(Money::fromWhole(code.size() * 1000 + 500));
    return text;
}

// One of the two lists, opened as its entry screen opens it and freed after.
class OpenList
{
public:
    explicit OpenList(bool promotions)
    {
        // Set to the title the entry screen gives the list, so the L_title check has something to
        // match.
        ScreenTitle = promotions ? QStringLiteral("행사상품 조회") : QStringLiteral("바코드 출력 조회");
        if (promotions)
            screen = ShowScreen(FrmMm_bar_view, "FrmMm_bar_view");
        else
            screen = ShowScreen(FrmTt_BarPrint_view, "FrmTt_BarPrint_view");
    }
    // If the screen was already freed, the QPointer is null and deleting it does nothing.
    ~OpenList() { delete screen.data(); }
    operator QWidget *() const { return screen; }
    TStringGrid *grid() const { return Control<TStringGrid>(screen, "StringGrid1"); }
    QString label(const char *name) const { return Control<QLabel>(screen, name)->text(); }
    // Reads column 0 of the data rows, from 1 to dataRows, which skips the header row.
    QStringList cells() const
    {
        QStringList texts;
        for (int row = 1; row <= grid()->dataRows(); ++row)
            texts << grid()->cell(0, row);
        return texts;
    }
    // Sets the field directly, without typing, then runs the query with Return.
    void filter(const QString &text) const
    {
        Control<TEdit>(screen, "e_find_cd")->setText(text);
        PressOn(screen, Qt::Key_Return);
    }

private:
    QPointer<QWidget> screen;
};

// The codes still stored in the chosen table, sorted by the database.
QStringList storedCodes(bool promotions)
{
    QStringList codes;
    for (const QStringList &row :
         Rows(QStringLiteral("select item_cd from %1 order by item_cd").arg(promotions ? "mm_bar" : "tt_barprint")))
        codes << row.first();
    return codes;
}

// Adds the column every data table starts with. Each _data function then adds its own columns and
// rows.
void bothLists()
{
    QTest::addColumn<bool>("promotions");
}

} // namespace

class TestItemLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsEveryRowByName_data() { bothLists(); QTest::newRow("promotions") << true; QTest::newRow("labels") << false; }
    void listsEveryRowByName();
    void filterListsAndCountsOnlyMatches_data();
    void filterListsAndCountsOnlyMatches();
    void deletesTheSelectedRowByItsStoredCode_data();
    void deletesTheSelectedRowByItsStoredCode();
    void deleteAllTakesEveryRow_data() { listsEveryRowByName_data(); }
    void deleteAllTakesEveryRow();
    void uploadSaysWhatHappened_data();
    void uploadSaysWhatHappened();
    void entryCountFollowsItsList_data() { listsEveryRowByName_data(); }
    void entryCountFollowsItsList();
};

void TestItemLists::listsEveryRowByName()
{
    QFETCH(bool, promotions);
    LinkFixture fixture;
    store(promotions);
    OpenList list(promotions);
    QCOMPARE(list.label("L_title"), ScreenTitle);
    // The row with the empty code is one row among the others, not "no rows".
    QStringList expected;
    for (int i : Listed)
        expected << cell(promotions, Codes[i]);
    QCOMPARE(list.cells(), expected);
    QCOMPARE(list.label("L_Cnt"), QStringLiteral("건수:5"));
    // Nothing is selected yet, so both parts of the label are empty.
    QCOMPARE(list.label("L_selected"), QStringLiteral("> >"));
    // A tap on a row selects it; its name is shown up to its own ":".
    list.grid()->selectRow(3);
    QCOMPARE(list.label("L_selected"), QStringLiteral("> 88>사과"));
    // Every line has room: the row grows to the lines it holds.
    QVERIFY(QTest::qWaitFor([&] { return list.grid()->cellRect(0, 1).height() >= (promotions ? 5 : 2) * 12; }));
}

void TestItemLists::filterListsAndCountsOnlyMatches_data()
{
    bothLists();
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("rows"); // indexes into Codes, as listed
    QTest::addColumn<QString>("selected");
    for (bool promotions : {true, false}) {
        const char *list = promotions ? "promotions: " : "labels: ";
        // "88" matches three codes, which are listed by name. The first one listed, " 88:01 ", is
        // selected.
        QTest::newRow(qPrintable(QLatin1String(list) + "code or name"))
            << promotions << "88" << QList<int>{2, 3, 0} << "> 88>사과";
        QTest::newRow(qPrintable(QLatin1String(list) + "a name")) << promotions << "라면" << QList<int>{3} << "> 8801>신라면";
        // The quote matches both the code A'B and the name O'Neil 햄.
        QTest::newRow(qPrintable(QLatin1String(list) + "a quote")) << promotions << "'" << QList<int>{4} << "> A'B>O'Neil 햄";
        // Nothing matching keeps the selection of the listing before.
        QTest::newRow(qPrintable(QLatin1String(list) + "nothing")) << promotions << "없음" << QList<int>{} << "> >";
    }
}

void TestItemLists::filterListsAndCountsOnlyMatches()
{
    QFETCH(bool, promotions);
    QFETCH(QString, filter);
    QFETCH(QList<int>, rows);
    QFETCH(QString, selected);
    LinkFixture fixture;
    store(promotions);
    OpenList list(promotions);
    list.filter(filter);
    QStringList expected;
    for (int i : rows)
        expected << cell(promotions, Codes[i]);
    QCOMPARE(list.cells(), expected);
    QCOMPARE(list.label("L_Cnt"), QStringLiteral("건수:%1").arg(rows.size()));
    QCOMPARE(list.label("L_selected"), selected);
    // Unlike the stock list, this list keeps the filter text in the field.
    QCOMPARE(Control<TEdit>(list, "e_find_cd")->text(), filter);
}

void TestItemLists::deletesTheSelectedRowByItsStoredCode_data()
{
    bothLists();
    // Grid row 1 is Codes[1], row 2 is Codes[4], and row 3 is Codes[2].
    QTest::addColumn<int>("row"); // grid row
    QTest::addColumn<QString>("question");
    for (bool promotions : {true, false}) {
        const char *list = promotions ? "promotions: " : "labels: ";
        QTest::newRow(qPrintable(QLatin1String(list) + "empty code"))
            << promotions << 1 << "바코드 : \n상품명 : \n\n삭제하시겠습니까?";
        QTest::newRow(qPrintable(QLatin1String(list) + "a quote"))
            << promotions << 2 << "바코드 : A'B\n상품명 : O'Neil 햄\n\n삭제하시겠습니까?";
        // The question shows what the cell shows; the delete takes the stored code.
        QTest::newRow(qPrintable(QLatin1String(list) + "blanks and a colon"))
            << promotions << 3 << "바코드 : 88\n상품명 : 사과\n\n삭제하시겠습니까?";
    }
}

void TestItemLists::deletesTheSelectedRowByItsStoredCode()
{
    QFETCH(bool, promotions);
    QFETCH(int, row);
    QFETCH(QString, question);
    LinkFixture fixture;
    store(promotions);
    OpenList list(promotions);
    list.filter(QString()); // the filter field is emptied by the delete anyway
    list.grid()->selectRow(row);
    // The codes before any delete, for comparing after the declined question and after the
    // accepted one.
    QStringList kept = storedCodes(promotions);
    ModalAnswerer answers;
    // The first question is closed and the second is answered OK.
    answers.press("b_close").press("b_ok");
    Tap(list, "b_cancel");
    QCOMPARE(storedCodes(promotions), kept);
    Tap(list, "b_cancel");
    QCOMPARE(answers.messages(), (QStringList{question, question}));
    // Grid row 3 maps through Listed to " 88:01 ", so that full stored code is the one removed,
    // even though the question showed 88.
    kept.removeOne(QString::fromUtf8(Codes[Listed[row - 1]].code));
    QCOMPARE(storedCodes(promotions), kept);
    QCOMPARE(list.grid()->dataRows(), 4);
    QCOMPARE(list.label("L_Cnt"), QStringLiteral("건수:4"));
}

void TestItemLists::deleteAllTakesEveryRow()
{
    QFETCH(bool, promotions);
    LinkFixture fixture;
    store(promotions);
    OpenList list(promotions);
    // Leaves only 신라면 listed. The delete must still take all five rows.
    list.filter(QStringLiteral("라면"));
    const QString question =
        promotions ? QStringLiteral("행사상품 전체를 삭제하시겠습니까?") : QStringLiteral("바코드 인쇄데이타 전체를 삭제하시겠습니까?");
    ModalAnswerer answers;
    answers.press("b_close").press("b_ok");
    Tap(list, "b_delete_all");
    QCOMPARE(storedCodes(promotions).size(), 5);
    Tap(list, "b_delete_all");
    QCOMPARE(answers.messages(), (QStringList{question, question}));
    // Also the rows the filter hid.
    QCOMPARE(storedCodes(promotions), QStringList());
    QCOMPARE(list.grid()->dataRows(), 0);
    QCOMPARE(list.label("L_Cnt"), QStringLiteral("건수:0"));
    // The delete also empties the filter field.
    QCOMPARE(Control<TEdit>(list, "e_find_cd")->text(), QString());
}

void TestItemLists::uploadSaysWhatHappened_data()
{
    bothLists();
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("said");
    for (bool promotions : {true, false}) {
        const char *list = promotions ? "promotions: " : "labels: ";
        QTest::newRow(qPrintable(QLatin1String(list) + "sent"))
            << promotions << "sent" << (promotions ? "행사 데이타 전송완료.." : "바코드데이타 전송완료..");
        QTest::newRow(qPrintable(QLatin1String(list) + "nothing stored"))
            << promotions << "empty" << (promotions ? "행사잡은 데이타 없음" : "바코드인쇄 없음");
        QTest::newRow(qPrintable(QLatin1String(list) + "no answer to the ping"))
            << promotions << "no ping" << "서버연결이 되지 않았음";
        QTest::newRow(qPrintable(QLatin1String(list) + "link dropped after the header"))
            << promotions << "dropped" << "서버연결이 되지 않았음";
    }
}

void TestItemLists::uploadSaysWhatHappened()
{
    QFETCH(bool, promotions);
    QFETCH(QString, how);
    QFETCH(QString, said);
    Connected link;
    QVERIFY(link.ok);
    // The "empty" case stores no rows at all.
    if (how != QLatin1String("empty"))
        store(promotions);
    // In the "no ping" case the PC never answers the ping, so the upload fails before any header.
    link.pc.setAnswerPing(how != QLatin1String("no ping"));
    const char *header = promotions ? "x59" : "x63";
    if (how == QLatin1String("dropped"))
        connect(&link.pc, &FakePc::frameReceived, &link.pc, [&](const QByteArray &f) {
            // Matches a frame whose start equals an empty-bodied header frame without its last
            // byte. It then drops the link on the next event-loop turn and waits until PcConnected
            // is false.
            if (f.startsWith(UpFrame(header, "").chopped(1)))
                QTimer::singleShot(0, &link.pc, [&] {
                    link.pc.dropConnection();
                    QTRY_VERIFY(!PcConnected);
                });
        });
    OpenList list(promotions);
    ModalAnswerer answers;
    answers.press("b_ok");
    Tap(list, "b_send_data");
    QCOMPARE(answers.messages(), QStringList{said});
    // FrmWait may never have been created, or it must be hidden again.
    QVERIFY(!FrmWait || !FrmWait->isVisible());
    if (how == QLatin1String("sent")) {
        // Rows as stored, cost before sale, in no order of their own; a
        // request without a code is no label.
        QList<QByteArray> rows;
        // Builds the expected frames from Codes. Promotions send all five rows, the empty code
        // included, each with its price, e.g. 4500 for 8802. Labels skip the empty code and send
        // four.
        for (const Stored &row : Codes) {
            const QByteArray code = QByteArray(row.code);
            if (promotions)
                rows << UpFrame("x61", code + EOT + "2024-01-01" + EOT + "01:00" + EOT + "2024-01-31" + EOT + "23:59" +
                                         EOT + "900" + EOT +
                                         QByteArray::number(QString::fromUtf8(code).size() * 1000 + 500) + EOT);
            else if (!code.isEmpty())
                rows << UpFrame("x65", code + EOT);
        }
        QList<QByteArray> sent = settled(link);
        // Three more than the rows: the ping, the header and the closing frame.
        QCOMPARE(sent.size(), rows.size() + 3);
        // The header carries the row count: 5 for promotions, 4 for labels.
        QCOMPARE(sent.mid(0, 2), (QList<QByteArray>{PingFrame(), UpFrame(header, QByteArray::number(rows.size()))}));
        QCOMPARE(sent.last(), promotions ? UpFrame("x60", "x60") : UpFrame("x64", "x64"));
        sent = sent.mid(2, rows.size());
        // Both lists are sorted because the rows are sent in no fixed order.
        std::sort(sent.begin(), sent.end());
        std::sort(rows.begin(), rows.end());
        QCOMPARE(sent, rows);
    }
    if (how == QLatin1String("dropped"))
        QCOMPARE(link.pc.codes(), (QStringList{"x56", header}));
    // An upload never deletes.
    QCOMPARE(storedCodes(promotions).size(), how == QLatin1String("empty") ? 0 : 5);
}

void TestItemLists::entryCountFollowsItsList()
{
    QFETCH(bool, promotions);
    LinkFixture fixture;
    store(promotions);
    // The entry screen's title, which the list check later compares against.
    ScreenTitle = QStringLiteral("바코드 출력");
    QPointer<QWidget> entry;
    if (promotions)
        entry = ShowScreen(FrmMm_bar, "FrmMm_bar");
    else
        entry = ShowScreen(FrmTt_BarPrint, "FrmTt_BarPrint");
    // Frees the entry screen even when a check returns early.
    const auto freed = qScopeGuard([&entry] { delete entry.data(); });
    QCOMPARE(Control<QLabel>(entry, "L_Cnt")->text(), QStringLiteral("건수:5"));
    QString title;
    ModalAnswerer answers;
    // The list opens modally. Its title is read and b_cancel tapped, then OK answers the question,
    // so one row is deleted.
    answers
        .steps([&](QWidget *list) {
            title = Control<QLabel>(list, "L_title")->text();
            Tap(list, "b_cancel");
        })
        .press("b_ok");
    Tap(entry, "b_find_data");
    QCOMPARE(title, promotions ? QStringLiteral("행사상품 조회") : QStringLiteral("바코드 출력 조회"));
    // The entry screen's count drops from 5 to 4 after the list closes.
    QCOMPARE(Control<QLabel>(entry, "L_Cnt")->text(), QStringLiteral("건수:4"));
}

QTEST_MAIN(TestItemLists)
#include "tst_itemlists.moc"
