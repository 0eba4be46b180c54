#pragma once
// A fresh, empty device root and program folder for one test, set through
// VXPDA_DEVICE_ROOT and VXPDA_PROGRAM_DIR and removed again afterwards.

#include <QString>
#include <QTemporaryDir>

class DeviceFixture
{
public:
    DeviceFixture();
    ~DeviceFixture();
    DeviceFixture(const DeviceFixture &) = delete;
    DeviceFixture &operator=(const DeviceFixture &) = delete;

    QString root() const;       // the device root ("\")
    QString programDir() const; // where config.ini lives
    // Host path of a device path below this root.
    QString host(const QString &devicePath) const;
    bool isValid() const { return dir.isValid(); }

private:
    QTemporaryDir dir;
};
