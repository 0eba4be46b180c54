// The dispatcher: what each frame from the PC stores, and that a master batch
// replaces its table as one unit or not at all.

#include "link/dispatcher.h"
#include "link/pcframe.h"
#include "tests/support/linkfixture.h"
#include "tests/support/fakepc.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds the bytes of one record frame through FakePc::Record. The code is read as Latin-1, so it
// should be plain ASCII such as "x12".
QByteArray record(const char *code, const QStringList &fields)
{
    return FakePc::Record(QLatin1String(code), fields);
}

// Builds a frame whose payload is one string. Batch headers use it to carry a row count as text,
// and trailers use it with their own code or with an empty payload.
QByteArray frame(const char *code, const QString &payload)
{
    return FakePc::Frame(QLatin1String(code), payload);
}

// Builds an item row of nineteen fields in the order the item answer ("x35") and item master rows
// ("x04") expect. The code comes first, the name second and the cost fifth, and "16.67" is last;
// the tests read these back as cost_pp and profit_rto. Only code, name and cost vary between
// calls.
QStringList item(const QString &code, const QString &name, const QString &cost = QStringLiteral("1000"))
{
    return {code, name, QStringLiteral("EA"), QStringLiteral("1"), cost, QStringLiteral("1200"),
            QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
            QStringLiteral("0"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
            QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"), QString(), QStringLiteral("16.67")};
}

// Builds a supplier row of six fields. The code is zero-padded to four digits, so supplier(3)
// gives "C0003", and for n up to 9999 text order matches numeric order, which the "order by
// com_cd" checks rely on. The name becomes "거래처3" for n = 3, which is the name the log checks
// expect.
QStringList supplier(int n)
{
    return {QStringLiteral("C%1").arg(n, 4, 10, QLatin1Char('0')), QStringLiteral("거래처%1").arg(n),
            QStringLiteral("123-45-67890"), QString(), QStringLiteral("홍길동"), QString()};
}

// A supplier batch of n rows, announced with count.
QList<QByteArray> supplierBatch(int n, const QString &count)
{
    // The header comes first and carries count as given. This lets a test announce a count that
    // differs from n, or that is not a number at all.
    QList<QByteArray> frames{frame("x10", count)};
    // Rows are numbered 1..n, so frames[i] is the i-th row, frames[0] is the header and the
    // trailer ends up at index n + 1.
    for (int i = 1; i <= n; ++i)
        frames.append(record("x12", supplier(i)));
    frames.append(frame("x11", QStringLiteral("x11")));
    return frames;
}

// Hands each frame to DispatchPcFrame in list order, one call per frame, as they would arrive over
// the link.
void dispatch(PcDispatcher &dispatcher, const QList<QByteArray> &frames)
{
    for (const QByteArray &f : frames)
        dispatcher.DispatchPcFrame(f);
}

// Puts in two rows that a committed supplier batch must remove and a refused, discarded or failed
// batch must leave in place. Whether they survive shows whether the table was replaced.
void keepOldSuppliers()
{
    Exec(QStringLiteral("insert into mm_com (com_cd, com_nm) values ('OLD1', '옛거래처'), ('OLD2', '옛거래처2')"));
}

// Collects the first column of each row in the order the query returns them. Callers add "order
// by" so comparisons do not depend on storage order.
QStringList column(const QString &sql)
{
    QStringList values;
    for (const QStringList &row : Rows(sql))
        values.append(row.first());
    return values;
}

} // namespace

// Each test builds its own PcDispatcher, so dispatcher state such as an open batch or MasterCount
// never carries from one test to the next.
class TestDispatcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itemAnswerReplacesRow();
    void itemAnswerFailingInsertKeepsOldRow();
    void itemAnswerWithoutCodeIgnored();
    void promotionAnswerFieldOrder();
    void productionRecordKeepsLatest();
    void countedBatchReplacesTable();
    void countedBatchDrivesDownloadScreen();
    void countZeroLeavesTableUnchanged();
    void failingRowSkipped();
    void badCount_data();
    void badCount();
    void batchSurvivesScreenStatement();
    void batchDiscarded_data();
    void batchDiscarded();
    void commitFailureReportedTruthfully();
    void batchWhileScreenClosedNotShown();
    void codeTablesStoredSilently();
    void priceAnswer_data();
    void priceAnswer();
    void customerPricesStoredApart();
    void newItemsTakenRemovesOnlyWhatWasSent();
    void badFramesChangeNothing_data();
    void badFramesChangeNothing();
    void koreanTextStoredAsUtf8();
    void masterRowsStoredAsSent_data();
    void masterRowsStoredAsSent();
    void rowRollingBackEverythingKeepsOldRows();
};

