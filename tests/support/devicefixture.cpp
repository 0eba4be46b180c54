/*
 * Creates device and program folders inside a temporary directory and points two environment
 * variables at them while the fixture lives.
 */
#include "tests/support/devicefixture.h"

#include "platform/devicepath.h"

#include <QDir>

DeviceFixture::DeviceFixture()
{
    QDir(dir.path()).mkpath(QStringLiteral("device"));
    QDir(dir.path()).mkpath(QStringLiteral("program"));
    qputenv("VXPDA_DEVICE_ROOT", root().toLocal8Bit());
    qputenv("VXPDA_PROGRAM_DIR", programDir().toLocal8Bit());
}

DeviceFixture::~DeviceFixture()
{
    // The variables are unset, not restored to any earlier values, so a later test starts without
    // them.
    qunsetenv("VXPDA_DEVICE_ROOT");
    qunsetenv("VXPDA_PROGRAM_DIR");
}

QString DeviceFixture::root() const
{
    return dir.path() + QLatin1String("/device");
}

QString DeviceFixture::programDir() const
{
    return dir.path() + QLatin1String("/program");
}

QString DeviceFixture::host(const QString &devicePath) const
{
    return platform::HostPath(devicePath);
}
