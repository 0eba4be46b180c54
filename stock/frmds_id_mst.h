#pragma once
// The animal-master lookup: an animal number's record from the last master
// download, with the names of its kind, meat kind and sex. Read only.

#include "core/kit/screen.h"
#include "core/kit/widgets/controls.h"

class TFrmDs_id_mst : public TScreen
{
    Q_OBJECT

public:
    explicit TFrmDs_id_mst(QWidget *parent = nullptr);

    // b_ok as the opener sets it ("-" and disabled from the lookup menu).
    void SetOkButton(const QString &caption, bool enabled);

protected:
    void FormShow() override;

private:
    void b_queryClick();
    void b_closeClick();

    TEdit *const e_find_cd = bind<TEdit>("e_find_cd");
    TSpeedButton *const b_ok = bind<TSpeedButton>("b_ok");
    // The record's fields, in the order of the lookup's columns.
    QList<TEdit *> shown;
};

extern QPointer<TFrmDs_id_mst> FrmDs_id_mst;
