// The item lookup and the animal-master lookup, driven as a person does
// against the fake PC and a small fixture.

#include "core/kit/widgets/controls.h"
#include "core/kit/widgets/stringgrid.h"
#include "stock/frmds_id_mst.h"
#include "stock/frmmm_items.h"
#include "tests/support/connectedlink.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/screens/screentest.h"

#include <QTimer>
#include <QtTest>

namespace {

// Gathers the text of each named control in the order the names are given, so a whole record can
// be checked in one QCOMPARE against a list in that same order.
QStringList fields(QWidget *screen, std::initializer_list<const char *> names)
{
    QStringList texts;
    for (const char *name : names)
        texts << TextOf(screen, name);
    return texts;
}

// Seeds two animals and the code tables they join. The first row's big, yuk and sex codes each
// have a named row, though the ds_yuk row for 0110 is filed under big code 02 while the animal has
// 01. The second row's codes 09, 0990 and 9 have no named row at all. In its dochuk_nm the doubled
// quote is SQL's escape, so O'Neil is stored with one quote. A failing insert is reported with its
// SQL text as the message.
void animals()
{
    for (const char *sql :
         {"insert into ds_id_mst (id_no, big_cd, yuk_cd, sex_cd, grd_cd, dochuk_nm, dochuk_dt) values "
          "('002012345678', '01', '0110', '1', '1++', '부경축산', '2024-03-01')",
          "insert into ds_id_mst (id_no, big_cd, yuk_cd, sex_cd, grd_cd, dochuk_nm, dochuk_dt) values "
          "('002099999999', '09', '0990', '9', '2', 'O''Neil', '20240301')",
          "insert into ds_big (big_cd, big_nm) values ('01', '국내산')",
          "insert into ds_yuk (big_cd, yuk_cd, yuk_nm) values ('02', '0110', '한우')",
          "insert into ds_sex (sex_cd, sex_nm) values ('1', '암')"})
        QVERIFY2(Exec(QString::fromUtf8(sql)), sql);
}

// The seven record controls of the animal screen, in the order of the expected lists in
// animalFoundShowsItsRecord and animalLookups_data; those lists must keep seven entries in this
// order.
const std::initializer_list<const char *> AnimalFields = {"e_id_no", "e_big", "e_yuk", "e_sex_nm",
                                                           "e_grd", "e_dochuk_nm", "e_dochuk_dt"};

// Seeds two items and one promotion. 8801 has every column and a stock of 12.5. 8802 has no unit
// or volume, a cost of 'x' that is no number, and an empty sale. Only 8801 gets an mm_bar row, and
// its period is long over, so the item screen has both an ended promotion and a missing one to
// show.
void items()
{
    QVERIFY(Exec(QStringLiteral("insert into mm_items (item_cd, item_nm, unit_cd, volume, cost_pp, sale_pp, stock_cc) "
                                "values ('8801', '한우 등심', 'EA', '1', 1000, 1500, 12.5)")));
    QVERIFY(Exec(QStringLiteral("insert into mm_items (item_cd, item_nm, cost_pp, sale_pp, stock_cc) "
                                "values ('8802', '돼지 목살', 'x', '', 3)")));
    QVERIFY(Exec(QStringLiteral("insert into mm_bar (item_cd, ev_f_date, ev_t_date, ev_sale_pp, ev_cost_pp) "
                                "values ('8801', '2020-01-01', '2020-01-31', 1200, 900)")));
}

// Right-justifies a formatted amount to 16 characters with leading blanks, as the item screen's
// amount fields are expected to read: "1,500" becomes eleven blanks then "1,500".
QString w16(const char *number)
{
    return QString::fromLatin1(number).rightJustified(16);
}

} // namespace

class TestLookups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void animalFoundShowsItsRecord();
    void animalLookups_data();
    void animalLookups();
    void animalLookupFromTheMenuChoosesNothing();
    void itemWithAndWithoutPromotion_data();
    void itemWithAndWithoutPromotion();
    void itemRefreshedFromThePc();
    void itemShortOrMissing();
    void closeIgnoredDuringTheLookup();
    void webLookupAppliedIsLookedUpAgain_data();
    void webLookupAppliedIsLookedUpAgain();
};

