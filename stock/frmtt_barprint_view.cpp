/*
 * Configures the shared item list screen for tt_barprint. Each request is shown as labelled lines
 * in one 250-wide column, item_cd is the key for single deletes, and a single upload runs
 * Upload::LabelRequests with its progress, nothing-to-send and done texts.
 */
#include "stock/frmtt_barprint_view.h"

#include "link/commandtable.h"

QPointer<TFrmTt_BarPrint_view> FrmTt_BarPrint_view;

namespace {

const GridColumn Columns[] = {{"", 250}};
const char *const Lines[] = {"바코드 : ", "상품명 : "};
const char *const Keys[] = {"item_cd"};
const ListUpload Uploads[] = {{&Upload::LabelRequests, "바코드데이타 전송중..  ", "바코드인쇄 없음"}};

const ListDef Def = [] {
    ListDef def;
    def.grid = {Columns, 0, 0, true, 4};
    def.fill = ListDef::Fill::Lines;
    def.lineLabels = Lines;
    def.keyColumns = Keys;
    def.deleteAllQuestion = "바코드 인쇄데이타 전체를 삭제하시겠습니까?";
    def.uploads = Uploads;
    def.doneText = "바코드데이타 전송완료..";
    return def;
}();

} // namespace

// The select list "A.item_cd, B.item_nm" fills the lines in the order of Lines, so the barcode
// comes first and the name second.
TFrmTt_BarPrint_view::TFrmTt_BarPrint_view(QWidget *parent)
    : TItemListScreen("FrmTt_BarPrint_view", "바코드 출력", Def, "tt_barprint", "A.item_cd, B.item_nm", parent)
{
}
