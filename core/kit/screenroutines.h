#pragma once
// Routines the work screens share: clearing edits, the keypad behind a Tag 200
// caption button, the numeric fields' enter and exit and the number pads.
// Written once, used by every screen (the painter of multi-line grid cells
// is the grid's own: widgets/celltext.h).

#include "core/money.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;
class TEdit;
class TSpeedButton;

// Empties every edit of form.
void ClearEdits(QWidget *form);
// Empties every edit of form except those whose Tag is keptTag.
void ClearEditsExceptKept(QWidget *form, int keptTag);

// A Tag::KeyPad caption button over its edit (b_X over e_X, paired when the
// button is wired): opens the keypad and, when confirmed, puts the number
// there, selects it and presses Enter.
void KeyPad_(TSpeedButton *button, TEdit *edit);

// Entering a field: a numeric one (Tag 1) shows its plain number; the text is selected.
void CommonFieid_Enter_(TEdit *edit);
// The text of a number field for value: format's, unless that would drop a
// decimal the value has; then the value with separators and all its
// decimals, right-aligned to the same width. So a field read back gives the
// value it was given.
QString NumberFieldText(Money value, const std::function<QString(Money)> &format);
// Leaving a numeric field: its value written back by NumberFieldText (an empty
// text is 0; a text that is not a number is left as it is, for the save to refuse).
void CurrencyFieid_Exit_(TEdit *edit, const std::function<QString(Money)> &format);
// Entering an edit of a number pad screen: the cursor goes after the last character.
void EditBoxOnEnter_(TEdit *edit);
// A number pad button: presses the key of its Tag in the focused edit.
void ButtonClick_(TSpeedButton *button);
// An "엔터" button: presses Enter in the focused control, so no keyboard is needed.
void EnterKey_();
// An "입력키" button: shows the soft input panel.
void InputKey_();

// What a scanning screen says when the database refuses a statement on a
// scan's way: the scan was not recorded.
extern const QString CannotSave;
// What a failing delete says.
extern const QString CannotDelete;

// A scanning screen refuses a scan or a save: it says why, then its scan
// field is in front again, focused with its whole text selected, so the
// scanner's next scan replaces what the field holds (never joins it, never
// lands in another field). True when the message was confirmed, false when
// it was dismissed.
bool SayAndRescan(TEdit *scanField, const QString &text);
// The scan field in front, focused, its whole text selected.
void Rescan(TEdit *scanField);

// What a screen says when a figure it would store leaves the range of numbers
// it can hold; nothing is stored then.
extern const QString FigureTooLarge;

// The value of a typed number; a text that is not one is named in a message
// and gives nothing, so the caller ends its action without saving.
std::optional<Money> AmountOrReport(const QString &text);
// The same for a number a scanning screen's save reads: a refused one also
// leaves the scan field waiting, selected, as after any refused save.
std::optional<Money> AmountOrRescan(const QString &text, TEdit *scanField);
