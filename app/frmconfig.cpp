/*
 * Implements the settings screen. The Layout table builds its controls, and the constructor wires
 * the four edits, the twelve keypad buttons and the save and close buttons. FormShow copies the
 * current globals into the fields. b_okClick writes the fields to the settings file and closes the
 * screen only if the save succeeds.
 */
#include "app/frmconfig.h"

#include "core/kit/dialogs/frmmsg.h"
#include "core/kit/screenroutines.h"
#include "core/kit/widgets/controls.h"
#include "core/settings.h"

QPointer<TFrmConfig> FrmConfig;

namespace {

// Each entry gives a name, x, y, width and height. Each button's shape sits one pixel outside it
// as a frame, for example s_shop_cd at 1,50 76x23 around b_shop_cd at 2,51 74x21. The names must
// match the bind calls in the header and the names passed to onNumberPad and onClicks.
const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 0, 238, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 4, 232, 16, "환경설정").fontColor(clWhite),
    Ctl::Shape("s_shop_cd", 1, 50, 76, 23),
    Ctl::Shape("s_ip", 1, 76, 76, 23),
    Ctl::Shape("s_port", 1, 102, 76, 23),
    Ctl::Shape("s_pos_no", 1, 128, 76, 23),
    Ctl::Button("b_shop_cd", 2, 51, 74, 21, "점포코드"),
    Ctl::Button("b_ip", 2, 77, 74, 21, "서버 IP"),
    Ctl::Button("b_port", 2, 103, 74, 21, "서버 포트"),
    Ctl::Button("b_pos_no", 2, 129, 74, 21, "PDA 번호"),
    Ctl::Edit("e_shop_cd", 80, 50, 156, 24),
    Ctl::Edit("e_ip", 80, 76, 156, 24),
    Ctl::Edit("e_port", 80, 102, 156, 24),
    Ctl::Edit("e_pos_no", 80, 128, 156, 24),
    Ctl::Radio("RadioButton1", 16, 154, 100, 20, "마트용"),
    Ctl::Radio("RadioButton2", 120, 154, 110, 20, "육가공장용"),
    Ctl::Shape("s_1", 2, 176, 79, 31),   Ctl::Shape("s_2", 82, 176, 78, 31),
    Ctl::Shape("s_3", 161, 176, 77, 31), Ctl::Shape("s_4", 2, 208, 79, 31),
    Ctl::Shape("s_5", 82, 208, 78, 31),  Ctl::Shape("s_6", 161, 208, 77, 31),
    Ctl::Shape("s_7", 2, 240, 79, 31),   Ctl::Shape("s_8", 82, 240, 78, 31),
    Ctl::Shape("s_9", 161, 240, 77, 31), Ctl::Shape("s_bs", 2, 272, 79, 31),
    Ctl::Shape("s_0", 82, 272, 78, 31),  Ctl::Shape("s_dot", 161, 272, 77, 31),
    Ctl::Button("b_1", 3, 177, 77, 29, "1").key(49),
    Ctl::Button("b_2", 83, 177, 76, 29, "2").key(50),
    Ctl::Button("b_3", 162, 177, 75, 29, "3").key(51),
    Ctl::Button("b_4", 3, 209, 77, 29, "4").key(52),
    Ctl::Button("b_5", 83, 209, 76, 29, "5").key(53),
    Ctl::Button("b_6", 162, 209, 75, 29, "6").key(54),
    Ctl::Button("b_7", 3, 241, 77, 29, "7").key(55),
    Ctl::Button("b_8", 83, 241, 76, 29, "8").key(56),
    Ctl::Button("b_9", 162, 241, 75, 29, "9").key(57),
    Ctl::Button("b_bs", 3, 273, 77, 29, "BS").key(8),
    Ctl::Button("b_0", 83, 273, 76, 29, "0").key(48),
    Ctl::Button("b_dot", 162, 273, 75, 29, ".").key(190),
    Ctl::Shape("s_ok", 2, 304, 117, 36),
    Ctl::Shape("s_close", 120, 304, 118, 36),
    Ctl::Button("b_ok", 3, 305, 115, 34, "저장").action(),
    Ctl::Button("b_close", 121, 305, 116, 34, "닫기").action(),
};

} // namespace

TFrmConfig::TFrmConfig(QWidget *parent)
    : TScreen("FrmConfig", Layout, parent)
{
    for (TEdit *edit : {e_shop_cd, e_ip, e_port, e_pos_no}) {
        edit->setAlignment(Qt::AlignCenter);
        // The lambda captures edit by value, so each connection calls EditBoxOnEnter_ with its own
        // field.
        connect(edit, &TEdit::entered, this, [edit] { EditBoxOnEnter_(edit); });
    }
    // These are the twelve keypad buttons whose key codes are set in Layout.
    onNumberPad({"b_0", "b_1", "b_2", "b_3", "b_4", "b_5", "b_6", "b_7", "b_8", "b_9", "b_bs", "b_dot"});
    onClicks<TFrmConfig>({{"b_ok", &TFrmConfig::b_okClick}, {"b_close", &TFrmConfig::b_closeClick}});
}

void TFrmConfig::FormShow()
{
    e_shop_cd->setText(ShopCd);
    e_ip->setText(SrvIp);
    e_port->setText(SrvPort);
    e_pos_no->setText(PosNo);
    (MartFg ? RadioButton1 : RadioButton2)->setChecked(true);
    // Focus starts on the shop code, the first field.
    e_shop_cd->setFocus();
}

void TFrmConfig::b_okClick()
{
    // Stored as typed: the link reads the address and port at its next connect.
    SettingsFile settings;
    settings.setValue(Setting::ShopCd, e_shop_cd->text());
    settings.setValue(Setting::SrvIp, e_ip->text());
    settings.setValue(Setting::SrvPort, e_port->text());
    settings.setValue(Setting::PosNo, e_pos_no->text());
    // Only RadioButton1 is read. The mode is stored through OneZero, so the second button's state
    // is implied by the first.
    settings.setValue(Setting::MartFg, OneZero(RadioButton1->isChecked()));
    // On a failed save the screen stays open with the typed values, so the user can try again or
    // close.
    if (!settings.save()) {
        ShowMsg(QStringLiteral("설정을 저장하지 못했습니다."), false);
        return;
    }
    close();
}

void TFrmConfig::b_closeClick()
{
    close();
}
