#pragma once
// The program's folders and files, as device paths ("\Flash Disk\Vexa\Data\").
// Set once by start-up from config.ini.

#include <QString>

extern QString BaseDir;     // value of dir in config.ini
extern QString DataDir;     // BaseDir + "Data\"
extern QString LogDir;      // BaseDir + "Log\"
extern QString UserDir;     // BaseDir + "User\"
extern QString NewDir;      // BaseDir + "New\"
extern QString IniFileName; // UserDir + "vxPda.ini"
extern QString DbFileName;  // DataDir + "vxPda.db"

// Host path of config.ini in the program's folder.
QString ConfigFileName();

// Sets BaseDir and everything derived from it. baseDir gets a trailing
// backslash when it lacks one, so the folders are always below it.
void SetBaseDir(const QString &baseDir);

// Reads dir from config.ini, writing the file with its defaults first when it
// is missing, and sets the folders from it.
void LoadConfigIni();

// Every folder and file empty again, as before start-up set them.
void ResetPaths();
