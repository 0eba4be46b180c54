#pragma once
// Regkeep: saves or deletes the AT570 handheld's persistent registry image.
// One small window with "Save" and "Delete"; after either the outcome is
// reported and the program ends.

#include <QStringList>
#include <memory>

namespace regkeep {

class MainWindow;

// The window's title and class name.
inline constexpr QLatin1String kTitle("Registry");
inline constexpr QLatin1String kClassName("Registry");

// The handheld's driver files that must be in its Windows folder, as device paths.
QStringList DriverFiles();
// The control-panel key below HKCU that must open.
QString ControlPanelKey();

// True only on an AT570 handheld: the three driver files are in the Windows
// folder and HKCU "ControlPanel\AT570Key" opens.
bool DeviceCheck();

// Creates and shows the main window; nothing when a window titled "Registry"
// is already open (that one is brought to the front instead).
std::unique_ptr<MainWindow> InitInstance();

// The program: ends at once with 0 when the device check fails or a window is
// already open; else runs the window until it is destroyed and returns the
// quit code.
int WinMain();

} // namespace regkeep
