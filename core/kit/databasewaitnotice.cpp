#include "core/kit/databasewaitnotice.h"

#include "core/databasewait.h"
#include "core/kit/frontscreen.h"
#include "core/kit/widgets/controls.h"

#include <QApplication>
#include <QTimer>

#include <utility>

namespace {

const char *const NoticeName = "L_dbwait";

void showWait()
{
    QWidget *screen = WindowInFront();
    if (!screen)
        screen = QApplication::activeWindow();
    if (!screen || !screen->isVisible())
        return;
    auto *notice = screen->findChild<TLabel *>(QLatin1String(NoticeName), Qt::FindDirectChildrenOnly);
    if (!notice) {
        notice = new TLabel(screen);
        notice->setObjectName(QLatin1String(NoticeName));
        notice->setColor(clYellow);
        notice->setAlignment(Qt::AlignCenter);
        notice->setFrameShape(QFrame::Box);
        notice->setGeometry(8, 144, screen->width() - 16, 44);
        notice->setText(QString::fromUtf8(DatabaseWaitText));
    }
    notice->show();
    notice->raise();
    // The whole screen: what stood over it a moment ago (a question just
    // answered) is still on the display until the screen paints again.
    screen->repaint();
    // The statement that waits ends before the screen runs again.
    QTimer::singleShot(0, notice, &QWidget::hide);
}

} // namespace

void ShowDatabaseWaits()
{
    static bool installed = false;
    if (std::exchange(installed, true))
        return;
    SetDatabaseWaitNotice(showWait);
}
