// The rules of a meat sale line without a screen: voucher and line numbers
// per customer, terminal and date (as numbers), the names looked up for a
// scan, the line as stored, the saves refused, and the undo of the last line.

#include "purchasing/saleline.h"
#include "tests/purchasing/salefixture.h"

#include <QtTest>

namespace {

// The time given to every save; storesTheLineAsScanned reads it back as "12:00:05", so the seconds
// are stored too.
const QTime Noon(12, 0, 5);

// What a label scan puts into the record, with its names.
TR_Animal Scanned(const QString &label, TR_Animal animal = {})
{
    // The decoded label is used through * without a check, so every label passed in here must
    // decode under SaleLabelTag.
    ApplyLabel(animal, *DecodeProductionLabel(label, SaleLabelTag));
    // QVERIFY returns from the function it is written in. Wrapped in a void lambda, it can mark
    // the test failed while Scanned still returns the animal.
    [&] { QVERIFY(LookupLabelNames(animal)); }();
    return animal;
}

// Takes the first row that matches the clause, or an empty list when none does. Items 0 to 19 are
// the stored columns in this order, and items 20 to 22 are the storage types of tt_no, sun_bun and
// item_cd.
QStringList Line(const QString &where, const QVariantList &values = {})
{
    return Rows(QStringLiteral("select pos_no, sale_dt, sale_tm, tt_no, sun_bun, item_cd, sale_wt, back_fg, sale_fg, "
                               "id_no, part_cd, cust_cd, dochuk_nm, dochuk_dt, big_cd, yuk_cd, sex_cd, grd_cd, sc_fg, "
                               "prod_no, typeof(tt_no), typeof(sun_bun), typeof(item_cd) from ds_sale_tt where ")
                    + where,
                values)
        .value(0);
}

} // namespace

// Each slot builds its own SaleFixture before it reads or writes ds_sale_tt.
class TestSaleRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numbersTheNextLine_data();
    void numbersTheNextLine();
    void storesTheLineAsScanned();
    void refusedSavesStoreNothing_data();
    void refusedSavesStoreNothing();
    void animalLookup();
    void labelNamesFollowTheirCodes();
    void undoTakesTheCustomersLastLine();
};

void TestSaleRules::numbersTheNextLine_data()
{
    // Stored lines as "terminal date customer voucher line", then the voucher
    // and line the next save of customer M01 on 0021 today gets.
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<qint64>("tt");
    QTest::addColumn<qint64>("sun");
    QTest::newRow("first of the day") << QStringList{} << qint64(1) << qint64(1);
    QTest::newRow("after two other customers") << QStringList{"0021 T M02 1 1", "0021 T M09 2 1", "0021 T M09 2 2"}
                                               << qint64(3) << qint64(1);
    QTest::newRow("own voucher continues") << QStringList{"0021 T M02 1 1", "0021 T M01 2 1", "0021 T M01 2 2",
                                                          "0021 T M02 1 2"}
                                           << qint64(2) << qint64(3);
    // The values are compared as numbers, not as text. As text "9" would sort after "10", and the
    // next voucher would come out wrong.
    QTest::newRow("voucher 10 after 9") << QStringList{"0021 T M02 8 1", "0021 T M03 9 1"} << qint64(10) << qint64(1);
    QTest::newRow("voucher 11 after 10") << QStringList{"0021 T M03 9 1", "0021 T M02 10 1"} << qint64(11)
                                         << qint64(1);
    QTest::newRow("line 10 after 9") << QStringList{"0021 T M01 4 8", "0021 T M01 4 9"} << qint64(4) << qint64(10);
    // The rows are stored out of order, so the result must come from the largest line number, not
    // from the last row stored.
    QTest::newRow("line 100 after 99") << QStringList{"0021 T M01 4 99", "0021 T M01 4 9"} << qint64(4)
                                       << qint64(100);
    // As text "99" is the largest of "100" and "99". Only a numeric maximum gives 101.
    QTest::newRow("line 101 after 100") << QStringList{"0021 T M01 4 100", "0021 T M01 4 99"} << qint64(4)
                                        << qint64(101);
    QTest::newRow("other terminals do not count") << QStringList{"0022 T M01 7 1", "0022 T M02 8 1"} << qint64(1)
                                                  << qint64(1);
    // Yesterday's rows do not count, even those of M01 itself.
    QTest::newRow("a new day starts again") << QStringList{"0021 Y M01 5 1", "0021 Y M02 6 1"} << qint64(1)
                                            << qint64(1);
    QTest::newRow("today after yesterday's") << QStringList{"0021 Y M01 5 3", "0021 T M02 1 1"} << qint64(2)
                                             << qint64(1);
}

