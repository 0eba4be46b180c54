#include "core/kit/dialogs/frmwait.h"

#include "core/device.h"
#include "core/kit/formregistry.h"
#include "core/kit/frontscreen.h"
#include "core/kit/widgets/speedbutton.h"

#include <QApplication>

QPointer<TFrmWait> FrmWait;

namespace {

const ControlDef Layout[] = {
    Ctl::Button("L_msg", 8, 144, 218, 22),
    Ctl::Shape("s_ok", 60, 190, 120, 46),
    Ctl::Button("b_ok", 61, 191, 118, 44, "작업중").color(clYellow).action(),
};

} // namespace

TFrmWait::TFrmWait(QWidget *parent)
    : TScreen("FrmWait", Layout, parent)
{
    setFreeOnClose(false);
    setKeyPreview(false);
    setModal(false);
    onClicks<TFrmWait>({{"b_ok", &TFrmWait::b_okClick}});
}

void TFrmWait::b_okClick()
{
    close();
}

void TFrmWait::showNotice(const QString &text)
{
    // Over a screen in front the notice must be that screen's child to take input.
    QWidget *owner = FrontScreen();
    if (!owner || owner == this)
        owner = FindForm(QStringLiteral("FrmMain"));
    if (owner && parentWidget() != owner)
        setParent(owner, windowFlags());
    if (!isVisible())
        passTypedKeysToScreenInFront();
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    setFixedSize(240, 340);
    L_msg->setText(text);
    show();
    RaiseShown(this);
}

void ShowWait(const QString &text, bool close, int ms)
{
    if (!FrmWait)
        FrmWait = new TFrmWait();
    if (close) {
        FrmWait->close();
        return;
    }
    FrmWait->showNotice(text);
    Delay(ms);
}

void RescueNotices(QWidget *form)
{
    // Found among the form's own, not through FrmWait: the form being freed
    // may be the notice itself, or the main menu it goes with.
    QWidget *menu = FindForm(QStringLiteral("FrmMain"));
    if (menu == form)
        return;
    const QList<TFrmWait *> notices = form->findChildren<TFrmWait *>(Qt::FindDirectChildrenOnly);
    for (TFrmWait *notice : notices) {
        notice->hide();
        notice->setParent(menu, notice->windowFlags());
    }
}
