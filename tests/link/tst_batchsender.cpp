// The one upload sender against a fake PC: what goes on the wire, byte for
// byte, and a result that says what really happened.

#include "link/batchsender.h"
#include "link/pcframe.h"
#include "tests/support/connectedlink.h"
#include "tests/support/upframes.h"

#include <QtTest>

namespace {

// Two mart purchase rows that exercise the encoding. The first holds a control byte inside com_cd
// and a 1200.0 price. The second has a negative count, a bound negative amount, a NULL, an empty
// string and non-numeric text in numeric columns.
void twoPurchases()
{
    Exec(QStringLiteral("insert into tt_buy (buy_dt, com_cd, item_cd, back_fg, buy_pp, buy_cnt, buy_amt, tax_amt, "
                        "cost_pp, sale_pp, event_fg, new_item_fg) values "
                        "('2024-03-01', 'C\x03" "1', '880', '0', 1200.0, 1, 1200, 109.09, 1000, 1500, '0', '1')"));
    Exec(QStringLiteral("insert into tt_buy (buy_dt, com_cd, item_cd, back_fg, buy_pp, buy_cnt, buy_amt, tax_amt, "
                        "cost_pp, sale_pp, event_fg, new_item_fg) values "
                        "('2024-03-01', 'C1', '881', '1', 1090.91, -2.5, ?, NULL, '', 'abc', '0', '0')"),
         {QVariant(-2181.82)});
}

} // namespace

class TestBatchSender : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exactBytesOfUploadBatch();
    void nothingSent_data();
    void nothingSent();
    void conditionLimitsRowsAndCount();
    void pauseIsPluggable();
    void secondBatchRefusedWhileOneRuns();
    void linkLostReported();
    void newItemsTakenOnlyAsSent();
};

void TestBatchSender::exactBytesOfUploadBatch()
{
    Connected link;
    QVERIFY(link.ok);
    twoPurchases();
    QCOMPARE(SendUploadBatch(Upload::MartPurchases), UploadResult::Sent);
    QVERIFY(link.pc.waitForFrames(5));
    // The expected order is ping, header with the row count 2, one row per purchase, then the
    // trailer. The \x03 in 'C\x03 1' is expected gone, giving C1, and 1200.0 goes out as 1200.
    // NULL and '' both become empty fields, and every field, the last included, ends in \x04.
    const QList<QByteArray> expected{
        UpFrame("x56", "x56"),
        UpFrame("x26", "2"),
        UpFrame("x28", "2024-03-01\x04" "C1\x04" "880\x04" "0\x04" "1200\x04" "1\x04" "1200\x04" "109.09\x04"
                     "1000\x04" "1500\x04" "0\x04" "1\x04"),
        UpFrame("x28", "2024-03-01\x04" "C1\x04" "881\x04" "1\x04" "1090.91\x04" "-2.5\x04" "-2181.82\x04" "\x04"
                     "\x04" "abc\x04" "0\x04" "0\x04"),
        UpFrame("x27", "x27"),
    };
    QCOMPARE(link.pc.frames(), expected);
    // Comparing the raw byte stream as well checks that nothing lies between the frames.
    QCOMPARE(link.pc.bytes(), expected.join());
}

void TestBatchSender::nothingSent_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<UploadResult>("result");
    QTest::addColumn<int>("frames");
    // Every case expects only the ping on the wire: an empty table, an unanswered ping or a
    // failing query all stop the batch after the ping.
    QTest::newRow("empty table") << "" << UploadResult::NothingToSend << 1;
    QTest::newRow("ping not answered") << "noping" << UploadResult::PingFailed << 1;
    QTest::newRow("table missing") << "drop table tt_st" << UploadResult::QueryFailed << 1;
}

void TestBatchSender::nothingSent()
{
    QFETCH(QString, setup);
    QFETCH(UploadResult, result);
    QFETCH(int, frames);
    Connected link;
    QVERIFY(link.ok);
    if (setup == QLatin1String("noping"))
        link.pc.setAnswerPing(false);
    else if (!setup.isEmpty())
        QVERIFY(Exec(setup));
    // The row is added only in the no-ping case, so a stock row exists and the failed ping alone
    // explains the result.
    if (setup == QLatin1String("noping"))
        Exec(QStringLiteral("insert into tt_st (item_cd) values ('880')"));
    QCOMPARE(SendUploadBatch(Upload::MartStock), result);
    // The wait lets any frame sent in error arrive before the frames are counted.
    QTest::qWait(100);
    QCOMPARE(link.pc.frames().size(), frames); // the ping only
    QCOMPARE(link.pc.codes().first(), QStringLiteral("x56"));
}

void TestBatchSender::conditionLimitsRowsAndCount()
{
    Connected link;
    QVERIFY(link.ok);
    // sun_bun takes count+1, so the three rows get 1, 2 and 3. Two of them match pos_no 0021, so
    // the header's count must be 2, not 3.
    for (const char *pos : {"0021", "0021", "0099"})
        Exec(QStringLiteral("insert into ds_sale_tt (pos_no, sale_dt, tt_no, sun_bun, item_cd, dochuk_nm) "
                            "values (?, '2024-03-01', 1, (select count(*) + 1 from ds_sale_tt), '880', '도축장')"),
             {QLatin1String(pos)});
    UploadOptions options;
    options.where = QStringLiteral("pos_no = ?");
    options.values = {QStringLiteral("0021")};
    QCOMPARE(SendUploadBatch(Upload::Sales, options), UploadResult::Sent);
    QVERIFY(link.pc.waitForFrames(5));
    QCOMPARE(link.pc.codes(), (QStringList{QStringLiteral("x56"), QStringLiteral("x22"), QStringLiteral("x24"),
                                           QStringLiteral("x24"), QStringLiteral("x23")}));
    QCOMPARE(link.pc.frames().at(1), UpFrame("x22", "2"));
    // Twenty fields, UTF-8 as stored.
    const QByteArray row = link.pc.frames().at(2);
    // One \x04 follows each field, so twenty separators mean twenty fields.
    QCOMPARE(row.count(EOT), 20);
    QVERIFY(row.contains(QStringLiteral("도축장").toUtf8()));
}

