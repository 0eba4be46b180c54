/*
 * Plays the PC side of the link over a local TCP socket. Incoming bytes are cut into frames at
 * ETX, and each frame is recorded, signalled through frameReceived and then answered: the x56 ping
 * is echoed back and other codes get their scripted bytes. Writes go through send, which can split
 * them into delayed pieces and queues whatever is sent meanwhile so that answers do not
 * interleave. Frame and Record build answers the way the PC writes them, in code page 949.
 */
#include "tests/support/fakepc.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <iconv.h>

namespace {

constexpr char STX = 0x02, SOH = 0x01, ETX = 0x03, EOT = 0x04;

// Returns the text between the first STX and the SOH after it, so STX x56 SOH gives x56; the
// result is empty when either byte is missing.
QString codeOf(const QByteArray &frame)
{
    const qsizetype stx = frame.indexOf(STX);
    const qsizetype soh = frame.indexOf(SOH, stx + 1);
    if (stx < 0 || soh < 0)
        return {};
    return QString::fromUtf8(frame.mid(stx + 1, soh - stx - 1));
}

} // namespace

FakePc::FakePc(QObject *parent) : QObject(parent)
{
    connect(&server, &QTcpServer::newConnection, this, &FakePc::accept);
}

bool FakePc::listen()
{
    return server.listen(QHostAddress::LocalHost, 0);
}

quint16 FakePc::port() const
{
    return server.serverPort();
}

QStringList FakePc::codes() const
{
    QStringList list;
    for (const QByteArray &frame : received)
        list.append(codeOf(frame));
    return list;
}

void FakePc::clearFrames()
{
    received.clear();
    allBytes.clear();
}

bool FakePc::waitForFrames(int count, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (received.size() < count && clock.elapsed() < timeoutMs)
        QTest::qWait(5);
    return received.size() >= count;
}

bool FakePc::waitForConnection(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!connected() && clock.elapsed() < timeoutMs)
        QTest::qWait(5);
    return connected();
}

bool FakePc::connected() const
{
    return client && client->state() == QAbstractSocket::ConnectedState;
}

void FakePc::setPieces(int bytes, int pieceDelayMs)
{
    pieceBytes = bytes;
    pieceDelay = pieceDelayMs;
}

void FakePc::accept()
{
    while (QTcpSocket *socket = server.nextPendingConnection()) {
        // Only the newest connection is served: the previous one is aborted, and any partial frame
        // left from it is dropped.
        if (client)
            client->abort();
        client = socket;
        pending.clear();
        ++connections;
        // Closed sockets stay (children of the server) until the fake PC goes:
        // freeing one from its disconnect could pull it from under a test that
        // waits inside frameReceived, which its own readyRead has on the stack.
        connect(socket, &QTcpSocket::readyRead, this, &FakePc::read);
    }
}

void FakePc::read()
{
    auto *socket = qobject_cast<QTcpSocket *>(sender());
    if (!socket)
        return;
    const QByteArray bytes = socket->readAll();
    allBytes += bytes;
    pending += bytes;
    qsizetype at;
    // Each ETX closes one frame, and bytes after the last ETX stay in pending until a later read
    // completes them.
    while ((at = pending.indexOf(ETX)) >= 0) {
        const QByteArray frame = pending.left(at + 1);
        pending.remove(0, at + 1);
        received.append(frame);
        Q_EMIT frameReceived(frame);
        handle(frame);
    }
}

void FakePc::handle(const QByteArray &frame)
{
    const QString code = codeOf(frame);
    // The ping is echoed as a frame whose code and payload are both x56. It is sent later when a
    // delay is set, and not at all when answering is off.
    if (code == QLatin1String("x56")) {
        if (!answerPing)
            return;
        if (pingDelayMs > 0)
            sendAfter(pingDelayMs, Frame(code, code));
        else
            send(Frame(code, code));
        return;
    }
    const auto script = scripts.constFind(code);
    // Codes without a script get no answer.
    if (script != scripts.constEnd())
        send(*script);
}

