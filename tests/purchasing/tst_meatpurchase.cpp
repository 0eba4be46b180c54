// The meat purchase rules without a screen: what a scan is by its length, the
// row a purchase barcode becomes, the duplicate test per date, and the count
// as the top bar shows it.

#include "core/textutil.h"
#include "purchasing/meatpurchase.h"
#include "tests/support/linkfixture.h"

#include <QtTest>

// Checks the meat purchase rules with no screen: a table of scans whose kind ClassifyMeatScan
// decides by character count, a save sequence showing that the duplicate test keys on date and
// barcode, the two ways a save can fail, and the count caption. Each save test builds its own
// LinkFixture, so it starts from an empty ds_buy_tmp and changes the table freely.
class TestMeatPurchase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void classifiesByLength_data();
    void classifiesByLength();
    void savesOneRowPerBarcodeAndDate_data();
    void savesOneRowPerBarcodeAndDate();
    void refusedStatementsWriteNothing();
    void countText();
};

void TestMeatPurchase::classifiesByLength_data()
{
    QTest::addColumn<QString>("scan");
    QTest::addColumn<int>("kind");
    // Every scan is n copies of '7', so only the length differs between rows.
    const auto digits = [](int n) { return QString(n, QLatin1Char('7')); };
    QTest::newRow("empty") << QString() << int(MeatScan::None);
    // Lengths 1, 11, 13 and 17 sit around the 12 of an animal number and below the 18 of a
    // purchase barcode, and each of them is dropped.
    for (int n : {1, 11, 13, 17})
        QTest::newRow(qPrintable(QStringLiteral("%1 characters").arg(n))) << digits(n) << int(MeatScan::Dropped);
    QTest::newRow("12 characters") << digits(12) << int(MeatScan::AnimalNumber);
    // From 18 characters up, checked as far as 60, a scan is a purchase barcode.
    for (int n : {18, 19, 40, 60})
        QTest::newRow(qPrintable(QStringLiteral("%1 characters").arg(n))) << digits(n)
                                                                          << int(MeatScan::PurchaseBarcode);
    // Blanks are not trimmed: twelve spaces still count as an animal number.
    QTest::newRow("12 blanks") << QString(12, QLatin1Char(' ')) << int(MeatScan::AnimalNumber);
    // Twelve Korean syllables, each a single UTF-16 unit, classify as 12 characters.
    QTest::newRow("12 Korean characters") << QStringLiteral("한우등심한우등심한우등심") << int(MeatScan::AnimalNumber);
    // Characters outside the basic plane count once, not as two UTF-16 units.
    QTest::newRow("9 emoji") << QStringLiteral("🐄").repeated(9) << int(MeatScan::Dropped);
}

void TestMeatPurchase::classifiesByLength()
{
    QFETCH(QString, scan);
    QFETCH(int, kind);
    QCOMPARE(int(ClassifyMeatScan(scan)), kind);
}

void TestMeatPurchase::savesOneRowPerBarcodeAndDate_data()
{
    QTest::addColumn<QString>("barcode");
    QTest::addColumn<QString>("idNo");
    QTest::newRow("digits") << "880123456789012345" << "002012345678";
    // Quotes, a semicolon, Korean and an empty animal number must come back from the table exactly
    // as given.
    QTest::newRow("quotes and Korean") << "88'01\"한우; drop table ds_buy_tmp;--" << "";
}

void TestMeatPurchase::savesOneRowPerBarcodeAndDate()
{
    QFETCH(QString, barcode);
    QFETCH(QString, idNo);
    LinkFixture fixture;
    // Fields go in the order date, barcode, supplier code, animal number and time, matching the
    // columns read back below.
    const MeatPurchase row{"2024-03-01", barcode, "C01", idNo, "09:15:00"};
    QCOMPARE(SaveMeatPurchase(row), MeatPurchaseSave::Stored);
    // The same date and barcode with another supplier and time is still a duplicate, so the test
    // looks only at date and barcode.
    QCOMPARE(SaveMeatPurchase({"2024-03-01", barcode, "C02", "", "09:16:00"}), MeatPurchaseSave::Duplicate);
    // The same barcode on the next day is a new row.
    QCOMPARE(SaveMeatPurchase({"2024-03-02", barcode, "C02", "", "09:17:00"}), MeatPurchaseSave::Stored);
    // sc_fg reads back as "0" for both rows, though the MeatPurchase carries no such field.
    const QList<QStringList> expected{{"2024-03-01", barcode, "C01", idNo, "09:15:00", "0"},
                                      {"2024-03-02", barcode, "C02", "", "09:17:00", "0"}};
    QCOMPARE(Rows("select buy_dt, prod_no, com_cd, id_no, buy_tm, sc_fg from ds_buy_tmp order by buy_dt"), expected);
    // value_or(-1) turns a failed count into -1, so the compare fails visibly.
    QCOMPARE(CountMeatPurchases().value_or(-1), 2);
    // The delete matches date and barcode, so the 2024-03-02 row with the same barcode stays.
    QVERIFY(DeleteMeatPurchase("2024-03-01", barcode));
    QCOMPARE(Rows("select buy_dt from ds_buy_tmp"), QList<QStringList>{{"2024-03-02"}});
}

void TestMeatPurchase::refusedStatementsWriteNothing()
{
    LinkFixture fixture;
    // Only inserts are refused, so the duplicate check still runs and the result is InsertFailed.
    QVERIFY(RefuseInserts("ds_buy_tmp"));
    QCOMPARE(SaveMeatPurchase({"2024-03-01", QString(18, QLatin1Char('1')), "C01", "", "09:15:00"}),
             MeatPurchaseSave::InsertFailed);
    QCOMPARE(CountRows("ds_buy_tmp"), 0);
    // With the table gone, the duplicate check itself fails, giving CheckFailed, and the count
    // comes back as an empty optional.
    QVERIFY(Exec("drop table ds_buy_tmp"));
    QCOMPARE(SaveMeatPurchase({"2024-03-01", QString(18, QLatin1Char('1')), "C01", "", "09:15:00"}),
             MeatPurchaseSave::CheckFailed);
    QVERIFY(!CountMeatPurchases());
}

void TestMeatPurchase::countText()
{
    // Ten bytes of UTF-8, "건" taking three.
    QCOMPARE(CountCaption(0), QStringLiteral("     0 건"));
    // The number is right-aligned in six characters with commas every three digits: " 1,234" is
    // six, then a space and "건".
    QCOMPARE(CountCaption(1234), QStringLiteral(" 1,234 건"));
    // A number wider than six characters is not cut, so this caption runs past ten bytes.
    QCOMPARE(CountCaption(1234567), QStringLiteral("1,234,567 건"));
}

QTEST_MAIN(TestMeatPurchase)
#include "tst_meatpurchase.moc"
