// The ping and the request waits against a fake PC: each ends on its own
// answer or at its own deadline; late and stray answers end nothing else.

#include "link/pcframe.h"
#include "tests/support/connectedlink.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// Code, name and unit, then three numbers. The same fields serve the x35 answers and the x04 batch
// records.
QStringList item(const QString &code, const QString &name)
{
    return {code, name, QStringLiteral("EA"), QStringLiteral("1"), QStringLiteral("1000"), QStringLiteral("1200")};
}

// A frame whose payload repeats its own code, the form the closing frames take here.
QByteArray trailer(const char *code)
{
    return FakePc::Frame(QLatin1String(code), QLatin1String(code));
}

} // namespace

class TestLinkWaits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ping_data();
    void ping();
    void lateAnswerEndsNoLaterPing();
    void requestItem_data();
    void requestItem();
    void requestWithoutPingSendsNothing();
    void promotionAndPriceRequests();
    void priceRowsShownWithoutTrailer_data();
    void priceRowsShownWithoutTrailer();
    void oneWaitAtATime();
    void pingAnsweredDuringLongBatch();
};

void TestLinkWaits::ping_data()
{
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("expected");
    QTest::newRow("answered") << true << true;
    QTest::newRow("not answered") << false << false;
}

void TestLinkWaits::ping()
{
    QFETCH(bool, answer);
    QFETCH(bool, expected);
    Connected link;
    QVERIFY(link.ok);
    link.pc.setAnswerPing(answer);
    QElapsedTimer clock;
    clock.start();
    // PingPc returns whether the PC answered. PcConnected and PingOk take the same value, and
    // PingDone is set in both cases.
    QCOMPARE(PingPc(), expected);
    // Ten seconds bounds the call, so an unanswered ping must end at its own deadline rather than
    // hang.
    QVERIFY(clock.elapsed() < 10000);
    QCOMPARE(PcConnected, expected);
    QCOMPARE(PingOk, expected);
    QVERIFY(PingDone);
    // Each call sends exactly one frame, and the ping carries its own code as its payload.
    QCOMPARE(link.pc.frames(), QList<QByteArray>{QByteArray("\x02x56\x01x56\x03")});
}

void TestLinkWaits::lateAnswerEndsNoLaterPing()
{
    Connected link;
    QVERIFY(link.ok);
    // The answer comes 1300 ms late, past the ping's deadline, so the first ping fails.
    link.pc.setPingDelay(1300);
    QVERIFY(!PingPc());
    QTest::qWait(600); // the late answer arrives and is dispatched
    link.pc.setAnswerPing(false);
    // The late answer, already dispatched, must not count for this second, unanswered ping, which
    // must fail on its own.
    QVERIFY(!PingPc());
}

void TestLinkWaits::requestItem_data()
{
    QTest::addColumn<QString>("answer"); // how the PC reacts to "x35"
    QTest::addColumn<QStringList>("storedAtReturn");
    QTest::addColumn<QStringList>("storedLater");
    const QStringList none;
    const QStringList asked{QStringLiteral("880")};
    // "late" sends the answer 1500 ms after the request, after RequestPcItem has returned; it is
    // stored within the extra 1000 ms waited below. A stray ping answer ends no request wait and
    // stores nothing, while a record of another item is stored although it was not asked for.
    QTest::newRow("answered") << "answer" << asked << asked;
    QTest::newRow("no answer") << "none" << none << none;
    QTest::newRow("late answer") << "late" << none << asked;
    QTest::newRow("stray ping answer") << "ping" << none << none;
    QTest::newRow("answer for another item") << "other" << QStringList{QStringLiteral("999")}
                                             << QStringList{QStringLiteral("999")};
}

void TestLinkWaits::requestItem()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, storedAtReturn);
    QFETCH(QStringList, storedLater);
    Connected link;
    QVERIFY(link.ok);
    const QByteArray asked = FakePc::Record(QStringLiteral("x35"), item(QStringLiteral("880"), QStringLiteral("한우")));
    connect(&link.pc, &FakePc::frameReceived, &link.pc, [&](const QByteArray &frame) {
        if (!frame.startsWith("\x02x35"))
            return;
        if (answer == QLatin1String("answer"))
            link.pc.send(asked);
        else if (answer == QLatin1String("late"))
            link.pc.sendAfter(1500, asked);
        else if (answer == QLatin1String("ping"))
            link.pc.sendAfter(200, trailer("x56"));
        else if (answer == QLatin1String("other"))
            link.pc.send(FakePc::Record(QStringLiteral("x35"), item(QStringLiteral("999"), QStringLiteral("딴것"))));
    });
    QElapsedTimer clock;
    clock.start();
    // RequestPcItem returns true in every row, including the unanswered one, once the ping has
    // succeeded. requestWithoutPingSendsNothing shows it returns false when the ping fails.
    QVERIFY(RequestPcItem(QStringLiteral("880")));
    QVERIFY(clock.elapsed() < 10000); // it ended, answered or timed out
    QVERIFY(CmdDone);
    const auto stored = [] {
        QStringList codes;
        for (const QStringList &row : Rows(QStringLiteral("select item_cd from mm_items order by item_cd")))
            codes.append(row.first());
        return codes;
    };
    QCOMPARE(stored(), storedAtReturn);
    QTest::qWait(answer == QLatin1String("late") ? 1000 : 200);
    QCOMPARE(stored(), storedLater);
    // Each request is preceded by its own ping.
    QCOMPARE(link.pc.codes(), (QStringList{QStringLiteral("x56"), QStringLiteral("x35")}));
    QCOMPARE(link.pc.frames().last(), QByteArray("\x02x35\x01" "880\x03"));
}

