#pragma once
// The settings file User\vxPda.ini (section COMMON) and its copies in globals.

#include "core/inifile.h"
#include "core/settingkeys.h"

#include <QObject>
#include <QString>

// Settings copies, filled by LoadSettings only.
extern QString ShopCd, SrvIp, SrvPort, PosNo, DbGetDt;
extern QString CustCd, CustNm, CustBizNo, ComCd, ComNm;
extern int WebArea, WebSize;
extern bool MartFg, GetMmItem, GetIdMsg, GetMmCom, GetMmCust, GetPartCd;

// Reads the settings file into the copies above, then announces it.
void LoadSettings();
// The copies at the values a missing settings file gives.
void ResetSettings();

// Announces every LoadSettings, so what shows a setting (the main menu's mode
// label) follows it without the settings reaching into a screen.
class SettingsEvents : public QObject
{
    Q_OBJECT

public:
    static SettingsEvents &Instance();

Q_SIGNALS:
    void Loaded();
};

// An ini file opened once, read and written by the keys of the table; save()
// writes every key set together.
class SettingsFile
{
public:
    SettingsFile(); // the settings file IniFileName
    explicit SettingsFile(const QString &hostFile);

    // The key's value without surrounding blanks and control characters, or
    // the key's default (def) when the key or the file is missing.
    QString value(const SettingKey &key) const;
    QString value(const SettingKey &key, const QString &def) const;
    void setValue(const SettingKey &key, const QString &value);
    // Writes the file (created when missing). When a key that has a copy was
    // set, the copies are reloaded, so they follow the file. False when the
    // file cannot be written; nothing is reloaded then.
    bool save();

private:
    IniFile ini;
    bool setsCopy = false;
};

// One key of the settings file, read or written at once.
QString ReadSetting(const SettingKey &key);
QString ReadSetting(const SettingKey &key, const QString &def);
bool WriteSetting(const SettingKey &key, const QString &value);

// The key's value without surrounding blanks and control characters, or def
// when the key (or the file) is missing. file is a device path.
QString ReadIni(const QString &file, const QString &section, const QString &key, const QString &def);
// Writes one key at once (the file is created when missing); false when the
// file cannot be written. file is a device path.
bool WriteIni(const QString &file, const QString &section, const QString &key, const QString &value);

bool IsOne(const QString &text);   // exactly "1"
QString OneZero(bool flag);        // "1" or "0"
QString AddBackslash(const QString &path);
