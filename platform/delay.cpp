/*
 * Alternates event processing, capped at 10 ms a pass, with 1 ms sleeps until ms milliseconds have
 * elapsed.
 */
#include "platform/delay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace platform {

void Delay(int ms)
{
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (clock.elapsed() < ms)
            QThread::msleep(1);
    } while (clock.elapsed() < ms);
}

} // namespace platform
