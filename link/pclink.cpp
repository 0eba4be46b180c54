#include "link/pclink.h"

#include "core/linkstate.h"
#include "core/settings.h"
#include "link/pcframe.h"
#include "link/sqliteapi.h"
#include "platform/battery.h"

#include <QDateTime>
#include <QEventLoop>
#include <QRegularExpression>

namespace {

PcLink *current = nullptr;

// A connect attempt still running after this long is given up and made anew.
constexpr int ConnectAttemptMs = 5000;
constexpr qint64 MaxReadBytes = 65536;

// The port of srv_port, or 0 when it is no whole number from 1 to 65535 (such
// a setting is simply not connected to).
quint16 portNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(text).hasMatch())
        return 0;
    const int port = text.toInt();
    return port <= 65535 ? quint16(port) : 0;
}

} // namespace

struct PcLink::Wait
{
    WaitKind kind;
    QString key;
    QEventLoop *loop;
    bool answered = false;
};

PcLink::PcLink(QObject *parent) : QObject(parent)
{
    current = this;
    connect(&MySocket, &QTcpSocket::connected, this, &PcLink::MySocketConnect);
    connect(&MySocket, &QTcpSocket::disconnected, this, &PcLink::MySocketDisconnect);
    connect(&MySocket, &QTcpSocket::readyRead, this, &PcLink::MySocketReceive);
    connect(&TimerPc, &QTimer::timeout, this, &PcLink::TimerPcTimer);
    connect(&TimerQue, &QTimer::timeout, this, &PcLink::TimerQueTimer);
    DrainSoon.setSingleShot(true);
    DrainSoon.setInterval(0);
    connect(&DrainSoon, &QTimer::timeout, this, &PcLink::TimerQueTimer);
    TimerArcToPc.setSingleShot(true);
    connect(&TimerArcToPc, &QTimer::timeout, this, &PcLink::TimerArcToPcTimer);
    forwardDispatcherSignals();
}

PcLink::~PcLink()
{
    QObject::disconnect(&MySocket, nullptr, this, nullptr);
    MySocket.abort();
    if (current == this)
        current = nullptr;
}

PcLink *PcLink::Instance()
{
    return current;
}

void PcLink::forwardDispatcherSignals()
{
    connect(&dispatcher, &PcDispatcher::PingAnswered, this, [this] { answered(PingWait, {}); });
    connect(&dispatcher, &PcDispatcher::ItemStored, this, [this](const QString &cd) { answered(ItemWait, cd); });
    connect(&dispatcher, &PcDispatcher::PromotionStored, this,
            [this](const QString &cd) { answered(PromotionWait, cd); });
    connect(&dispatcher, &PcDispatcher::WebPricesEnded, this, [this] { answered(PricesWait, {}); });
    connect(&dispatcher, &PcDispatcher::DownloadOkEnabled, this, &PcLink::DownloadOkEnabled);
    connect(&dispatcher, &PcDispatcher::DownloadProgressMaximum, this, &PcLink::DownloadProgressMaximum);
    connect(&dispatcher, &PcDispatcher::DownloadProgressPosition, this, &PcLink::DownloadProgressPosition);
    connect(&dispatcher, &PcDispatcher::DownloadLogLine, this, &PcLink::DownloadLogLine);
    connect(&dispatcher, &PcDispatcher::DownloadMarkShown, this, &PcLink::DownloadMarkShown);
}

void PcLink::Start()
{
    SqliteLibraryShared(); // logs at once when master batches must go through QtSql
    recv.Clear();
    TimerPc.stop();
    TimerPc.setInterval(1000);
    TimerPc.start();
    TimerQue.stop();
    TimerQue.setInterval(100);
    TimerQue.start();
    TimerPcTimer();
}

// ---- connection ------------------------------------------------------------

