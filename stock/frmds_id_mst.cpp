/*
 * Builds the animal lookup screen from the Layout table and fills its read-only edits from
 * FindAnimalRecord. The constructor binds the edits named in Shown, in column order, so the i-th
 * field of a record lands in the i-th edit. Enter in e_find_cd and the hidden b_query both run
 * b_queryClick, and Enter in any other field is swallowed. b_ok gets no handler here; only
 * SetOkButton sets its caption and whether it is enabled.
 */
#include "stock/frmds_id_mst.h"

#include "core/globals.h"
#include "core/kit/screenroutines.h"
#include "stock/animalrecord.h"

// A QPointer, so it reads as null once the screen is destroyed.
QPointer<TFrmDs_id_mst> FrmDs_id_mst;

namespace {

const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 0, 238, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 4, 232, 16, "개체마스타 검색").fontColor(clWhite),
    Ctl::Shape("s_find_cd", 1, 30, 78, 26),      Ctl::Button("b_find_cd", 2, 31, 76, 24, "바코드"),
    Ctl::Edit("e_find_cd", 80, 30, 157, 26),
    Ctl::Shape("s_id_no", 1, 62, 78, 26),        Ctl::Button("b_id_no", 2, 63, 76, 24, "개체번호"),
    Ctl::Edit("e_id_no", 80, 62, 157, 26).readOnly(),
    Ctl::Shape("s_big", 1, 89, 78, 26),          Ctl::Button("b_big", 2, 90, 76, 24, "구분"),
    Ctl::Edit("e_big", 80, 89, 157, 26).readOnly(),
    Ctl::Shape("s_yuk", 1, 116, 78, 26),         Ctl::Button("b_yuk", 2, 117, 76, 24, "육종"),
    Ctl::Edit("e_yuk", 80, 116, 157, 26).readOnly(),
    Ctl::Shape("s_sex_nm", 1, 143, 78, 26),      Ctl::Button("b_sex_nm", 2, 144, 76, 24, "성별"),
    Ctl::Edit("e_sex_nm", 80, 143, 157, 26).readOnly(),
    Ctl::Shape("s_grd", 1, 170, 78, 26),         Ctl::Button("b_grd", 2, 171, 76, 24, "등급"),
    Ctl::Edit("e_grd", 80, 170, 157, 26).readOnly(),
    Ctl::Shape("s_dochuk_nm", 1, 197, 78, 26),   Ctl::Button("b_dochuk_nm", 2, 198, 76, 24, "도축장"),
    Ctl::Edit("e_dochuk_nm", 80, 197, 157, 26).readOnly(),
    Ctl::Shape("s_dochuk_dt", 1, 224, 78, 26),   Ctl::Button("b_dochuk_dt", 2, 225, 76, 24, "도축일"),
    Ctl::Edit("e_dochuk_dt", 80, 224, 157, 26).readOnly(),
    Ctl::Shape("s_ok", 1, 300, 117, 38),
    Ctl::Shape("s_close", 120, 300, 118, 38),
    Ctl::Button("b_ok", 2, 301, 115, 36, "선택").action(),
    Ctl::Button("b_close", 121, 301, 116, 36, "닫기").action(),
    // Outside the visible width: Enter in the number field does the same.
    Ctl::Button("b_query", 250, 30, 60, 26, "검색").action().hidden(),
};

// The order must match the select's columns: id_no, big_nm, yuk_nm, sex_nm, grd_cd, dochuk_nm,
// dochuk_dt.
const char *const Shown[] = {"e_id_no", "e_big", "e_yuk", "e_sex_nm", "e_grd", "e_dochuk_nm", "e_dochuk_dt"};

} // namespace

TFrmDs_id_mst::TFrmDs_id_mst(QWidget *parent)
    : TScreen("FrmDs_id_mst", Layout, parent)
{
    setTakesScreenTitle(true);
    e_find_cd->setAlignment(Qt::AlignCenter);
    for (const char *name : Shown)
        shown << bind<TEdit>(name);
    onClicks<TFrmDs_id_mst>({{"b_query", &TFrmDs_id_mst::b_queryClick}, {"b_close", &TFrmDs_id_mst::b_closeClick}});
    // OtherEnters::Swallowed stops Enter in every other edit from doing anything.
    onEnter<TFrmDs_id_mst>({{"e_find_cd", &TFrmDs_id_mst::b_queryClick}}, OtherEnters::Swallowed);
}

void TFrmDs_id_mst::SetOkButton(const QString &caption, bool enabled)
{
    b_ok->setText(caption);
    b_ok->setEnabled(enabled);
}

void TFrmDs_id_mst::FormShow()
{
    ClearEdits(this);
    e_find_cd->setFocus();
}

void TFrmDs_id_mst::b_queryClick()
{
    const QString number = e_find_cd->text();
    // Text shorter than MinAnimalLookup (4) is ignored. For example, "123" leaves the screen
    // exactly as it is.
    if (number.size() < MinAnimalLookup)
        return;
    // On a miss, the number is written back below because this clear also empties e_find_cd. That
    // is also why the number was read first.
    ClearEdits(this);
    bool failed = false;
    const std::optional<QStringList> record = FindAnimalRecord(number, &failed);
    if (!record) {
        // The number comes back for another try; after a miss it is selected,
        // so the next scan replaces it.
        e_find_cd->setText(number);
        // Only a real miss selects the number. After a failed select it is put back without being
        // selected.
        if (!failed)
            e_find_cd->selectAll();
        e_find_cd->setFocus();
        return;
    }
    // QStringList::value gives an empty string for an index past the end. A found record has seven
    // fields, one for each of the seven edits.
    for (int i = 0; i < shown.size(); ++i)
        shown[i]->setText(record->value(i));
    e_find_cd->setFocus();
}

void TFrmDs_id_mst::b_closeClick()
{
    DlgOk = false;
    close();
}