void TestLookups::animalFoundShowsItsRecord()
{
    LinkFixture fixture;
    animals();
    // Set before the screen is built, so the title label can be compared with it on opening.
    ScreenTitle = QStringLiteral("조회업무 > 개체마스타 검색");
    ScreenUnderTest<TFrmDs_id_mst> screen(FrmDs_id_mst, "FrmDs_id_mst");
    QCOMPARE(Control<QLabel>(screen, "L_title")->text(), ScreenTitle);
    TypeOn(screen, QStringLiteral("002012345678"));
    PressOn(screen, Qt::Key_Return);
    // The meat kind joins on its own code alone, whatever its kind.
    QCOMPARE(fields(screen, AnimalFields),
             (QStringList{"002012345678", "국내산", "한우", "암", "1++", "부경축산", "2024-03-01"}));
    // A found record clears the entry and keeps focus there for the next number, whereas a miss
    // leaves the number in place (see animalLookups).
    QCOMPARE(TextOf(screen, "e_find_cd"), QString());
    QVERIFY(Control<TEdit>(screen, "e_find_cd")->hasFocus());
}

void TestLookups::animalLookups_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("failSelect");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("selected");
    const QStringList none(7, QString());
    // Codes with no named row show as blanks. The animal's own columns show as stored: grade 2,
    // the name with its single quote, and the dochuk_dt text without dashes.
    QTest::newRow("codes missing from their tables") << "002099999999" << false
                                                     << QStringList{"002099999999", "", "", "", "2", "O'Neil", "20240301"}
                                                     << "" << false;
    // A twelve-character number with no row: nothing is shown, and the number is left selected so
    // the next entry replaces it.
    QTest::newRow("miss: the number comes back selected") << "002000000000" << false << none << "002000000000" << true;
    // Dropping ds_sex makes the select fail for a number that would otherwise be found; the number
    // stays but is not selected.
    QTest::newRow("failed select: the number comes back") << "002012345678" << true << none << "002012345678" << false;
    // Three characters trigger no lookup, and the entry is left as typed with nothing selected.
    QTest::newRow("three characters are not looked up") << "002" << false << none << "002" << false;
    // The quote breaks nothing: the number is looked up, misses, and comes back selected like any
    // other miss.
    QTest::newRow("a quote is looked up as it is") << "00'2" << false << none << "00'2" << true;
}

// Runs each row of animalLookups_data on a freshly seeded fixture. It then checks the seven record
// fields, the text left in the entry, and that the selection is either the whole entry or empty,
// as the row asks.
void TestLookups::animalLookups()
{
    QFETCH(QString, typed);
    QFETCH(bool, failSelect);
    QFETCH(QStringList, shown);
    QFETCH(QString, entry);
    QFETCH(bool, selected);
    LinkFixture fixture;
    animals();
    // With ds_sex gone the record's select cannot run, which is the failed-select row's case.
    if (failSelect)
        QVERIFY(Exec(QStringLiteral("drop table ds_sex")));
    ScreenUnderTest<TFrmDs_id_mst> screen(FrmDs_id_mst, "FrmDs_id_mst");
    TypeOn(screen, typed);
    PressOn(screen, Qt::Key_Return);
    QCOMPARE(fields(screen, AnimalFields), shown);
    QCOMPARE(TextOf(screen, "e_find_cd"), entry);
    QCOMPARE(Control<TEdit>(screen, "e_find_cd")->selectedText(), selected ? entry : QString());
}

// Checks that SetOkButton("-", false) relabels and disables b_ok, and that closing with b_close
// leaves DlgOk false.
void TestLookups::animalLookupFromTheMenuChoosesNothing()
{
    LinkFixture fixture;
    ScreenUnderTest<TFrmDs_id_mst> screen(FrmDs_id_mst, "FrmDs_id_mst");
    screen->SetOkButton(QStringLiteral("-"), false);
    auto *ok = Control<TSpeedButton>(screen, "b_ok");
    QCOMPARE(ok->text(), QStringLiteral("-"));
    QVERIFY(!ok->isEnabled());
    // Set true first, so a false after b_close shows that the close itself cleared it.
    DlgOk = true;
    Tap(screen, "b_close");
    QVERIFY(!DlgOk);
}

