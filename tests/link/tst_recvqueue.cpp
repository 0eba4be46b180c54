// The receive queue: however the bytes are chunked, the same frames are
// dispatched, in order, each when its ETX has arrived.

#include "link/pcframe.h"
#include "link/recvqueue.h"
#include "tests/support/linkfixture.h"
#include "tests/support/fakepc.h"

#include <QtTest>

namespace {

// Feeds the chunks one drain at a time and collects the frames.
QList<QByteArray> drain(RecvStream &stream, const QList<QByteArray> &chunks)
{
    // Frames accumulate across all drains, so a frame completed by a later chunk lands after the
    // frames of earlier chunks, which is the order the comparisons check.
    QList<QByteArray> frames;
    for (const QByteArray &chunk : chunks) {
        stream.Push(chunk);
        // Each chunk is drained on its own, right after its Push. QByteArrayView does not own its
        // bytes, so each frame is copied before it is kept.
        stream.ProcessRecvQueue([&frames](QByteArrayView frame) { frames.append(frame.toByteArray()); });
    }
    return frames;
}

QByteArray stream()
{
    // Two records and two single frames. The x04 record carries a 300-character field, so that
    // frame spans several 7- and 64-byte pieces, and the Korean text puts multi-byte characters
    // into the stream.
    return FakePc::Record(QStringLiteral("x35"), {QStringLiteral("880"), QStringLiteral("한우 등심 1++"),
                                                  QStringLiteral("똠")}) +
           FakePc::Frame(QStringLiteral("x56"), QStringLiteral("x56")) +
           FakePc::Record(QStringLiteral("x04"), {QString(300, QLatin1Char('a')), QStringLiteral("뷁")}) +
           FakePc::Frame(QStringLiteral("x03"), QStringLiteral("x03"));
}

QList<QByteArray> expectedFrames()
{
    QList<QByteArray> frames;
    QByteArray rest = stream();
    qsizetype at;
    // Cuts after every ETX: STX a ETX STX b ETX gives STX a ETX, then STX b ETX. Bytes after the
    // last ETX are left out, because the receiver keeps them as its tail.
    while ((at = rest.indexOf(ETX)) >= 0) {
        frames.append(rest.left(at + 1));
        rest.remove(0, at + 1);
    }
    return frames;
}

QList<QByteArray> pieces(const QByteArray &bytes, int size)
{
    QList<QByteArray> list;
    // The last piece holds what is left: 20 bytes in pieces of 7 give 7, 7 and 6.
    for (int at = 0; at < bytes.size(); at += size)
        list.append(bytes.mid(at, size));
    return list;
}

} // namespace

class TestRecvQueue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cutFrame_data();
    void cutFrame();
    void chunkings_data();
    void chunkings();
    void tailWithoutEtxWaits();
    void oversizedFrameDropped();
    void clearForgetsTheTail();
};

void TestRecvQueue::cutFrame_data()
{
    QTest::addColumn<QByteArray>("buffer");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("rest");
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("one frame") << QByteArray("\x02x56\x01x56\x03") << QByteArray("\x02x56\x01x56\x03") << QByteArray();
    QTest::newRow("frame and tail") << QByteArray("\x02" "a\x03\x02" "b") << QByteArray("\x02" "a\x03")
                                    << QByteArray("\x02" "b");
    // Without an ETX the whole buffer comes back as the frame and the view is left empty. With the
    // ETX first, the frame is that one byte.
    QTest::newRow("no ETX") << QByteArray("\x02" "ab") << QByteArray("\x02" "ab") << QByteArray();
    QTest::newRow("ETX first") << QByteArray("\x03" "ab") << QByteArray("\x03") << QByteArray("ab");
}

void TestRecvQueue::cutFrame()
{
    QFETCH(QByteArray, buffer);
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, rest);
    QByteArrayView view(buffer);
    // CutFrame returns the bytes up to and including the first ETX and advances the view past
    // them, so the view then holds what remains.
    QCOMPARE(CutFrame(view).toByteArray(), frame);
    QCOMPARE(view.toByteArray(), rest);
}

