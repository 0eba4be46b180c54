/*
 * Defines the fixed descriptors of the PC link. Upload batches are built from a base code number,
 * and master batches have their codes listed by hand. The upstream and downstream lists are
 * assembled from these descriptors on first call and kept in function statics. FindDownCommand
 * builds a hash from the downstream list on its own first call and keeps pointers into that list,
 * which is never changed after it is built. The lists read the Upload and Master objects, so none
 * of these functions may first be called during static initialization, before those objects exist.
 */
#include "link/commandtable.h"

#include <QHash>

namespace {

// Empty parts are skipped, so a double space adds no empty field name: "a  b" gives ["a", "b"].
QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

UploadBatch upload(const char *name, int header, const char *table, const char *fields, const char *condition = "")
{
    // Pads to two digits: 7 gives "x07" and 22 gives "x22". A three-digit number keeps all its
    // digits, so 100 gives "x100".
    const auto code = [](int n) { return QStringLiteral("x%1").arg(n, 2, 10, QLatin1Char('0')); };
    // The struct order is name, header, row, trailer, so the row gets header + 2 and the trailer
    // header + 1. For 53 that is header "x53", row "x55" and trailer "x54".
    return {QString::fromLatin1(name), code(header), code(header + 2), code(header + 1), QString::fromLatin1(table),
            words(fields), QString::fromLatin1(condition)};
}

// Used only through Master::Items, whose columns ItemColumns also returns.
const char *const ItemFields = "item_cd item_nm unit_cd volume cost_pp sale_pp stock_cc stock_wt tax_fg jung_wt "
                               "per_g_fg big_cd yuk_cd part_cd sex_cd grd_cd ident_fg ident_no profit_rto";

} // namespace

const QList<UpCommand> &UpstreamCommands()
{
    // Built once, on the first call; C++ makes that initialization thread-safe.
    static const QList<UpCommand> commands = [] {
        QList<UpCommand> list = {
            {QStringLiteral("x56"), UpKind::Ping, QStringLiteral("ping")},
            {QStringLiteral("x35"), UpKind::ItemRequest, QStringLiteral("item request")},
            {QStringLiteral("x57"), UpKind::PromotionRequest, QStringLiteral("promotion request")},
            {QStringLiteral("x66"), UpKind::PriceRequest, QStringLiteral("purchase-price request")},
        };
        // Prices and CustPrices are not listed, so they add no master request entry. The meaning
        // is the display name, or the table when the name is empty, so Sexes gives "ds_sex".
        for (const MasterBatch *batch : {&Master::Items, &Master::Animals, &Master::Origins, &Master::MeatKinds,
                                         &Master::Sexes, &Master::Parts, &Master::Suppliers, &Master::Customers})
            list.append({batch->request, UpKind::MasterRequest, batch->name.isEmpty() ? batch->table : batch->name});
        // Each upload batch adds three entries, so the eight batches add 24 and the list holds 4 +
        // 8 + 24 = 36 entries in all.
        for (const UploadBatch *batch : UploadBatches()) {
            list.append({batch->header, UpKind::BatchHeader, batch->name});
            list.append({batch->row, UpKind::BatchRow, batch->name});
            list.append({batch->trailer, UpKind::BatchTrailer, batch->name});
        }
        return list;
    }();
    return commands;
}

namespace Upload {
// Base 22 gives header "x22", trailer "x23" and rows "x24".
const UploadBatch Sales = upload("sales", 22, "ds_sale_tt",
                                 "pos_no sale_dt sale_tm tt_no sun_bun item_cd sale_wt back_fg sale_fg id_no part_cd "
                                 "cust_cd dochuk_nm dochuk_dt sale_id big_cd yuk_cd sex_cd grd_cd prod_no");
const UploadBatch MartPurchases = upload("mart purchases", 26, "tt_buy",
                                         "buy_dt com_cd item_cd back_fg buy_pp buy_cnt buy_amt tax_amt cost_pp "
                                         "sale_pp event_fg new_item_fg");
const UploadBatch MeatPurchases = upload("meat-processing purchases", 76, "ds_buy_tmp",
                                         "buy_dt prod_no com_cd id_no buy_tm");
// Its trailer "x54" has the same text as the PC's new-items acknowledgement, which belongs to the
// other direction.
const UploadBatch NewItems = upload("new items", 53, "mm_new_items", "item_cd item_nm com_cd cost_pp sale_pp profit_rto");
const UploadBatch MartStock = upload("mart stock counts", 32, "tt_st",
                                     "item_cd st_tm st_cnt mm_cnt plus_cnt cost_pp sale_pp");
const UploadBatch MeatStock = upload("meat-product stock counts", 72, "ds_prod_st", "st_dt prod_no st_tm");
const UploadBatch Promotions = upload("promotions", 59, "mm_bar",
                                      "item_cd ev_f_date ev_f_time ev_t_date ev_t_time ev_cost_pp ev_sale_pp");
// A request without a code names no label.
const UploadBatch LabelRequests = upload("label print requests", 63, "tt_barprint", "item_cd", "item_cd <> ''");
} // namespace Upload

