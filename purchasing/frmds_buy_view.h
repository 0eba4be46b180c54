#pragma once
// The list of the meat purchase scans: every row of ds_buy_tmp by date and
// barcode, filtered by one whole barcode, deleted one by one or all at once,
// and uploaded to the PC as one batch.

#include "link/frmscanlist.h"

class TFrmDs_Buy_view : public TScanList
{
    Q_OBJECT

public:
    explicit TFrmDs_Buy_view(QWidget *parent = nullptr);
};

extern QPointer<TFrmDs_Buy_view> FrmDs_Buy_view;
