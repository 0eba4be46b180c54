/*
 * Runs a callback once, right after the watched widget's first paint event has been handled or
 * after a 200 ms timer, whichever comes first, and then deletes itself.
 */
#include "core/kit/widgets/afterfirstpaint.h"

#include <QEvent>
#include <QTimer>

#include <utility>

AfterFirstPaint::AfterFirstPaint(QWidget *watched, std::function<void()> done)
    : QObject(watched), done(std::move(done))
{
    watched->installEventFilter(this);
    QTimer::singleShot(200, this, &AfterFirstPaint::finish);
}

bool AfterFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    // Queued: the paint under way is on the screen first.
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &AfterFirstPaint::finish, Qt::QueuedConnection);
    }
    return false;
}

void AfterFirstPaint::finish()
{
    // std::exchange empties done before it is called, so whichever of the paint and the timer
    // comes second finds nothing to run.
    if (const std::function<void()> run = std::exchange(done, {}))
        run();
    deleteLater();
}