const QList<const UploadBatch *> &UploadBatches()
{
    // This order is the order of the upload entries in UpstreamCommands.
    static const QList<const UploadBatch *> batches = {
        &Upload::Sales,     &Upload::MartPurchases, &Upload::MeatPurchases, &Upload::NewItems,
        &Upload::MartStock, &Upload::MeatStock,     &Upload::Promotions,    &Upload::LabelRequests,
    };
    return batches;
}

const QStringList &WebShopSizes()
{
    // Five choices whose position must match the lookup's list.
    static const QStringList sizes = {QStringLiteral("0-50"), QStringLiteral("51-100"), QStringLiteral("100-200"),
                                      QStringLiteral("200-300"), QStringLiteral("300-500")};
    return sizes;
}

const QStringList &WebRegions()
{
    // Sixteen names split at single spaces, in the lookup's order.
    static const QStringList regions = QStringLiteral("서울 인천 광주 부산 울산 대구 대전 경기 전남 전북 경북 경남 충북 충남 강원 제주")
                                           .split(QLatin1Char(' '));
    return regions;
}

namespace Master {
// Counted masters here follow request N, header N + 1, trailer N + 2, rows N + 3: Items has "x01",
// "x02", "x03" and "x04".
const MasterBatch Items = {QStringLiteral("x02"), QStringLiteral("x04"), QStringLiteral("x03"), BatchKind::Counted,
                           QStringLiteral("상품마스타"), QStringLiteral("mm_items"), words(ItemFields),
                           QStringLiteral("o_mm_item"), QStringLiteral("x01")};
const MasterBatch Animals = {QStringLiteral("x06"), QStringLiteral("x08"), QStringLiteral("x07"), BatchKind::Counted,
                             QStringLiteral("개체마스타"), QStringLiteral("ds_id_mst"),
                             words("id_no big_cd yuk_cd sex_cd grd_cd gagong_nm dochuk_nm dochuk_dt birth_dt sayuk_nm1"),
                             QStringLiteral("o_id_mst"), QStringLiteral("x05")};
const MasterBatch Parts = {QStringLiteral("x45"), QStringLiteral("x47"), QStringLiteral("x46"), BatchKind::Counted,
                           QStringLiteral("표준부위"), QStringLiteral("ds_part"), words("big_cd yuk_cd part_cd part_nm"),
                           QStringLiteral("o_part_cd"), QStringLiteral("x44")};
const MasterBatch Sexes = {QStringLiteral("x49"), QStringLiteral("x51"), QStringLiteral("x50"), BatchKind::Uncounted,
                           {}, QStringLiteral("ds_sex"), words("sex_cd sex_nm"), {}, QStringLiteral("x48")};
const MasterBatch Origins = {QStringLiteral("x38"), QStringLiteral("x40"), QStringLiteral("x39"), BatchKind::Uncounted,
                             {}, QStringLiteral("ds_big"), words("big_cd big_nm"), {}, QStringLiteral("x37")};
// Its row code "x44" has the same text as the upstream request for Parts.
const MasterBatch MeatKinds = {QStringLiteral("x42"), QStringLiteral("x44"), QStringLiteral("x43"), BatchKind::Uncounted,
                               {}, QStringLiteral("ds_yuk"), words("big_cd yuk_cd yuk_nm"), {}, QStringLiteral("x41")};
// The rows use "x66", the same text as the upstream request that asks for them, with header "x68"
// and trailer "x67".
const MasterBatch Prices = {QStringLiteral("x68"), QStringLiteral("x66"), QStringLiteral("x67"), BatchKind::Prices,
                            {}, QStringLiteral("tt_web"),
                            words("shop_cd shop_nm item_cd item_nm buy_dt buy_pp buy_cnt sale_pp tax_fg event_fg "
                                  "ad_si_do shop_size"),
                            {}, QStringLiteral("x66")};
const MasterBatch Suppliers = {QStringLiteral("x10"), QStringLiteral("x12"), QStringLiteral("x11"), BatchKind::Counted,
                               QStringLiteral("거래처 마스타"), QStringLiteral("mm_com"),
                               words("com_cd com_nm biz_no biz_tel ceo_nm ceo_tel"), QStringLiteral("o_mm_com"),
                               QStringLiteral("x09")};
const MasterBatch Customers = {QStringLiteral("x14"), QStringLiteral("x16"), QStringLiteral("x15"), BatchKind::Counted,
                               QStringLiteral("회원마스타"), QStringLiteral("mm_cust"),
                               words("cust_cd cust_nm point_rto sale_pt back_pt give_pt rent_amt input_amt biz_no "
                                     "ceo_nm ceo_tel cust_tel visit_dt"),
                               QStringLiteral("o_mm_cust"), QStringLiteral("x13")};
// Ten fields whose meaning only the PC knows, kept in wire order.
const MasterBatch CustPrices = {QStringLiteral("x18"), QStringLiteral("x20"), QStringLiteral("x19"),
                                BatchKind::CustPrices, {}, QStringLiteral("CUST_PRICE"),
                                words("fld_01 fld_02 fld_03 fld_04 fld_05 fld_06 fld_07 fld_08 fld_09 fld_10"), {}, {}};
} // namespace Master

