#pragma once
// Small helpers of the Regkeep suites: files and registry values of the
// temporary device root, and a snapshot of the whole root to show what a run
// changed.

#include "platform/devicepath.h"
#include "platform/registry.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QtTest>
#include <optional>

namespace at570 {

inline bool writeFile(const QString &hostPath, const QByteArray &bytes = QByteArray())
{
    QFile file(hostPath);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &hostPath)
{
    QFile file(hostPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString imagePath()
{
    return platform::HostPath(platform::RegistryImageFile());
}

// An image left from an earlier save, an hour old.
inline bool writeStaleImage()
{
    QFile image(imagePath());
    return image.open(QIODevice::ReadWrite) && image.write("stale image\n") > 0
           && image.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
}

inline bool writeRegistry(const QByteArray &text)
{
    return writeFile(platform::RegistryFile(), text);
}

inline std::optional<quint32> dword(platform::RegistryRoot root, const QString &key, const QString &name)
{
    return platform::OpenRegistryKey(root, key).dword(name);
}

inline bool setDword(platform::RegistryRoot root, const QString &key, const QString &name, quint32 value)
{
    return platform::CreateRegistryKey(root, key).setDword(name, value);
}

// Every entry below the device root: relative path to content (folders as
// "<folder>"). The root is read as it is, not through the device-path mapper,
// so that looking never makes a folder appear.
using Snapshot = QMap<QString, QByteArray>;

inline Snapshot snapshot(const QString &root)
{
    Snapshot entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(root).relativeFilePath(path);
        entries.insert(relative, it.fileInfo().isDir() ? QByteArray("<folder>") : readFile(path));
    }
    return entries;
}

// The entries that differ between two snapshots.
inline QStringList changes(const Snapshot &before, const Snapshot &after)
{
    QStringList changed;
    for (auto it = before.begin(); it != before.end(); ++it)
        if (after.value(it.key(), QByteArray("<gone>")) != it.value())
            changed << it.key();
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!before.contains(it.key()))
            changed << it.key();
    changed.sort();
    return changed;
}

} // namespace at570
