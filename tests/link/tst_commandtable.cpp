// The two command tables: codes, their order, the batch numbering rules and
// the codes that mean different things in each direction.

#include "link/commandtable.h"

#include <QSet>
#include <QtTest>

class TestCommandTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void downstreamCodesInDispatchOrder();
    void uploadBatchesNumberedHeaderTrailerRow();
    void masterBatchesAnswerTheirRequest();
    void rowFieldCounts_data();
    void rowFieldCounts();
    void codesOfBothDirectionsReadByDirection();
    void upstreamTableHoldsEveryFrame();
    void priceRequestChoices();
};

void TestCommandTable::downstreamCodesInDispatchOrder()
{
    // Order matters here: the table is checked entry by entry against this list of 35 codes, and
    // the set size proves that none repeats.
    QStringList codes;
    for (const DownCommand &command : DownstreamCommands())
        codes.append(command.code);
    const QStringList expected =
        QStringLiteral("x35 x57 x36 x56 x54 x02 x04 x03 x06 x08 x07 x45 x47 x46 x49 x51 x50 x38 x40 x39 x42 x44 "
                       "x43 x68 x66 x67 x10 x12 x11 x14 x16 x15 x18 x20 x19")
            .split(QLatin1Char(' '));
    QCOMPARE(codes, expected);
    QCOMPARE(QSet<QString>(codes.begin(), codes.end()).size(), 35);
    // Lookup is exact: an unknown code, an upper-case X or a leading space all find nothing.
    QVERIFY(!FindDownCommand(QStringLiteral("x01")));
    QVERIFY(!FindDownCommand(QStringLiteral("X35")));
    QVERIFY(!FindDownCommand(QStringLiteral(" x35")));
}

void TestCommandTable::uploadBatchesNumberedHeaderTrailerRow()
{
    // number drops the leading character and reads the rest, e.g. x26 gives 26.
    const auto number = [](const QString &code) { return code.mid(1).toInt(); };
    QStringList headers;
    for (const UploadBatch *batch : UploadBatches()) {
        // Each upload batch uses three consecutive numbers: header n, trailer n+1 and row n+2,
        // e.g. x26, x27 and x28 for mart purchases.
        QCOMPARE(number(batch->trailer), number(batch->header) + 1);
        QCOMPARE(number(batch->row), number(batch->header) + 2);
        headers.append(batch->header);
    }
    // There are eight upload batches, and they come in this order.
    QCOMPARE(headers, QStringLiteral("x22 x26 x76 x53 x32 x72 x59 x63").split(QLatin1Char(' ')));
    QCOMPARE(Upload::MartPurchases.row, QStringLiteral("x28"));
    QCOMPARE(Upload::MartPurchases.trailer, QStringLiteral("x27"));
}

void TestCommandTable::masterBatchesAnswerTheirRequest()
{
    const auto number = [](const QString &code) { return code.mid(1).toInt(); };
    for (const MasterBatch *batch : {&Master::Items, &Master::Animals, &Master::Parts, &Master::Sexes,
                                     &Master::Origins, &Master::MeatKinds, &Master::Suppliers, &Master::Customers}) {
        // A master download numbers its header one past its request, then its trailer and row as
        // uploads do. So request r gives header r+1, trailer r+2 and row r+3.
        QCOMPARE(number(batch->header), number(batch->request) + 1);
        QCOMPARE(number(batch->trailer), number(batch->header) + 1);
        QCOMPARE(number(batch->row), number(batch->header) + 2);
    }
    // The price answer is the exception.
    QCOMPARE(Master::Prices.header, QStringLiteral("x68"));
    QCOMPARE(Master::Prices.row, QStringLiteral("x66"));
    QCOMPARE(Master::Prices.trailer, QStringLiteral("x67"));
}