// Expected texts follow the order of the field list in itemWithAndWithoutPromotion. For 8801 the
// stock 12.5 shows as 13, and amounts carry thousands separators padded by w16 while dates stay
// unpadded. For 8802 the amounts from 'x' and the empty sale read 0, and every promotion field is
// empty.
void TestLookups::itemWithAndWithoutPromotion_data()
{
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<QStringList>("shown");
    // A promotion that has ended is shown all the same; a stored text that is
    // no number shows as 0.
    QTest::newRow("with promotion") << "8801"
                                    << QStringList{"한우 등심", "EA", "1", w16("1,000"), w16("1,500"), w16("13"),
                                                   w16("900"), w16("1,200"), "2020-01-01", "2020-01-31"};
    QTest::newRow("without promotion") << "8802"
                                       << QStringList{"돼지 목살", "", "", w16("0"), w16("0"), w16("3"), "", "", "", ""};
}

void TestLookups::itemWithAndWithoutPromotion()
{
    QFETCH(QString, barcode);
    QFETCH(QStringList, shown);
    LinkFixture fixture; // no PC: the local rows are shown after the waits
    items();
    ScreenTitle = QStringLiteral("마스타 조회");
    ScreenUnderTest<TFrmMm_items> screen(FrmMm_items, "FrmMm_items");
    // The count covers both rows from items() and is shown on opening, before any lookup.
    QCOMPARE(Control<QLabel>(screen, "L_Cnt")->text(), QStringLiteral("전체 건수:2"));
    TypeOn(screen, barcode);
    PressOn(screen, Qt::Key_Return);
    QCOMPARE(fields(screen, {"e_item_nm", "e_unit_cd", "e_volume", "e_cost_pp", "e_sale_pp", "e_stock_cc",
                             "e_ev_cost_pp", "e_ev_sale_pp", "e_f_date", "e_t_date"}),
             shown);
    // Unlike the animal screen, a found item leaves the barcode selected in the entry, so the next
    // scan replaces it.
    QCOMPARE(Control<TEdit>(screen, "e_find_cd")->selectedText(), barcode);
}

// A barcode missing locally is answered by the fake PC's scripted x35 record, and the screen shows
// that answer. The exact sequence of request codes sent is then checked.
void TestLookups::itemRefreshedFromThePc()
{
    Connected link;
    QVERIFY(link.ok);
    items();
    // Nineteen empty fields, with only the set positions carrying values. The test therefore
    // relies on the screen reading the name from position 1 and the sale from position 5; position
    // 4 holds 700, which is not checked here.
    QStringList answer(19);
    answer[0] = QStringLiteral("8803");
    answer[1] = QStringLiteral("새 상품");
    answer[4] = QStringLiteral("700");
    answer[5] = QStringLiteral("990");
    link.pc.script(QStringLiteral("x35"), FakePc::Record(QStringLiteral("x35"), answer));
    ScreenUnderTest<TFrmMm_items> screen(FrmMm_items, "FrmMm_items");
    TypeOn(screen, QStringLiteral("8803"));
    PressOn(screen, Qt::Key_Return);
    QCOMPARE(TextOf(screen, "e_item_nm"), QStringLiteral("새 상품"));
    QCOMPARE(TextOf(screen, "e_sale_pp"), w16("990"));
    // Order and count both matter: an added, dropped or moved request fails this comparison.
    QCOMPARE(link.pc.codes(), (QStringList{"x56", "x35", "x56", "x57"}));
}

// Checks a barcode too short to look up (880) and one that is missing (8809). Neither shows a
// name, both stay selected in the entry, and b_delete then clears it.
void TestLookups::itemShortOrMissing()
{
    LinkFixture fixture;
    items();
    ScreenUnderTest<TFrmMm_items> screen(FrmMm_items, "FrmMm_items");
    TypeOn(screen, QStringLiteral("880"));
    PressOn(screen, Qt::Key_Return);
    QCOMPARE(TextOf(screen, "e_item_nm"), QString());
    QCOMPARE(TextOf(screen, "e_find_cd"), QStringLiteral("880"));
    // Left selected: the next entry replaces it, never joins it.
    QCOMPARE(Control<TEdit>(screen, "e_find_cd")->selectedText(), QStringLiteral("880"));
    // Since 880 was left selected, typing replaces it, so the entry reads 8809 and not 8808809.
    TypeOn(screen, QStringLiteral("8809"));
    PressOn(screen, Qt::Key_Return);
    QCOMPARE(TextOf(screen, "e_item_nm"), QString());
    QCOMPARE(Control<TEdit>(screen, "e_find_cd")->selectedText(), QStringLiteral("8809"));
    Tap(screen, "b_delete");
    QCOMPARE(TextOf(screen, "e_find_cd"), QString());
}