const QList<DownCommand> &DownstreamCommands()
{
    // Five single answers plus ten batches of three make the 35 entries.
    static const QList<DownCommand> commands = [] {
        QList<DownCommand> list = {
            {QStringLiteral("x35"), DownKind::ItemAnswer},
            {QStringLiteral("x57"), DownKind::PromotionAnswer},
            {QStringLiteral("x36"), DownKind::ProductionRecord},
            {QStringLiteral("x56"), DownKind::PingAnswer},
            {QStringLiteral("x54"), DownKind::NewItemsTaken},
        };
        // This order differs from the upstream master order and is the order in which codes are
        // compared.
        for (const MasterBatch *batch : {&Master::Items, &Master::Animals, &Master::Parts, &Master::Sexes,
                                         &Master::Origins, &Master::MeatKinds, &Master::Prices, &Master::Suppliers,
                                         &Master::Customers, &Master::CustPrices}) {
            // The price answer is sent header, rows, trailer like the others,
            // but its codes are not consecutive.
            list.append({batch->header, DownKind::BatchHeader, batch});
            list.append({batch->row, DownKind::BatchRow, batch});
            list.append({batch->trailer, DownKind::BatchTrailer, batch});
        }
        return list;
    }();
    return commands;
}

const DownCommand *FindDownCommand(const QString &code)
{
    // All 35 downstream codes are distinct, so each key maps to one entry; if a duplicate were
    // inserted, the later entry would replace the earlier one.
    static const QHash<QString, const DownCommand *> index = [] {
        QHash<QString, const DownCommand *> map;
        for (const DownCommand &command : DownstreamCommands())
            map.insert(command.code, &command);
        return map;
    }();
    // The match is exact text, so "X35" or " x35" returns nullptr.
    return index.value(code, nullptr);
}

const QStringList &ItemColumns()
{
    // The same list object that Master::Items holds, not a copy made here.
    return Master::Items.columns;
}

const QStringList &PromotionColumns()
{
    // This answer puts ev_sale_pp before ev_cost_pp, the reverse of the promotions upload, so the
    // two lists cannot be shared.
    static const QStringList columns = words("item_cd ev_f_date ev_f_time ev_t_date ev_t_time ev_sale_pp ev_cost_pp");
    return columns;
}

const QStringList &ProductionColumns()
{
    static const QStringList columns = words("id_no dochuk_nm dochuk_dt ice_nm cust_cd sex_cd grd_cd");
    return columns;
}
