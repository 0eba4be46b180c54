#pragma once
// The main window's commands and its accelerator table.

#include <optional>

class QKeyEvent;

namespace regkeep {

enum class Command {
    Save = 110,
    Delete = 111,
    Exit = 40002,
    About = 40003,
};

// The command an accelerator gives for a key press: Alt + "/" (the character,
// whatever keys type it) opens About, Alt + F4 (the key) exits.
std::optional<Command> TranslateAccelerator(const QKeyEvent &event);

} // namespace regkeep
