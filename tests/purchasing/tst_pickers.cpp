// The supplier and customer pickers driven as a person does: the search as
// typed, the count, the moves, the choice round-tripped through the settings
// file, and browsing that chooses nothing.

#include "core/globals.h"
#include "core/paths.h"
#include "core/settings.h"
#include "purchasing/frmfindcust.h"
#include "purchasing/frmmm_com.h"
#include "tests/support/linkfixture.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/screens/screentest.h"

#include <QFile>
#include <QtTest>

namespace {

// Drives the supplier picker (TFrmMm_com) and the customer picker (TFrmFindCust), either opened
// directly or through PickSupplier and PickCustomer with a ModalAnswerer acting inside them.
// Pickers seeds a LinkFixture database with five suppliers, whose names carry a quote, a comma, a
// percent sign and digits, and with three customers, one of them with a ten-character name. column
// reads a grid column below the header row, and setting reads a COMMON key from the settings file,
// falling back to "(none)" so that an unsaved choice shows. The fixture member is built before the
// constructor body, so the inserts reach its database.
struct Pickers
{
    LinkFixture fixture;
    Pickers()
    {
        for (const auto &[cd, nm] : {std::pair{"C12", "가나 정육"}, std::pair{"C02", "한우,정육 (주)"},
                                     std::pair{"C03", "다원 12 상회"}, std::pair{"C04", "O'Neil 축산"},
                                     std::pair{"C05", "백%할인"}})
            QVERIFY(Exec(QStringLiteral("insert into mm_com (com_cd, com_nm) values (?, ?)"),
                         {QString::fromUtf8(cd), QString::fromUtf8(nm)}));
        for (const auto &[cd, nm] : {std::pair{"M01", "김철수"}, std::pair{"M02", "가나다라마바사아자차"},
                                     std::pair{"M123", "이영희"}})
            QVERIFY(Exec(QStringLiteral("insert into mm_cust (cust_cd, cust_nm) values (?, ?)"),
                         {QString::fromUtf8(cd), QString::fromUtf8(nm)}));
    }
};

QStringList column(QWidget *picker, int col)
{
    auto *grid = Control<TStringGrid>(picker, "StringGrid1");
    QStringList texts;
    for (int row = 1; row < grid->rowCount(); ++row)
        texts << grid->cell(col, row);
    return texts;
}

QString setting(const char *key)
{
    // "(none)" tells a missing key apart from one saved as empty.
    return ReadIni(IniFileName, QStringLiteral("COMMON"), QLatin1String(key), QStringLiteral("(none)"));
}

} // namespace

class TestPickers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensWithEverySupplierByName();
    void searchesAsTyped_data();
    void searchesAsTyped();
    void emptiedSearchEmptiesTheList();
    void nothingFoundKeepsTheSelection();
    void movesStayInside();
    void choiceRoundTripsThroughTheSettings();
    void nothingSelectedAsksForACode();
    void closeAndEscChooseNothing_data();
    void closeAndEscChooseNothing();
    void countHasSeparators();
    void customerNamesAreCutToEight();
    void customerKeypadSearches();
    void customerKeypadRefusesANameSearch();
    void browsingChoosesNothing_data();
    void browsingChoosesNothing();
};

void TestPickers::opensWithEverySupplierByName()
{
    Pickers data;
    ScreenTitle = QStringLiteral("매입업무 > 거래처 선택");
    ScreenUnderTest<TFrmMm_com> picker(FrmMm_com, "FrmMm_com");
    QCOMPARE(TextOf(picker, "L_title"), ScreenTitle);
    // Names sort with the Latin "O'Neil" before the Hangul ones, and the first row fills the
    // selected code and name.
    QCOMPARE(column(picker, 1), (QStringList{"O'Neil 축산", "가나 정육", "다원 12 상회", "백%할인", "한우,정육 (주)"}));
    QCOMPARE(Control<TStringGrid>(picker, "StringGrid1")->cell(1, 0), QStringLiteral("거래처명"));
    QCOMPARE(TextOf(picker, "e_com_cd"), QStringLiteral("C04"));
    QCOMPARE(TextOf(picker, "e_com_nm"), QStringLiteral("O'Neil 축산"));
    QCOMPARE(TextOf(picker, "L_Cnt"), QStringLiteral("검색 건수 : 5"));
    QVERIFY(Control<TEdit>(picker, "e_find_cd")->hasFocus());
}

