#include "platform/windowsearch.h"

#include "platform/devicepath.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QUrl>

namespace platform {

namespace {

const QByteArray kShowRequest("show\n");
constexpr int kWaitMs = 2000;

// The socket lives in the host's temporary folder, which is always there: a
// program that must not create folders (Regkeep) announces its window too.
// The device root's digest in the name keeps the windows of different device
// roots apart.
QString socketPath(const QString &title)
{
    const QByteArray device = QCryptographicHash::hash(DeviceRoot().toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    const QByteArray name = QUrl::toPercentEncoding(title);
    return QDir::tempPath() + QLatin1String("/vxpda-") + QString::fromLatin1(device) + QLatin1String("-window-")
           + QString::fromLatin1(name);
}

// True when a live window answers at path (a socket file left by a process
// that died refuses the connection).
bool answers(const QString &path, const QByteArray &request)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kWaitMs))
        return false;
    if (!request.isEmpty()) {
        socket.write(request);
        socket.waitForBytesWritten(kWaitMs);
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kWaitMs);
    return true;
}

} // namespace

WindowAnnouncement::WindowAnnouncement(const QString &title, QObject *parent)
    : QObject(parent), m_server(new QLocalServer(this))
{
    const QString path = socketPath(title);
    if (!m_server->listen(path) && m_server->serverError() == QAbstractSocket::AddressInUseError
        && !answers(path, QByteArray())) {
        QLocalServer::removeServer(path);
        m_server->listen(path);
    }
    connect(m_server, &QLocalServer::newConnection, this, &WindowAnnouncement::takeConnection);
}

WindowAnnouncement::~WindowAnnouncement() = default;

bool WindowAnnouncement::isAnnounced() const
{
    return m_server->isListening();
}

void WindowAnnouncement::takeConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        auto read = [this, socket] {
            if (socket->readAll().contains(kShowRequest))
                Q_EMIT showRequested();
        };
        connect(socket, &QLocalSocket::readyRead, this, read);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (socket->bytesAvailable() > 0)
            read();
    }
}

bool ShowWindowByTitle(const QString &title)
{
    return answers(socketPath(title), kShowRequest);
}

} // namespace platform
