#pragma once
// Hand-over globals between a screen and the dialog or screen it opens.

#include <QString>

extern QString ScreenTitle; // title for the screen about to open
extern QString MsgText;     // text of the next message
extern bool DlgOk;          // the dialog just closed was confirmed
extern QString KeyValue;    // the keypad's result
extern QString WorkDate;    // working date, "yyyy-MM-dd"
extern QString PickDate;    // the date last picked

// The hand-over globals at their start values: empty, not confirmed, the
// working date today.
void ResetHandOver();
