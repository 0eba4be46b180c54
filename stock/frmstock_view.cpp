/*
 * Lists the stock count over tt_st. Each grid row holds one counted item: the name from mm_items,
 * the book stock, the counted and plus quantities, and the hidden item_cd used as the row key.
 * TListScreen runs ListSelect for the rows and CountSelect for the caption, asks DeleteQuestion,
 * then runs DeleteOne or DeleteAll. This file supplies only the SQL and the texts.
 */
#include "stock/frmstock_view.h"

#include "core/money.h"
#include "link/commandtable.h"

QPointer<TFrmStock_view> FrmStock_view;

namespace {

const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 24, 237, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 28, 229, 16, "재고내역 조회").fontColor(clWhite),
    Ctl::Shape("s_find_cd", 0, 49, 82, 21),
    Ctl::Button("b_find_cd", 1, 50, 80, 19, "바코드"),
    Ctl::Edit("e_find_cd", 84, 49, 153, 21),
    Ctl::Grid("StringGrid1", 0, 73, 202, 202),
    Ctl::Shape("s_first", 204, 73, 34, 50),
    Ctl::Shape("s_prior", 204, 124, 34, 50),
    Ctl::Shape("s_next", 204, 175, 34, 50),
    Ctl::Shape("s_last", 204, 226, 34, 49),
    Ctl::Button("b_first", 205, 74, 32, 48, "△").action(),
    Ctl::Button("b_prior", 205, 125, 32, 48, "▲").action(),
    Ctl::Button("b_next", 205, 176, 32, 48, "▼").action(),
    Ctl::Button("b_last", 205, 227, 32, 48, "▽").action(),
    Ctl::Shape("s_find_cd1", 0, 278, 237, 22),
    Ctl::Label("L_Cnt", 5, 281, 228, 16),
    Ctl::Shape("s_cancel", 1, 302, 58, 37),
    Ctl::Shape("s_delete_all", 60, 302, 58, 37),
    Ctl::Shape("s_send_data", 119, 302, 58, 37),
    Ctl::Shape("s_close", 178, 302, 59, 37),
    Ctl::Button("b_cancel", 2, 303, 56, 35, "삭제").action(),
    Ctl::Button("b_delete_all", 61, 303, 56, 35, "전취").action(),
    Ctl::Button("b_send_data", 120, 303, 56, 35, "전송").action(),
    Ctl::Button("b_close", 179, 303, 57, 35, "닫기").action(),
    Ctl::Button("b_query", 250, 49, 60, 21, "검색").action().hidden(),
};

// The four shown columns fill the grid; the item code, the row's key, is not shown.
const GridColumn Columns[] = {{"상품명", 82, Qt::AlignCenter, Wraps},
                              {"재고", 43, Qt::AlignRight | Qt::AlignVCenter},
                              {"실사", 43, Qt::AlignRight | Qt::AlignVCenter},
                              {"+", 34, Qt::AlignRight | Qt::AlignVCenter},
                              {"", 91, Qt::AlignCenter, Hidden}};
// The hidden fifth column is item_cd, and its value is what DeleteOne receives as the key.
const char *const Keys[] = {"item_cd"};
const ListUpload Uploads[] = {{&Upload::MartStock, "재고 데이타 전송중..  ", "재고 데이타 없음"}};

const ListDef Def = [] {
    ListDef def;
    def.grid = {Columns, 10, 0, false};
    def.fill = ListDef::Fill::Whole;
    def.keyColumns = Keys;
    // The caption shown before any count has been read.
    def.countBefore = "재고조사 건수 : 0";
    def.filterOnce = true;
    def.deleteAllQuestion = "실사재고한 내역을 삭제하시겠습니까?";
    def.uploads = Uploads;
    return def;
}();

} // namespace

TFrmStock_view::TFrmStock_view(QWidget *parent)
    : TListScreen("FrmStock_view", Layout, Def, parent)
{
}

SqlStatement TFrmStock_view::ListSelect() const
{
    // The left outer join keeps counted rows whose item is missing from mm_items; their name comes
    // back empty.
    SqlStatement select{QStringLiteral("select ITEM.item_nm, ST.mm_cnt, ST.st_cnt, ST.plus_cnt, ST.item_cd from tt_st ST "
                                       "left outer join mm_items ITEM on ST.item_cd = ITEM.item_cd"),
                        {}};
    if (!filterText().isEmpty()) {
        // The filter matches the item code exactly, bound as a parameter. An empty filter lists
        // every row.
        select.sql += QStringLiteral(" where ST.item_cd = ?");
        select.values << filterText();
    }
    return select;
}

SqlStatement TFrmStock_view::CountSelect() const
{
    // The count ignores the filter and always covers the whole table.
    return {QStringLiteral("select count(*) from tt_st"), {}};
}

QString TFrmStock_view::CountText(const QSqlRecord &row) const
{
    // The count is the first value of the count query's single row.
    return QStringLiteral("재고조사 건수 : ") + FormatNumber(Money::fromWhole(row.value(0).toLongLong()));
}

QString TFrmStock_view::DeleteQuestion(int row) const
{
    // The question shows the grid's cell(0, row) between blank lines.
    return QStringLiteral("선택된 데이타:\r\n\r\n") + StringGrid1->cell(0, row) + QStringLiteral("\r\n\r\n삭제하시겠습니까?");
}

SqlStatement TFrmStock_view::DeleteOne(const QVariantList &key) const
{
    // The key list binds the one "?". It holds a single value because Keys names one column.
    return {QStringLiteral("delete from tt_st where item_cd = ?"), key};
}

SqlStatement TFrmStock_view::DeleteAll() const
{
    // Every counted row is deleted, whatever the current filter.
    return {QStringLiteral("delete from tt_st"), {}};
}
