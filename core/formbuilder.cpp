/*
 * Turns layout rows into widgets. BuildControls walks the rows in order, finds each row's parent
 * panel by name among the controls already made, and has makeControl create the widget of the
 * row's kind with only the caption, colours, tag and read-only flag that kind takes. Every control
 * gets its name as objectName, which is how Control, Bind and later rows find it. Edits tagged 1
 * get NumberFont instead of the inherited font.
 */
#include "core/formbuilder.h"

#include "core/widgets/controls.h"
#include "core/widgets/shape.h"
#include "core/widgets/speedbutton.h"
#include "core/widgets/stringgrid.h"

#include <QCalendarWidget>
#include <QComboBox>

namespace {

// Labels, buttons, edits, checkboxes and radios take the caption. A NoColor field leaves the
// widget's own colour, and radios, memos and the plain Qt kinds take no colour at all.
QWidget *makeControl(const ControlDef &def, QWidget *parent)
{
    const QString caption = QString::fromUtf8(def.caption);
    switch (def.kind) {
    case Ctl::Shape: {
        auto *w = new TShape(parent);
        if (def.color != NoColor)
            w->setBrushColor(def.color);
        return w;
    }
    case Ctl::Panel: {
        auto *w = new TPanel(parent);
        if (def.color != NoColor)
            w->setColor(def.color);
        return w;
    }
    case Ctl::Label: {
        auto *w = new TLabel(parent);
        w->setText(caption);
        if (def.fontColor != NoColor)
            w->setFontColor(def.fontColor);
        return w;
    }
    case Ctl::Button: {
        auto *w = new TSpeedButton(parent);
        w->setText(caption);
        w->setTag(def.tag);
        if (def.color != NoColor)
            w->setColor(def.color);
        if (def.fontColor != NoColor)
            w->setFontColor(def.fontColor);
        return w;
    }
    case Ctl::Edit: {
        auto *w = new TEdit(parent);
        w->setText(caption);
        w->setTag(def.tag);
        w->setReadOnly(def.readOnly);
        if (def.color != NoColor)
            w->setColor(def.color);
        if (def.fontColor != NoColor)
            w->setFontColor(def.fontColor);
        return w;
    }
    case Ctl::CheckBox: {
        auto *w = new TCheckBox(parent);
        w->setText(caption);
        if (def.fontColor != NoColor)
            w->setFontColor(def.fontColor);
        return w;
    }
    case Ctl::Radio: {
        auto *w = new TRadioButton(parent);
        w->setText(caption);
        return w;
    }
    case Ctl::Memo: {
        auto *w = new TMemo(parent);
        w->setReadOnly(def.readOnly);
        return w;
    }
    case Ctl::Progress:
        return new TProgressBar(parent);
    case Ctl::Grid:
        return new TStringGrid(parent);
    case Ctl::Image:
        return new QLabel(parent);
    case Ctl::Calendar:
        return new QCalendarWidget(parent);
    case Ctl::Combo: // a drop-down list; its screen fills the entries
        return new QComboBox(parent);
    }
    return nullptr;
}

} // namespace

void MissingControl(const QWidget *form, const char *name, const char *kind)
{
    qFatal("%s: no control %s of kind %s", qPrintable(form->objectName()), name, kind);
}

QFont FormFont()
{
    QFont font;
    // The first family found on the system is used, so the later names act as fallbacks.
    font.setFamilies({QStringLiteral("Gulim"), QStringLiteral("굴림"), QStringLiteral("NanumGothic"),
                      QStringLiteral("NanumBarunGothic")});
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

QFont NumberFont()
{
    QFont font = FormFont();
    // Keeps FormFont's 12-pixel bold settings and changes only the families.
    font.setFamilies({QStringLiteral("NanumGothicCoding"), QStringLiteral("D2Coding"), QStringLiteral("GulimChe")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

void BuildControls(QWidget *form, std::span<const ControlDef> layout)
{
    for (const ControlDef &def : layout) {
        // An empty parent name puts the control on the form. A named parent must be made by an
        // earlier row, so a panel's row comes before the rows lying on it; a name not yet found
        // falls back to the form.
        QWidget *parent = *def.parent ? Control<QWidget>(form, def.parent) : form;
        QWidget *w = makeControl(def, parent ? parent : form);
        w->setObjectName(QLatin1String(def.name));
        w->setGeometry(def.left, def.top, def.width, def.height);
        // The number font is set before fontPixels, so a row with both keeps the fixed-pitch
        // family at the row's size.
        if (def.kind == Ctl::Edit && def.tag == 1)
            w->setFont(NumberFont());
        if (def.fontPixels > 0) {
            QFont font = w->font();
            font.setPixelSize(def.fontPixels);
            w->setFont(font);
        }
    }
}