void TestDispatcher::itemAnswerReplacesRow()
{
    LinkFixture fixture;
    QVERIFY(fixture.ready);
    PcDispatcher dispatcher;
    QSignalSpy stored(&dispatcher, &PcDispatcher::ItemStored);
    // The second row '881' is there so the count of 2 proves the answer replaced only the row with
    // its own code and did not clear the table.
    Exec(QStringLiteral("insert into mm_items (item_cd, item_nm) values ('880', 'old'), ('881', 'other')"));
    // An "x35" answer stands alone, with no header or trailer, and is stored as soon as it is
    // dispatched.
    dispatcher.DispatchPcFrame(record("x35", item(QStringLiteral("880"), QStringLiteral("새 이름"))));
    QCOMPARE(Rows(QStringLiteral("select item_nm, cost_pp, profit_rto, ident_no from mm_items where item_cd = '880'")),
             (QList<QStringList>{{QStringLiteral("새 이름"), QStringLiteral("1000"), QStringLiteral("16.67"), QString()}}));
    QCOMPARE(CountRows(QStringLiteral("mm_items")), 2);
    // ItemStored fires once per stored answer, and its first argument is the item code.
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.first().first().toString(), QStringLiteral("880"));
}

void TestDispatcher::itemAnswerFailingInsertKeepsOldRow()
{
    LinkFixture fixture;
    PcDispatcher dispatcher;
    QSignalSpy stored(&dispatcher, &PcDispatcher::ItemStored);
    Exec(QStringLiteral("insert into mm_items (item_cd, item_nm) values ('880', 'old')"));
    // A trigger makes the insert fail after the delete succeeded.
    Exec(QStringLiteral("create trigger refuse before insert on mm_items begin select raise(abort, 'no'); end"));
    // With the trigger in place, the delete of '880' succeeds but the insert aborts. The answer
    // must be undone as a unit, or '880' would simply disappear.
    dispatcher.DispatchPcFrame(record("x35", item(QStringLiteral("880"), QStringLiteral("new"))));
    QCOMPARE(column(QStringLiteral("select item_nm from mm_items")), QStringList{QStringLiteral("old")});
    // A failed store emits no ItemStored.
    QCOMPARE(stored.size(), 0);
    // The failing insert statement is written to today's log.
    QVERIFY(TodaysLog().contains(QStringLiteral("insert into mm_items")));
}

void TestDispatcher::itemAnswerWithoutCodeIgnored()
{
    LinkFixture fixture;
    PcDispatcher dispatcher;
    QSignalSpy stored(&dispatcher, &PcDispatcher::ItemStored);
    // A full record whose code field is empty.
    dispatcher.DispatchPcFrame(record("x35", item(QString(), QStringLiteral("nameless"))));
    // A frame with an empty payload, which therefore carries no fields at all. Neither this frame
    // nor the one before stores a row or emits a signal.
    dispatcher.DispatchPcFrame(frame("x35", QString()));
    QCOMPARE(CountRows(QStringLiteral("mm_items")), 0);
    QCOMPARE(stored.size(), 0);
}

void TestDispatcher::promotionAnswerFieldOrder()
{
    LinkFixture fixture;
    PcDispatcher dispatcher;
    QSignalSpy stored(&dispatcher, &PcDispatcher::PromotionStored);
    Exec(QStringLiteral("insert into mm_bar (item_cd, ev_sale_pp) values ('880', 1)"));
    // The seven fields are code, start date, start time, end date, end time and two prices.
    dispatcher.DispatchPcFrame(record("x57", {QStringLiteral("880"), QStringLiteral("2024-01-01"), QStringLiteral("09:00"),
                                              QStringLiteral("2024-01-31"), QStringLiteral("21:00"),
                                              QStringLiteral("900"), QStringLiteral("700")}));
    // Checks where each field goes: the first date to ev_f_date, the second time to ev_t_time, the
    // sixth field "900" to ev_sale_pp and the seventh "700" to ev_cost_pp. The single row shows
    // the existing '880' row was replaced rather than a second row added.
    QCOMPARE(Rows(QStringLiteral("select ev_f_date, ev_t_time, ev_sale_pp, ev_cost_pp from mm_bar")),
             (QList<QStringList>{{QStringLiteral("2024-01-01"), QStringLiteral("21:00"), QStringLiteral("900"),
                                  QStringLiteral("700")}}));
    QCOMPARE(stored.size(), 1);
}

void TestDispatcher::productionRecordKeepsLatest()
{
    LinkFixture fixture;
    PcDispatcher dispatcher;
    // The first record has only two fields.
    dispatcher.DispatchPcFrame(record("x36", {QStringLiteral("002012345678"), QStringLiteral("도축장")}));
    // The second record has eight fields, one more than the columns it fills.
    dispatcher.DispatchPcFrame(record("x36", {QStringLiteral("002087654321"), QStringLiteral("도축장2"),
                                              QStringLiteral("2024-02-02"), QStringLiteral("냉장"), QStringLiteral("C1"),
                                              QStringLiteral("1"), QStringLiteral("1+"), QStringLiteral("surplus")}));
    // Only the latest record remains in ds_prod_tmp. The seventh field "1+" lands in grd_cd, and
    // the surplus eighth field is dropped.
    QCOMPARE(Rows(QStringLiteral("select id_no, dochuk_nm, grd_cd from ds_prod_tmp")),
             (QList<QStringList>{{QStringLiteral("002087654321"), QStringLiteral("도축장2"), QStringLiteral("1+")}}));
}