void TestSaleRules::numbersTheNextLine()
{
    QFETCH(QStringList, stored);
    QFETCH(qint64, tt);
    QFETCH(qint64, sun);
    SaleFixture data;
    int n = 0;
    // ++n gives each stored row its own prod_no, all of them different from the label saved below.
    // A label that is already stored refuses the save (see refusedSavesStoreNothing).
    for (const QString &line : stored) {
        const QStringList f = line.split(QLatin1Char(' '));
        // Stored as texts: the column's integer affinity makes numbers of them.
        QVERIFY(Exec(QStringLiteral("insert into ds_sale_tt (pos_no, sale_dt, cust_cd, tt_no, sun_bun, prod_no) "
                                    "values (?, ?, ?, ?, ?, ?)"),
                     {f[0], f[1] == QLatin1String("T") ? Today : Yesterday, f[2], f[3], f[4], QString::number(++n)}));
    }
    const SaleVoucher voucher{QStringLiteral("0021"), Today, QStringLiteral("M01")};
    // The voucher predicted before the save must be the one the save then uses.
    QCOMPARE(FindTtNo(voucher), std::optional<qint64>(tt));
    QCOMPARE(SaveSaleLine(voucher, Scanned(Label("011001", 1200, 1)), Noon), SaleSave::Saved);
    // Only the newly saved row carries this label as prod_no.
    const QStringList line = Line(QStringLiteral("prod_no = ?"), {Label("011001", 1200, 1)});
    // Items 3 and 4 are tt_no and sun_bun.
    QCOMPARE(line.mid(3, 2), (QStringList{QString::number(tt), QString::number(sun)}));
    QCOMPARE(line.mid(20, 2), (QStringList{"integer", "integer"}));
    // Every row in the table must hold integers, the inserted text rows as well as the saved one.
    QCOMPARE(Rows(QStringLiteral("select count(*) from ds_sale_tt where typeof(tt_no) <> 'integer' or "
                                 "typeof(sun_bun) <> 'integer'")),
             QList<QStringList>{{"0"}});
}

void TestSaleRules::storesTheLineAsScanned()
{
    SaleFixture data;
    TR_Animal animal;
    // The animal is looked up first, so the label scanned next is merged into its record rather
    // than into an empty one.
    QCOMPARE(LookupAnimal(Cow, animal), Lookup::Found);
    // 1005 g is 1.01 kg, from the whole grams.
    animal = Scanned(Label("011002", 1005, 7), animal);
    const SaleVoucher voucher{QStringLiteral("0021"), Today, QStringLiteral("M01")};
    QCOMPARE(SaveSaleLine(voucher, animal, Noon), SaleSave::Saved);
    // Only one row exists, so "1" selects it. big_cd "01" and yuk_cd "0110" are the first two and
    // four digits of the part code "011002". item_cd is stored as empty text, and both flags are
    // "0".
    QCOMPARE(Line(QStringLiteral("1")),
             (QStringList{"0021", Today, "12:00:05", "1", "1", "", "1.01", "0", "0", Cow, "011002", "M01", "협신식품",
                          "2024-03-10", "01", "0110", "1", "1+", "0", Label("011002", 1005, 7), "integer", "integer",
                          "text"}));
    // A label without an animal: its own codes, nothing of an animal.
    QCOMPARE(SaveSaleLine(voucher, Scanned(Label("412001", 2000, 8)), Noon), SaleSave::Saved);
    // This is the second line of the same voucher 1. The part code "412001" gives big_cd "41" and
    // yuk_cd "4120", and 2000 g is stored as "2", without trailing zeros.
    QCOMPARE(Line(QStringLiteral("sun_bun = 2")),
             (QStringList{"0021", Today, "12:00:05", "1", "2", "", "2", "0", "0", "", "412001", "M01", "", "", "41",
                          "4120", "", "", "0", Label("412001", 2000, 8), "integer", "integer", "text"}));
}

