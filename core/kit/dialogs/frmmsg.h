#pragma once
// The message and question dialog.

#include "core/kit/screen.h"
#include "core/kit/widgets/controls.h"

class QLabel;

class TFrmMsg : public TScreen
{
    Q_OBJECT

public:
    explicit TFrmMsg(QWidget *parent = nullptr);

    // Shows text; ask adds "취소". True when the user confirmed.
    bool ask(const QString &text, bool question);

protected:
    void FormShow() override;
    void hideEvent(QHideEvent *event) override;

private:
    void b_okClick();
    void b_closeClick();

    QLabel *const Image1 = bind<QLabel>("Image1");
    TMemo *const MemoMsg = bind<TMemo>("MemoMsg");
    TSpeedButton *const b_ok = bind<TSpeedButton>("b_ok");
    TSpeedButton *const b_close = bind<TSpeedButton>("b_close");
};

extern QPointer<TFrmMsg> FrmMsg;

// Shows text (CR LF pairs break the lines); question adds "취소". True when
// the user confirmed. A message raised while one is showing gets a dialog of
// its own instead of re-entering the open one.
bool ShowMsg(const QString &text, bool question);

// What a screen says goes through MsgText, as every message of the program
// does: Say shows text as a notice (OK only), Ask as a question (OK and
// "취소"). True when the user confirmed.
bool Say(const QString &text);
bool Ask(const QString &text);
