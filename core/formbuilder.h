#pragma once
// A screen's layout is data: one row per control, in creation order, read like
// a form file. BuildControls makes the controls; each carries its name as
// objectName, because the shared routines find controls by name.

#include "core/colors.h"

#include <QFont>
#include <QWidget>
#include <span>

enum class Ctl { Shape, Panel, Label, Button, Edit, CheckBox, Radio, Memo, Progress, Grid, Image, Calendar, Combo };

inline constexpr TColor NoColor = 0xFFFFFFFF; // keep the control's own colour

struct ControlDef
{
    Ctl kind;
    const char *name;
    int left, top, width, height;
    const char *caption = "";   // UTF-8
    TColor color = NoColor;     // face, brush or background colour
    int tag = 0;
    const char *parent = "";    // name of the panel it lies on; "" for the form
    TColor fontColor = NoColor;
    int fontPixels = 0;         // 0: the form's font size
    bool readOnly = false;      // edits and memos
};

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
