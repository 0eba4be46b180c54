// The link against a fake PC on 127.0.0.1: connecting, sending, receiving
// through the queue, and dropped connections.

#include "core/settings.h"
#include "link/pcframe.h"
#include "link/pclink.h"
#include "tests/support/connectedlink.h"
#include "tests/support/fakepc.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

namespace {

QByteArray supplierBatch(int from, int to, int count)
{
    QByteArray bytes = FakePc::Frame(QStringLiteral("x10"), QString::number(count));
    for (int i = from; i <= to; ++i)
        bytes += FakePc::Record(QStringLiteral("x12"), {QStringLiteral("C%1").arg(i), QStringLiteral("거래처똠%1").arg(i)});
    return bytes;
}

QByteArray trailer(const char *code)
{
    return FakePc::Frame(QLatin1String(code), QLatin1String(code));
}

} // namespace

class TestPcLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connectsAndTicks();
    void sendWhileDown();
    void splitWritesDispatchedOnce();
    void droppedMidBatch();
    void networkButtonReconnects();
    void refusedConnectSilent();
    void portNotANumberNotConnected_data();
    void portNotANumberNotConnected();
};

void TestPcLink::connectsAndTicks()
{
    LinkFixture fixture;
    FakePc pc;
    QVERIFY(pc.listen());
    SrvIp = QStringLiteral("127.0.0.1");
    SrvPort = QString::number(pc.port());
    PcLink link;
    QSignalSpy state(&link, &PcLink::LinkStateChanged);
    QSignalSpy tick(&link, &PcLink::ClockTick);
    link.Start();
    QCOMPARE(tick.size(), 1); // the first tick runs at once
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}\\.\\d{2}\\.\\d{2} \\d{2}:\\d{2}$"))
                .match(tick.first().at(0).toString())
                .hasMatch());
    QVERIFY(tick.first().at(1).toInt() >= 0 && tick.first().at(1).toInt() <= 100);
    QTRY_VERIFY(PcConnected);
    QCOMPARE(state.size(), 1);
    QCOMPARE(state.first().first().toBool(), true);
    QCOMPARE(&link, PcLink::Instance());
}

void TestPcLink::sendWhileDown()
{
    Connected link;
    QVERIFY(link.ok);
    PcConnected = false;
    QVERIFY(!SendPcFrame(EchoFrame(QStringLiteral("x01"))));
    QVERIFY(!SendPcCommand(QStringLiteral("x09"), QStringLiteral("x09")));
    PcConnected = true;
    QVERIFY(SendPcCommand(QStringLiteral("x09"), QStringLiteral("x09")));
    QVERIFY(link.pc.waitForFrames(1));
    QCOMPARE(link.pc.frames(), QList<QByteArray>{QByteArray("\x02x09\x01x09\x03")});
}

void TestPcLink::splitWritesDispatchedOnce()
{
    Connected link;
    QVERIFY(link.ok);
    const QByteArray batch = supplierBatch(1, 3, 3) + trailer("x11");
    // Every write in pieces of 5 bytes, and one cut inside the first Korean
    // character.
    const int korean = int(batch.indexOf(FakePc::Cp949(QStringLiteral("거")))) + 1;
    link.pc.setPieces(5, 2);
    link.pc.send(batch, {korean});
    QTRY_COMPARE(CountRows(QStringLiteral("mm_com")), 3);
    QCOMPARE(Rows(QStringLiteral("select com_nm from mm_com where com_cd = 'C1'")).first().first(),
             QStringLiteral("거래처똠1"));
}

void TestPcLink::droppedMidBatch()
{
    Connected link;
    QVERIFY(link.ok);
    Exec(QStringLiteral("insert into mm_com (com_cd) values ('OLD')"));
    QSignalSpy state(&link.link, &PcLink::LinkStateChanged);
    // Half a batch and the start of a row, then the PC goes away.
    link.pc.send(supplierBatch(1, 2, 4) + QByteArray("\x02x12\x01" "C3\x04"));
    QTest::qWait(300);
    link.pc.dropConnection();
    QTRY_VERIFY(!PcConnected);
    QCOMPARE(state.first().first().toBool(), false);
    QCOMPARE(CountRows(QStringLiteral("mm_com")), 1);
    // The link comes back by itself; the rest of the old batch changes nothing,
    // and the unfinished row does not swallow the next header.
    QTRY_VERIFY_WITH_TIMEOUT(PcConnected && link.pc.connectionCount() == 2 && link.pc.connected(), 5000);
    link.pc.send(FakePc::Record(QStringLiteral("x12"), {QStringLiteral("C4")}) + trailer("x11"));
    QTest::qWait(300);
    QCOMPARE(Rows(QStringLiteral("select com_cd from mm_com")), QList<QStringList>{{QStringLiteral("OLD")}});
    link.pc.send(supplierBatch(5, 6, 2) + trailer("x11"));
    QTRY_COMPARE(Rows(QStringLiteral("select com_cd from mm_com order by com_cd")),
                 (QList<QStringList>{{QStringLiteral("C5")}, {QStringLiteral("C6")}}));
}

void TestPcLink::networkButtonReconnects()
{
    Connected link;
    QVERIFY(link.ok);
    QSignalSpy state(&link.link, &PcLink::LinkStateChanged);
    MySocketDisconnect();
    QVERIFY(!PcConnected);
    QCOMPARE(state.size(), 1);
    QCOMPARE(state.first().first().toBool(), false);
    // The next tick closes the old socket and connects anew.
    QTRY_VERIFY_WITH_TIMEOUT(PcConnected && link.pc.connectionCount() == 2, 5000);
    QCOMPARE(state.last().first().toBool(), true);
    QVERIFY(PingPc());
}

void TestPcLink::refusedConnectSilent()
{
    LinkFixture fixture;
    quint16 port = 0;
    {
        FakePc gone; // a port nobody listens on any more
        QVERIFY(gone.listen());
        port = gone.port();
    }
    SrvIp = QStringLiteral("127.0.0.1");
    SrvPort = QString::number(port);
    PcLink link;
    QSignalSpy state(&link, &PcLink::LinkStateChanged);
    link.Start();
    QTest::qWait(1300); // two refused attempts
    QVERIFY(!PcConnected);
    QCOMPARE(state.size(), 0);
}

void TestPcLink::portNotANumberNotConnected_data()
{
    QTest::addColumn<QString>("port");
    QTest::newRow("text") << "98a1";
    QTest::newRow("too large") << "70000";
    QTest::newRow("empty") << "";
}

void TestPcLink::portNotANumberNotConnected()
{
    QFETCH(QString, port);
    LinkFixture fixture;
    FakePc pc;
    QVERIFY(pc.listen());
    SrvIp = QStringLiteral("127.0.0.1");
    SrvPort = port;
    PcLink link;
    link.Start();
    // An attempt would be under way at once (the first tick runs in Start).
    QCOMPARE(link.Socket().state(), QAbstractSocket::UnconnectedState);
    QTest::qWait(200);
    QVERIFY(!PcConnected);
    QCOMPARE(pc.connectionCount(), 0);
    QCOMPARE(link.Socket().state(), QAbstractSocket::UnconnectedState);
}

QTEST_GUILESS_MAIN(TestPcLink)
#include "tst_pclink.moc"
