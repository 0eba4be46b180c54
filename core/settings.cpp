#include "core/settings.h"

#include "core/paths.h"
#include "platform/devicepath.h"

QString ShopCd, SrvIp, SrvPort, PosNo, DbGetDt;
QString CustCd, CustNm, CustBizNo, ComCd, ComNm;
int WebArea = 0, WebSize = 0;
bool MartFg = true, GetMmItem = true, GetIdMsg = true, GetMmCom = true, GetMmCust = true, GetPartCd = true;

namespace {

const QString Common = QStringLiteral("COMMON");

// Trims blanks and control characters, as the profile routines do.
QString trimmed(const QString &text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && text[start] <= QLatin1Char(' '))
        ++start;
    while (end > start && text[end - 1] <= QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

int toInt(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

} // namespace

QString ReadIniHost(const QString &hostFile, const QString &section, const QString &key, const QString &def)
{
    if (key.isEmpty())
        return def;
    return trimmed(IniFile(hostFile).value(section, key, def));
}

bool WriteIniHost(const QString &hostFile, const QString &section, const QString &key, const QString &value)
{
    IniFile ini(hostFile);
    ini.setValue(section, key, value);
    return ini.save();
}

QString ReadIni(const QString &file, const QString &section, const QString &key, const QString &def)
{
    return ReadIniHost(platform::HostPath(file), section, key, def);
}

bool WriteIni(const QString &file, const QString &section, const QString &key, const QString &value)
{
    return WriteIniHost(platform::HostPath(file), section, key, value);
}

IniFile OpenSettingsFile()
{
    return IniFile(platform::HostPath(IniFileName));
}

namespace {

void applySettings(const IniFile &ini)
{
    const auto text = [&ini](const char *key, const char *def) {
        return trimmed(ini.value(Common, QLatin1String(key), QLatin1String(def)));
    };
    ShopCd = text("shop_cd", "0001");
    SrvIp = text("srv_ip", "127.0.0.1");
    SrvPort = text("srv_port", "9801");
    PosNo = text("pos_no", "0021");
    DbGetDt = text("db_get_dt", "");
    CustCd = text("cust_cd", "");
    CustNm = text("cust_nm", "");
    CustBizNo = text("cust_biz_no", "");
    ComCd = text("com_cd", "");
    ComNm = text("com_nm", "");
    WebArea = toInt(text("web_area", "0"));
    WebSize = toInt(text("web_size", "0"));
    MartFg = IsOne(text("mart_fg", "1"));
    GetMmItem = IsOne(text("get_mm_item", "1"));
    GetIdMsg = IsOne(text("get_id_msg", "1"));
    GetMmCom = IsOne(text("get_mm_com", "1"));
    GetMmCust = IsOne(text("get_mm_cust", "1"));
    GetPartCd = IsOne(text("get_part_cd", "1"));
    Q_EMIT SettingsEvents::Instance().Loaded();
}

} // namespace

void LoadSettings()
{
    applySettings(OpenSettingsFile());
}

void ResetSettings()
{
    applySettings(IniFile(QString()));
}

SettingsEvents &SettingsEvents::Instance()
{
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
