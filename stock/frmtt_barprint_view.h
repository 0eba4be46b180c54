#pragma once
// The label print request list: every request of tt_barprint with its item's
// name, filtered by part of the code or name; deletes one or all, and uploads
// all to the PC.

#include "stock/frmitemlist.h"

class TFrmTt_BarPrint_view : public TItemListScreen
{
    Q_OBJECT

public:
    explicit TFrmTt_BarPrint_view(QWidget *parent = nullptr);
};

extern QPointer<TFrmTt_BarPrint_view> FrmTt_BarPrint_view;
