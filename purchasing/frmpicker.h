#pragma once
// The base of the supplier and customer pickers: a search field that searches
// as it is typed, a grid of codes and names, the move buttons, the two fields
// that show the selected row, and the choice, written to the settings file
// and reloaded. The opener sets ScreenTitle and b_ok's caption and state
// (disabled: browse only, nothing can be chosen) and reads DlgOk afterwards.

#include "core/kit/screen.h"
#include "core/kit/widgets/controls.h"
#include "core/kit/widgets/stringgrid.h"
#include "core/settingkeys.h"

struct PickerDef
{
    const char *table;             // "mm_com"
    const char *codeColumn;        // "com_cd"
    const char *nameColumn;        // "com_nm"
    const SettingKey &codeSetting; // where the choice is kept
    const SettingKey &nameSetting;
    int nameLength;                // names shown and stored cut to this many characters; 0: whole
    const char *codeEdit;          // the fields that show the selected row
    const char *nameEdit;
    const char *noCodeText;        // said when nothing is selected
    std::span<const GridColumn> columns;
    int rowHeight = 0;
};

class TPickerScreen : public TScreen
{
    Q_OBJECT

public:
    TPickerScreen(const char *formName, std::span<const ControlDef> layout, const PickerDef &def,
                  QWidget *parent = nullptr);

    // b_ok as its opener sets it: caption "선택" and enabled to choose, "-"
    // and disabled to browse.
    void SetChoosing(bool choose);

protected:
    void FormShow() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override;

    void b_queryClick();
    void b_okClick();
    void b_closeClick();
    // Copies the selected row into the two fields; false when there is none.
    bool copySelectedRow();
    bool browsing() const { return !b_ok->isEnabled(); }

    TEdit *const e_find_cd = bind<TEdit>("e_find_cd");
    TStringGrid *const StringGrid1 = bind<TStringGrid>("StringGrid1");
    TLabel *const L_Cnt = bind<TLabel>("L_Cnt");
    TSpeedButton *const b_ok = bind<TSpeedButton>("b_ok");

private:
    void e_find_cdChange();
    void showSearchCount();
    // The search condition and its bound values ("" and none for no text).
    QString condition(QVariantList *values) const;

    const PickerDef &def;
    TEdit *const codeEdit;
    TEdit *const nameEdit;
};
