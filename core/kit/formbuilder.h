#pragma once
// A screen's layout is data: one row per control, in creation order, read like
// a form file. BuildControls makes the controls; each carries its name as
// objectName, because the shared routines find controls by name.

#include "core/colors.h"

#include <QFont>
#include <QWidget>
#include <span>

enum class CtlKind { Shape, Panel, Label, Button, Edit, CheckBox, Radio, Memo, Progress, Grid, Image, Calendar, Combo };

inline constexpr TColor NoColor = 0xFFFFFFFF; // keep the control's own colour

// The Tags the forms give their controls.
namespace Tag {
inline constexpr int Plain = 0;               // caption button: turns button-face
inline constexpr int Action = 1;              // action button: keeps its design colour
inline constexpr int Number = 1;              // edit of a number (amount, price, quantity, ratio)
inline constexpr int KeptByMeatPurchase = 99; // edit the meat purchase entry keeps when it clears
inline constexpr int Kept = 100;              // edit the promotion, label and lookup screens keep
inline constexpr int KeyPad = 200;            // caption button opening the keypad over its edit
} // namespace Tag

// One control of a layout: made by the maker of its kind with its name,
// place and caption, then only what differs from the defaults, e.g.
//     Ctl::Button("b_save", 2, 290, 76, 48, "저장").color(clYellow).action()
//     Ctl::Edit("e_sale_wt", 80, 204, 88, 34).number().fontColor(clRed).readOnly()
struct ControlDef
{
    CtlKind kind;
    const char *name;
    int left, top, width, height;
    const char *caption = "";   // UTF-8
    TColor faceColor = NoColor; // face, brush or background colour
    int tagValue = Tag::Plain;
    const char *parent = "";    // name of the panel it lies on; "" for the form
    TColor textColor = NoColor;
    int textPixels = 0;         // 0: the form's font size
    bool isReadOnly = false;    // edits and memos
    bool isHidden = false;      // made but never shown (reached through the program only)

    constexpr ControlDef color(TColor c) const { ControlDef d = *this; d.faceColor = c; return d; }
    constexpr ControlDef fontColor(TColor c) const { ControlDef d = *this; d.textColor = c; return d; }
    constexpr ControlDef fontPixels(int pixels) const { ControlDef d = *this; d.textPixels = pixels; return d; }
    constexpr ControlDef tag(int t) const { ControlDef d = *this; d.tagValue = t; return d; }
    // A number pad button: the virtual key it types (48-57 digits, 190 the
    // period, 8 backspace).
    constexpr ControlDef key(int virtualKey) const { return tag(virtualKey); }
    constexpr ControlDef action() const { return tag(Tag::Action); }
    constexpr ControlDef keypad() const { return tag(Tag::KeyPad); }
    constexpr ControlDef number() const { return tag(Tag::Number); }
    constexpr ControlDef kept(int keptTag = Tag::Kept) const { return tag(keptTag); }
    constexpr ControlDef on(const char *panel) const { ControlDef d = *this; d.parent = panel; return d; }
    constexpr ControlDef readOnly() const { ControlDef d = *this; d.isReadOnly = true; return d; }
    constexpr ControlDef hidden() const { ControlDef d = *this; d.isHidden = true; return d; }
};

// The maker of one kind of control: its name, place and caption.
template <CtlKind kind>
struct ControlMaker
{
    constexpr ControlDef operator()(const char *name, int left, int top, int width, int height,
                                    const char *caption = "") const
    {
        return {kind, name, left, top, width, height, caption};
    }
};

namespace Ctl {
inline constexpr ControlMaker<CtlKind::Shape> Shape;
inline constexpr ControlMaker<CtlKind::Panel> Panel;
inline constexpr ControlMaker<CtlKind::Label> Label;
inline constexpr ControlMaker<CtlKind::Button> Button;
inline constexpr ControlMaker<CtlKind::Edit> Edit;
inline constexpr ControlMaker<CtlKind::CheckBox> CheckBox;
inline constexpr ControlMaker<CtlKind::Radio> Radio;
inline constexpr ControlMaker<CtlKind::Memo> Memo;
inline constexpr ControlMaker<CtlKind::Progress> Progress;
inline constexpr ControlMaker<CtlKind::Grid> Grid;
inline constexpr ControlMaker<CtlKind::Image> Image;
inline constexpr ControlMaker<CtlKind::Calendar> Calendar;
inline constexpr ControlMaker<CtlKind::Combo> Combo;
} // namespace Ctl

// The forms' font: the Korean system font, bold.
QFont FormFont();
// The font of number fields (edits with Tag 1): a fixed-pitch Korean font, so
// that numbers right-aligned by leading blanks line up.
QFont NumberFont();

// Creates the controls of layout on form, in order.
void BuildControls(QWidget *form, std::span<const ControlDef> layout);

// The control of that name on form (nullptr when missing or of another kind).
template <typename T>
T *Control(const QWidget *form, const char *name)
{
    return form->findChild<T *>(QLatin1String(name));
}

// A layout that lacks a control its screen uses is a fault of the program,
// not of the user: it stops at once, naming the form and the control.
[[noreturn]] void MissingControl(const QWidget *form, const char *name, const char *kind);

// The control of that name on form, bound once by the screen that uses it;
// a missing control, or one of another kind, stops the program.
template <typename T>
T *Bind(const QWidget *form, const char *name)
{
    T *control = Control<T>(form, name);
    if (!control)
        MissingControl(form, name, T::staticMetaObject.className());
    return control;
}
