#pragma once
// Answering modal dialogs in tests as a person would: wait for the next one to
// open, then tap its buttons or press its keys.

#include <QWidget>
#include <functional>

// Runs action on the next modal dialog that opens (one that is not in front
// now). Fails the running test when none opens within timeoutMs.
void WhenDialogOpens(std::function<void(QWidget *dialog)> action, int timeoutMs = 5000);

// Taps the speed button of that name on form.
void Tap(QWidget *form, const QString &button);

// Presses a key on form's focused control (or form itself).
void PressOn(QWidget *form, Qt::Key key);

// Answers the next message dialog by tapping button ("b_ok", "b_close") and
// keeps what it showed in *shown when given.
void AnswerNextMessage(const QString &button, QString *shown = nullptr);
