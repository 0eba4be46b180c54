/*
 * Reports the capacity of the first power supply, in name order, that has a readable capacity
 * file: a non-numeric value or one outside 0-100 gives 255, and no such supply gives 100.
 */
#include "platform/battery.h"

#include <QDir>
#include <QFile>

namespace platform {

int GetBatteryPercent()
{
    const QDir supplies(QStringLiteral("/sys/class/power_supply"));
    const QStringList names = supplies.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names) {
        QFile capacity(supplies.filePath(name + QLatin1String("/capacity")));
        if (!capacity.open(QIODevice::ReadOnly))
            continue;
        bool ok = false;
        const int percent = capacity.readAll().trimmed().toInt(&ok);
        if (!ok)
            return 255;
        return percent < 0 || percent > 100 ? 255 : percent;
    }
    return 100;
}

} // namespace platform