void TestCommandTable::rowFieldCounts_data()
{
    // Checking the length and both ends catches an added or removed column and any change to the
    // first or last column.
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("sales") << Upload::Sales.fields << 20 << "pos_no" << "prod_no";
    QTest::newRow("mart purchases") << Upload::MartPurchases.fields << 12 << "buy_dt" << "new_item_fg";
    QTest::newRow("meat purchases") << Upload::MeatPurchases.fields << 5 << "buy_dt" << "buy_tm";
    QTest::newRow("new items") << Upload::NewItems.fields << 6 << "item_cd" << "profit_rto";
    QTest::newRow("mart stock") << Upload::MartStock.fields << 7 << "item_cd" << "sale_pp";
    QTest::newRow("meat stock") << Upload::MeatStock.fields << 3 << "st_dt" << "st_tm";
    // Promotions have two column lists: the upload ends with ev_sale_pp and the answer from the PC
    // ends with ev_cost_pp, so the two orders differ.
    QTest::newRow("promotions up: cost before sale") << Upload::Promotions.fields << 7 << "item_cd" << "ev_sale_pp";
    QTest::newRow("labels") << Upload::LabelRequests.fields << 1 << "item_cd" << "item_cd";
    QTest::newRow("items") << Master::Items.columns << 19 << "item_cd" << "profit_rto";
    QTest::newRow("animals") << Master::Animals.columns << 10 << "id_no" << "sayuk_nm1";
    // Parts, origins and meat kinds all start with big_cd.
    QTest::newRow("parts") << Master::Parts.columns << 4 << "big_cd" << "part_nm";
    QTest::newRow("sexes") << Master::Sexes.columns << 2 << "sex_cd" << "sex_nm";
    QTest::newRow("origins") << Master::Origins.columns << 2 << "big_cd" << "big_nm";
    QTest::newRow("meat kinds") << Master::MeatKinds.columns << 3 << "big_cd" << "yuk_nm";
    QTest::newRow("prices") << Master::Prices.columns << 12 << "shop_cd" << "shop_size";
    QTest::newRow("suppliers") << Master::Suppliers.columns << 6 << "com_cd" << "ceo_tel";
    QTest::newRow("customers") << Master::Customers.columns << 13 << "cust_cd" << "visit_dt";
    // Customer prices use numbered columns, fld_01 to fld_10.
    QTest::newRow("customer prices") << Master::CustPrices.columns << 10 << "fld_01" << "fld_10";
    QTest::newRow("promotion answer: sale before cost") << PromotionColumns() << 7 << "item_cd" << "ev_cost_pp";
    QTest::newRow("production record") << ProductionColumns() << 7 << "id_no" << "grd_cd";
}

void TestCommandTable::rowFieldCounts()
{
    QFETCH(QStringList, fields);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QCOMPARE(fields.size(), count);
    QCOMPARE(fields.first(), first);
    QCOMPARE(fields.last(), last);
}

void TestCommandTable::codesOfBothDirectionsReadByDirection()
{
    // A downstream "x44" is a meat-kind row, upstream it asks for standard parts.
    QCOMPARE(FindDownCommand(QStringLiteral("x44"))->kind, DownKind::BatchRow);
    QCOMPARE(FindDownCommand(QStringLiteral("x44"))->batch, &Master::MeatKinds);
    QCOMPARE(Master::Parts.request, QStringLiteral("x44"));
    // x54 is shared in the same way: it is the new-items trailer going up, and the PC's answer
    // that the items were taken coming down.
    QCOMPARE(FindDownCommand(QStringLiteral("x54"))->kind, DownKind::NewItemsTaken);
    QCOMPARE(Upload::NewItems.trailer, QStringLiteral("x54"));
    QCOMPARE(FindDownCommand(QStringLiteral("x66"))->batch, &Master::Prices);
    // Downstream, x56 is the ping answer, the counterpart of the x56 ping that opens the upload
    // tests' frame lists.
    QCOMPARE(FindDownCommand(QStringLiteral("x56"))->kind, DownKind::PingAnswer);
}

void TestCommandTable::upstreamTableHoldsEveryFrame()
{
    QStringList codes;
    for (const UpCommand &command : UpstreamCommands())
        codes.append(command.code);
    for (const QString &code : QStringLiteral("x56 x35 x57 x66 x01 x05 x37 x41 x48 x44 x09 x13 x22 x24 x23 x26 x28 "
                                              "x27 x76 x78 x77 x53 x55 x54 x32 x34 x33 x72 x74 x73 x59 x61 x60 x63 "
                                              "x65 x64")
                                   .split(QLatin1Char(' ')))
        QVERIFY2(codes.contains(code), qPrintable(code));
    // All 36 listed codes must be present and the table must have exactly 36 entries, so it holds
    // these codes and nothing else, each once.
    QCOMPARE(codes.size(), 36);
}

void TestCommandTable::priceRequestChoices()
{
    // These are the fixed choices for a price request: five shop sizes and sixteen regions, with
    // the first and last regions pinned.
    QCOMPARE(WebShopSizes().size(), 5);
    QCOMPARE(WebRegions().size(), 16);
    QCOMPARE(WebRegions().first(), QStringLiteral("서울"));
    QCOMPARE(WebRegions().last(), QStringLiteral("제주"));
}

QTEST_GUILESS_MAIN(TestCommandTable)
#include "tst_commandtable.moc"
