#include "core/paths.h"

#include "core/settings.h"
#include "platform/devicepath.h"

#include <QDir>
#include <QFileInfo>

QString BaseDir;
QString DataDir;
QString LogDir;
QString UserDir;
QString NewDir;
QString IniFileName;
QString DbFileName;

namespace {
const QString DefaultBaseDir = QStringLiteral("\\Flash Disk\\Vexa\\");
}

QString ConfigFileName()
{
    return QDir(platform::ProgramDir()).filePath(QStringLiteral("config.ini"));
}

void SetBaseDir(const QString &baseDir)
{
    BaseDir = AddBackslash(baseDir);
    DataDir = BaseDir + QLatin1String("Data\\");
    LogDir = BaseDir + QLatin1String("Log\\");
    UserDir = BaseDir + QLatin1String("User\\");
    NewDir = BaseDir + QLatin1String("New\\");
    IniFileName = UserDir + QLatin1String("vxPda.ini");
    DbFileName = DataDir + QLatin1String("vxPda.db");
}

void LoadConfigIni()
{
    const QString config = ConfigFileName();
    if (!QFileInfo::exists(config)) {
        IniFile ini(config);
        ini.setValue(QStringLiteral("COMMON"), QStringLiteral("dir"), DefaultBaseDir);
        ini.setValue(QStringLiteral("COMMON"), QStringLiteral("top"), QStringLiteral("0"));
        ini.save();
    }
    SetBaseDir(ReadIniHost(config, QStringLiteral("COMMON"), QStringLiteral("dir"), DefaultBaseDir));
}
