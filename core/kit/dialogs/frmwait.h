#pragma once
// The busy notice: shown without blocking while an upload runs.

#include "core/kit/screen.h"

class TFrmWait : public TScreen
{
    Q_OBJECT

public:
    explicit TFrmWait(QWidget *parent = nullptr);
    void showNotice(const QString &text);

private:
    void b_okClick();

    TSpeedButton *const L_msg = bind<TSpeedButton>("L_msg");
};

extern QPointer<TFrmWait> FrmWait;

// close false: shows the notice with text over the screen in front and waits
// ms milliseconds while events run; the notice stays until closed. close
// true: closes the notice.
void ShowWait(const QString &text, bool close, int ms);

// Hands a long-lived notice lying on form back to the main menu, so it lives
// on when form is freed.
void RescueNotices(QWidget *form);
