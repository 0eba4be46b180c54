/*
 * Sets up the generic scan list for ds_prod_st. Its rows are shown in two columns and keyed by
 * st_dt and prod_no, and the list has a delete-all question and a single upload,
 * Upload::MeatStock, with its progress and done texts.
 */
#include "stock/frmds_stock_view.h"

#include "link/commandtable.h"

QPointer<TFrmDs_Stock_view> FrmDs_Stock_view;

namespace {

const ScanListDef Scans{"ds_prod_st", "st_dt", "생산바코드"};

const GridColumn Columns[] = {{"일자", 68, Qt::AlignLeft, Wraps}, {"생산 바코드", 180}};
// Together, these two columns identify the one row that a single delete removes.
const char *const Keys[] = {"st_dt", "prod_no"};
const ListUpload Uploads[] = {{&Upload::MeatStock, "재고데이타 전송중..  ", nullptr}};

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
    : TScanList("FrmDs_Stock_view", Scans, Def, parent)
{
}
