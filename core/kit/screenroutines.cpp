#include "core/kit/screenroutines.h"

#include "core/device.h"
#include "core/globals.h"
#include "core/kit/dialogs/frmkeypad.h"
#include "core/kit/dialogs/frmmsg.h"
#include "core/kit/widgets/controls.h"
#include "core/kit/widgets/speedbutton.h"

void ClearEdits(QWidget *form)
{
    const QList<TEdit *> edits = form->findChildren<TEdit *>();
    for (TEdit *edit : edits)
        edit->clear();
}

void ClearEditsExceptKept(QWidget *form, int keptTag)
{
    const QList<TEdit *> edits = form->findChildren<TEdit *>();
    for (TEdit *edit : edits)
        if (edit->tag() != keptTag)
            edit->clear();
}

void KeyPad_(TSpeedButton *button, TEdit *edit)
{
    QWidget *form = button->window();
    // A numeric field hands over its plain number; any other field (a barcode,
    // a code longer than a number can hold) its text as it is.
    QString old = edit->text();
    if (edit->tag() == Tag::Number)
        old = NormalizeAmount(old).value_or(old);
    const std::optional<QString> value = ShowKeypad(button->text(), old);
    if (!value)
        return;
    edit->setText(*value);
    edit->setFocus();
    edit->selectAll();
    // The keypad has just closed: the key goes to this screen's window even
    // before the window system hands the focus back to it.
    form->activateWindow();
    platform::PressKey(13, form->windowHandle());
}

void CommonFieid_Enter_(TEdit *edit)
{
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return;
    if (edit->tag() == Tag::Number)
        if (const auto value = ParseAmount(text))
            edit->setText(value->toString());
    edit->setFocus();
    edit->selectAll();
}

QString NumberFieldText(Money value, const std::function<QString(Money)> &format)
{
    const QString shown = format(value);
    if (ParseAmount(shown) == value)
        return shown;
    return FormatNumberExact(value).rightJustified(shown.size());
}

void CurrencyFieid_Exit_(TEdit *edit, const std::function<QString(Money)> &format)
{
    if (const auto value = ParseAmount(edit->text()))
        edit->setText(NumberFieldText(*value, format));
}

void EditBoxOnEnter_(TEdit *edit)
{
    edit->deselect();
    edit->setCursorPosition(edit->text().size());
}

void ButtonClick_(TSpeedButton *button)
{
    // Into the focused field of the button's own screen, whichever window
    // the window system's focus is on (a keypad just shown may not have it).
    if (button->tag() != Tag::Plain)
        platform::PressKey(quint8(button->tag()), button->window()->windowHandle());
}

void EnterKey_()
{
    PressKey(13);
}

void InputKey_()
{
    ShowSip(true);
}

const QString CannotSave = QStringLiteral("저장할 수 없습니다.");
const QString CannotDelete = QStringLiteral("삭제할 수 없습니다.");

bool SayAndRescan(TEdit *scanField, const QString &text)
{
    const bool confirmed = Say(text);
    Rescan(scanField);
    return confirmed;
}

void Rescan(TEdit *scanField)
{
    // A message may have just closed: the scanner's next keys must reach the
    // scan field before the window system hands the focus back.
    scanField->window()->activateWindow();
    scanField->setFocus();
    scanField->selectAll();
}

const QString FigureTooLarge = QStringLiteral("숫자가 너무 커서 처리할 수 없습니다.");

std::optional<Money> AmountOrReport(const QString &text)
{
    const auto value = ParseAmount(text);
    if (!value && AmountBeyondRange(text))
        Say(FigureTooLarge);
    else if (!value)
        Say(QStringLiteral("숫자가 아닙니다.\r\n\r\n[ %1 ]").arg(text.trimmed()));
    return value;
}

std::optional<Money> AmountOrRescan(const QString &text, TEdit *scanField)
{
    const auto value = AmountOrReport(text);
    if (!value)
        Rescan(scanField);
    return value;
}
