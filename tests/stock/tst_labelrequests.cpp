// The label print request entry driven as a person does: items looked up at
// the PC and requested once each, what a lookup needs, saves that must not
// happen or could not, and scans that come during a lookup.

#include "core/globals.h"
#include "stock/frmtt_barprint.h"
#include "tests/stock/entryscreens.h"

#include <QtTest>

namespace {

const QString Requests = QStringLiteral("select item_cd, prn_cnt is null from tt_barprint order by item_cd");

void storeItem(const QString &code, const QString &name)
{
    QVERIFY(Exec(QStringLiteral("insert into mm_items (item_cd, item_nm, unit_cd, volume, cost_pp, sale_pp, stock_cc) "
                                "values (?, ?, 'BOX', 0.5, 1234, 5678, -3)"),
                 {code, name}));
}

// Opened as the lookup menu opens it.
TFrmTt_BarPrint *open()
{
    ScreenTitle = QStringLiteral("바코드 출력");
    return ShowScreen(FrmTt_BarPrint, "FrmTt_BarPrint");
}

void scan(QWidget *screen, const QString &barcode)
{
    TypeOn(screen, barcode);
    PressOn(screen, Qt::Key_Return);
}

QStringList requestsSent(Connected &link)
{
    QStringList codes = link.pc.codes();
    codes.removeAll(QStringLiteral("x56"));
    return codes;
}

} // namespace

class TestLabelRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { delete FrmTt_BarPrint.data(); }
    void lookedUpThenRequestedOncePerItem();
    void lookupNeedsFourCharactersNotAnItem();
    void saveRefused_data();
    void saveRefused();
    void scanDuringALookupWaitsItsTurn();
};

void TestLabelRequests::lookedUpThenRequestedOncePerItem()
{
    Connected link;
    QVERIFY(link.ok);
    const QString code = QStringLiteral("8801234567890");
    storeItem(code, QStringLiteral("라면"));
    link.pc.script(QStringLiteral("x35"), ItemAnswer(code, QStringLiteral("신라면"), QStringLiteral("700"),
                                                     QStringLiteral("1000"), QStringLiteral("1234567")));
    // An ended promotion is shown all the same.
    link.pc.script(QStringLiteral("x57"), PromotionAnswer(code, QStringLiteral("2023-01-01"),
                                                          QStringLiteral("2023-01-31"), QStringLiteral("950"),
                                                          QStringLiteral("600")));
    QWidget *screen = open();
    QCOMPARE(Text(screen, "L_title"), QStringLiteral("바코드 출력"));
    QCOMPARE(Text(screen, "L_Cnt"), QStringLiteral("건수:0"));
    scan(screen, code);
    const QStringList shown{Text(screen, "e_item_nm"),  Text(screen, "e_unit_cd"),    Text(screen, "e_volume"),
                            Text(screen, "e_cost_pp"),  Text(screen, "e_sale_pp"),    Text(screen, "e_stock_cc"),
                            Text(screen, "e_ev_cost_pp"), Text(screen, "e_ev_sale_pp"), Text(screen, "e_f_date"),
                            Text(screen, "e_t_date")};
    QCOMPARE(shown, (QStringList{"신라면", "EA", "120", "           700", "         1,000", "     1,234,567",
                                 "           600", "           950", "2023-01-01", "2023-01-31"}));
    QCOMPARE(Edit(screen, "e_find_cd")->selectedText(), code);
    // Enter looks up again; it never saves.
    scan(screen, QString());
    QCOMPARE(requestsSent(link), (QStringList{"x35", "x57", "x35", "x57"}));
    QCOMPARE(CountRows(QStringLiteral("tt_barprint")), 0);
    Tap(screen, "b_enter");
    QCOMPARE(Text(screen, "e_find_cd"), QString());
    QCOMPARE(Text(screen, "e_item_nm"), QStringLiteral("신라면"));
    QCOMPARE(Text(screen, "L_Cnt"), QStringLiteral("건수:1"));
    // The same code again, by the top bar's "저장": still one request.
    TypeOn(screen, code);
    Tap(screen, "b_enterKey");
    QCOMPARE(Text(screen, "L_Cnt"), QStringLiteral("건수:1"));
    QCOMPARE(Rows(Requests), (QList<QStringList>{{code, "1"}}));
    // Neither "저장" pressed Enter: nothing more was looked up.
    QCOMPARE(requestsSent(link).size(), 4);
}

