#pragma once
// The customer picker: the customers of mm_cust, searched as typed, names cut
// to 8 characters; the one chosen becomes the program's current customer
// (cust_cd, cust_nm).

#include "purchasing/frmpicker.h"

class TFrmFindCust : public TPickerScreen
{
    Q_OBJECT

public:
    explicit TFrmFindCust(QWidget *parent = nullptr);

private:
    void b_ok2Click();
    void b_cust_cdClick();
    void StringGrid1DblClick();
};

extern QPointer<TFrmFindCust> FrmFindCust;

// Opens the picker titled title, choosing (or browsing, when !choose); true
// when a customer was chosen, which is then in CustCd and CustNm.
bool PickCustomer(const QString &title, bool choose = true);
