/*
 * Declares the settings screen over TScreen. Each control member is looked up by its layout name,
 * so every name here must match an entry of Layout in frmconfig.cpp.
 */
#pragma once
// The settings screen: shop code, PC address and port, terminal number, mode.

#include "core/kit/screen.h"
#include "core/kit/widgets/controls.h"

class TFrmConfig : public TScreen
{
    Q_OBJECT

public:
    explicit TFrmConfig(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void b_okClick();
    void b_closeClick();

    // These initialisers run after the TScreen base has been constructed with the layout, which is
    // the order bind needs.
    TEdit *const e_shop_cd = bind<TEdit>("e_shop_cd");
    TEdit *const e_ip = bind<TEdit>("e_ip");
    TEdit *const e_port = bind<TEdit>("e_port");
    TEdit *const e_pos_no = bind<TEdit>("e_pos_no");
    TRadioButton *const RadioButton1 = bind<TRadioButton>("RadioButton1");
    TRadioButton *const RadioButton2 = bind<TRadioButton>("RadioButton2");
};

extern QPointer<TFrmConfig> FrmConfig;
