/*
 * Shows a text in a read-only memo and waits for OK or, for a question, 취소. ShowMsg creates one
 * shared TFrmMsg on first use and keeps it. When that dialog is already showing, a separate dialog
 * on the stack, owned by the screen in front, takes the new message. ask clears DlgOk, runs the
 * dialog modally and returns DlgOk, which only the OK buttons set true. Say and Ask also store the
 * text in MsgText.
 */
#include "core/kit/dialogs/frmmsg.h"

#include "core/globals.h"
#include "core/kit/frontscreen.h"
#include "core/kit/screenframe.h"
#include "core/kit/widgets/controls.h"
#include "core/kit/widgets/speedbutton.h"
#include "core/paths.h"
#include "platform/devicepath.h"

#include <QApplication>
#include <QFile>
#include <QIcon>

QPointer<TFrmMsg> FrmMsg;

namespace {

const ControlDef Layout[] = {
    Ctl::Image("Image1", 11, 31, 32, 32),
    Ctl::Label("Label1", 50, 30, 140, 34, "알립니다.").fontPixels(22),
    Ctl::Shape("s_ok2", 200, 32, 35, 30),
    Ctl::Button("b_ok2", 201, 33, 33, 28, "OK").action(),
    Ctl::Shape("s_close1", 7, 78, 224, 205),
    Ctl::Memo("MemoMsg", 8, 79, 222, 203).readOnly(),
    Ctl::Shape("s_ok", 1, 290, 117, 46),
    Ctl::Shape("s_close", 120, 290, 115, 46),
    Ctl::Button("b_ok", 2, 291, 115, 44, "확인").color(clYellow).action(),
    Ctl::Button("b_close", 121, 291, 113, 44, "취소").action(),
};

} // namespace

TFrmMsg::TFrmMsg(QWidget *parent)
    : TScreen("FrmMsg", Layout, parent)
{
    setFreeOnClose(false);
    onClicks<TFrmMsg>({{"b_ok", &TFrmMsg::b_okClick},
                        {"b_ok2", &TFrmMsg::b_okClick},
                        {"b_close", &TFrmMsg::b_closeClick}});
}

bool TFrmMsg::ask(const QString &text, bool question)
{
    DlgOk = false;
    QString lines = text;
    // CR LF pairs become single line breaks, so "a\r\nb" shows as two lines with no stray carriage
    // return.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    MemoMsg->setPlainText(lines);
    b_ok->setEnabled(true);
    // For a notice (question false) only OK can be pressed; both b_ok and b_ok2 confirm.
    b_close->setEnabled(question);
    passTypedKeysToScreenInFront();
    ShowFormModal(this);
    return DlgOk;
}

void TFrmMsg::FormShow()
{
    MemoMsg->setFrameShape(QFrame::NoFrame);
    QPalette palette = MemoMsg->palette();
    palette.setColor(QPalette::Base, Qt::white);
    MemoMsg->setPalette(palette);
    const QString icon = platform::HostPath(UserDir + QLatin1String("aster.ico"));
    // The icon is loaded again from UserDir at each showing and cleared on hide. Without the file,
    // no icon is shown.
    if (QFile::exists(icon))
        Image1->setPixmap(QIcon(icon).pixmap(32, 32));
}

void TFrmMsg::hideEvent(QHideEvent *event)
{
    Image1->clear();
    TScreen::hideEvent(event);
}

void TFrmMsg::b_okClick()
{
    DlgOk = true;
    close();
}

void TFrmMsg::b_closeClick()
{
    b_ok->setEnabled(true);
    b_close->setEnabled(true);
    DlgOk = false;
    close();
}

bool ShowMsg(const QString &text, bool question)
{
    if (!FrmMsg)
        FrmMsg = new TFrmMsg();
    if (!FrmMsg->isVisible())
        return FrmMsg->ask(text, question);
    // The open dialog belongs to its own caller: this message gets its own.
    TFrmMsg nested(FrontScreen());
    return nested.ask(text, question);
}

namespace {

bool showAsMsgText(const QString &text, bool question)
{
    MsgText = text;
    return ShowMsg(MsgText, question);
}

} // namespace

bool Say(const QString &text)
{
    return showAsMsgText(text, false);
}

bool Ask(const QString &text)
{
    return showAsMsgText(text, true);
}
