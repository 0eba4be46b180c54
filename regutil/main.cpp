// Regkeep takes no command line; Qt's own options (-platform ...) still apply.

#include "regutil/guiapplication.h"
#include "regutil/regkeep.h"

int main(int argc, char **argv)
{
    // Off the handheld the program ends silently, display or not: the check
    // needs none, so it comes before the application object.
    if (!regkeep::DeviceCheck())
        return 0;
    const std::unique_ptr<QApplication> application = regkeep::CreateApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Regkeep"));
    // The program ends when its window is destroyed, not when a box closes.
    QApplication::setQuitOnLastWindowClosed(false);
    return regkeep::WinMain();
}
