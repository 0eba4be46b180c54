/*
 * Sets up the meat purchase list through TScanList alone. Scans names ds_buy_tmp and its date
 * column, and Def gives a whole-filled grid of date and barcode keyed by buy_dt and prod_no, with
 * one MeatPurchases upload.
 */
#include "purchasing/frmds_buy_view.h"

#include "link/commandtable.h"

QPointer<TFrmDs_Buy_view> FrmDs_Buy_view;

namespace {

const ScanListDef Scans{"ds_buy_tmp", "buy_dt", "검수바코드"};

const GridColumn Columns[] = {{"일자", 68, Qt::AlignLeft, Wraps}, {"매입 바코드", 180}};
const char *const Keys[] = {"buy_dt", "prod_no"};
const ListUpload Uploads[] = {{&Upload::MeatPurchases, "매입데이타 전송중..  ", "매입 데이타 없음"}};

const ListDef Def = [] {
    ListDef def;
    def.grid = {Columns};
    def.fill = ListDef::Fill::Whole;
    def.keyColumns = Keys;
    def.deleteAllQuestion = "매입한 전체를 삭제하시겠습니까?";
    def.uploads = Uploads;
    def.doneText = "매입 데이타 전송완료..";
    return def;
}();

} // namespace

TFrmDs_Buy_view::TFrmDs_Buy_view(QWidget *parent)
    : TScanList("FrmDs_Buy_view", Scans, Def, parent)
{
}
