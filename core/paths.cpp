/*
 * Holds the program's folder and file paths as globals and fills them. LoadConfigIni finds
 * config.ini in the program's folder, writes it with the default dir and top values when it is
 * absent, then reads dir and hands it to SetBaseDir, which derives every other path from it.
 * ResetPaths empties them all.
 */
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

QString ConfigFileName()
{
    return QDir(platform::ProgramDir()).filePath(QStringLiteral("config.ini"));
}

void SetBaseDir(const QString &baseDir)
{
    // The derived paths below are built by appending to BaseDir, so BaseDir is assigned first.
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
        SettingsFile fresh(config);
        fresh.setValue(ConfigSetting::Dir, QLatin1String(ConfigSetting::Dir.def));
        fresh.setValue(ConfigSetting::Top, QLatin1String(ConfigSetting::Top.def));
        fresh.save();
    }
    SetBaseDir(SettingsFile(config).value(ConfigSetting::Dir));
}

void ResetPaths()
{
    for (QString *path : {&BaseDir, &DataDir, &LogDir, &UserDir, &NewDir, &IniFileName, &DbFileName})
        path->clear();
}
