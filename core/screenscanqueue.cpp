/*
 * Key presses that reach a busy screen are gathered by Keep into the typed text and a list of
 * finished scans. Run later feeds each finished scan through the field and the handler, then
 * restores the unfinished one.
 */
#include "core/screenscanqueue.h"

#include "core/screen.h"
#include "core/widgets/controls.h"

#include <QKeyEvent>

ScanQueue::ScanQueue(TScreen *screen, TEdit *field)
    : screen(screen), field(field)
{
}

bool ScanQueue::Keep(QObject *watched, QEvent *event)
{
    if (!screen || !screen->busy() || event->type() != QEvent::KeyPress)
        return false;
    // Only keys meant for this screen: a dialog it opened takes its own.
    QWidget *target = screen->focusWidget();
    // Only the event for the focus widget counts, or for the screen itself when nothing has focus,
    // and only while the screen is shown.
    if (watched != (target ? static_cast<QObject *>(target) : screen.data()) || !screen->isVisible())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    switch (VirtualKeyOf(key)) {
    case TScreen::VK_RETURN:
        if (!typing.isEmpty())
            scans.append(typing);
        typing.clear();
        break;
    case TScreen::VK_BACK:
        typing.chop(1);
        break;
    default:
        for (const QChar c : key->text())
            if (c.isPrint())
                typing += c;
        break;
    }
    return true;
}

void ScanQueue::Run(const std::function<void()> &handle)
{
    handle();
    while (!scans.isEmpty() && field) {
        field->setText(scans.takeFirst());
        handle();
    }
    if (!typing.isEmpty() && field) {
        field->setText(typing);
        typing.clear();
        field->setFocus();
        field->deselect();
        field->setCursorPosition(int(field->text().size()));
    }
}
