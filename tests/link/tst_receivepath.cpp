// Byte streams from the PC through the real receive queue and dispatcher into
// a temporary database: broken text, broken frames and oversized batches
// cost what they hold and nothing more.

#include "link/dispatcher.h"
#include "link/pcframe.h"
#include "link/recvqueue.h"
#include "tests/support/fakepc.h"
#include "tests/support/linkfixture.h"

#include <QtTest>

namespace {

// The receive side of the link as the program runs it.
struct Receiver
{
    // Members are built in declaration order, so the fixture exists before the stream and
    // dispatcher and is destroyed after them.
    LinkFixture fixture;
    RecvStream stream;
    PcDispatcher dispatcher;

    // The bytes in chunks of chunkSize (0: whole), each drained as it came.
    void receive(const QByteArray &bytes, qsizetype chunkSize = 0)
    {
        // A chunk size of 0 pushes everything at once. The floor of 1 keeps the step from being
        // zero, and 10 bytes in chunks of 4 go as 4, 4 and 2.
        const qsizetype step = chunkSize > 0 ? chunkSize : qMax<qsizetype>(bytes.size(), 1);
        for (qsizetype at = 0; at < bytes.size(); at += step) {
            stream.Push(bytes.mid(at, step));
            // Draining after every push dispatches each frame completed so far before more bytes
            // arrive, as on the live link.
            stream.ProcessRecvQueue([this](QByteArrayView frame) { dispatcher.DispatchPcFrame(frame); });
        }
    }
};

QByteArray itemRow(const QString &code)
{
    return FakePc::Record(QStringLiteral("x04"), {code, QStringLiteral("한우 등심"), QStringLiteral("KG")});
}

QByteArray trailer(const char *code)
{
    return FakePc::Frame(QLatin1String(code), QLatin1String(code));
}

QStringList column(const QString &sql)
{
    QStringList values;
    for (const QStringList &row : Rows(sql))
        values.append(row.first());
    return values;
}

QList<QStringList> itemRows()
{
    return Rows(QStringLiteral("select item_cd, item_nm, unit_cd, volume from mm_items order by item_cd"));
}

} // namespace

class TestReceivePath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void brokenTextKeepsFields_data();
    void brokenTextKeepsFields();
    void batchBeyondItsCountDiscarded();
    void batchBeyondTheByteCapDiscarded();
    void brokenFrameKeepsTheNext_data();
    void brokenFrameKeepsTheNext();
};

// Fields map in order to item_cd, item_nm, unit_cd and volume, and fields that are absent are
// stored empty. A bad pair or lone lead byte costs only its own field, one U+FFFD, while the EOT
// after it still separates "AB" and "1" into the next columns.
void TestReceivePath::brokenTextKeepsFields_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("row");
    const QString bad(QChar::ReplacementCharacter);
    QTest::newRow("unassigned pair ends the payload")
        << QByteArray("\x02x35\x01I\x04\xA2\xE8\x03") << QStringList{QStringLiteral("I"), bad, QString(), QString()};
    QTest::newRow("unassigned pair before EOT")
        << QByteArray("\x02x35\x01I\x04\xA2\xE8\x04" "AB\x04" "1\x04\x03")
        << QStringList{QStringLiteral("I"), bad, QStringLiteral("AB"), QStringLiteral("1")};
    QTest::newRow("lone lead byte before EOT")
        << QByteArray("\x02x35\x01I\x04\xB0\x04" "AB\x04\x03") << QStringList{QStringLiteral("I"), bad, QStringLiteral("AB"), QString()};
}

void TestReceivePath::brokenTextKeepsFields()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, row);
    Receiver link;
    QVERIFY(link.fixture.ready);
    link.receive(bytes);
    QCOMPARE(itemRows(), QList<QStringList>{row});
}