// Each row expects one refusal. The check after the save requires that the table keeps its row
// count in every case.
void TestSaleRules::refusedSavesStoreNothing_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<int>("grams");
    QTest::addColumn<QString>("soldOn"); // "terminal date" of an earlier sale of the label
    QTest::addColumn<bool>("refuseInserts");
    QTest::addColumn<SaleSave>("result");
    QTest::newRow("no customer") << "" << 1200 << "" << false << SaleSave::NoCustomer;
    // 4 g counts as no label at all, not as a light line.
    QTest::newRow("4 g weighs nothing") << "M01" << 4 << "" << false << SaleSave::NoLabel;
    // An earlier sale of the same label refuses the save whatever terminal or date that sale was
    // on (this row and the next).
    QTest::newRow("sold on another terminal") << "M01" << 1200 << "0022 " + Today << false << SaleSave::AlreadySold;
    QTest::newRow("sold yesterday") << "M01" << 1200 << "0021 " + Yesterday << false << SaleSave::AlreadySold;
    // RefuseInserts makes the database reject the insert itself, and that gives InsertFailed.
    QTest::newRow("database refuses") << "M01" << 1200 << "" << true << SaleSave::InsertFailed;
}

void TestSaleRules::refusedSavesStoreNothing()
{
    QFETCH(QString, customer);
    QFETCH(int, grams);
    QFETCH(QString, soldOn);
    QFETCH(bool, refuseInserts);
    QFETCH(SaleSave, result);
    SaleFixture data;
    const QString label = Label("011001", grams, 1);
    if (!soldOn.isEmpty())
        StoreSale(qPrintable(soldOn.section(' ', 0, 0)), soldOn.section(' ', 1), "M02", 1, 1, label);
    if (refuseInserts)
        QVERIFY(RefuseInserts(QStringLiteral("ds_sale_tt")));
    // The count is taken after the earlier sale is stored, so only the refused save itself is
    // measured.
    const int before = CountRows(QStringLiteral("ds_sale_tt"));
    TR_Animal animal;
    // A found animal with a label that decodes leaves the named refusal as the only reason for the
    // result.
    QCOMPARE(LookupAnimal(Cow, animal), Lookup::Found);
    QCOMPARE(SaveSaleLine({QStringLiteral("0021"), Today, customer}, Scanned(label, animal), Noon), result);
    QCOMPARE(CountRows(QStringLiteral("ds_sale_tt")), before);
}

void TestSaleRules::animalLookup()
{
    SaleFixture data;
    TR_Animal animal = Scanned(Label("011001", 1200, 1));
    // The lookup replaces the whole record: all the animal fields come from the master, and the
    // scanned label's fields are dropped.
    QCOMPARE(LookupAnimal(Cow, animal), Lookup::Found);
    QCOMPARE((QStringList{animal.id_no, animal.big_cd, animal.big_nm, animal.yuk_cd, animal.yuk_nm, animal.sex_cd,
                          animal.sex_nm, animal.grd_cd, animal.dochuk_nm, animal.dochuk_dt}),
             (QStringList{Cow, "01", "국내산", "0110", "한우", "1", "암", "1+", "협신식품", "2024-03-10"}));
    // The label scanned before it is gone with the record.
    QCOMPARE(animal.prod_no, QString());
    QCOMPARE(animal.sale_wt, Money());
    // NotFound empties the record completely, including what the previous lookup had filled in.
    QCOMPARE(LookupAnimal(Unknown, animal), Lookup::NotFound);
    QVERIFY(animal.Empty());
}