void TestDispatcher::countedBatchReplacesTable()
{
    LinkFixture fixture;
    PcDispatcher dispatcher;
    keepOldSuppliers();
    dispatch(dispatcher, supplierBatch(3, QStringLiteral("3")));
    // OLD1 and OLD2 are gone, so the batch deleted the whole table before inserting its three
    // rows.
    QCOMPARE(column(QStringLiteral("select com_cd from mm_com order by com_cd")),
             (QStringList{QStringLiteral("C0001"), QStringLiteral("C0002"), QStringLiteral("C0003")}));
    // MasterName names the table the header announced. MasterTotal is the header's count, and
    // MasterCount is the number of rows actually stored.
    QCOMPARE(dispatcher.MasterName, QStringLiteral("거래처 마스타"));
    QCOMPARE(dispatcher.MasterTotal, 3);
    QCOMPARE(dispatcher.MasterCount, 3);
    // Once the trailer has been handled, no batch is left open.
    QVERIFY(!dispatcher.BatchOpen());
}

void TestDispatcher::countedBatchDrivesDownloadScreen()
{
    LinkFixture fixture;
    // GetDbOpen marks the download screen as open. Only then does the dispatcher emit its Download
    // signals, as batchWhileScreenClosedNotShown shows.
    GetDbOpen = true;
    PcDispatcher dispatcher;
    QSignalSpy ok(&dispatcher, &PcDispatcher::DownloadOkEnabled);
    QSignalSpy maximum(&dispatcher, &PcDispatcher::DownloadProgressMaximum);
    QSignalSpy position(&dispatcher, &PcDispatcher::DownloadProgressPosition);
    QSignalSpy log(&dispatcher, &PcDispatcher::DownloadLogLine);
    QSignalSpy mark(&dispatcher, &PcDispatcher::DownloadMarkShown);
    // An item master batch: an "x02" header with count 250, then 250 "x04" rows, then an "x03"
    // trailer.
    QList<QByteArray> frames{frame("x02", QStringLiteral("250"))};
    for (int i = 1; i <= 250; ++i)
        frames.append(record("x04", item(QString::number(880000 + i), QStringLiteral("상품"))));
    frames.append(frame("x03", QStringLiteral("x03")));
    dispatch(dispatcher, frames);

    QCOMPARE(CountRows(QStringLiteral("mm_items")), 250);
    // The OK button is disabled once, when the batch opens, and enabled once, when it ends.
    QCOMPARE(ok.size(), 2);
    QCOMPARE(ok.at(0).first().toBool(), false);
    QCOMPARE(ok.at(1).first().toBool(), true);
    QCOMPARE(maximum.size(), 1);
    // The progress maximum is set once, from the header count.
    QCOMPARE(maximum.first().first().toInt(), 250);
    QList<int> positions;
    for (const QList<QVariant> &args : position)
        positions.append(args.first().toInt());
    // The position starts at 0, moves every 100 rows and ends at the total. So 250 rows give 0,
    // 100, 200, 250; a batch of 300 would not emit 300 twice.
    QCOMPARE(positions, (QList<int>{0, 100, 200, 250}));
    QStringList lines;
    for (const QList<QVariant> &args : log)
        lines.append(args.first().toString());
    // The log gets the total when the batch opens, "saving.." and "ok.." around the commit, and a
    // 28-hyphen rule last.
    QCOMPARE(lines, (QStringList{QStringLiteral("상품마스타 >> total:250"), QStringLiteral("상품마스타 >> saving.."),
                                 QStringLiteral("상품마스타 >> ok.."), QString(28, QLatin1Char('-'))}));
    QCOMPARE(mark.size(), 1);
    // The mark's argument is the object name of the item table's label on the screen.
    QCOMPARE(mark.first().first().toString(), QStringLiteral("o_mm_item"));
}

void TestDispatcher::countZeroLeavesTableUnchanged()
{
    LinkFixture fixture;
    GetDbOpen = true;
    PcDispatcher dispatcher;
    QSignalSpy ok(&dispatcher, &PcDispatcher::DownloadOkEnabled);
    QSignalSpy log(&dispatcher, &PcDispatcher::DownloadLogLine);
    QSignalSpy mark(&dispatcher, &PcDispatcher::DownloadMarkShown);
    keepOldSuppliers();
    // A count of 0 makes a complete batch on its own: OK is enabled at once, and the table is not
    // emptied.
    dispatcher.DispatchPcFrame(frame("x10", QStringLiteral("0")));
    QCOMPARE(ok.size(), 1);
    QVERIFY(ok.first().first().toBool());
    // A row the PC sends anyway is not stored either.
    dispatcher.DispatchPcFrame(record("x12", supplier(1)));
    dispatcher.DispatchPcFrame(frame("x11", QStringLiteral("x11")));
    // The stray row and the trailer after a zero-count header do not touch the old rows.
    QCOMPARE(column(QStringLiteral("select com_cd from mm_com order by com_cd")),
             (QStringList{QStringLiteral("OLD1"), QStringLiteral("OLD2")}));
    QCOMPARE(log.size(), 3); // saving, ok, hyphens
    // No "total" line is logged for a zero count, so "ok.." is the second line rather than the
    // third.
    QCOMPARE(log.at(1).first().toString(), QStringLiteral("거래처 마스타 >> ok.."));
    QCOMPARE(mark.size(), 1);
}