void TestPickers::searchesAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("codes");
    // "12" finds C12 by its code and 다원 12 상회 by its name, and the codes come out in name order.
    QTest::newRow("in code or name") << "12" << QStringList{"C12", "C03"};
    QTest::newRow("a quote, literally") << "'" << QStringList{"C04"};
    QTest::newRow("a comma") << "," << QStringList{"C02"};
    // Typed wildcards keep their meaning.
    QTest::newRow("percent") << "백%" << QStringList{"C05"};
    // "_" matches any one character, so C_2 finds C12 and C02.
    QTest::newRow("underscore") << "C_2" << QStringList{"C12", "C02"};
    QTest::newRow("ascii case ignored") << "o'n" << QStringList{"C04"};
}

void TestPickers::searchesAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, codes);
    Pickers data;
    ScreenUnderTest<TFrmMm_com> picker(FrmMm_com, "FrmMm_com");
    TypeOn(picker, typed);
    QCOMPARE(column(picker, 0), codes);
    QCOMPARE(TextOf(picker, "L_Cnt"), QStringLiteral("검색 건수 : %1").arg(codes.size()));
    // The first listed row becomes the selection.
    QCOMPARE(TextOf(picker, "e_com_cd"), codes.first());
}

void TestPickers::emptiedSearchEmptiesTheList()
{
    Pickers data;
    ScreenUnderTest<TFrmMm_com> picker(FrmMm_com, "FrmMm_com");
    TypeOn(picker, QStringLiteral("12"));
    // Two backspaces empty the search, which then lists nothing and clears the selection rather
    // than listing everything.
    PressOn(picker, Qt::Key_Backspace);
    PressOn(picker, Qt::Key_Backspace);
    QCOMPARE(Control<TStringGrid>(picker, "StringGrid1")->rowCount(), 0);
    QCOMPARE(TextOf(picker, "e_com_cd"), QString());
    QCOMPARE(TextOf(picker, "e_com_nm"), QString());
    QCOMPARE(TextOf(picker, "L_Cnt"), QStringLiteral("검색 건수 : 0"));
}

void TestPickers::nothingFoundKeepsTheSelection()
{
    Pickers data;
    ScreenUnderTest<TFrmMm_com> picker(FrmMm_com, "FrmMm_com");
    TypeOn(picker, QStringLiteral("다원"));
    // The second text is added to the first, so the search finds nothing but C03 stays selected
    // and is what OK confirms.
    TypeOn(picker, QStringLiteral("없음"));
    QCOMPARE(Control<TStringGrid>(picker, "StringGrid1")->rowCount(), 0);
    QCOMPARE(TextOf(picker, "e_com_cd"), QStringLiteral("C03"));
    Tap(picker, "b_ok");
    QCOMPARE(ComCd, QStringLiteral("C03"));
    QVERIFY(DlgOk);
}

void TestPickers::movesStayInside()
{
    Pickers data;
    ScreenUnderTest<TFrmMm_com> picker(FrmMm_com, "FrmMm_com");
    QStringList steps;
    // Starting at C04: prior stays C04, last gives C02, next stays C02, prior gives C05, first
    // gives C04, and prior stays C04.
    for (const char *button : {"b_prior", "b_last", "b_next", "b_prior", "b_first", "b_prior"}) {
        Tap(picker, button);
        steps << TextOf(picker, "e_com_cd");
    }
    QCOMPARE(steps, (QStringList{"C04", "C02", "C02", "C05", "C04", "C04"}));
}

void TestPickers::choiceRoundTripsThroughTheSettings()
{
    Pickers data;
    ModalAnswerer answers;
    answers.steps([](QWidget *picker) {
        TypeOn(picker, QStringLiteral("한우"));
        Tap(picker, "b_ok");
    });
    // The steps choose by typing 한우, and PickSupplier returns true once the choice is confirmed.
    QVERIFY(PickSupplier(QStringLiteral("매입업무 > 거래처 선택")));
    QCOMPARE(setting("com_cd"), QStringLiteral("C02"));
    QCOMPARE(setting("com_nm"), QStringLiteral("한우,정육 (주)"));
    QCOMPARE(ComNm, QStringLiteral("한우,정육 (주)"));
    QFile file(platform::HostPath(IniFileName));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The raw file holds the name with its comma and parentheses written as they are.
    QVERIFY(file.readAll().contains(QStringLiteral("com_nm=한우,정육 (주)").toUtf8()));
}

void TestPickers::nothingSelectedAsksForACode()
{
    // With no suppliers, OK has no code to confirm.
    LinkFixture fixture; // no supplier downloaded yet
    ScreenUnderTest<TFrmMm_com> picker(FrmMm_com, "FrmMm_com");
    ModalAnswerer answers;
    answers.press("b_ok");
    Tap(picker, "b_ok");
    QCOMPARE(answers.messages(), QStringList{QStringLiteral("거래처 코드를 입력하세요.")});
    // The picker stays open, and nothing is saved.
    QVERIFY(picker->isVisible());
    QCOMPARE(setting("com_cd"), QStringLiteral("(none)"));
}

