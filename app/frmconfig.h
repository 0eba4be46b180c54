#pragma once
// The settings screen: shop code, PC address and port, terminal number, mode.

#include "core/screen.h"

class TFrmConfig : public TScreen
{
    Q_OBJECT

public:
    explicit TFrmConfig(QWidget *parent = nullptr);

protected:
    void FormShow() override;

private:
    void b_okClick();
};

extern QPointer<TFrmConfig> FrmConfig;