void TestDispatcher::failingRowSkipped()
{
    LinkFixture fixture;
    PcDispatcher dispatcher;
    // Builds a batch of five rows, C0001 to C0005.
    QList<QByteArray> frames = supplierBatch(5, QStringLiteral("5"));
    frames[3] = record("x12", supplier(1)); // the third row repeats the first key
    dispatch(dispatcher, frames);
    // The duplicate insert fails and only that row is lost. The other rows are still committed, so
    // C0003 is missing and four rows remain.
    QCOMPARE(column(QStringLiteral("select com_cd from mm_com order by com_cd")),
             (QStringList{QStringLiteral("C0001"), QStringLiteral("C0002"), QStringLiteral("C0004"),
                          QStringLiteral("C0005")}));
    // MasterCount counts rows stored, 4 of the 5 sent, not rows received.
    QCOMPARE(dispatcher.MasterCount, 4);
    // The failed statement is logged with its values, which here repeat C0001.
    QVERIFY(TodaysLog().contains(QStringLiteral("insert into mm_com (com_cd, com_nm, biz_no, biz_tel, ceo_nm, ceo_tel) "
                                                "values ('C0001', '거래처1'")));
}

void TestDispatcher::badCount_data()
{
    // Each value must be refused as a count: letters, a decimal, a leading blank, empty text, a
    // minus sign, and eleven digits, which is more than a 32-bit int can hold.
    QTest::addColumn<QString>("count");
    QTest::newRow("text") << "abc";
    QTest::newRow("decimal") << "2.5";
    QTest::newRow("blank") << " 3";
    QTest::newRow("empty") << "";
    QTest::newRow("negative") << "-3";
    QTest::newRow("too large") << "99999999999";
}

void TestDispatcher::badCount()
{
    QFETCH(QString, count);
    LinkFixture fixture;
    GetDbOpen = true;
    PcDispatcher dispatcher;
    QSignalSpy log(&dispatcher, &PcDispatcher::DownloadLogLine);
    QSignalSpy mark(&dispatcher, &PcDispatcher::DownloadMarkShown);
    keepOldSuppliers();
    // A header with the bad count, followed by three rows and the trailer.
    dispatch(dispatcher, supplierBatch(3, count));
    // Rows and trailer go with their header: nothing is appended or committed.
    QCOMPARE(column(QStringLiteral("select com_cd from mm_com order by com_cd")),
             (QStringList{QStringLiteral("OLD1"), QStringLiteral("OLD2")}));
    // The bad header is logged exactly once; the rows and trailer that follow it add no further
    // message.
    QCOMPARE(TodaysLog().count(QStringLiteral("is not a whole number")), 1);
    // The screen gets no log line and no mark for the refused batch.
    QCOMPARE(log.size(), 0);
    QCOMPARE(mark.size(), 0);
    // MasterName is still taken from the header even though the batch is refused, while
    // MasterCount stays 0.
    QCOMPARE(dispatcher.MasterName, QStringLiteral("거래처 마스타"));
    QCOMPARE(dispatcher.MasterCount, 0);
    // The next batch is received as usual.
    dispatch(dispatcher, supplierBatch(2, QStringLiteral("2")));
    // The refused header leaves no batch open that could swallow this one, so the two new rows
    // replace the table.
    QCOMPARE(CountRows(QStringLiteral("mm_com")), 2);
}

void TestDispatcher::batchSurvivesScreenStatement()
{
    LinkFixture fixture;
    PcDispatcher dispatcher;
    keepOldSuppliers();
    const QList<QByteArray> frames = supplierBatch(4, QStringLiteral("4"));
    // Sends the header and the first two rows, which leaves the batch open.
    dispatch(dispatcher, frames.mid(0, 3));
    // A screen saves and a single answer arrives in the middle of the batch.
    QVERIFY(Exec(QStringLiteral("insert into tt_barprint (item_cd) values ('880')")));
    // The single item answer is stored right away, even while the supplier batch is open.
    dispatcher.DispatchPcFrame(record("x35", item(QStringLiteral("880"), QStringLiteral("상품"))));
    // Until the trailer the table keeps its old contents.
    QCOMPARE(CountRows(QStringLiteral("mm_com")), 2);
    // Sends rows 3 and 4, then the trailer.
    dispatch(dispatcher, frames.mid(3));
    QCOMPARE(column(QStringLiteral("select com_cd from mm_com order by com_cd")),
             (QStringList{QStringLiteral("C0001"), QStringLiteral("C0002"), QStringLiteral("C0003"),
                          QStringLiteral("C0004")}));
    // Both writes made during the open batch survive its commit, and the batch still replaced
    // mm_com completely.
    QCOMPARE(CountRows(QStringLiteral("tt_barprint")), 1);
    QCOMPARE(CountRows(QStringLiteral("mm_items")), 1);
}