void TestPickers::closeAndEscChooseNothing_data()
{
    QTest::addColumn<bool>("esc");
    QTest::newRow("닫기") << false;
    QTest::newRow("esc") << true;
}

void TestPickers::closeAndEscChooseNothing()
{
    QFETCH(bool, esc);
    Pickers data;
    ModalAnswerer answers;
    answers.steps([esc](QWidget *picker) {
        if (esc)
            PressOn(picker, Qt::Key_Escape);
        else
            Tap(picker, "b_close");
    });
    // DlgOk starts true, so the false result cannot come from a value left over.
    DlgOk = true;
    QVERIFY(!PickCustomer(QStringLiteral("판매업무 > 회원 선택")));
    QCOMPARE(setting("cust_cd"), QStringLiteral("(none)"));
}

void TestPickers::countHasSeparators()
{
    LinkFixture fixture;
    // A recursive insert adds 1234 suppliers, C1 to C1234.
    QVERIFY(Exec(QStringLiteral("insert into mm_com (com_cd, com_nm) with recursive n(i) as (select 1 union all "
                                "select i + 1 from n where i < 1234) select 'C' || i, 'name ' || i from n")));
    ScreenUnderTest<TFrmMm_com> picker(FrmMm_com, "FrmMm_com");
    QCOMPARE(TextOf(picker, "L_Cnt"), QStringLiteral("검색 건수 : 1,234"));
}

void TestPickers::customerNamesAreCutToEight()
{
    Pickers data;
    ScreenUnderTest<TFrmFindCust> picker(FrmFindCust, "FrmFindCust");
    // Its 9th and 10th characters still find it.
    TypeOn(picker, QStringLiteral("자차"));
    QCOMPARE(column(picker, 1), QStringList{QStringLiteral("가나다라마바사아")});
    Tap(picker, "b_ok");
    QCOMPARE(CustCd, QStringLiteral("M02"));
    QCOMPARE(CustNm, QStringLiteral("가나다라마바사아"));
}

void TestPickers::customerKeypadSearches()
{
    Pickers data;
    ScreenUnderTest<TFrmFindCust> picker(FrmFindCust, "FrmFindCust");
    ModalAnswerer answers;
    // The keypad answers 123, a code search that matches M123.
    answers.keypad(QStringLiteral("123"));
    Tap(picker, "b_cust_cd");
    QCOMPARE(TextOf(picker, "e_find_cd"), QStringLiteral("123"));
    // QTRY waits for the search that follows the keypad.
    QTRY_COMPARE(column(picker, 0), QStringList{QStringLiteral("M123")});
}

void TestPickers::customerKeypadRefusesANameSearch()
{
    Pickers data;
    ScreenUnderTest<TFrmFindCust> picker(FrmFindCust, "FrmFindCust");
    // With a name typed in the field, the keypad button shows a FrmMsg instead, and the text
    // stays.
    TypeOn(picker, QStringLiteral("김"));
    ModalAnswerer answers;
    answers.press("b_ok");
    Tap(picker, "b_cust_cd");
    QCOMPARE(answers.seen().value(0).name, QStringLiteral("FrmMsg"));
    QCOMPARE(TextOf(picker, "e_find_cd"), QStringLiteral("김"));
}

void TestPickers::browsingChoosesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("bottom 선택") << "b_ok";
    QTest::newRow("top 선택") << "b_ok2";
    QTest::newRow("double tap") << "double";
}

void TestPickers::browsingChoosesNothing()
{
    QFETCH(QString, how);
    Pickers data;
    QString caption;
    bool enabled = true;
    ModalAnswerer answers;
    answers.steps([&](QWidget *picker) {
        // The opener's browse setting survives the picker's own show.
        caption = Control<TSpeedButton>(picker, "b_ok")->text();
        enabled = Control<TSpeedButton>(picker, "b_ok")->isEnabled();
        auto *grid = Control<TStringGrid>(picker, "StringGrid1");
        if (how == QLatin1String("double")) {
            // A click followed by a double-click on the first data row.
            const QRect cell = grid->cellRect(0, 1);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        } else {
            Tap(picker, qPrintable(how));
        }
        // No browsing action closes the picker, so it is closed with b_close.
        QVERIFY(picker->isVisible());
        Tap(picker, "b_close");
    });
    QVERIFY(!PickCustomer(QStringLiteral("조회업무 > 회원 검색"), false));
    QCOMPARE(caption, QStringLiteral("-"));
    QVERIFY(!enabled);
    QCOMPARE(setting("cust_cd"), QStringLiteral("(none)"));
    QVERIFY(CustCd.isEmpty());
}

QTEST_MAIN(TestPickers)
#include "tst_pickers.moc"
