/*
 * Builds the numeric keypad from Layout and runs it as a dialog that returns a typed number.
 * ShowKeypad creates one TFrmKeypad on first use and reuses it. ask resets the globals KeyValue
 * and DlgOk, fills in the title and old value, empties the new value and shows the keypad through
 * ShowFormModal. The OK handler sets KeyValue and DlgOk before closing, while cancel and Escape
 * leave DlgOk false, so ask returns the text only after a confirmed entry.
 */
#include "core/kit/dialogs/frmkeypad.h"

#include "core/globals.h"
#include "core/kit/dialogs/frmmsg.h"
#include "core/kit/screenframe.h"
#include "core/kit/screenroutines.h"
#include "core/kit/widgets/controls.h"
#include "core/kit/widgets/speedbutton.h"
#include "core/money.h"
#include "core/textutil.h"

QPointer<TFrmKeypad> FrmKeypad;

namespace {

const ControlDef Layout[] = {
    Ctl::Label("L_title", 4, 22, 232, 30).fontPixels(16),
    Ctl::Shape("s_old", 2, 63, 80, 27),
    Ctl::Button("b_old", 3, 64, 78, 25, "이 전 값"),
    Ctl::Edit("e_old", 84, 63, 153, 27).color(clWhite),
    Ctl::Shape("s_new", 2, 92, 80, 27),
    Ctl::Button("b_new", 3, 93, 78, 25, "신 규 값"),
    Ctl::Edit("e_new", 84, 92, 153, 27).color(clYellow),
    Ctl::Shape("s_1", 2, 124, 79, 40),   Ctl::Shape("s_2", 82, 124, 78, 40),
    Ctl::Shape("s_3", 161, 124, 77, 40), Ctl::Shape("s_4", 2, 165, 79, 40),
    Ctl::Shape("s_5", 82, 165, 78, 40),  Ctl::Shape("s_6", 161, 165, 77, 40),
    Ctl::Shape("s_7", 2, 206, 79, 40),   Ctl::Shape("s_8", 82, 206, 78, 40),
    Ctl::Shape("s_9", 161, 206, 77, 40), Ctl::Shape("s_bs", 2, 247, 79, 40),
    Ctl::Shape("s_0", 82, 247, 78, 40),  Ctl::Shape("s_00", 161, 247, 77, 40),
    Ctl::Button("b_1", 3, 125, 77, 38, "1").key(49),
    Ctl::Button("b_2", 83, 125, 76, 38, "2").key(50),
    Ctl::Button("b_3", 162, 125, 75, 38, "3").key(51),
    Ctl::Button("b_4", 3, 166, 77, 38, "4").key(52),
    Ctl::Button("b_5", 83, 166, 76, 38, "5").key(53),
    Ctl::Button("b_6", 162, 166, 75, 38, "6").key(54),
    Ctl::Button("b_7", 3, 207, 77, 38, "7").key(55),
    Ctl::Button("b_8", 83, 207, 76, 38, "8").key(56),
    Ctl::Button("b_9", 162, 207, 75, 38, "9").key(57),
    Ctl::Button("b_bs", 3, 248, 77, 38, "지움"),
    Ctl::Button("b_0", 83, 248, 76, 38, "0").key(48),
    Ctl::Button("b_00", 162, 248, 75, 38, "*").key(190),
    Ctl::Shape("s_ok", 2, 292, 115, 40),
    Ctl::Shape("s_close", 123, 292, 114, 40),
    Ctl::Button("b_ok", 3, 293, 113, 38, "확인").color(clYellow).action(),
    Ctl::Button("b_close", 124, 293, 112, 38, "취소").action(),
};

} // namespace

TFrmKeypad::TFrmKeypad(QWidget *parent)
    : TScreen("FrmKeypad", Layout, parent)
{
    // The keypad is kept after it closes, so ShowKeypad can reuse the same instance and its bound
    // controls on the next call.
    setFreeOnClose(false);
    // The keys these buttons type come from the layout rows: b_0 to b_9 type 48 to 57, and b_00
    // types 190, the period, under its "*" caption.
    const std::initializer_list<const char *> digits = {"b_0", "b_1", "b_2", "b_3", "b_4", "b_5",
                                                        "b_6", "b_7", "b_8", "b_9", "b_00"};
    onNumberPad(digits);
    onClick("b_bs", [this] { b_bsClick(); }, Repeats::Each);
    // A quick first digit is typed, not taken for the second tap of a double
    // tap: only "확인" and "취소" wait for the keypad to have been seen.
    for (const char *key : digits)
        TakesEveryPress(bind<QWidget>(key));
    TakesEveryPress(bind<QWidget>("b_bs"));
    onClicks<TFrmKeypad>({{"b_ok", &TFrmKeypad::b_okClick}, {"b_close", &TFrmKeypad::b_closeClick}});
    onEnter<TFrmKeypad>({}, OtherEnters::Swallowed); // only "확인" confirms
    for (TEdit *edit : {e_old, e_new})
        connect(edit, &TEdit::entered, this, [edit] { EditBoxOnEnter_(edit); });
}

std::optional<QString> TFrmKeypad::ask(const QString &title, const QString &oldValue)
{
    // Both globals are reset first because the instance is reused: a value confirmed earlier must
    // not come back after a cancel.
    KeyValue.clear();
    DlgOk = false;
    L_title->setText(QLatin1String("[ ") + title + QLatin1String(" ]"));
    e_old->setText(oldValue);
    e_new->clear();
    // DlgOk is read once ShowFormModal has returned, so only the click and key handlers decide the
    // result.
    ShowFormModal(this);
    if (!DlgOk)
        return std::nullopt;
    return KeyValue;
}

void TFrmKeypad::FormShow()
{
    e_new->setFocus();
}

void TFrmKeypad::FormActivate()
{
    // The whole entry is selected on each activation, so the next digit replaces the text instead
    // of being appended to it.
    e_new->selectAll();
}

void TFrmKeypad::FormKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    // DlgOk is cleared before the base handler runs, so a keypad left with Escape reports a
    // cancel.
    if (key == VK_ESCAPE)
        DlgOk = false;
    TScreen::FormKeyDown(key, modifiers);
}

void TFrmKeypad::b_okClick()
{
    const QString text = e_new->text();
    // An empty entry is ignored: the keypad stays open and nothing is returned.
    if (text.isEmpty())
        return;
    // The same parser the screens read the value with, so nothing is taken
    // here that a screen then cannot use ("1..2", "-", ".").
    if (IsNumberText(text) && ParseAmount(text)) {
        // The text is kept as typed, so "1.5" stays a string.
        KeyValue = text;
        DlgOk = true;
        close();
        return;
    }
    ShowMsg(QStringLiteral("숫자를 입력하세요"), false);
    // The message has closed: the typing goes on here, in the keypad's field.
    activateWindow();
    e_new->setFocus();
}

void TFrmKeypad::b_bsClick()
{
    // 지움 empties the whole new value, not just its last character.
    e_new->clear();
}

void TFrmKeypad::b_closeClick()
{
    DlgOk = false;
    close();
}

std::optional<QString> ShowKeypad(const QString &title, const QString &oldValue)
{
    // The keypad is created on first use. If that instance has been destroyed, the QPointer is
    // null and a new one is made.
    if (!FrmKeypad)
        FrmKeypad = new TFrmKeypad();
    return FrmKeypad->ask(title, oldValue);
}
