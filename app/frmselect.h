#pragma once
// The lookup menu: the review lists, the item and animal lookups, the pickers
// for browsing, the label print request entry, and "업그레이드", which opens
// the update page and ends the program.

#include "core/kit/screen.h"

#include <QUrl>
#include <optional>

class TFrmSelect : public TScreen
{
    Q_OBJECT

public:
    explicit TFrmSelect(QWidget *parent = nullptr);

private:
    void b_saleClick();
    void b_buyClick();
    void b_stockClick();
    void b_custClick();
    void b_mm_itemsClick();
    void b_comClick();
    void b_bar_prnClick();
    void b_id_mstClick();
    void b_newClick();
    void b_closeClick();
};

extern QPointer<TFrmSelect> FrmSelect;

// The update page on the update server ("update_host" of the settings, the
// PC's address by default); nothing when update_host is not a host name or
// an IPv4 address.
std::optional<QUrl> UpdatePageUrl();
