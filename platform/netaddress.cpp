/*
 * Resolves the local host name, cut to 64 characters, with a blocking lookup and keeps only the
 * IPv4 addresses, joined by single blanks.
 */
#include "platform/netaddress.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QStringList>

namespace platform {

QString GetLocalIp()
{
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName().left(64));
    QStringList addresses;
    for (const QHostAddress &address : info.addresses())
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            addresses << address.toString();
    return addresses.join(QLatin1Char(' '));
}

} // namespace platform