void FakePc::send(const QByteArray &bytes, const QList<int> &cuts)
{
    if (!connected())
        return;
    // Like the real PC, one answer at a time: what is sent while a write in
    // pieces is under way follows it.
    if (writing) {
        queued.append({bytes, cuts});
        return;
    }
    if (pieceBytes <= 0 && cuts.isEmpty()) {
        client->write(bytes);
        client->flush();
        return;
    }
    writing = true;
    writePieces(bytes, cuts);
    // writePieces waits in the event loop, where reads can call send again. Those answers were
    // queued and go out here, in order, before writing is cleared.
    while (!queued.isEmpty()) {
        const auto [next, nextCuts] = queued.takeFirst();
        writePieces(next, nextCuts);
    }
    writing = false;
}

void FakePc::writePieces(const QByteArray &bytes, const QList<int> &cuts)
{
    // The cut points are the given offsets plus every multiple of pieceBytes, sorted and
    // deduplicated. For example 10 bytes, pieceBytes 4 and cuts {6} give the pieces 0-4, 4-6, 6-8
    // and 8-10.
    QList<int> points = cuts;
    if (pieceBytes > 0)
        for (int at = pieceBytes; at < bytes.size(); at += pieceBytes)
            points.append(at);
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    int from = 0;
    for (const int at : std::as_const(points)) {
        // Offsets at or past the end, or not beyond the previous cut, would make empty or repeated
        // pieces, so they are skipped.
        if (at <= from || at >= bytes.size())
            continue;
        if (!connected())
            return;
        client->write(bytes.mid(from, at - from));
        client->flush();
        client->waitForBytesWritten(1000);
        // This waits at least one millisecond, so the event loop runs between pieces.
        QTest::qWait(qMax(pieceDelay, 1));
        from = at;
    }
    if (connected()) {
        client->write(bytes.mid(from));
        client->flush();
    }
}

void FakePc::sendAfter(int ms, const QByteArray &bytes)
{
    QTimer::singleShot(ms, this, [this, bytes] { send(bytes); });
}

void FakePc::dropConnection()
{
    if (client) {
        client->flush();
        client->disconnectFromHost();
    }
}

QByteArray FakePc::Cp949(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    iconv_t cd = iconv_open("CP949", "UTF-8");
    // Without a CP949 converter the UTF-8 bytes are returned unchanged.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return utf8;
    QByteArray out(utf8.size() * 2 + 4, Qt::Uninitialized);
    char *in = const_cast<char *>(utf8.data());
    size_t inLeft = size_t(utf8.size());
    char *outAt = out.data();
    size_t outLeft = size_t(out.size());
    // When the converter rejects a character, a '?' is written and the input skips its lead byte
    // plus any UTF-8 continuation bytes (10xxxxxx). Conversion then resumes with the next
    // character.
    while (inLeft > 0 && iconv(cd, &in, &inLeft, &outAt, &outLeft) == size_t(-1)) {
        if (errno != EILSEQ && errno != EINVAL)
            break;
        *outAt++ = '?'; // a character code page 949 does not have
        --outLeft;
        ++in;
        --inLeft;
        while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80) {
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    // The buffer is cut back to the bytes actually written.
    out.truncate(outAt - out.data());
    return out;
}

QByteArray FakePc::Frame(const QString &code, const QString &payload)
{
    QByteArray frame(1, STX);
    frame += Cp949(code);
    frame += SOH;
    frame += Cp949(payload);
    frame += ETX;
    return frame;
}

QByteArray FakePc::Record(const QString &code, const QStringList &fields)
{
    QString payload;
    // Every field is followed by EOT, the last one included, so {"a","b"} gives a EOT b EOT.
    for (const QString &field : fields)
        payload += field + QLatin1Char(EOT);
    return Frame(code, payload);
}
