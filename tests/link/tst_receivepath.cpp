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
    LinkFixture fixture;
    RecvStream stream;
    PcDispatcher dispatcher;

    // The bytes in chunks of chunkSize (0: whole), each drained as it came.
    void receive(const QByteArray &bytes, qsizetype chunkSize = 0)
    {
        const qsizetype step = chunkSize > 0 ? chunkSize : qMax<qsizetype>(bytes.size(), 1);
        for (qsizetype at = 0; at < bytes.size(); at += step) {
            stream.Push(bytes.mid(at, step));
            stream.ProcessRecvQueue([this](QByteArrayView frame) { dispatcher.DispatchPcFrame(frame); });
        }
    }
};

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
};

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

QTEST_GUILESS_MAIN(TestReceivePath)
#include "tst_receivepath.moc"
