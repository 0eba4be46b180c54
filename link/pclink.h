#pragma once
// The PC link: one TCP connection to the shop PC (MySocket), the timers that
// keep it up and drain what it receives, the ping and the request waits, and
// the dispatcher. The main form owns the one instance; screens reach it by
// the free functions at the end, and the main form and the download screen
// follow it through signals.

#include "link/dispatcher.h"
#include "link/recvqueue.h"

#include <QObject>
#include <QElapsedTimer>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

class QEventLoop;

class PcLink : public QObject
{
    Q_OBJECT

public:
    explicit PcLink(QObject *parent = nullptr);
    ~PcLink() override;

    // The instance the free functions use (the one made last), or nullptr.
    static PcLink *Instance();

    // Start-up: the receive queue is ready, TimerPc (1000 ms) and TimerQue
    // (100 ms) are started, and TimerPcTimer runs once at once (clock, battery
    // and the first connection attempt). What the socket reads is drained as
    // soon as the event loop is back, TimerQue only catches what is left.
    void Start();

    // True when the PC answered the ping within 1000 ms; PcConnected follows.
    bool PingPc();
    // False when the ping failed (nothing sent); true after the answer was
    // stored or the time-out struck. The caller reads the table afterwards.
    bool RequestPcItem(const QString &itemCd);
    bool RequestPcPromotion(const QString &itemCd);
    bool RequestPcWebPrices(const QString &payload);

    // The whole frame to the socket when the link is up; false otherwise.
    bool SendPcFrame(const QByteArray &frame);
    bool SendPcCommand(const QString &code, const QString &payload);

    // A wait (ping or request) is running; another one is refused meanwhile.
    bool Waiting() const { return wait != nullptr; }

    PcDispatcher &Dispatcher() { return dispatcher; }
    RecvStream &Receiver() { return recv; }
    QTcpSocket &Socket() { return MySocket; }

public Q_SLOTS:
    // The link is down: PcConnected false, the top bars red, what was being
    // received dropped. Also the main menu's "PC 연결": the socket is closed
    // at the next connect, which the next TimerPc tick makes.
    void MySocketDisconnect();

Q_SIGNALS:
    // The link came up or went down (the main form repaints the top bars).
    void LinkStateChanged(bool connected);
    // Every TimerPc tick: the clock "yyyy.MM.dd hh:mm" and the battery gauge.
    void ClockTick(const QString &clock, int batteryPercent);

    // The master download screen's controls, forwarded from the dispatcher.
    void DownloadOkEnabled(bool enabled);
    void DownloadProgressMaximum(int maximum);
    void DownloadProgressPosition(int position);
    void DownloadLogLine(const QString &line);
    void DownloadMarkShown(const QString &mark);

private Q_SLOTS:
    void MySocketConnect();
    void MySocketReceive();
    void TimerPcTimer();
    void TimerQueTimer();
    void TimerArcToPcTimer();

private:
    enum WaitKind { PingWait, ItemWait, PromotionWait, PricesWait };
    struct Wait;
    // Processes events until the answer of that kind (and key) came, or for
    // at most ms. True when answered.
    bool waitFor(WaitKind kind, const QString &key, int ms);
    // An answer of that kind arrived: it ends the wait only when it is the
    // one awaited.
    void answered(WaitKind kind, const QString &key);
    bool request(WaitKind kind, const QString &code, const QString &payload, int ms);
    void connectToPc();
    void forwardDispatcherSignals();

    QTcpSocket MySocket;
    QTimer TimerPc;
    QTimer TimerQue;
    QTimer TimerArcToPc; // the deadline of the wait that runs
    QTimer DrainSoon;    // drains what was read as soon as the event loop is back
    QElapsedTimer connecting;
    RecvStream recv;
    PcDispatcher dispatcher;
    Wait *wait = nullptr;
};

// The routines screens call by name; each forwards to PcLink::Instance()
// and reports failure when there is none.
bool PingPc();
bool RequestPcItem(const QString &itemCd);
bool RequestPcPromotion(const QString &itemCd);
bool RequestPcWebPrices(const QString &payload);
bool SendPcFrame(const QByteArray &frame);
bool SendPcFrame(const QString &frame);
bool SendPcCommand(const QString &code, const QString &payload);
void MySocketDisconnect();
