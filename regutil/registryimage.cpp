#include "regutil/registryimage.h"

#include "platform/devicepath.h"
#include "platform/registry.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace regkeep {

namespace {

// What the file system tells about the image; a new write changes at least
// one of these.
struct ImageState
{
    bool present = false;
    qint64 size = -1;
    QDateTime modified;
    QDateTime changed;
    QDateTime born;

    bool operator==(const ImageState &) const = default;
};

QString imagePath()
{
    return platform::HostPath(platform::RegistryImageFile());
}

ImageState imageState()
{
    const QFileInfo info(imagePath());
    if (!info.isFile())
        return {};
    return {true, info.size(), info.lastModified(), info.metadataChangeTime(), info.birthTime()};
}

} // namespace

bool SaveRegistry()
{
    const ImageState before = imageState();
    platform::RegistryKey lock =
        platform::CreateRegistryKey(platform::RegistryRoot::LocalMachine, QStringLiteral("SYSTEM\\DOT\\REGLock"));
    if (lock.isOpen()) {
        lock.setDword(QStringLiteral("EnableSave"), 1);
        lock.close();
    }
    // Flushed even when the key could not be written: saving may be on already.
    platform::FlushRegistry(platform::RegistryRoot::LocalMachine);
    const ImageState after = imageState();
    return after.present && after != before;
}

bool DeleteRegistryImage()
{
    const QString path = imagePath();
    QFile::remove(path);
    return !QFileInfo::exists(path);
}

} // namespace regkeep