// The header announces one row but fifty follow. The whole batch must be dropped with one
// "discarded" log line, leaving OLD in place.
void TestReceivePath::batchBeyondItsCountDiscarded()
{
    Receiver link;
    QVERIFY(Exec(QStringLiteral("insert into mm_items (item_cd) values ('OLD')")));
    QByteArray bytes = FakePc::Frame(QStringLiteral("x02"), QStringLiteral("1"));
    for (int i = 1; i <= 50; ++i)
        bytes += itemRow(QStringLiteral("A%1").arg(i));
    link.receive(bytes + trailer("x03"), 4096);
    QCOMPARE(column(QStringLiteral("select item_cd from mm_items")), QStringList{QStringLiteral("OLD")});
    QCOMPARE(TodaysLog().count(QStringLiteral("discarded")), 1);
    // The next batch is received as usual.
    link.receive(FakePc::Frame(QStringLiteral("x02"), QStringLiteral("2")) + itemRow(QStringLiteral("B1")) +
                 itemRow(QStringLiteral("B2")) + trailer("x03"));
    // A complete batch replaces the table, so OLD is gone and only B1 and B2 remain.
    QCOMPARE(column(QStringLiteral("select item_cd from mm_items order by item_cd")),
             (QStringList{QStringLiteral("B1"), QStringLiteral("B2")}));
}

void TestReceivePath::batchBeyondTheByteCapDiscarded()
{
    Receiver link;
    QVERIFY(Exec(QStringLiteral("insert into ds_big (big_cd, big_nm) values ('9', '옛것')")));
    // An uncounted batch has only the byte cap: rows of almost 1 MiB each
    // until it is passed.
    const QByteArray name(1000 * 1000, 'n');
    // An empty count makes this batch uncounted, so only the byte cap can stop it.
    link.receive(FakePc::Frame(QStringLiteral("x38"), QString()));
    // Dividing the cap by the row size and adding two guarantees the held rows pass
    // HeldBatch::MaxBytes whatever its value.
    const qsizetype rows = HeldBatch::MaxBytes / name.size() + 2;
    for (qsizetype i = 1; i <= rows; ++i)
        link.receive("\x02x40\x01" + QByteArray::number(i) + '\x04' + name + "\x04\x03");
    link.receive(trailer("x39"));
    QCOMPARE(column(QStringLiteral("select big_nm from ds_big")), QStringList{QStringLiteral("옛것")});
    QCOMPARE(TodaysLog().count(QStringLiteral("discarded")), 1);
    link.receive(FakePc::Frame(QStringLiteral("x38"), QString()) +
                 FakePc::Record(QStringLiteral("x40"), {QStringLiteral("1"), QStringLiteral("국내산")}) + trailer("x39"));
    // After the discarded batch, the next uncounted batch replaces the old row as usual.
    QCOMPARE(column(QStringLiteral("select big_nm from ds_big")), QStringList{QStringLiteral("국내산")});
}

// Each broken input is followed by a good three-row batch, which must be stored whole, with
// exactly one "dropped" log line. The cases are a row cut off without ETX (whole or with the next
// batch in 5-byte pieces), a frame 300000 bytes past RecvStream::MaxFrameBytes pushed in 64 KiB
// chunks, and bytes with no STX.
void TestReceivePath::brokenFrameKeepsTheNext_data()
{
    QTest::addColumn<QByteArray>("broken");
    QTest::addColumn<int>("chunkSize");
    QTest::newRow("row cut off on a live link") << QByteArray("\x02x04\x01" "AAA\x04") << 0;
    QTest::newRow("row cut off, then the batch in pieces") << QByteArray("\x02x04\x01" "AAA\x04") << 5;
    QTest::newRow("more than 1 MiB without ETX")
        << QByteArray("\x02x04\x01") + QByteArray(RecvStream::MaxFrameBytes + 300000, 'a') << 65536;
    QTest::newRow("bytes without STX") << QByteArray("AAA\x04") << 0;
}

void TestReceivePath::brokenFrameKeepsTheNext()
{
    QFETCH(QByteArray, broken);
    QFETCH(int, chunkSize);
    Receiver link;
    QVERIFY(Exec(QStringLiteral("insert into mm_items (item_cd) values ('OLD')")));
    link.receive(broken, 65536);
    link.receive(FakePc::Frame(QStringLiteral("x02"), QStringLiteral("3")) + itemRow(QStringLiteral("A1")) +
                     itemRow(QStringLiteral("A2")) + itemRow(QStringLiteral("A3")) + trailer("x03"),
                 chunkSize);
    QCOMPARE(column(QStringLiteral("select item_cd from mm_items order by item_cd")),
             (QStringList{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")}));
    QCOMPARE(TodaysLog().count(QStringLiteral("dropped")), 1);
    // Once the trailer is handled, nothing from the broken bytes may remain in the receive buffer.
    QVERIFY(link.stream.RecvBuffer().isEmpty());
}

QTEST_GUILESS_MAIN(TestReceivePath)
#include "tst_receivepath.moc"
