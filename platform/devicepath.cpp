/*
 * Maps device paths onto a host folder tree: DeviceRoot picks the root from the environment or the
 * home folder, and HostPath walks a device path component by component, reusing existing host
 * entries that differ only in letter case. Only CreateDeviceFolders and RuntimeDir create folders.
 */
#include "platform/devicepath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

// An unset or empty variable gives the null text; a relative value is made absolute against the
// current folder and then cleaned.
QString envPath(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? QString() : QDir::cleanPath(QDir(value).absolutePath());
}

// The existing entry of dir whose name equals name without regard to case,
// or name itself when there is none.
QString matchComponent(const QString &dir, const QString &name)
{
    // An exact match wins over case-insensitive ones; among several entries that differ only in
    // case, the first one the listing returns is taken.
    if (name == QLatin1String(".") || name == QLatin1String("..")
        || QFileInfo::exists(dir + QLatin1Char('/') + name))
        return name;
    const QStringList entries = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                    | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return name;
}

} // namespace

QString DeviceRoot()
{
    QString root = envPath("VXPDA_DEVICE_ROOT");
    if (root.isEmpty())
        root = QDir::homePath() + QLatin1String("/.local/share/vxpda/device");
    return root;
}

bool CreateDeviceFolders()
{
    bool created = true;
    // mkpath runs before created is tested, so one failure does not stop the next folder from
    // being attempted.
    for (const QString &folder : {QStringLiteral("\\Flash Disk"), WindowsFolder()})
        created = QDir().mkpath(HostPath(folder)) && created;
    return created;
}

QString ProgramDir()
{
    const QString dir = envPath("VXPDA_PROGRAM_DIR");
    if (!dir.isEmpty())
        return dir;
    return QCoreApplication::applicationDirPath();
}

QString HostPath(const QString &devicePath)
{
    QString path = DeviceRoot();
    const bool trailing = devicePath.endsWith(QLatin1Char('\\')) || devicePath.endsWith(QLatin1Char('/'));
    QString normalised = devicePath;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = normalised.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // For "\flash disk\Vexa" with a host folder "Flash Disk" present, the result is the root
    // followed by "/Flash Disk/Vexa".
    for (const QString &part : parts)
        path += QLatin1Char('/') + matchComponent(path, part);
    if (trailing)
        path += QLatin1Char('/');
    return path;
}

QString WindowsFolder()
{
    return QStringLiteral("\\Windows");
}

QString RuntimeDir()
{
    const QString dir = DeviceRoot() + QLatin1String("/.runtime");
    QDir().mkpath(dir);
    return dir;
}

} // namespace platform
