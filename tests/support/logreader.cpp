/*
 * Reads a whole host file as UTF-8, or returns empty when it cannot be opened.
 */
#include "tests/support/logreader.h"

#include <QFile>

QString ReadTextFile(const QString &hostFile)
{
    QFile file(hostFile);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