void TestLabelRequests::lookupNeedsFourCharactersNotAnItem()
{
    LinkFixture fixture;
    storeItem(QStringLiteral("ABC"), QStringLiteral("가"));
    storeItem(QStringLiteral("ABCD"), QStringLiteral("나"));
    QWidget *screen = open();
    scan(screen, QStringLiteral("ABC"));
    QCOMPARE(Text(screen, "e_item_nm"), QString());
    Edit(screen, "e_find_cd")->selectAll();
    scan(screen, QStringLiteral("ABCD"));
    QCOMPARE(Text(screen, "e_item_nm"), QStringLiteral("나"));
    QCOMPARE(Text(screen, "e_volume"), QStringLiteral("0.5"));
    QCOMPARE(Text(screen, "e_stock_cc"), QStringLiteral("            -3"));
    QCOMPARE(Text(screen, "e_ev_sale_pp"), QString()); // no promotion
    // An unknown code shows nothing, and is requested all the same.
    scan(screen, QStringLiteral("9999'"));
    QCOMPARE(Text(screen, "e_item_nm"), QString());
    QCOMPARE(Edit(screen, "e_find_cd")->selectedText(), QStringLiteral("9999'"));
    Tap(screen, "b_enter");
    QCOMPARE(Rows(Requests), (QList<QStringList>{{"9999'", "1"}}));
    Tap(screen, "b_delete");
    QCOMPARE(Text(screen, "e_find_cd"), QString());
}

void TestLabelRequests::saveRefused_data()
{
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<bool>("refuseInserts");
    QTest::addColumn<QString>("said");
    QTest::newRow("no barcode") << "" << false << "바코드를 입력하세요.";
    QTest::newRow("blanks for a barcode") << "  " << false << "바코드를 입력하세요.";
    QTest::newRow("the database refuses") << "8801" << true << "저장할 수 없습니다.";
}

void TestLabelRequests::saveRefused()
{
    QFETCH(QString, barcode);
    QFETCH(bool, refuseInserts);
    QFETCH(QString, said);
    LinkFixture fixture;
    QVERIFY(Exec(QStringLiteral("insert into tt_barprint (item_cd) values ('8801')")));
    if (refuseInserts)
        QVERIFY(RefuseInserts(QStringLiteral("tt_barprint")));
    QWidget *screen = open();
    TypeOn(screen, barcode);
    ModalAnswerer answers;
    answers.press("b_ok");
    Tap(screen, "b_enter");
    QCOMPARE(answers.messages(), QStringList{said});
    // The old request stays; the scan field keeps its text, selected, so the
    // next scan replaces it.
    QCOMPARE(Rows(Requests), (QList<QStringList>{{"8801", "1"}}));
    QCOMPARE(Text(screen, "e_find_cd"), barcode);
    QCOMPARE(screen->focusWidget(), Edit(screen, "e_find_cd"));
    QCOMPARE(Edit(screen, "e_find_cd")->selectedText(), barcode);
    QCOMPARE(Text(screen, "L_Cnt"), QStringLiteral("건수:1"));
}

void TestLabelRequests::scanDuringALookupWaitsItsTurn()
{
    Connected link;
    QVERIFY(link.ok);
    storeItem(QStringLiteral("8801"), QStringLiteral("신라면"));
    storeItem(QStringLiteral("8802"), QStringLiteral("새우깡"));
    QWidget *screen = open();
    // The PC does not answer the first request; the second scan comes meanwhile.
    bool scanned = false;
    connect(&link.pc, &FakePc::frameReceived, &link.pc, [&](const QByteArray &frame) {
        if (!scanned && frame.contains("x35")) {
            scanned = true;
            QTimer::singleShot(0, screen, [screen] { scan(screen, QStringLiteral("8802")); });
        }
    });
    scan(screen, QStringLiteral("8801"));
    QTRY_COMPARE(Text(screen, "e_item_nm"), QStringLiteral("새우깡"));
    QStringList items; // the items asked for, in order
    for (const QByteArray &frame : link.pc.frames())
        if (frame.mid(1, 3) == "x35")
            items << QString::fromUtf8(frame.mid(5).chopped(1));
    QCOMPARE(items, (QStringList{"8801", "8802"}));
    QCOMPARE(Text(screen, "e_find_cd"), QStringLiteral("8802"));
}

QTEST_MAIN(TestLabelRequests)
#include "tst_labelrequests.moc"
