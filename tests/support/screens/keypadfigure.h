#pragma once
// A table of figures confirmed on the keypad behind a field's caption button:
// once the field is left, for the next field or, after a refused save, for
// the next scan, it shows the figure as one typed and left there does.

class QWidget;

// The table's columns: button, field, value (confirmed on the keypad),
// refusal (what the save then says; "" for none) and shown.
void KeypadFigureColumns();
// Confirms the row's value on the screen's keypad and checks what its field shows.
void ConfirmKeypadFigure(QWidget *screen);
