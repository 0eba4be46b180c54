// Puts the delivered database into the device's Data folder (the one config.ini
// names) when the device has none yet.

#include "core/paths.h"
#include "data/deliveredschema.h"
#include "platform/devicepath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // When VXPDA_PROGRAM_DIR is unset it is pointed at the app folder beside this tool's folder,
    // for example /opt/v/bin gives /opt/v/app, before LoadConfigIni runs.
    if (qEnvironmentVariableIsEmpty("VXPDA_PROGRAM_DIR"))
        qputenv("VXPDA_PROGRAM_DIR", QFileInfo(QCoreApplication::applicationDirPath() + QLatin1String("/../app"))
                                         .absoluteFilePath().toLocal8Bit());
    LoadConfigIni();
    const QString file = platform::HostPath(DbFileName);
    // An existing file, whatever it holds, is left untouched and counts as success.
    if (QFileInfo::exists(file))
        return 0;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QString error;
    if (!CreateDeliveredDatabase(file, &error)) {
        // The partial file is removed, so a later run creates it again instead of finding it and
        // stopping.
        QFile::remove(file);
        std::fprintf(stderr, "vxpda-prepare-db: %s: %s\n", qPrintable(file), qPrintable(error));
        return 1;
    }
    std::printf("vxpda-prepare-db: delivered database written to %s\n", qPrintable(file));
    return 0;
}
