#pragma once
// The list of the counted production labels: each label under its count
// date, an exact filter by label, deletes by (date, label) and the upload
// "x72".

#include "link/frmscanlist.h"

class TFrmDs_Stock_view : public TScanList
{
    Q_OBJECT

public:
    explicit TFrmDs_Stock_view(QWidget *parent = nullptr);
};

extern QPointer<TFrmDs_Stock_view> FrmDs_Stock_view;