void TestBatchSender::pauseIsPluggable()
{
    Connected link;
    QVERIFY(link.ok);
    twoPurchases();
    QList<int> counts;
    QStringList seen;
    UploadOptions options;
    // The pause hook receives the row count and runs once the header is out but before any row.
    // Waiting for two frames inside it lets the test capture exactly that point.
    options.pause = [&](int rows) {
        counts.append(rows);
        link.pc.waitForFrames(2);
        seen = link.pc.codes();
    };
    QCOMPARE(SendUploadBatch(Upload::MartPurchases, options), UploadResult::Sent);
    QCOMPARE(counts, QList<int>{2});
    QCOMPARE(seen, (QStringList{QStringLiteral("x56"), QStringLiteral("x26")})); // after the header, before rows
    // The caller that has just pinged skips the ping.
    QVERIFY(link.pc.waitForFrames(5));
    link.pc.clearFrames();
    // With the ping off, the batch opens directly with its header, four frames in all.
    options.ping = false;
    options.pause = {};
    QCOMPARE(SendUploadBatch(Upload::MartPurchases, options), UploadResult::Sent);
    QVERIFY(link.pc.waitForFrames(4));
    QCOMPARE(link.pc.codes().first(), QStringLiteral("x26"));
}

void TestBatchSender::secondBatchRefusedWhileOneRuns()
{
    Connected link;
    QVERIFY(link.ok);
    twoPurchases();
    Exec(QStringLiteral("insert into tt_barprint (item_cd) values ('880')"));
    UploadResult inner = UploadResult::Sent;
    UploadOptions options;
    // A second upload started from inside the first must be refused as Busy and send nothing, so
    // the label header x63 never appears. The running flag must be clear again once the outer
    // batch ends.
    options.pause = [&](int) {
        QVERIFY(UploadRunning());
        inner = SendUploadBatch(Upload::LabelRequests);
    };
    QCOMPARE(SendUploadBatch(Upload::MartPurchases, options), UploadResult::Sent);
    QCOMPARE(inner, UploadResult::Busy);
    QVERIFY(!UploadRunning());
    QVERIFY(link.pc.waitForFrames(5));
    QVERIFY(!link.pc.codes().contains(QStringLiteral("x63")));
}

void TestBatchSender::linkLostReported()
{
    Connected link;
    QVERIFY(link.ok);
    twoPurchases();
    UploadOptions options;
    // The link drops between the header and the rows. QTRY waits for PcConnected to fall, so the
    // sender sees the loss before writing rows and reports LinkLost with only the ping and the
    // header delivered.
    options.pause = [&](int) {
        link.pc.waitForFrames(2);
        link.pc.dropConnection();
        QTRY_VERIFY(!PcConnected);
    };
    QCOMPARE(SendUploadBatch(Upload::MartPurchases, options), UploadResult::LinkLost);
    QCOMPARE(link.pc.codes(), (QStringList{QStringLiteral("x56"), QStringLiteral("x26")}));
}

void TestBatchSender::newItemsTakenOnlyAsSent()
{
    Connected link;
    QVERIFY(link.ok);
    Exec(QStringLiteral("insert into mm_new_items (item_cd, item_nm, com_cd, cost_pp, sale_pp, profit_rto) values "
                        "('A', '한우', 'C1', 1000, 1200, 16.67), ('B', '돈육', 'C1', 500, 600, NULL)"));
    // The PC takes the items as soon as their batch is complete.
    link.pc.script(QStringLiteral("x54"), FakePc::Frame(QStringLiteral("x54"), QString()));
    UploadOptions options;
    options.pause = [](int) {
        // Saved while the batch goes out: B re-priced, C new.
        Exec(QStringLiteral("update mm_new_items set sale_pp = 650 where item_cd = 'B'"));
        Exec(QStringLiteral("insert into mm_new_items (item_cd, item_nm) values ('C', '계육')"));
    };
    QCOMPARE(SendUploadBatch(Upload::NewItems, options), UploadResult::Sent);
    QVERIFY(link.pc.waitForFrames(5));
    QCOMPARE(link.pc.frames().at(2), UpFrame("x55", "A\x04" + QStringLiteral("한우").toUtf8() +
                                                      "\x04" "C1\x04" "1000\x04" "1200\x04" "16.67\x04"));
    QCOMPARE(link.pc.frames().last(), UpFrame("x54", "x54"));
    // Only rows sent unchanged are removed. A goes; B stays because its price changed after it was
    // read; C stays because it was never sent. QTRY allows for the answer arriving asynchronously.
    QTRY_COMPARE(Rows(QStringLiteral("select item_cd from mm_new_items order by item_cd")),
                 (QList<QStringList>{{QStringLiteral("B")}, {QStringLiteral("C")}}));
}

QTEST_GUILESS_MAIN(TestBatchSender)
#include "tst_batchsender.moc"
