/*
 * Starts the mapped device program detached, with the URL as its only argument, when it is an
 * executable file; otherwise asks the desktop to open the URL.
 */
#include "platform/processstart.h"

#include "platform/devicepath.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace platform {

bool OpenWebPage(const QString &deviceProgram, const QUrl &url)
{
    const QFileInfo program(HostPath(deviceProgram));
    if (program.isFile() && program.isExecutable())
        return QProcess::startDetached(program.absoluteFilePath(), {url.toString()});
    return QDesktopServices::openUrl(url);
}

} // namespace platform
