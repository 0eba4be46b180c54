#pragma once
// Every key of the two ini files, each once with its section and its default,
// so code names a key by a C++ name and a misspelt key does not compile.

struct SettingKey
{
    const char *section;
    const char *name;
    const char *def; // what a missing key (or file) reads as
};

// The settings file User\vxPda.ini.
namespace Setting {

inline constexpr const char *Common = "COMMON";

// Copied into globals of the same names by LoadSettings.
inline constexpr SettingKey ShopCd{Common, "shop_cd", "0001"};
inline constexpr SettingKey SrvIp{Common, "srv_ip", "127.0.0.1"};
inline constexpr SettingKey SrvPort{Common, "srv_port", "9801"};
inline constexpr SettingKey PosNo{Common, "pos_no", "0021"};
inline constexpr SettingKey DbGetDt{Common, "db_get_dt", ""};
inline constexpr SettingKey CustCd{Common, "cust_cd", ""};
inline constexpr SettingKey CustNm{Common, "cust_nm", ""};
inline constexpr SettingKey CustBizNo{Common, "cust_biz_no", ""};
inline constexpr SettingKey ComCd{Common, "com_cd", ""};
inline constexpr SettingKey ComNm{Common, "com_nm", ""};
inline constexpr SettingKey WebArea{Common, "web_area", "0"};
inline constexpr SettingKey WebSize{Common, "web_size", "0"};
inline constexpr SettingKey MartFg{Common, "mart_fg", "1"};
inline constexpr SettingKey GetMmItem{Common, "get_mm_item", "1"};
inline constexpr SettingKey GetIdMsg{Common, "get_id_msg", "1"};
inline constexpr SettingKey GetMmCom{Common, "get_mm_com", "1"};
inline constexpr SettingKey GetMmCust{Common, "get_mm_cust", "1"};
inline constexpr SettingKey GetPartCd{Common, "get_part_cd", "1"};

// Read on the spot by the screens that keep them.
inline constexpr SettingKey SaleAutoSave{Common, "sale_auto_save", "0"};
inline constexpr SettingKey StockAutoSave{Common, "stock_auto_save", "0"};
inline constexpr SettingKey PriceHost{Common, "price_host", "vxweb"};
// No default of its own: when it is not set, the update page is on the PC
// (its reader falls back to the SrvIp copy).
inline constexpr SettingKey UpdateHost{Common, "update_host", ""};

} // namespace Setting

// config.ini in the program's folder.
namespace ConfigSetting {

inline constexpr SettingKey Dir{Setting::Common, "dir", "\\Flash Disk\\Vexa\\"};
inline constexpr SettingKey Top{Setting::Common, "top", "0"};

} // namespace ConfigSetting