void TestDispatcher::batchDiscarded_data()
{
    // The two ways a batch gets cut off: DiscardOpenBatch, as called when the link drops, or the
    // header of another batch arriving.
    QTest::addColumn<bool>("byAnotherHeader");
    QTest::newRow("dropped link") << false;
    QTest::newRow("header of another batch") << true;
}

void TestDispatcher::batchDiscarded()
{
    QFETCH(bool, byAnotherHeader);
    LinkFixture fixture;
    GetDbOpen = true;
    PcDispatcher dispatcher;
    QSignalSpy ok(&dispatcher, &PcDispatcher::DownloadOkEnabled);
    QSignalSpy log(&dispatcher, &PcDispatcher::DownloadLogLine);
    keepOldSuppliers();
    const QList<QByteArray> frames = supplierBatch(4, QStringLiteral("4"));
    dispatch(dispatcher, frames.mid(0, 3));
    if (byAnotherHeader)
        dispatcher.DispatchPcFrame(frame("x49", QString()));
    else
        dispatcher.DiscardOpenBatch();
    // What is left of the cut-off batch has nowhere to go.
    dispatch(dispatcher, frames.mid(3));
    // Neither the cut batch nor its late rows and trailer replace the table.
    QCOMPARE(column(QStringLiteral("select com_cd from mm_com order by com_cd")),
             (QStringList{QStringLiteral("OLD1"), QStringLiteral("OLD2")}));
    // The last OK signal enables the button again, so the screen is not left waiting.
    QVERIFY(ok.last().first().toBool());
    // The second log line still names the supplier table, but with an outcome other than "ok..".
    QVERIFY(log.at(1).first().toString().startsWith(QStringLiteral("거래처 마스타 >> ")));
    QVERIFY(log.at(1).first().toString() != QStringLiteral("거래처 마스타 >> ok.."));
    // "discarded" is logged once whichever way the batch was cut, and the late trailer does not
    // log it again.
    QCOMPARE(TodaysLog().count(QStringLiteral("discarded")), 1);
}

void TestDispatcher::commitFailureReportedTruthfully()
{
    LinkFixture fixture;
    GetDbOpen = true;
    PcDispatcher dispatcher;
    QSignalSpy log(&dispatcher, &PcDispatcher::DownloadLogLine);
    QSignalSpy mark(&dispatcher, &PcDispatcher::DownloadMarkShown);
    // mm_com's names must exist in a parent table, checked only at commit.
    QVERIFY(Exec(QStringLiteral("drop table mm_com")));
    QVERIFY(Exec(QStringLiteral("create table parent (nm varchar(50) primary key)")));
    QVERIFY(Exec(QStringLiteral("create table mm_com (com_cd varchar(6) primary key, com_nm varchar(50) "
                                "references parent (nm) deferrable initially deferred, biz_no, biz_tel, ceo_nm, "
                                "ceo_tel)")));
    QVERIFY(Exec(QStringLiteral("insert into mm_com (com_cd) values ('OLD1')")));
    QSqlQuery(Database1().Connection()).exec(QStringLiteral("pragma foreign_keys = on"));
    // "거래처1" and "거래처2" are not in parent, so the deferred check fails at commit.
    dispatch(dispatcher, supplierBatch(2, QStringLiteral("2")));
    // After the failed commit OLD1 is back, so the delete and the inserts were rolled back
    // together.
    QCOMPARE(column(QStringLiteral("select com_cd from mm_com")), QStringList{QStringLiteral("OLD1")});
    QCOMPARE(mark.size(), 0);
    // The third line, after the total and "saving..", reports the failure instead of "ok..".
    QCOMPARE(log.at(2).first().toString(), QStringLiteral("거래처 마스타 >> 저장 실패.."));
    // The failed commit leaves no transaction open that would hold later statements.
    QVERIFY(!Transaction1().Active());
}

void TestDispatcher::batchWhileScreenClosedNotShown()
{
    LinkFixture fixture;
    GetDbOpen = false;
    PcDispatcher dispatcher;
    QSignalSpy ok(&dispatcher, &PcDispatcher::DownloadOkEnabled);
    QSignalSpy log(&dispatcher, &PcDispatcher::DownloadLogLine);
    QSignalSpy position(&dispatcher, &PcDispatcher::DownloadProgressPosition);
    dispatch(dispatcher, supplierBatch(3, QStringLiteral("3")));
    // With the screen closed the batch is still stored in full.
    QCOMPARE(CountRows(QStringLiteral("mm_com")), 3);
    // Not one screen signal is emitted while the screen is closed.
    QCOMPARE(ok.size() + log.size() + position.size(), 0);
}