void PcLink::TimerPcTimer()
{
    const int battery = qBound(0, platform::GetBatteryPercent(), 100);
    Q_EMIT ClockTick(QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm")), battery);
    if (!PcConnected)
        connectToPc();
}

void PcLink::connectToPc()
{
    const quint16 port = portNumber(SrvPort);
    if (port == 0)
        return;
    const QAbstractSocket::SocketState state = MySocket.state();
    const bool attempting = state == QAbstractSocket::HostLookupState || state == QAbstractSocket::ConnectingState;
    if (attempting && connecting.isValid() && connecting.elapsed() < ConnectAttemptMs)
        return;
    // An old connection (after an unanswered ping or "PC 연결") goes first.
    if (state != QAbstractSocket::UnconnectedState)
        MySocket.abort();
    connecting.start();
    MySocket.connectToHost(SrvIp, port);
}

void PcLink::MySocketConnect()
{
    connecting.invalidate();
    recv.Clear();
    dispatcher.DiscardOpenBatch();
    PcConnected = true;
    Q_EMIT LinkStateChanged(true);
}

void PcLink::MySocketDisconnect()
{
    // Complete frames already received are still applied; an unfinished frame
    // or batch of the old connection must not run into the next one.
    MySocketReceive();
    TimerQueTimer();
    recv.Clear();
    dispatcher.DiscardOpenBatch();
    PcConnected = false;
    Q_EMIT LinkStateChanged(false);
}

// ---- receiving -------------------------------------------------------------

void PcLink::MySocketReceive()
{
    while (MySocket.bytesAvailable() > 0) {
        const QByteArray chunk = MySocket.read(MaxReadBytes);
        if (chunk.isEmpty())
            break;
        recv.Push(chunk);
    }
    // Not here: the drain runs from the event loop itself, never inside
    // whatever emitted readyRead.
    if (recv.Queued() > 0 && !DrainSoon.isActive())
        DrainSoon.start();
}

void PcLink::TimerQueTimer()
{
    recv.ProcessRecvQueue([this](QByteArrayView frame) { dispatcher.DispatchPcFrame(frame); });
}

// ---- sending ---------------------------------------------------------------

bool PcLink::SendPcFrame(const QByteArray &frame)
{
    if (!PcConnected || MySocket.state() != QAbstractSocket::ConnectedState)
        return false;
    return MySocket.write(frame) == frame.size();
}

bool PcLink::SendPcCommand(const QString &code, const QString &payload)
{
    return SendPcFrame(BuildPcFrame(code, payload));
}

// ---- waits -----------------------------------------------------------------

bool PcLink::waitFor(WaitKind kind, const QString &key, int ms)
{
    QEventLoop loop;
    Wait pending{kind, key, &loop};
    wait = &pending;
    TimerArcToPc.start(ms);
    loop.exec();
    TimerArcToPc.stop();
    wait = nullptr;
    return pending.answered;
}

void PcLink::TimerArcToPcTimer()
{
    if (wait)
        wait->loop->quit();
}

void PcLink::answered(WaitKind kind, const QString &key)
{
    // An answer ends only the wait it answers; a late or stray one is still
    // applied (by the dispatcher) but ends nothing else.
    if (!wait || wait->kind != kind || wait->key != key)
        return;
    wait->answered = true;
    wait->loop->quit();
}

bool PcLink::PingPc()
{
    if (wait)
        return false; // one wait at a time
    PingOk = false;
    PingDone = false;
    if (MySocket.state() == QAbstractSocket::ConnectedState)
        MySocket.write(PingFrame());
    // A link that went down during the wait is down, whatever came before:
    // otherwise TimerPc would not connect again until a later ping failed.
    const bool ok = waitFor(PingWait, {}, 1000) && MySocket.state() == QAbstractSocket::ConnectedState;
    PingOk = ok;
    PingDone = true;
    PcConnected = ok;
    return ok;
}

bool PcLink::request(WaitKind kind, const QString &code, const QString &payload, int ms)
{
    if (!PingPc())
        return false;
    CmdDone = false;
    SendPcCommand(code, payload);
    if (!waitFor(kind, kind == PricesWait ? QString() : payload, ms) && kind == PricesWait) {
        // The lookup shows what has arrived by its deadline.
        MySocketReceive();
        TimerQueTimer();
        dispatcher.StoreWebPricesSoFar();
    }
    CmdDone = true;
    return true;
}

bool PcLink::RequestPcItem(const QString &itemCd)
{
    return request(ItemWait, QStringLiteral("x35"), itemCd, 1000);
}

bool PcLink::RequestPcPromotion(const QString &itemCd)
{
    return request(PromotionWait, QStringLiteral("x57"), itemCd, 1000);
}

bool PcLink::RequestPcWebPrices(const QString &payload)
{
    return request(PricesWait, QStringLiteral("x66"), payload, 3000);
}

// ---- the routines by name --------------------------------------------------

bool PingPc()
{
    return PcLink::Instance() && PcLink::Instance()->PingPc();
}

bool RequestPcItem(const QString &itemCd)
{
    return PcLink::Instance() && PcLink::Instance()->RequestPcItem(itemCd);
}

bool RequestPcPromotion(const QString &itemCd)
{
    return PcLink::Instance() && PcLink::Instance()->RequestPcPromotion(itemCd);
}

bool RequestPcWebPrices(const QString &payload)
{
    return PcLink::Instance() && PcLink::Instance()->RequestPcWebPrices(payload);
}

bool SendPcFrame(const QByteArray &frame)
{
    return PcLink::Instance() && PcLink::Instance()->SendPcFrame(frame);
}

bool SendPcFrame(const QString &frame)
{
    return SendPcFrame(frame.toUtf8());
}

bool SendPcCommand(const QString &code, const QString &payload)
{
    return PcLink::Instance() && PcLink::Instance()->SendPcCommand(code, payload);
}

void MySocketDisconnect()
{
    if (PcLink::Instance())
        PcLink::Instance()->MySocketDisconnect();
}