void TestSaleRules::labelNamesFollowTheirCodes()
{
    SaleFixture data;
    TR_Animal animal;
    QCOMPARE(LookupAnimal(Bull, animal), Lookup::Found);
    // The Bull's master name for its sex is "해당무".
    QCOMPARE(animal.sex_nm, QStringLiteral("해당무"));
    // The label's origin and kind replace the animal's; "해당무" shows as no sex.
    animal = Scanned(Label("011001", 1200, 1), animal);
    QCOMPARE((QStringList{animal.big_cd, animal.big_nm, animal.yuk_cd, animal.yuk_nm, animal.part_nm, animal.sex_cd,
                          animal.sex_nm, animal.id_no}),
             (QStringList{"01", "국내산", "0110", "한우", "등심", "9", "", Bull}));
    // Codes that no master knows: no name of the label before stays beside them.
    animal = Scanned(Label("773301", 1200, 2), animal);
    // Each name is looked up again from its code. An unknown code leaves its name empty rather
    // than keeping the previous label's name.
    QCOMPARE((QStringList{animal.big_cd, animal.big_nm, animal.yuk_cd, animal.yuk_nm, animal.part_cd, animal.part_nm}),
             (QStringList{"77", "", "7733", "", "773301", ""}));
    // A name set by hand beside code "5" does not survive the next scan, which leaves sex_nm
    // empty.
    animal.sex_cd = QStringLiteral("5");
    animal.sex_nm = QStringLiteral("암");
    animal = Scanned(Label("011001", 1200, 3), animal);
    QCOMPARE(animal.sex_nm, QString());
}

void TestSaleRules::undoTakesTheCustomersLastLine()
{
    SaleFixture data;
    const SaleVoucher voucher{QStringLiteral("0021"), Today, QStringLiteral("M01")};
    // With no rows stored, the undo reports Nothing instead of failing.
    QCOMPARE(UndoLastSaleLine(voucher), SaleUndo::Nothing);
    // The arguments are terminal, date, customer, voucher and line. Only the first two rows belong
    // to the voucher being undone.
    StoreSale("0021", Today, "M01", 2, 1);
    StoreSale("0021", Today, "M01", 2, 2);
    StoreSale("0021", Today, "M02", 1, 3);
    StoreSale("0022", Today, "M01", 2, 3);
    StoreSale("0021", Yesterday, "M01", 2, 3);
    QCOMPARE(UndoLastSaleLine(voucher), SaleUndo::Deleted);
    QCOMPARE(Rows(QStringLiteral("select pos_no, sale_dt, cust_cd, sun_bun from ds_sale_tt order by 1, 2, 3, 4")),
             (QList<QStringList>{{"0021", Yesterday, "M01", "3"},
                                 {"0021", Today, "M01", "1"},
                                 {"0021", Today, "M02", "3"},
                                 {"0022", Today, "M01", "3"}}));
    // Once deletes are refused, the undo reports Failed and all four remaining rows stay.
    QVERIFY(RefuseDeletes(QStringLiteral("ds_sale_tt")));
    QCOMPARE(UndoLastSaleLine(voucher), SaleUndo::Failed);
    QCOMPARE(CountRows(QStringLiteral("ds_sale_tt")), 4);
}

// This suite needs no widgets, so it runs under a core application.
QTEST_GUILESS_MAIN(TestSaleRules)
#include "tst_salerules.moc"
