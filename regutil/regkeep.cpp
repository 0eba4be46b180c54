/*
 * Starts the registry-keeping program only on the handheld it serves. WinMain first runs
 * DeviceCheck, which needs every file from DriverFiles to exist under its host path and the HKCU
 * control-panel key to open. It then runs InitInstance, which returns a shown window, or nothing
 * when a window with that title already exists. The window's quit signal ends a local event loop,
 * and that loop's return code is WinMain's result.
 */
#include "regutil/regkeep.h"

#include "platform/devicepath.h"
#include "platform/registry.h"
#include "platform/windowsearch.h"
#include "regutil/mainwindow.h"

#include <QEventLoop>
#include <QFileInfo>

namespace regkeep {

QStringList DriverFiles()
{
    QStringList files;
    // Each pattern's %1 becomes the Windows folder, so each file is looked for directly in that
    // folder.
    for (const char *pattern : {"%1\\AT570Key.dll", "%1\\BtnLink.dll", "%1\\MBtnLink.dll"})
        files << QString::fromLatin1(pattern).arg(platform::WindowsFolder());
    return files;
}

QString ControlPanelKey()
{
    return QStringLiteral("ControlPanel\\AT570Key");
}

bool DeviceCheck()
{
    const QStringList files = DriverFiles();
    for (const QString &file : files)
        if (!QFileInfo::exists(platform::HostPath(file)))
            return false;
    platform::RegistryKey key = platform::OpenRegistryKey(platform::RegistryRoot::CurrentUser, ControlPanelKey());
    if (!key.isOpen())
        return false;
    // The key is only opened to prove it exists, so it is closed at once.
    key.close();
    return true;
}

std::unique_ptr<MainWindow> InitInstance()
{
    if (platform::ShowWindowByTitle(kTitle))
        return nullptr;
    auto window = std::make_unique<MainWindow>();
    window->show();
    return window;
}

int WinMain()
{
    if (!DeviceCheck())
        return 0;
    const std::unique_ptr<MainWindow> window = InitInstance();
    if (!window)
        return 0;
    QEventLoop loop;
    // QEventLoop::exit takes the signal's value as the code that exec returns.
    QObject::connect(window.get(), &MainWindow::quit, &loop, &QEventLoop::exit);
    return loop.exec();
}

} // namespace regkeep
