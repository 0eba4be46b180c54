/*
 * Sets up each screen before it is shown modally, in a fixed order: size and background, buttons
 * laid into their frames, the top bar coloured by link state, then the current mode's controls,
 * then RunScreen. ShowFormModal drives that order on each fresh show; a form already visible is
 * only brought to front, with DlgOk cleared. ColorAllTopBars repaints the bar on every form
 * OpenForms returns.
 */
#include "core/kit/screenframe.h"

#include "core/colors.h"
#include "core/globals.h"
#include "core/kit/formbuilder.h"
#include "core/kit/formregistry.h"
#include "core/kit/frontscreen.h"
#include "core/kit/screenmode.h"
#include "core/kit/widgets/shape.h"
#include "core/kit/widgets/speedbutton.h"
#include "core/linkstate.h"

#include <QApplication>

namespace {

void paintTopBar(QWidget *form, bool connected)
{
    // A form without a TShape named p_top is left as it is.
    if (auto *bar = form->findChild<TShape *>(QStringLiteral("p_top")))
        bar->setBrushColor(connected ? TopBarUp : TopBarDown);
}

} // namespace

void StyleButtons(QWidget *form)
{
    const QList<TSpeedButton *> buttons = form->findChildren<TSpeedButton *>();
    for (TSpeedButton *button : buttons) {
        if (button->tag() == Tag::KeyPad) {
            button->setColor(clPurple);
            button->setFontColor(clWhite);
        } else if (button->tag() == Tag::Plain) {
            button->setColor(clBtnFace);
        }
        // Only the first two characters are dropped, whatever they are: button "b_Qty" pairs with
        // frame "s_Qty".
        const QString frameName = QLatin1String("s_") + button->objectName().mid(2);
        if (auto *frame = form->findChild<TShape *>(frameName)) {
            // One pixel in on each side: a frame at (10,20), 100 x 40, puts the button at (11,21),
            // 98 x 38. Lowering the frame keeps it behind the button.
            button->setGeometry(frame->geometry().adjusted(1, 1, -1, -1));
            frame->lower();
        }
    }
}

void PrepareForm(QWidget *form)
{
    if (auto *dialog = qobject_cast<QDialog *>(form))
        dialog->setSizeGripEnabled(false);
    form->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, ToQColor(clBtnFace));
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    form->setFixedSize(240, 340);
    StyleButtons(form);
}

void ColorTopBar(QWidget *form)
{
    paintTopBar(form, PcConnected);
}

void ColorAllTopBars(bool connected)
{
    const QWidgetList forms = OpenForms();
    for (QWidget *form : forms)
        paintTopBar(form, connected);
}

void ShowFormModal(QDialog *form)
{
    if (!form)
        return;
    // Shown already (opened again from inside itself): it cannot answer this
    // opener, so the opener sees no confirmation.
    if (form->isVisible()) {
        DlgOk = false;
        BringToFront(form);
        return;
    }
    PrepareForm(form);
    ColorTopBar(form);
    // Acts on every open form, not only this one.
    ApplyMartMode();
    RunScreen(form);
}