void TestDispatcher::codeTablesStoredSilently()
{
    LinkFixture fixture;
    GetDbOpen = true;
    PcDispatcher dispatcher;
    QSignalSpy log(&dispatcher, &PcDispatcher::DownloadLogLine);
    QSignalSpy ok(&dispatcher, &PcDispatcher::DownloadOkEnabled);
    // An old ds_yuk row, which the "x42" batch must remove.
    Exec(QStringLiteral("insert into ds_yuk (big_cd, yuk_cd, yuk_nm) values ('9', '99', 'old')"));
    // Three batches, each a header, rows and a trailer: "x49"/"x51"/"x50" fill ds_sex,
    // "x38"/"x40"/"x39" fill ds_big, and "x42"/"x44"/"x43" fill ds_yuk. Their headers carry no
    // count and are accepted with any payload.
    dispatch(dispatcher, {frame("x49", QStringLiteral("anything")), record("x51", {QStringLiteral("1"), QStringLiteral("암")}),
                          record("x51", {QStringLiteral("2"), QStringLiteral("수")}), frame("x50", QString()),
                          frame("x38", QString()), record("x40", {QStringLiteral("1"), QStringLiteral("국내산")}),
                          frame("x39", QString()), frame("x42", QString()),
                          record("x44", {QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("한우")}),
                          frame("x43", QString())});
    QCOMPARE(CountRows(QStringLiteral("ds_sex")), 2);
    QCOMPARE(column(QStringLiteral("select big_nm from ds_big")), QStringList{QStringLiteral("국내산")});
    QCOMPARE(Rows(QStringLiteral("select big_cd, yuk_cd, yuk_nm from ds_yuk")),
             (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("11"), QStringLiteral("한우")}}));
    // These code tables produce no screen signals, even with the screen open.
    QCOMPARE(log.size() + ok.size(), 0);
}

void TestDispatcher::priceAnswer_data()
{
    QTest::addColumn<QString>("trailer");
    QTest::addColumn<int>("rows");
    // The trailer code is always "x67". Only a trailer payload equal to "x67" commits; any other
    // payload, such as "xx", abandons the three rows.
    QTest::newRow("committed") << "x67" << 3;
    QTest::newRow("abandoned") << "xx" << 0;
}

void TestDispatcher::priceAnswer()
{
    QFETCH(QString, trailer);
    QFETCH(int, rows);
    LinkFixture fixture;
    PcDispatcher dispatcher;
    QSignalSpy ended(&dispatcher, &PcDispatcher::WebPricesEnded);
    // "x68" opens the price batch.
    QList<QByteArray> frames{frame("x68", QString())};
    for (int i = 1; i <= 3; ++i)
        frames.append(record("x66", {QStringLiteral("S%1").arg(i), QStringLiteral("마트%1").arg(i), QStringLiteral("880"),
                                     QStringLiteral("상품"), QStringLiteral("2024-03-01"), QStringLiteral("1090.91"),
                                     QStringLiteral("2"), QStringLiteral("1500"), QStringLiteral("1"),
                                     QStringLiteral("0"), QStringLiteral("서울"), QStringLiteral("0-50")}));
    frames.append(frame("x67", trailer));
    dispatch(dispatcher, frames);
    // WebPricesEnded fires once whether the rows are committed or abandoned.
    QCOMPARE(ended.size(), 1);
    QCOMPARE(CountRows(QStringLiteral("tt_web")), rows);
    if (rows > 0)
        QCOMPARE(Rows(QStringLiteral("select key_, shop_cd, buy_pp, ad_si_do from tt_web order by key_")).last(),
                 (QStringList{QStringLiteral("3"), QStringLiteral("S3"), QStringLiteral("1090.91"),
                              QStringLiteral("서울")}));
    // WebKey reaches 3 even when the rows are abandoned, so it counts rows received, not rows
    // stored.
    QCOMPARE(dispatcher.WebKey, 3);
}

void TestDispatcher::customerPricesStoredApart()
{
    LinkFixture fixture;
    PcDispatcher dispatcher;
    Exec(QStringLiteral("insert into ds_id_mst (id_no) values ('002012345678')"));
    Exec(QStringLiteral("insert into CUST_PRICE (fld_01) values ('old')"));
    QStringList fields;
    for (int i = 1; i <= 10; ++i)
        fields.append(QStringLiteral("v%1").arg(i));
    // One row of ten fields, v1 to v10, framed by "x18" and "x19".
    dispatch(dispatcher, {frame("x18", QString()), record("x20", fields), frame("x19", QString())});
    // CUST_PRICE is replaced by that one row, with the fields in column order.
    QCOMPARE(Rows(QStringLiteral("select * from CUST_PRICE")), QList<QStringList>{fields});
    // ds_id_mst is left untouched by the customer price batch.
    QCOMPARE(column(QStringLiteral("select id_no from ds_id_mst")), QStringList{QStringLiteral("002012345678")});
}

