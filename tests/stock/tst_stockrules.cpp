// The rules of both stock counts without a screen: the running total of an
// item with its book stock and difference, numbers the PC stored as texts,
// the count caption, and one row per label and count date.

#include "core/productionlabel.h"
#include "core/textutil.h"
#include "stock/countcaption.h"
#include "stock/itemcount.h"
#include "stock/meatcount.h"
#include "tests/support/linkfixture.h"

#include <QtTest>

namespace {

// One production label, reused for every save and delete in labelOncePerCountDate.
const QString Label = QStringLiteral("012403150110010012340012");

// The columns are listed in a fixed order so that each row compares field by field with the
// expected list built in countsAddUp.
QList<QStringList> stockRows()
{
    return Rows(QStringLiteral("select item_cd, st_tm, st_cnt, mm_cnt, plus_cnt, cost_pp, sale_pp, sc_fg from tt_st"));
}

Money whole(qint64 units)
{
    return Money::fromWhole(units);
}

} // namespace

class TestStockRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsAddUp_data();
    void countsAddUp();
    void refusedCountChangesNothing_data();
    void refusedCountChangesNothing();
    void countCaption_data();
    void countCaption();
    void labelOncePerCountDate();
    void partNames();
};

void TestStockRules::countsAddUp_data()
{
    QTest::addColumn<QString>("before"); // the row's st_cnt before, "" for no row
    QTest::addColumn<int>("counted");
    QTest::addColumn<int>("book");
    QTest::addColumn<QStringList>("after"); // st_cnt, mm_cnt, plus_cnt
    // These rows trace st_cnt = before + counted and plus_cnt = st_cnt - book. For example 0 + 5 =
    // 5 and 5 - 12 = -7, then 5 + 3 = 8 and 8 - 12 = -4, and 8 - 5 = 3 with 3 - 2 = 1.
    QTest::newRow("first count") << "" << 5 << 12 << QStringList{"5", "12", "-7"};
    QTest::newRow("added to the total") << "5" << 3 << 12 << QStringList{"8", "12", "-4"};
    QTest::newRow("negative subtracts") << "8" << -5 << 2 << QStringList{"3", "2", "1"};
    // The quotes make the insert store a text, and the expected 0 + 4 = 4 and 4 - 1 = 3 show that
    // such a total counts as zero.
    QTest::newRow("a total stored as text") << "'abc'" << 4 << 1 << QStringList{"4", "1", "3"};
}

void TestStockRules::countsAddUp()
{
    QFETCH(QString, before);
    QFETCH(int, counted);
    QFETCH(int, book);
    QFETCH(QStringList, after);
    LinkFixture fixture;
    // before goes into the statement unquoted, so numbers are stored as numbers and only the
    // quoted case is stored as text.
    if (!before.isEmpty())
        QVERIFY(Exec(QStringLiteral("insert into tt_st values ('880', '09:00:00', %1, 0, 0, 0, 0, '0')").arg(before)));
    Money total;
    // The last two values come back in the row as cost_pp and sale_pp, and the passed time lands
    // in st_tm only when no row existed.
    QCOMPARE(AddItemCount({QStringLiteral("880"), whole(counted), whole(book), whole(1000), whole(1500)},
                          QStringLiteral("10:11:12"), &total),
             CountSave::Saved);
    // The total handed back equals the new st_cnt, the first value of after.
    QCOMPARE(total, whole(after.first().toInt()));
    // The time of the first count stays.
    const QString time = before.isEmpty() ? QStringLiteral("10:11:12") : QStringLiteral("09:00:00");
    // Exactly one row must exist for 880 afterwards, with sc_fg "0".
    const QStringList expected = QStringList{"880", time} + after + QStringList{"1000", "1500", "0"};
    QCOMPARE(stockRows(), QList<QStringList>{expected});
}

void TestStockRules::refusedCountChangesNothing_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("item"); // 881 has been counted, 880 not
    QTest::newRow("insert refused") << "create trigger refuse before insert on tt_st begin select raise(abort, 'no'); end"
                                    << "880";
    QTest::newRow("update refused") << "create trigger refuse before update on tt_st begin select raise(abort, 'no'); end"
                                    << "881";
    // The select of the total fails: the count must not pass for saved.
    QTest::newRow("total unreadable, new") << "alter table tt_st rename column st_cnt to st_cnt_old" << "880";
    QTest::newRow("total unreadable, counted") << "alter table tt_st rename column st_cnt to st_cnt_old" << "881";
}

