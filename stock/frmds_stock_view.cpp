#include "stock/frmds_stock_view.h"

#include "core/money.h"
#include "link/commandtable.h"

QPointer<TFrmDs_Stock_view> FrmDs_Stock_view;

namespace {

const ControlDef Layout[] = {
    {Ctl::Shape, "p_top", 1, 24, 237, 24, "", TopBarDown},
    {Ctl::Label, "L_title", 4, 28, 229, 16, "재고조사 내역", NoColor, 0, "", clWhite},
    {Ctl::Shape, "s_find_cd", 0, 49, 82, 21},
    {Ctl::Button, "b_find_cd", 1, 50, 80, 19, "생산바코드"},
    {Ctl::Edit, "e_find_cd", 84, 49, 153, 21},
    {Ctl::Grid, "StringGrid1", 0, 73, 237, 212},
    {Ctl::Shape, "s_find_cd1", 0, 286, 236, 17},
    {Ctl::Label, "L_Cnt", 5, 288, 226, 13},
    {Ctl::Shape, "s_cancel", 1, 304, 58, 36},
    {Ctl::Shape, "s_delete_all", 60, 304, 58, 36},
    {Ctl::Shape, "s_send_data", 119, 304, 58, 36},
    {Ctl::Shape, "s_close", 178, 304, 58, 36},
    {Ctl::Button, "b_cancel", 2, 305, 56, 34, "선택 삭제", NoColor, 1},
    {Ctl::Button, "b_delete_all", 61, 305, 56, 34, "전체 삭제", NoColor, 1},
    {Ctl::Button, "b_send_data", 120, 305, 56, 34, "전송", NoColor, 1},
    {Ctl::Button, "b_close", 179, 305, 56, 34, "닫기", NoColor, 1},
    {Ctl::Button, "b_query", 250, 49, 60, 21, "검색", NoColor, 1},
};

const GridColumn Columns[] = {{"일자", 68}, {"생산 바코드", 180}};
const char *const Keys[] = {"st_dt", "prod_no"};
const ListUpload Uploads[] = {{&Upload::MeatStock, "재고데이타 전송중..  "}};

const ListDef Def = [] {
    ListDef def;
    def.grid = {Columns};
    def.fill = ListDef::Fill::Whole;
    def.keyColumns = Keys;
    def.deleteAllQuestion = "재고조사한 전체를 삭제하시겠습니까?";
    def.uploads = Uploads;
    def.doneText = "재고 데이타 전송완료..";
    return def;
}();

} // namespace

TFrmDs_Stock_view::TFrmDs_Stock_view(QWidget *parent)
    : TListScreen("FrmDs_Stock_view", Layout, Def, parent)
{
    bind<TSpeedButton>("b_query")->setVisible(false);
}

SqlStatement TFrmDs_Stock_view::ListSelect() const
{
    SqlStatement select{QStringLiteral("select st_dt, prod_no from ds_prod_st"), {}};
    if (!filterText().isEmpty()) {
        select.sql += QStringLiteral(" where prod_no = ?");
        select.values << filterText();
    }
    select.sql += QStringLiteral(" order by st_dt, prod_no");
    return select;
}

SqlStatement TFrmDs_Stock_view::CountSelect() const
{
    return {QStringLiteral("select count(*) from ds_prod_st"), {}};
}

QString TFrmDs_Stock_view::CountText(const QSqlRecord &row) const
{
    return QStringLiteral("건수:") + FormatNumber(Money::fromWhole(row.value(0).toLongLong()));
}

QString TFrmDs_Stock_view::DeleteQuestion(int row) const
{
    return QStringLiteral("일자 : ") + StringGrid1->cell(0, row) + QStringLiteral("\r\n선택전표 : ") +
           StringGrid1->cell(1, row) + QStringLiteral("\r\n\r\n삭제하시겠습니까?");
}

SqlStatement TFrmDs_Stock_view::DeleteOne(const QVariantList &key) const
{
    return {QStringLiteral("delete from ds_prod_st where st_dt = ? and prod_no = ?"), key};
}

SqlStatement TFrmDs_Stock_view::DeleteAll() const
{
    return {QStringLiteral("delete from ds_prod_st"), {}};
}
