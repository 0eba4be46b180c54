/*
 * Configures the promotion list. It uses one wide grid column filled line by line under five
 * labels per promotion, keyed by item_cd, with a delete-all question and an upload of Promotions.
 * TItemListScreen builds the queries from mm_bar and the five columns passed below, in the order
 * of the labels.
 */
#include "stock/frmmm_bar_view.h"

#include "link/commandtable.h"

QPointer<TFrmMm_bar_view> FrmMm_bar_view;

namespace {

const GridColumn Columns[] = {{"", 250}};
const char *const Lines[] = {"바코드 : ", "상품명 : ", "시작일 : ", "종료일 : ", "행사가 : "};
const char *const Keys[] = {"item_cd"};
// The upload sends the promotions, with a progress text and the text for when no rows exist.
const ListUpload Uploads[] = {{&Upload::Promotions, "행사 데이타 전송중..  ", "행사잡은 데이타 없음"}};

const ListDef Def = [] {
    ListDef def;
    def.grid = {Columns, 0, 0, true, 2};
    def.fill = ListDef::Fill::Lines;
    def.lineLabels = Lines;
    def.keyColumns = Keys;
    def.deleteAllQuestion = "행사상품 전체를 삭제하시겠습니까?";
    def.uploads = Uploads;
    def.doneText = "행사 데이타 전송완료..";
    return def;
}();

} // namespace

TFrmMm_bar_view::TFrmMm_bar_view(QWidget *parent)
    : TItemListScreen("FrmMm_bar_view", "행사내역 조회", Def, "mm_bar",
                      "A.item_cd, B.item_nm, A.ev_f_date, A.ev_t_date, A.ev_sale_pp", parent)
{
}