void TestStockRules::refusedCountChangesNothing()
{
    QFETCH(QString, sql);
    QFETCH(QString, item);
    LinkFixture fixture;
    // The counted row is inserted before the trigger or rename is applied, so its own insert is
    // not refused.
    QVERIFY(Exec(QStringLiteral("insert into tt_st values ('881', '09:00:00', 2, 0, 0, 0, 0, '0')")));
    QVERIFY(Exec(sql));
    const auto before = Rows(QStringLiteral("select * from tt_st"));
    Money total;
    // Failed must come back and every row must stay unchanged, whether the write broke or the read
    // of the total did.
    QCOMPARE(AddItemCount({item, whole(1), whole(0), whole(0), whole(0)}, "10:00:00", &total), CountSave::Failed);
    QCOMPARE(Rows(QStringLiteral("select * from tt_st")), before);
}

void TestStockRules::countCaption_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("caption");
    // Ten bytes of UTF-8: "건" counts three.
    QTest::newRow("0") << qint64(0) << "     0 건";
    // The padding fills to ten bytes: one space, five for 1,234, one space and three for the last
    // character; the zero row likewise uses five spaces.
    QTest::newRow("1,234") << qint64(1234) << " 1,234 건";
    // Nine digits and commas plus a space and the three-byte character make thirteen bytes, so no
    // padding is added and nothing is cut.
    QTest::newRow("longer than ten bytes") << qint64(1234567) << "1,234,567 건";
}

void TestStockRules::countCaption()
{
    QFETCH(qint64, count);
    QFETCH(QString, caption);
    QCOMPARE(CountCaption(count), caption);
}

void TestStockRules::labelOncePerCountDate()
{
    LinkFixture fixture;
    QCOMPARE(SaveProdCount("2024-03-01", Label, "10:00:00"), ProdCountSave::Saved);
    // The same label on the same count date is refused as Duplicate, while a later date saves it
    // again.
    QCOMPARE(SaveProdCount("2024-03-01", Label, "10:00:05"), ProdCountSave::Duplicate);
    QCOMPARE(SaveProdCount("2024-03-02", Label, "10:00:09"), ProdCountSave::Saved);
    // An empty label is turned away, and the select below still shows only the two saved rows,
    // each with "0" as its last field.
    QCOMPARE(SaveProdCount("2024-03-02", QString(), "10:00:09"), ProdCountSave::NothingScanned);
    QCOMPARE(Rows(QStringLiteral("select * from ds_prod_st order by st_dt")),
             (QList<QStringList>{{"2024-03-01", Label, "10:00:00", "0"}, {"2024-03-02", Label, "10:00:09", "0"}}));
    QVERIFY(DeleteProdCount("2024-03-01", Label));
    // Deleting a row that is already gone still reports success, and only the later date's row
    // remains.
    QVERIFY(DeleteProdCount("2024-03-01", Label));
    QCOMPARE(CountRows(QStringLiteral("ds_prod_st")), 1);
    // With inserts refused by a trigger the save reports Failed, and with deletes refused the
    // delete returns false.
    QVERIFY(RefuseInserts(QStringLiteral("ds_prod_st")));
    QCOMPARE(SaveProdCount("2024-03-05", Label, "10:00:00"), ProdCountSave::Failed);
    QVERIFY(RefuseDeletes(QStringLiteral("ds_prod_st")));
    QVERIFY(!DeleteProdCount("2024-03-02", Label));
}

void TestStockRules::partNames()
{
    LinkFixture fixture;
    // The part row's first two codes match the ds_big and ds_yuk rows, and the test expects all
    // three names to come back together.
    QVERIFY(Exec(QStringLiteral("insert into ds_part values ('02', '0220', '011001', '등심')")));
    QVERIFY(Exec(QStringLiteral("insert into ds_big values ('02', '육우')")));
    QVERIFY(Exec(QStringLiteral("insert into ds_yuk values ('02', '0220', '육우고기')")));
    TR_Animal record;
    QVERIFY(ReadPartNames(QStringLiteral("011001"), &record));
    QCOMPARE((QStringList{record.big_cd, record.yuk_cd, record.part_cd, record.part_nm, record.big_nm, record.yuk_nm}),
             (QStringList{"02", "0220", "011001", "등심", "육우", "육우고기"}));
    TR_Animal unknown;
    // An unknown part code still returns true and leaves the record empty.
    QVERIFY(ReadPartNames(QStringLiteral("999999"), &unknown));
    QVERIFY(unknown.Empty());
}

QTEST_MAIN(TestStockRules)
#include "tst_stockrules.moc"
