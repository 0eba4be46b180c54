/*
 * Configures the generic picker for the suppliers of mm_com and opens it through PickSupplier. Def
 * shows names uncut, fills e_com_cd and e_com_nm, and saves a choice under Setting::ComCd and
 * Setting::ComNm. The class adds no behaviour of its own.
 */
#include "purchasing/frmmm_com.h"

#include "core/globals.h"
#include "core/kit/screenframe.h"

QPointer<TFrmMm_com> FrmMm_com;

namespace {

const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 24, 237, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 28, 186, 16, "거래처 검색").fontColor(clWhite),
    Ctl::Button("b_key", 194, 26, 41, 20, "입력키").action(),
    Ctl::Shape("s_com_cd", 1, 49, 78, 24),
    Ctl::Button("b_com_cd", 2, 50, 76, 22, "검색어"),
    Ctl::Edit("e_find_cd", 80, 49, 157, 24),
    Ctl::Edit("e_com_cd", 1, 74, 78, 24),
    Ctl::Edit("e_com_nm", 80, 74, 157, 24),
    Ctl::Grid("StringGrid1", 2, 100, 201, 182),
    Ctl::Shape("s_first", 205, 100, 32, 45),
    Ctl::Shape("s_prior", 205, 146, 32, 45),
    Ctl::Shape("s_next", 205, 192, 32, 45),
    Ctl::Shape("s_last", 205, 238, 32, 44),
    Ctl::Button("b_first", 206, 101, 30, 43, "△").action(),
    Ctl::Button("b_prior", 206, 147, 30, 43, "▲").action(),
    Ctl::Button("b_next", 206, 193, 30, 43, "▼").action(),
    Ctl::Button("b_last", 206, 239, 30, 42, "▽").action(),
    Ctl::Shape("s_find_cd1", 1, 283, 236, 23),
    Ctl::Label("L_Cnt", 6, 286, 226, 17).fontColor(clBlue),
    Ctl::Shape("s_ok", 1, 307, 115, 33),
    Ctl::Shape("s_close", 117, 307, 120, 33),
    Ctl::Button("b_ok", 2, 308, 113, 31, "선택").action(),
    Ctl::Button("b_close", 118, 308, 118, 31, "닫기").action(),
    // Outside the visible width; reached through Enter in the search field.
    Ctl::Button("b_query", 250, 49, 60, 24, "검색").action().hidden(),
    Ctl::Button("b_com_nm", 250, 74, 60, 24, "거래처명").hidden(),
};

const GridColumn Columns[] = {{"코드", 64}, {"거래처명", 136, Qt::AlignLeft, Wraps}};

// A nameLength of 0 makes b_queryClick select com_nm whole instead of a substr of it.
const PickerDef Def{"mm_com", "com_cd", "com_nm", Setting::ComCd, Setting::ComNm, 0, "e_com_cd",
                    "e_com_nm", "거래처 코드를 입력하세요.", Columns};

} // namespace

TFrmMm_com::TFrmMm_com(QWidget *parent)
    : TPickerScreen("FrmMm_com", Layout, Def, parent)
{
}

bool PickSupplier(const QString &title, bool choose)
{
    ScreenTitle = title;
    // Cleared before showing, so only a choice saved by b_okClick makes the result true.
    DlgOk = false;
    if (!FormExists(QStringLiteral("FrmMm_com")) || !FrmMm_com)
        FrmMm_com = new TFrmMm_com();
    // Set on every call, because the picker's FormShow leaves b_ok as the previous opening set it.
    FrmMm_com->SetChoosing(choose);
    ShowFormModal(FrmMm_com);
    return DlgOk;
}
