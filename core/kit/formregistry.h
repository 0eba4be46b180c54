#pragma once
// Forms are found by name, as the program's shared routines expect: a form's
// objectName is its name ("FrmMain"), a control's objectName its own ("b_ok").

#include <QString>
#include <QWidget>
#include <QWidgetList>

// Every form that exists (created and not yet closed for good).
QWidgetList OpenForms();

// The open form of that name, compared without regard to case, or nullptr.
QWidget *FindForm(const QString &name);

// Whether a form of that name is open.
bool FormExists(const QString &name);

// Marks a form that has closed for good, so it no longer counts as open while
// it waits to be deleted.
void MarkFormClosed(QWidget *form);

// The control of that name on the open form formName, or nullptr.
template <typename T>
T *FindControl(const QString &formName, const QString &controlName)
{
    QWidget *form = FindForm(formName);
    return form ? form->findChild<T *>(controlName) : nullptr;
}
