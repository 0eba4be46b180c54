/*
 * Lists a form as open when it is a top-level widget with a non-empty objectName and no closed
 * mark, the dynamic property that MarkFormClosed sets.
 */
#include "core/kit/formregistry.h"

#include <QApplication>

namespace {
const char *const ClosedProperty = "vxFormClosed";
}

QWidgetList OpenForms()
{
    QWidgetList forms;
    // Without a QApplication there are no widgets to list, so the list stays empty.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return forms;
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget *w : all)
        if (!w->objectName().isEmpty() && !w->property(ClosedProperty).toBool())
            forms << w;
    return forms;
}

QWidget *FindForm(const QString &name)
{
    const QWidgetList forms = OpenForms();
    for (QWidget *form : forms)
        if (form->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return form;
    return nullptr;
}

bool FormExists(const QString &name)
{
    return FindForm(name) != nullptr;
}

void MarkFormClosed(QWidget *form)
{
    form->setProperty(ClosedProperty, true);
}
