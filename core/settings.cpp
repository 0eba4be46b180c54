/*
 * Loads the settings file into typed globals and wraps its reads and writes. Copies pairs each
 * copied key with its global. applySettings converts every value by the global's type, then emits
 * Loaded once. SettingsFile trims what it reads and notes whether a set key has a copy, so a
 * successful save reloads the globals. ReadSetting and WriteSetting each open the file for one
 * key.
 */
#include "core/settings.h"

#include "core/paths.h"
#include "platform/devicepath.h"

#include <algorithm>
#include <variant>

QString ShopCd, SrvIp, SrvPort, PosNo, DbGetDt;
QString CustCd, CustNm, CustBizNo, ComCd, ComNm;
int WebArea = 0, WebSize = 0;
// The values the globals hold before the first LoadSettings or ResetSettings.
bool MartFg = true, GetMmItem = true, GetIdMsg = true, GetMmCom = true, GetMmCust = true, GetPartCd = true;

namespace {

// Each copied key and its global, in the order LoadSettings reads them.
struct Copy
{
    const SettingKey &key;
    std::variant<QString *, int *, bool *> global;
};

const Copy Copies[] = {
    {Setting::ShopCd, &ShopCd},       {Setting::SrvIp, &SrvIp},         {Setting::SrvPort, &SrvPort},
    {Setting::PosNo, &PosNo},         {Setting::DbGetDt, &DbGetDt},     {Setting::CustCd, &CustCd},
    {Setting::CustNm, &CustNm},       {Setting::CustBizNo, &CustBizNo}, {Setting::ComCd, &ComCd},
    {Setting::ComNm, &ComNm},         {Setting::WebArea, &WebArea},     {Setting::WebSize, &WebSize},
    {Setting::MartFg, &MartFg},       {Setting::GetMmItem, &GetMmItem}, {Setting::GetIdMsg, &GetIdMsg},
    {Setting::GetMmCom, &GetMmCom},   {Setting::GetMmCust, &GetMmCust}, {Setting::GetPartCd, &GetPartCd},
};

bool sameKey(const SettingKey &a, const SettingKey &b)
{
    return QLatin1String(a.section).compare(QLatin1String(b.section), Qt::CaseInsensitive) == 0
           && QLatin1String(a.name).compare(QLatin1String(b.name), Qt::CaseInsensitive) == 0;
}

bool hasCopy(const SettingKey &key)
{
    return std::ranges::any_of(Copies, [&key](const Copy &copy) { return sameKey(copy.key, key); });
}

// Trims blanks and control characters, as the profile routines do.
QString trimmed(const QString &text)
{
    qsizetype start = 0, end = text.size();
    // Every character up to a blank counts as blank, tabs, CR and LF included: " 0001" followed by
    // a CR gives "0001".
    while (start < end && text[start] <= QLatin1Char(' '))
        ++start;
    while (end > start && text[end - 1] <= QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

void assign(QString &global, const QString &text)
{
    global = text;
}

void assign(int &global, const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // Text that is not a whole number, such as "" or "12a", stores 0.
    global = ok ? value : 0;
}

void assign(bool &global, const QString &text)
{
    // Only exactly "1" is true; "true", "01" and "" store false.
    global = IsOne(text);
}

void applySettings(const SettingsFile &file)
{
    for (const Copy &copy : Copies)
        std::visit([&](auto *global) { assign(*global, file.value(copy.key)); }, copy.global);
    // Emitted after every global is set, so a listener never sees a half-loaded set.
    Q_EMIT SettingsEvents::Instance().Loaded();
}

} // namespace

SettingsFile::SettingsFile()
    : SettingsFile(platform::HostPath(IniFileName))
{
}

SettingsFile::SettingsFile(const QString &hostFile)
    : ini(hostFile)
{
}

QString SettingsFile::value(const SettingKey &key) const
{
    return value(key, QLatin1String(key.def));
}

QString SettingsFile::value(const SettingKey &key, const QString &def) const
{
    return trimmed(ini.value(QLatin1String(key.section), QLatin1String(key.name), def));
}

void SettingsFile::setValue(const SettingKey &key, const QString &value)
{
    ini.setValue(QLatin1String(key.section), QLatin1String(key.name), value);
    // Once any copied key is set, the flag stays set for the object's life, whatever is set after
    // it.
    setsCopy = setsCopy || hasCopy(key);
}

bool SettingsFile::save()
{
    if (!ini.save())
        return false;
    // The globals reload only after the file was written, so they never run ahead of it.
    if (setsCopy)
        LoadSettings();
    return true;
}

QString ReadSetting(const SettingKey &key)
{
    return SettingsFile().value(key);
}

QString ReadSetting(const SettingKey &key, const QString &def)
{
    return SettingsFile().value(key, def);
}

bool WriteSetting(const SettingKey &key, const QString &value)
{
    SettingsFile file;
    file.setValue(key, value);
    return file.save();
}

QString ReadIni(const QString &file, const QString &section, const QString &key, const QString &def)
{
    // An empty key gives def without opening the file.
    if (key.isEmpty())
        return def;
    return trimmed(IniFile(platform::HostPath(file)).value(section, key, def));
}

bool WriteIni(const QString &file, const QString &section, const QString &key, const QString &value)
{
    IniFile ini(platform::HostPath(file));
    ini.setValue(section, key, value);
    return ini.save();
}

void LoadSettings()
{
    applySettings(SettingsFile());
}

void ResetSettings()
{
    // Reads through a SettingsFile with no path, so every key reads its default.
    applySettings(SettingsFile(QString()));
}

SettingsEvents &SettingsEvents::Instance()
{
    // Created on first use and shared by every caller.
    static SettingsEvents events;
    return events;
}

bool IsOne(const QString &text)
{
    return text == QLatin1String("1");
}

QString OneZero(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

QString AddBackslash(const QString &path)
{
    return path.endsWith(QLatin1Char('\\')) ? path : path + QLatin1Char('\\');
}
