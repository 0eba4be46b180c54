#include "regutil/pressguard.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace regkeep {

PressGuard::PressGuard(QWidget *box)
    : box(box)
{
    qApp->installEventFilter(this);
}

bool PressGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == box && event->type() == QEvent::Show)
        shown.start();
    // Presses are caught where the window system delivers them, before the
    // toolkit moves the focus, as well as where a widget receives them.
    const QWidget *target = qobject_cast<QWidget *>(watched);
    if (!target)
        if (const auto *window = qobject_cast<QWindow *>(watched); window && window == box->windowHandle())
            target = box;
    if (!target || target->window() != box)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        pressDropped = shown.isValid() && shown.elapsed() < GuardMs;
        return pressDropped;
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
        return target == box && std::exchange(pressDropped, false);
    default:
        return false;
    }
}

} // namespace regkeep
