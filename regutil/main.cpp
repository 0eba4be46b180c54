// Regkeep takes no command line; Qt's own options (-platform ...) still apply.

#include "regutil/regkeep.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Regkeep"));
    // The program ends when its window is destroyed, not when a box closes.
    QApplication::setQuitOnLastWindowClosed(false);
    return regkeep::WinMain();
}