void TestRecvQueue::chunkings_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QByteArray>("tail");
    const QByteArray bytes = stream();
    const QByteArray none;
    QTest::newRow("whole") << QList<QByteArray>{bytes} << none;
    QTest::newRow("every byte apart") << pieces(bytes, 1) << none;
    QTest::newRow("pieces of 7") << pieces(bytes, 7) << none;
    QTest::newRow("pieces of 64") << pieces(bytes, 64) << none;
    // With its last two bytes chopped, this frame has no ETX, so the receiver must keep it as
    // RecvBuffer after the final drain.
    const QByteArray tail = FakePc::Frame(QStringLiteral("x04"), QStringLiteral("한")).chopped(2);
    QTest::newRow("a tail with no ETX") << pieces(bytes + tail, 3) << tail;
    // The first Korean character of the x35 frame, cut between its two bytes.
    const qsizetype korean = bytes.indexOf(FakePc::Cp949(QStringLiteral("한")));
    QTest::newRow("inside a Korean character")
        << QList<QByteArray>{bytes.left(korean + 1), bytes.mid(korean + 1)} << none;
    // Cut right after each ETX and right before each STX.
    QList<QByteArray> atMarks;
    qsizetype from = 0;
    // Each chunk starts at a mark. STX a ETX STX b ETX gives the chunks: empty, STX a, ETX, STX b,
    // ETX. So the first Push is empty and each ETX arrives alone.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == ETX || bytes[i] == STX) {
            atMarks.append(bytes.mid(from, i - from));
            from = i;
        }
    atMarks.append(bytes.mid(from));
    QTest::newRow("at the marks") << atMarks << none;
}

void TestRecvQueue::chunkings()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QByteArray, tail);
    RecvStream receiver;
    QCOMPARE(drain(receiver, chunks), expectedFrames());
    QCOMPARE(receiver.RecvBuffer(), tail);
    // After the last drain the receiver is not left busy, whether or not a tail remains.
    QVERIFY(!receiver.RecvBusy());
}

void TestRecvQueue::tailWithoutEtxWaits()
{
    RecvStream receiver;
    const QByteArray ping = FakePc::Frame(QStringLiteral("x56"), QStringLiteral("x56"));
    // The ping plus its first four bytes: one frame comes out and the four bytes are kept.
    QCOMPARE(drain(receiver, {ping + ping.left(4)}), QList<QByteArray>{ping});
    QCOMPARE(receiver.RecvBuffer(), ping.left(4));
    // Two more bytes still complete nothing; the rest completes the frame, which then comes out
    // whole and once.
    QCOMPARE(drain(receiver, {ping.mid(4, 2)}), QList<QByteArray>{});
    QCOMPARE(drain(receiver, {ping.mid(6)}), QList<QByteArray>{ping});
    // Two chunks queued before one drain: both are taken in one go.
    receiver.Push(ping);
    receiver.Push(ping);
    QList<QByteArray> frames;
    receiver.ProcessRecvQueue([&frames](QByteArrayView frame) { frames.append(frame.toByteArray()); });
    QCOMPARE(frames.size(), 2);
}

void TestRecvQueue::oversizedFrameDropped()
{
    LinkFixture fixture; // for the log
    RecvStream receiver;
    const QByteArray ping = FakePc::Frame(QStringLiteral("x56"), QStringLiteral("x56"));
    QList<QByteArray> chunks;
    // A frame header is opened, then 20 × 65536 = 1,310,720 bytes follow with no ETX.
    chunks.append("\x02x04\x01");
    for (int i = 0; i < 20; ++i)
        chunks.append(QByteArray(65536, 'a')); // 1.25 MiB with no ETX
    // This ETX closes the oversized frame, which is dropped rather than dispatched; the ping
    // behind it in the same chunk still comes through.
    chunks.append(QByteArray(100, 'b') + "\x03" + ping);
    QCOMPARE(drain(receiver, chunks), QList<QByteArray>{ping});
    QVERIFY(receiver.RecvBuffer().isEmpty());
    // Exactly one log line for the drop, although the frame grew over 20 drains.
    QCOMPARE(TodaysLog().count(QStringLiteral("without ETX dropped")), 1);
}

void TestRecvQueue::clearForgetsTheTail()
{
    RecvStream receiver;
    const QByteArray ping = FakePc::Frame(QStringLiteral("x56"), QStringLiteral("x56"));
    // Leaves a header without an ETX in the buffer.
    drain(receiver, {"\x02x35\x01" "880"});
    receiver.Clear();
    // The next header is not swallowed by the old tail.
    QCOMPARE(drain(receiver, {ping}), QList<QByteArray>{ping});
}

QTEST_GUILESS_MAIN(TestRecvQueue)
#include "tst_recvqueue.moc"