void TestLinkWaits::requestWithoutPingSendsNothing()
{
    Connected link;
    QVERIFY(link.ok);
    link.pc.setAnswerPing(false);
    QVERIFY(!RequestPcItem(QStringLiteral("880")));
    QCOMPARE(link.pc.codes(), QStringList{QStringLiteral("x56")});
}

void TestLinkWaits::promotionAndPriceRequests()
{
    Connected link;
    QVERIFY(link.ok);
    // The answer's sixth field is a price; one answer adds one mm_bar row.
    link.pc.script(QStringLiteral("x57"),
                   FakePc::Record(QStringLiteral("x57"), {QStringLiteral("880"), QStringLiteral("2024-01-01"),
                                                          QString(), QString(), QString(), QStringLiteral("900")}));
    QVERIFY(RequestPcPromotion(QStringLiteral("880")));
    QCOMPARE(CountRows(QStringLiteral("mm_bar")), 1);
    QCOMPARE(link.pc.frames().last(), QByteArray("\x02x57\x01" "880\x03"));

    const QByteArray row = FakePc::Record(QStringLiteral("x66"), {QStringLiteral("S1"), QStringLiteral("정육점")});
    // Two identical rows are stored under keys 1 and 2, numbered by order of arrival rather than
    // by content.
    link.pc.script(QStringLiteral("x66"), FakePc::Frame(QStringLiteral("x68"), QString()) + row + row +
                                              FakePc::Frame(QStringLiteral("x67"), QStringLiteral("x67")));
    const QString payload = RecordPayload({QStringLiteral("880"), QStringLiteral("0-50"), QStringLiteral("서울")});
    QVERIFY(RequestPcWebPrices(payload));
    QCOMPARE(Rows(QStringLiteral("select key_, shop_nm from tt_web order by key_")),
             (QList<QStringList>{{QStringLiteral("1"), QStringLiteral("정육점")},
                                 {QStringLiteral("2"), QStringLiteral("정육점")}}));
    QCOMPARE(link.pc.frames().last(), BuildPcFrame(QStringLiteral("x66"), payload));
}

void TestLinkWaits::priceRowsShownWithoutTrailer_data()
{
    QTest::addColumn<QString>("lateTrailer");
    QTest::addColumn<QStringList>("keysAfterTrailer");
    QTest::newRow("committed later") << "x67" << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    QTest::newRow("abandoned later") << "xx" << QStringList{};
}

void TestLinkWaits::priceRowsShownWithoutTrailer()
{
    QFETCH(QString, lateTrailer);
    QFETCH(QStringList, keysAfterTrailer);
    Connected link;
    QVERIFY(link.ok);
    const auto row = [](const char *shop) {
        return FakePc::Record(QStringLiteral("x66"), {QLatin1String(shop), QStringLiteral("정육점")});
    };
    const auto keys = [] {
        QStringList list;
        for (const QStringList &r : Rows(QStringLiteral("select key_ from tt_web order by key_")))
            list.append(r.first());
        return list;
    };
    // The PC sends the answer's start and two rows, and its end only later.
    link.pc.script(QStringLiteral("x66"), FakePc::Frame(QStringLiteral("x68"), QString()) + row("S1") + row("S2"));
    // RequestPcWebPrices returns once the rows have arrived, without waiting for the trailer, and
    // rows 1 and 2 can already be read.
    QVERIFY(RequestPcWebPrices(RecordPayload({QStringLiteral("880"), QString(), QString()})));
    QCOMPARE(keys(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    link.pc.send(row("S3") + FakePc::Frame(QStringLiteral("x67"), lateTrailer));
    // An x67 trailer commits the late row S3 with the others. Any other trailer removes every row
    // of the answer, including those already readable.
    QTRY_COMPARE(keys(), keysAfterTrailer);
}

void TestLinkWaits::oneWaitAtATime()
{
    Connected link;
    QVERIFY(link.ok);
    // The outer ping's answer takes 300 ms, so the timer at 50 ms fires while that wait runs.
    link.pc.setPingDelay(300);
    bool inner = true;
    bool ran = false;
    QTimer::singleShot(50, &link.link, [&] {
        ran = true;
        QVERIFY(link.link.Waiting());
        inner = PingPc(); // refused at once: a wait is already running
    });
    QVERIFY(PingPc());
    QVERIFY(ran);
    QVERIFY(!inner);
    // The refused inner ping sent nothing, and the outer one still succeeded.
    QCOMPARE(link.pc.codes(), QStringList{QStringLiteral("x56")});
}

void TestLinkWaits::pingAnsweredDuringLongBatch()
{
    Connected link;
    QVERIFY(link.ok);
    // An x02 header carrying the count, 3000 x04 records and an x03 trailer, all sent in pieces
    // through setPieces. The ping sent while they arrive is still answered, and every record is
    // stored.
    QByteArray batch = FakePc::Frame(QStringLiteral("x02"), QStringLiteral("3000"));
    for (int i = 1; i <= 3000; ++i)
        batch += FakePc::Record(QStringLiteral("x04"), item(QString::number(100000 + i), QStringLiteral("한우 등심")));
    batch += trailer("x03");
    link.pc.setPieces(8192, 5);
    QTimer::singleShot(0, &link.pc, [&] { link.pc.send(batch); });
    QTest::qWait(20); // the batch is arriving
    QVERIFY(PingPc());
    QTRY_COMPARE(CountRows(QStringLiteral("mm_items")), 3000);
}

QTEST_GUILESS_MAIN(TestLinkWaits)
#include "tst_linkwaits.moc"
