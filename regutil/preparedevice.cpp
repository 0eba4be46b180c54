/*
 * Creates the device folders, the driver files and two registry keys under the device root. It
 * goes on past each failure and collects one message per failure in the list it returns.
 */
#include "regutil/preparedevice.h"

#include "platform/devicepath.h"
#include "platform/registry.h"
#include "regutil/regkeep.h"

#include <QFile>
#include <QFileInfo>

namespace regkeep {

QStringList PrepareDevice()
{
    QStringList problems;
    if (!platform::CreateDeviceFolders())
        problems << QStringLiteral("cannot create the folders \\Flash Disk and \\Windows in %1").arg(platform::DeviceRoot());
    const QStringList files = DriverFiles();
    for (const QString &file : files) {
        const QString host = platform::HostPath(file);
        // An existing file is left untouched; a new one is created empty by opening it for
        // writing, and QFile closes it when driver goes out of scope.
        if (QFileInfo::exists(host))
            continue;
        QFile driver(host);
        if (!driver.open(QIODevice::WriteOnly))
            problems << QStringLiteral("cannot create %1: %2").arg(host, driver.errorString());
    }
    const struct {
        platform::RegistryRoot root;
        QString name;
        QString key;
    } keys[] = {
        {platform::RegistryRoot::CurrentUser, QStringLiteral("HKEY_CURRENT_USER"), ControlPanelKey()},
        {platform::RegistryRoot::LocalMachine, QStringLiteral("HKEY_LOCAL_MACHINE"), QStringLiteral("Comm")},
    };
    // Only whether each key opens is checked; the returned key is not kept.
    for (const auto &key : keys)
        if (!platform::CreateRegistryKey(key.root, key.key).isOpen())
            problems << QStringLiteral("cannot create the key %1\\%2 in %3")
                            .arg(key.name, key.key, platform::RegistryFile());
    return problems;
}

} // namespace regkeep