void TestDispatcher::newItemsTakenRemovesOnlyWhatWasSent()
{
    LinkFixture fixture;
    PcDispatcher dispatcher;
    Exec(QStringLiteral("insert into mm_new_items (item_cd, item_nm, com_cd, cost_pp, sale_pp, profit_rto) values "
                        "('A', '가', 'C1', 1000, 1200, 16.67), ('B', '나', 'C1', 500, 600, NULL), "
                        "('C', '다', 'C1', 100, 200, 50)"));
    // The sent rows are read from the table before B is changed, just as an upload would capture
    // them.
    QList<QVariantList> sent;
    for (const QString &code : {QStringLiteral("A"), QStringLiteral("B")}) {
        QSqlQuery query(Database1().Connection());
        query.exec(QStringLiteral("select item_cd, item_nm, com_cd, cost_pp, sale_pp, profit_rto from mm_new_items "
                                  "where item_cd = '") + code + QLatin1Char('\''));
        query.next();
        QVariantList row;
        for (int i = 0; i < 6; ++i)
            row.append(query.value(i));
        sent.append(row);
    }
    // Without a batch sent, an "x54" removes nothing.
    dispatcher.DispatchPcFrame(frame("x54", QString()));
    QCOMPARE(CountRows(QStringLiteral("mm_new_items")), 3);
    // SetSentNewItems records which rows were uploaded. The next acknowledgement removes only rows
    // still equal to one of them.
    dispatcher.SetSentNewItems(sent);
    // B is re-priced after the upload; C was recorded after it.
    Exec(QStringLiteral("update mm_new_items set cost_pp = 550 where item_cd = 'B'"));
    // Only A is removed: B's cost is now 550 rather than the 500 that was sent, and C was never
    // sent.
    dispatcher.DispatchPcFrame(frame("x54", QStringLiteral("x54")));
    QCOMPARE(column(QStringLiteral("select item_cd from mm_new_items order by item_cd")),
             (QStringList{QStringLiteral("B"), QStringLiteral("C")}));
}

void TestDispatcher::badFramesChangeNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray row = record("x12", supplier(9));
    // Codes are matched exactly, so "X12" is unknown just as "x99" is.
    QTest::newRow("unknown code") << record("x99", supplier(9));
    QTest::newRow("upper-case code") << record("X12", supplier(9));
    QTest::newRow("no SOH") << QByteArray("\x02x12C0009\x04\x03");
    QTest::newRow("no STX") << row.mid(1);
    QTest::newRow("empty body") << QByteArray("\x02\x03");
    QTest::newRow("only ETX") << QByteArray("\x03");
    QTest::newRow("invalid code page bytes") << QByteArray("\x02x12\x01" "C0009\x04\xff\xfe\xb0\x04\x03");
    // "x01" is a code the download screen sends to the PC. Arriving from the PC, it stores
    // nothing.
    QTest::newRow("request code upstream only") << frame("x01", QStringLiteral("x01"));
}

void TestDispatcher::badFramesChangeNothing()
{
    QFETCH(QByteArray, bytes);
    LinkFixture fixture;
    PcDispatcher dispatcher;
    keepOldSuppliers();
    // A header of two rows: the good one, and the one under test when it is a row.
    dispatch(dispatcher, supplierBatch(0, QStringLiteral("2")).mid(0, 1));
    // The frame under test, followed by one good row and a trailer.
    dispatcher.DispatchPcFrame(bytes);
    dispatcher.DispatchPcFrame(record("x12", supplier(1)));
    dispatcher.DispatchPcFrame(frame("x11", QString()));
    const QStringList codes = column(QStringLiteral("select com_cd from mm_com order by com_cd"));
    // Only the one good row replaced the table; the invalid-bytes row, a real
    // row with a broken name, is the one exception and is stored replaced:
    // FF alone and the unassigned pair FE B0 give one U+FFFD each.
    if (QTest::currentDataTag() == QLatin1String("invalid code page bytes")) {
        QCOMPARE(codes, (QStringList{QStringLiteral("C0001"), QStringLiteral("C0009")}));
        QCOMPARE(column(QStringLiteral("select com_nm from mm_com where com_cd = 'C0009'")),
                 QStringList{QStringLiteral("\uFFFD\uFFFD")});
    } else {
        // The batch commits with one row although the header announced two, so the count does not
        // have to match the rows received.
        QCOMPARE(codes, QStringList{QStringLiteral("C0001")});
    }
}

void TestDispatcher::koreanTextStoredAsUtf8()
{
    LinkFixture fixture;
    PcDispatcher dispatcher;
    // Apostrophes and Hangul in the name must come back exactly as sent.
    dispatcher.DispatchPcFrame(record("x35", item(QStringLiteral("880"), QStringLiteral("똠양꿍 한우 1++ '특'"))));
    QCOMPARE(column(QStringLiteral("select item_nm from mm_items")), QStringList{QStringLiteral("똠양꿍 한우 1++ '특'")});
}

