/*
 * Keeps each form's mode-dependent controls in a child object named by HolderName, so they are
 * destroyed with the form. ApplyMartMode finds that child on each open form and enables or
 * disables the controls for MartFg.
 */
#include "core/kit/screenmode.h"

#include "core/kit/formregistry.h"
#include "core/settings.h"

#include <QObject>

namespace {

const char *const HolderName = "vxModeControls";

// The form's controls, kept as a child of the form so that they go with it.
class ModeControlsHolder : public QObject
{
public:
    ModeControlsHolder(QWidget *form, ModeControls controls)
        : QObject(form), controls(std::move(controls))
    {
        setObjectName(QLatin1String(HolderName));
    }

    void apply(bool mart) const
    {
        for (QWidget *w : controls.enabledFirst)
            w->setEnabled(true);
        // Disabling runs after enabling, so a control listed in enabledFirst and in the mode's
        // list ends disabled.
        for (QWidget *w : mart ? controls.martOff : controls.meatOff)
            w->setEnabled(false);
        if (controls.also)
            controls.also(mart);
    }

private:
    ModeControls controls;
};

ModeControlsHolder *holderOf(const QWidget *form)
{
    return dynamic_cast<ModeControlsHolder *>(
        form->findChild<QObject *>(QLatin1String(HolderName), Qt::FindDirectChildrenOnly));
}

} // namespace

void SetModeControls(QWidget *form, ModeControls controls)
{
    // Registering again replaces the holder rather than adding a second child with the same name,
    // of which findChild would return only one.
    delete holderOf(form);
    new ModeControlsHolder(form, std::move(controls)); // owned by form
}

void ApplyMartMode()
{
    const QWidgetList forms = OpenForms();
    for (QWidget *form : forms)
        if (const ModeControlsHolder *holder = holderOf(form))
            holder->apply(MartFg);
}
