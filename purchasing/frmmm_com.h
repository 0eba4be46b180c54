#pragma once
// The supplier picker: the suppliers of mm_com, searched as typed; the one
// chosen becomes the program's current supplier (com_cd, com_nm).

#include "purchasing/frmpicker.h"

class TFrmMm_com : public TPickerScreen
{
    Q_OBJECT

public:
    explicit TFrmMm_com(QWidget *parent = nullptr);
};

extern QPointer<TFrmMm_com> FrmMm_com;

// Opens the picker titled title, choosing (or browsing, when !choose); true
// when a supplier was chosen, which is then in ComCd and ComNm.
bool PickSupplier(const QString &title, bool choose = true);