// Checks that b_close and Escape, pressed while a lookup waits for the PC, neither close nor
// delete the screen. The lookup must still finish with 8801's name from items().
void TestLookups::closeIgnoredDuringTheLookup()
{
    Connected link;
    QVERIFY(link.ok);
    items();
    // The fake PC is slowed with setPingDelay(300), so the timer below fires at 100 ms while the
    // lookup still waits.
    link.pc.setPingDelay(300);
    ScreenUnderTest<TFrmMm_items> screen(FrmMm_items, "FrmMm_items");
    // A QPointer turns null if the screen is deleted, so the checks after Return can tell whether
    // a close got through.
    QPointer<TFrmMm_items> alive = screen.get();
    // Tapped while the lookup waits for the PC.
    QTimer::singleShot(100, screen, [&] {
        Tap(alive, "b_close");
        PressOn(alive, Qt::Key_Escape);
    });
    TypeOn(screen, QStringLiteral("8801"));
    PressOn(screen, Qt::Key_Return);
    QVERIFY(alive);
    QVERIFY(alive->isVisible());
    QCOMPARE(TextOf(alive, "e_item_nm"), QStringLiteral("한우 등심"));
}

void TestLookups::webLookupAppliedIsLookedUpAgain_data()
{
    QTest::addColumn<bool>("apply");
    QTest::newRow("applied") << true;
    QTest::newRow("closed") << false;
}

// Checks the web price lookup opened by b_web: its title and the barcode it receives. The dialog
// is then either closed, or a grid row is chosen and applied with b_myShop. When applied, the sale
// shows the row's 2500 and the item is looked up at the PC a second time.
void TestLookups::webLookupAppliedIsLookedUpAgain()
{
    QFETCH(bool, apply);
    Connected link;
    QVERIFY(link.ok);
    // The price service takes barcodes of 8 characters or more.
    QVERIFY(Exec(QStringLiteral("insert into mm_items (item_cd, item_nm, cost_pp, sale_pp) "
                                "values ('88012345', '한우 등심', 1000, 1500)")));
    // Twelve fields: the barcode at 2, the name at 3, 1800 at 5 and 2500 at 7. The 2500 is the
    // figure expected to reach e_sale_pp when applied.
    QStringList row(12);
    row[2] = QStringLiteral("88012345");
    row[3] = QStringLiteral("한우 등심");
    row[5] = QStringLiteral("1800");
    row[7] = QStringLiteral("2500");
    link.pc.script(QStringLiteral("x66"), FakePc::Frame(QStringLiteral("x68"), QStringLiteral("1")) +
                                              FakePc::Record(QStringLiteral("x66"), row) +
                                              FakePc::Frame(QStringLiteral("x67"), QStringLiteral("x67")));
    ScreenUnderTest<TFrmMm_items> screen(FrmMm_items, "FrmMm_items");
    TypeOn(screen, QStringLiteral("88012345"));
    PressOn(screen, Qt::Key_Return);
    // Before the web lookup the sale shows the local 1500, formatted and padded.
    QCOMPARE(TextOf(screen, "e_sale_pp"), w16("1,500"));
    QString title, barcode;
    ModalAnswerer answers;
    answers.steps([&](QWidget *lookup) {
        title = Control<QLabel>(lookup, "L_title")->text();
        barcode = Control<TEdit>(lookup, "e_find_cd")->text();
        if (!apply)
            return Tap(lookup, "b_close");
        auto *grid = Control<TStringGrid>(lookup, "StringGrid1");
        // The grid fills after the dialog opens, so this polls until the one scripted row is there
        // before tapping it.
        QTRY_COMPARE(grid->dataRows(), 1);
        TapAt(grid->viewport(), grid->cellRect(0, 1).center());
        Tap(lookup, "b_myShop");
    });
    // When applied, a further modal after the lookup dialog is answered with b_ok.
    if (apply)
        answers.press("b_ok");
    Tap(screen, "b_web");
    QVERIFY(answers.waitAnswered());
    QCOMPARE(title, QStringLiteral("매입가(웹)조회"));
    QCOMPARE(barcode, QStringLiteral("88012345"));
    if (apply)
        QTRY_COMPARE(TextOf(screen, "e_sale_pp"), w16("2,500"));
    // Gives a late request time to reach the fake PC, so the closed case really counts only one
    // x35.
    QTest::qWait(50);
    QCOMPARE(link.pc.codes().count(QStringLiteral("x35")), apply ? 2 : 1);
}

QTEST_MAIN(TestLookups)
#include "tst_lookups.moc"
