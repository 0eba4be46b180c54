/*
 * Extends the generic picker for mm_cust with a second choose button in the title bar, choosing by
 * double click, and a numeric keypad for the search text. Def cuts shown names to 8 characters,
 * fills e_cust_cd and e_cust_nm, and stores a choice under Setting::CustCd and Setting::CustNm.
 * PickCustomer opens the one shared instance modally and returns DlgOk, which the picker sets only
 * after saving a choice.
 */
#include "purchasing/frmfindcust.h"

#include "core/device.h"
#include "core/globals.h"
#include "core/kit/dialogs/frmkeypad.h"
#include "core/kit/dialogs/frmmsg.h"
#include "core/kit/screenframe.h"
#include "core/money.h"

QPointer<TFrmFindCust> FrmFindCust;

namespace {

// The top bar is a shape of its own name: it keeps its blue whatever the link.
const ControlDef Layout[] = {
    Ctl::Shape("s_sale_dt1", 1, 24, 237, 24).color(TopBarUp),
    Ctl::Label("L_title", 4, 28, 140, 16, "회원 검색").fontColor(clWhite),
    Ctl::Button("b_ok2", 146, 26, 43, 20, "선택").action(),
    Ctl::Button("b_key", 192, 26, 43, 20, "입력키").action(),
    Ctl::Shape("s_cust_cd", 1, 49, 78, 22),
    Ctl::Button("b_cust_cd", 2, 50, 76, 20, "코드.명").keypad(),
    Ctl::Edit("e_find_cd", 80, 49, 157, 22),
    Ctl::Edit("e_cust_cd", 1, 72, 78, 22),
    Ctl::Edit("e_cust_nm", 80, 72, 157, 22),
    Ctl::Grid("StringGrid1", 1, 94, 201, 188),
    Ctl::Shape("s_first", 205, 95, 32, 45),
    Ctl::Shape("s_prior", 205, 141, 32, 45),
    Ctl::Shape("s_next", 205, 192, 32, 45),
    Ctl::Shape("s_last", 205, 238, 32, 44),
    Ctl::Button("b_first", 206, 96, 30, 43, "△").action(),
    Ctl::Button("b_prior", 206, 142, 30, 43, "▲").action(),
    Ctl::Button("b_next", 206, 193, 30, 43, "▼").action(),
    Ctl::Button("b_last", 206, 239, 30, 42, "▽").action(),
    Ctl::Shape("s_find_cd1", 1, 283, 236, 23),
    Ctl::Label("L_Cnt", 6, 286, 226, 17).fontColor(clBlue),
    Ctl::Shape("s_ok", 1, 307, 115, 33),
    Ctl::Shape("s_close", 117, 307, 120, 33),
    Ctl::Button("b_ok", 2, 308, 113, 31, "선택").action(),
    Ctl::Button("b_close", 118, 308, 118, 31, "닫기").action(),
    // Outside the visible width; reached through Enter in the search field.
    Ctl::Button("b_query", 250, 49, 60, 22, "검색").action().hidden(),
    Ctl::Shape("s_cust_nm", 250, 72, 78, 22).hidden(),
    Ctl::Button("b_cust_nm", 251, 73, 76, 20, "회원명"),
};

const GridColumn Columns[] = {{"코드", 64}, {"회원명", 136, Qt::AlignLeft, Wraps}};

// The 8 is nameLength: b_queryClick lists substr(cust_nm, 1, 8), and that cut name is what a
// choice saves.
const PickerDef Def{"mm_cust", "cust_cd", "cust_nm", Setting::CustCd, Setting::CustNm, 8, "e_cust_cd",
                    "e_cust_nm", "회원코드를 입력하세요.", Columns, 21};

} // namespace

TFrmFindCust::TFrmFindCust(QWidget *parent)
    : TPickerScreen("FrmFindCust", Layout, Def, parent)
{
    onClicks<TFrmFindCust>({{"b_ok2", &TFrmFindCust::b_ok2Click}, {"b_cust_cd", &TFrmFindCust::b_cust_cdClick}});
    connect(StringGrid1, &TStringGrid::cellDoubleClicked, this, &TFrmFindCust::StringGrid1DblClick);
    bind<TEdit>("e_cust_cd")->setAlignment(Qt::AlignCenter);
    // The name edit is disabled here as well as read-only, as the base makes it.
    bind<TEdit>("e_cust_nm")->setEnabled(false);
}

void TFrmFindCust::b_ok2Click()
{
    // An empty grid means nothing to choose; otherwise the selected row is copied again so that
    // the edits match the highlight before b_okClick saves them.
    if (StringGrid1->dataRows() == 0)
        return;
    copySelectedRow();
    b_okClick();
    ShowSip(false);
}

void TFrmFindCust::StringGrid1DblClick()
{
    // No empty-grid check here; copySelectedRow itself copies nothing without a selected data row.
    copySelectedRow();
    b_okClick();
    ShowSip(false);
}

void TFrmFindCust::b_cust_cdClick()
{
    // The keypad types numbers: a search text that is none cannot be its
    // old value.
    const std::optional<QString> old = NormalizeAmount(e_find_cd->text());
    if (!old) {
        Say(QStringLiteral("숫자가 아닙니다.\r\n\r\n[ %1 ]").arg(e_find_cd->text()));
        return;
    }
    // The keypad opens with the button's caption and the normalized search text; a cancel leaves
    // the field as it was.
    const std::optional<QString> value = ShowKeypad(bind<TSpeedButton>("b_cust_cd")->text(), *old);
    if (!value)
        return;
    e_find_cd->setText(*value);
    e_find_cd->setFocus();
    e_find_cd->selectAll();
    activateWindow();
    // Key 13, Enter, is sent after the window is activated and e_find_cd focused, so it reaches
    // the search field.
    PressKey(13);
}

bool PickCustomer(const QString &title, bool choose)
{
    ScreenTitle = title;
    DlgOk = false;
    // A picker is built again when FormExists fails or the pointer has been cleared; DlgOk is
    // reset first so a closed dialog returns false.
    if (!FormExists(QStringLiteral("FrmFindCust")) || !FrmFindCust)
        FrmFindCust = new TFrmFindCust();
    FrmFindCust->SetChoosing(choose);
    ShowFormModal(FrmFindCust);
    return DlgOk;
}