void TestDispatcher::masterRowsStoredAsSent_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QStringList>("stored"); // item_cd, item_nm, unit_cd, profit_rto
    QStringList surplus = item(QStringLiteral("A4"), QStringLiteral("넘침"));
    surplus << QStringLiteral("s1") << QStringLiteral("s2");
    // Each case pairs a raw row with its stored code, name, unit and profit ratio.
    QTest::newRow("extended Hangul") << record("x04", item(QStringLiteral("A1"), QStringLiteral("똠뷁갂 쌰 한우")))
                                     << QStringList{"A1", "똠뷁갂 쌰 한우", "EA", "16.67"};
    QTest::newRow("apostrophe") << record("x04", item(QStringLiteral("A2"), QStringLiteral("O'Neil '특'")))
                                << QStringList{"A2", "O'Neil '특'", "EA", "16.67"};
    // With only two fields, the missing unit and profit ratio are stored as empty text.
    QTest::newRow("missing fields") << record("x04", {QStringLiteral("A3"), QStringLiteral("셋만")})
                                    << QStringList{"A3", "셋만", "", ""};
    // Fields beyond the nineteenth are ignored.
    QTest::newRow("surplus fields") << record("x04", surplus) << QStringList{"A4", "넘침", "EA", "16.67"};
    // The last field "KG" is still read without a closing field separator.
    QTest::newRow("no final EOT") << QByteArray("\x02x04\x01" "A5\x04" "N\x04" "KG\x03")
                                  << QStringList{"A5", "N", "KG", ""};
    // Undecodable bytes are stored as U+FFFD, and the valid "B" after them is kept.
    QTest::newRow("invalid bytes") << QByteArray("\x02x04\x01" "A6\x04\xa2\xe8\xff" "B\x04\xb0\x04\x03")
                                   << QStringList{"A6", "\uFFFD\uFFFD" "B", "\uFFFD", ""};
    // An empty payload still stores a row of empty text, code included. This differs from the
    // "x35" answer, which drops a row without a code.
    QTest::newRow("empty payload") << frame("x04", QString()) << QStringList{"", "", "", ""};
}

void TestDispatcher::masterRowsStoredAsSent()
{
    QFETCH(QByteArray, row);
    QFETCH(QStringList, stored);
    LinkFixture fixture;
    PcDispatcher dispatcher;
    // A batch announcing and carrying exactly one row.
    dispatch(dispatcher, {frame("x02", QStringLiteral("1")), row, frame("x03", QStringLiteral("x03"))});
    QCOMPARE(Rows(QStringLiteral("select item_cd, item_nm, unit_cd, profit_rto from mm_items")),
             QList<QStringList>{stored});
    // A missing field is the empty text, never NULL.
    QCOMPARE(Rows(QStringLiteral("select count(*) from mm_items where ident_no is null or unit_cd is null")),
             QList<QStringList>{{QStringLiteral("0")}});
}

void TestDispatcher::rowRollingBackEverythingKeepsOldRows()
{
    LinkFixture fixture;
    GetDbOpen = true;
    PcDispatcher dispatcher;
    QSignalSpy log(&dispatcher, &PcDispatcher::DownloadLogLine);
    keepOldSuppliers();
    // Some failures make SQLite roll back the whole transaction: the rows
    // after it must not be stored one by one without the batch's delete.
    QVERIFY(Exec(QStringLiteral("create trigger refuse before insert on mm_com when new.com_cd = 'C0003' "
                                "begin select raise(rollback, 'no'); end")));
    dispatch(dispatcher, supplierBatch(5, QStringLiteral("5")));
    // C0004 and C0005 are not stored after the rollback, and the old rows are back.
    QCOMPARE(column(QStringLiteral("select com_cd from mm_com order by com_cd")),
             (QStringList{QStringLiteral("OLD1"), QStringLiteral("OLD2")}));
    QVERIFY(TodaysLog().contains(QStringLiteral("insert into mm_com (com_cd, com_nm, biz_no, biz_tel, ceo_nm, ceo_tel) "
                                                "values ('C0003', '거래처3'")));
    // The third log line reports the failure, as with a failed commit.
    QCOMPARE(log.at(2).first().toString(), QStringLiteral("거래처 마스타 >> 저장 실패.."));
    QVERIFY(!Transaction1().Active());
    // The next batch is stored as usual.
    QVERIFY(Exec(QStringLiteral("drop trigger refuse")));
    // The failed batch leaves nothing behind, so a new batch is received and replaces the table as
    // usual.
    dispatch(dispatcher, supplierBatch(2, QStringLiteral("2")));
    QCOMPARE(CountRows(QStringLiteral("mm_com")), 2);
}

QTEST_GUILESS_MAIN(TestDispatcher)
#include "tst_dispatcher.moc"
