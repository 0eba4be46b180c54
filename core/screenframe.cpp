/*
 * Gives each form a fixed look and puts its controls into the state the current mode asks for.
 * ShowFormModal runs the steps in order. PrepareForm fixes the size and background and styles the
 * speed buttons. ColorTopBar paints the top bar by the PC link. ApplyMartMode enables and disables
 * controls by ModeTable and MartFg. Only then does the dialog run. ColorAllTopBars paints the bar
 * of every open form with a given link state.
 */
#include "core/screenframe.h"

#include "core/colors.h"
#include "core/formregistry.h"
#include "core/linkstate.h"
#include "core/settings.h"
#include "core/widgets/controls.h"
#include "core/widgets/shape.h"
#include "core/widgets/speedbutton.h"

namespace {

// One row of ModeTable: martOff applies when MartFg is set, and meatOff when it is not.
struct ModeControls
{
    const char *form;
    std::initializer_list<const char *> enabledFirst;
    std::initializer_list<const char *> martOff;
    std::initializer_list<const char *> meatOff;
};

// Which controls each form enables first, and which each mode then disables.
const ModeControls ModeTable[] = {
    {"FrmMain", {"b_sale", "b_buy", "b_stock", "b_event"}, {"b_sale"}, {"b_event"}},
    {"FrmSelect",
     {"b_sale", "b_buy", "b_stock", "b_cust", "b_mm_items", "b_com", "b_id_mst"},
     {"b_sale", "b_cust", "b_id_mst"},
     {"b_bar_prn"}},
    {"FrmToPc",
     {"b_sale", "b_buy", "b_stock", "b_DelSale", "b_DelBuy", "b_DelStock", "b_Bargarn", "b_DelBargarn",
      "b_BarPrint", "b_DelBarPrint"},
     {"b_sale", "b_DelSale"},
     {"b_Bargarn", "b_DelBargarn", "b_BarPrint", "b_DelBarPrint"}},
    {"FrmGetDb", {"e_mm_item", "e_id_mst", "e_mm_com", "e_mm_cust", "e_part_cd"},
     {"e_id_mst", "e_mm_cust", "e_part_cd"}, {}},
};

// A name the form lacks is skipped without notice, so a misspelt name in ModeTable does nothing.
void setEnabled(QWidget *form, const char *name, bool on)
{
    if (auto *w = form->findChild<QWidget *>(QLatin1String(name)))
        w->setEnabled(on);
}

void paintTopBar(QWidget *form, bool connected)
{
    if (auto *bar = form->findChild<TShape *>(QStringLiteral("p_top")))
        bar->setBrushColor(connected ? TopBarUp : TopBarDown);
}

} // namespace

void StyleButtons(QWidget *form)
{
    const QList<TSpeedButton *> buttons = form->findChildren<TSpeedButton *>();
    for (TSpeedButton *button : buttons) {
        // Buttons tagged 200 turn purple with white text, and buttons tagged 0 take the button
        // face colour; any other tag keeps its own colours.
        if (button->tag() == 200) {
            button->setColor(clPurple);
            button->setFontColor(clWhite);
        } else if (button->tag() == 0) {
            button->setColor(clBtnFace);
        }
        // The frame shape has the button's name after its two-letter prefix: b_sale pairs with
        // s_sale.
        const QString frameName = QLatin1String("s_") + button->objectName().mid(2);
        if (auto *frame = form->findChild<TShape *>(frameName)) {
            // The button sits one pixel inside its frame on each side: a frame at 10,10 sized
            // 100x30 gives 11,11 sized 98x28. Lowering the frame keeps it behind the button.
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

void ApplyMartMode()
{
    // Every listed control is enabled before the mode's list is disabled, so a control the other
    // mode turned off comes back, and one in both lists ends disabled. A form that is not found is
    // skipped.
    for (const ModeControls &entry : ModeTable) {
        QWidget *form = FindForm(QLatin1String(entry.form));
        if (!form)
            continue;
        for (const char *name : entry.enabledFirst)
            setEnabled(form, name, true);
        for (const char *name : MartFg ? entry.martOff : entry.meatOff)
            setEnabled(form, name, false);
    }
    // The download screen's animal and customer masters are never fetched in
    // mart mode, so their ticks go; the standard parts keep theirs.
    if (MartFg)
        if (QWidget *form = FindForm(QStringLiteral("FrmGetDb")))
            for (const char *name : {"e_id_mst", "e_mm_cust"})
                if (auto *box = form->findChild<TCheckBox *>(QLatin1String(name)))
                    box->setChecked(false);
}

void ShowFormModal(QDialog *form)
{
    if (!form)
        return;
    PrepareForm(form);
    ColorTopBar(form);
    ApplyMartMode();
    form->exec();
}
