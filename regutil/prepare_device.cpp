// Prepares the device root ($VXPDA_DEVICE_ROOT) as an AT570 handheld, so that
// Regkeep runs on a desktop.

#include "platform/devicepath.h"
#include "regutil/preparedevice.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList problems = regkeep::PrepareDevice();
    if (!problems.isEmpty()) {
        QTextStream err(stderr);
        for (const QString &problem : problems)
            err << problem << '\n';
        return 1;
    }
    QTextStream(stdout) << "AT570 device root ready: " << platform::DeviceRoot() << '\n';
    return 0;
}
