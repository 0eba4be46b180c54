#pragma once
// A stand-in for the shop PC's link program: a TCP server on 127.0.0.1 that
// records every frame the handheld sends, answers the ping (or not), answers
// requests with scripted frames, and writes in code page 949 as the real one
// does, split at any byte and delayed when a test asks for it.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

class FakePc : public QObject
{
    Q_OBJECT

public:
    explicit FakePc(QObject *parent = nullptr);

    // Listens on 127.0.0.1 at a free port; false when it cannot.
    bool listen();
    quint16 port() const;

    // ---- what the handheld sent
    QList<QByteArray> frames() const { return received; } // STX .. ETX each
    QStringList codes() const;                           // their command codes
    QByteArray bytes() const { return allBytes; }        // everything, as read
    void clearFrames();
    bool waitForFrames(int count, int timeoutMs = 5000);
    bool waitForConnection(int timeoutMs = 5000);
    bool connected() const;
    int connectionCount() const { return connections; }

    // ---- how it answers
    void setAnswerPing(bool answer) { answerPing = answer; }
    void setPingDelay(int ms) { pingDelayMs = ms; }
    // When a frame with this code arrives, these bytes are sent back.
    void script(const QString &code, const QByteArray &answer) { scripts.insert(code, answer); }
    void clearScripts() { scripts.clear(); }
    // Every write is cut into pieces of this many bytes (0: whole), each
    // flushed on its own after pieceDelayMs.
    void setPieces(int bytes, int pieceDelayMs = 0);

    // ---- sending
    // Writes bytes now, in pieces when set, cut additionally at these offsets.
    void send(const QByteArray &bytes, const QList<int> &cuts = {});
    void sendAfter(int ms, const QByteArray &bytes);
    // Closes the connection from the PC's side.
    void dropConnection();

    // ---- frames as the PC writes them (code page 949)
    static QByteArray Cp949(const QString &text);
    static QByteArray Frame(const QString &code, const QString &payload);
    static QByteArray Record(const QString &code, const QStringList &fields);

Q_SIGNALS:
    void frameReceived(const QByteArray &frame);

private:
    void accept();
    void read();
    void handle(const QByteArray &frame);
    void writePieces(const QByteArray &bytes, const QList<int> &cuts);

    QTcpServer server;
    QPointer<QTcpSocket> client;
    QByteArray pending;
    QByteArray allBytes;
    QList<QByteArray> received;
    QHash<QString, QByteArray> scripts;
    bool answerPing = true;
    int pingDelayMs = 0;
    int pieceBytes = 0;
    int pieceDelay = 0;
    int connections = 0;
    bool writing = false;
    QList<QPair<QByteArray, QList<int>>> queued;
};
