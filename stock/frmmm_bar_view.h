#pragma once
// The promotion list: every promotion of mm_bar with its item's name, filtered
// by barcode or name; deletes one or all, and uploads all to the PC.

#include "stock/frmitemlist.h"

class TFrmMm_bar_view : public TItemListScreen
{
    Q_OBJECT

public:
    explicit TFrmMm_bar_view(QWidget *parent = nullptr);
};

extern QPointer<TFrmMm_bar_view> FrmMm_bar_view;
