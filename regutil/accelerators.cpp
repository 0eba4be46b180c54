#include "regutil/accelerators.h"

#include <QKeyEvent>

namespace regkeep {

std::optional<Command> TranslateAccelerator(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (!(modifiers & Qt::AltModifier) || (modifiers & (Qt::ControlModifier | Qt::MetaModifier)))
        return std::nullopt;
    // A character accelerator: Shift may be needed to type "/", so it does not matter.
    if (event.key() == Qt::Key_Slash || event.text() == QLatin1String("/"))
        return Command::About;
    // A key accelerator: Alt alone.
    if (event.key() == Qt::Key_F4 && modifiers == Qt::AltModifier)
        return Command::Exit;
    return std::nullopt;
}

} // namespace regkeep
