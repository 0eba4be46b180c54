/*
 * Turns layout rows into widgets. BuildControls walks the rows in order and finds each row's
 * parent panel by name among the controls already made. makeControl then creates the widget class
 * for the row's kind, with its caption, tag and any colour other than NoColor. BuildControls sets
 * the objectName, geometry and visibility, and gives number edits the fixed-pitch font before any
 * size from the row. FormFont and NumberFont supply the fonts, and MissingControl stops the
 * program when a bound control is absent.
 */
#include "core/kit/formbuilder.h"

#include "core/kit/widgets/controls.h"
#include "core/kit/widgets/shape.h"
#include "core/kit/widgets/speedbutton.h"
#include "core/kit/widgets/stringgrid.h"

#include <QCalendarWidget>
#include <QComboBox>

namespace {

QWidget *makeControl(const ControlDef &def, QWidget *parent)
{
    const QString caption = QString::fromUtf8(def.caption);
    switch (def.kind) {
    case CtlKind::Shape: {
        auto *w = new TShape(parent);
        // NoColor marks a colour the row leaves unset, so the widget keeps its own default.
        if (def.faceColor != NoColor)
            w->setBrushColor(def.faceColor);
        return w;
    }
    case CtlKind::Panel: {
        auto *w = new TPanel(parent);
        if (def.faceColor != NoColor)
            w->setColor(def.faceColor);
        return w;
    }
    case CtlKind::Label: {
        auto *w = new TLabel(parent);
        w->setText(caption);
        if (def.textColor != NoColor)
            w->setFontColor(def.textColor);
        return w;
    }
    case CtlKind::Button: {
        auto *w = new TSpeedButton(parent);
        w->setText(caption);
        w->setTag(def.tagValue);
        if (def.faceColor != NoColor)
            w->setColor(def.faceColor);
        if (def.textColor != NoColor)
            w->setFontColor(def.textColor);
        return w;
    }
    case CtlKind::Edit: {
        auto *w = new TEdit(parent);
        w->setText(caption);
        w->setTag(def.tagValue);
        w->setReadOnly(def.isReadOnly);
        // A field to read only takes no focus: a tap on it leaves the scan
        // field ready.
        if (def.isReadOnly)
            w->setFocusPolicy(Qt::NoFocus);
        if (def.faceColor != NoColor)
            w->setColor(def.faceColor);
        if (def.textColor != NoColor)
            w->setFontColor(def.textColor);
        return w;
    }
    case CtlKind::CheckBox: {
        auto *w = new TCheckBox(parent);
        w->setText(caption);
        if (def.textColor != NoColor)
            w->setFontColor(def.textColor);
        return w;
    }
    case CtlKind::Radio: {
        auto *w = new TRadioButton(parent);
        w->setText(caption);
        return w;
    }
    case CtlKind::Memo: {
        auto *w = new TMemo(parent);
        w->setReadOnly(def.isReadOnly);
        return w;
    }
    // These kinds take nothing from the row but the name, place and visibility that BuildControls
    // sets.
    case CtlKind::Progress:
        return new TProgressBar(parent);
    case CtlKind::Grid:
        return new TStringGrid(parent);
    case CtlKind::Image:
        return new QLabel(parent);
    case CtlKind::Calendar:
        return new QCalendarWidget(parent);
    case CtlKind::Combo: // a drop-down list; its screen fills the entries
        return new QComboBox(parent);
    }
    return nullptr;
}

} // namespace

void MissingControl(const QWidget *form, const char *name, const char *kind)
{
    // qFatal ends the program, e.g. "FrmMsg: no control b_ok of kind TSpeedButton".
    qFatal("%s: no control %s of kind %s", qPrintable(form->objectName()), name, kind);
}

QFont FormFont()
{
    QFont font;
    // Families are tried in order, so the first of these fonts that is installed is used, at 12 px
    // bold.
    font.setFamilies({QStringLiteral("Gulim"), QStringLiteral("굴림"), QStringLiteral("NanumGothic"),
                      QStringLiteral("NanumBarunGothic")});
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

QFont NumberFont()
{
    QFont font = FormFont();
    // Only the families change: the 12 px bold of FormFont stays, and the monospace hint asks for
    // a fixed-pitch font where none of the three is installed.
    font.setFamilies({QStringLiteral("NanumGothicCoding"), QStringLiteral("D2Coding"), QStringLiteral("GulimChe")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

void BuildControls(QWidget *form, std::span<const ControlDef> layout)
{
    for (const ControlDef &def : layout) {
        // A panel named but not made before its controls is a fault of the layout.
        QWidget *parent = *def.parent ? Bind<QWidget>(form, def.parent) : form;
        QWidget *w = makeControl(def, parent);
        w->setObjectName(QLatin1String(def.name));
        w->setGeometry(def.left, def.top, def.width, def.height);
        if (def.isHidden)
            w->setVisible(false);
        // Tag 1 is also Tag::Action, so any edit with tag 1 gets the number font and figure
        // fitting.
        if (def.kind == CtlKind::Edit && def.tagValue == Tag::Number)
            w->setFont(NumberFont());
        // This is applied after the number font, so the row's size wins: an edit with number() and
        // fontPixels(16) shows NumberFont at 16 px.
        if (def.textPixels > 0) {
            QFont font = w->font();
            font.setPixelSize(def.textPixels);
            w->setFont(font);
        }
        if (def.kind == CtlKind::Edit && def.tagValue == Tag::Number)
            static_cast<TEdit *>(w)->setFitsFigures(true);
    }
}
