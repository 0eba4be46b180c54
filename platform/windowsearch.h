#pragma once
// Finding a top-level window by its title from another process, as the
// device's window manager allows. On a desktop a window announces its title
// through a local socket of its device root (kept outside the root, which it
// leaves unchanged); a search connects to it and asks the window to come
// forward.

#include <QObject>
#include <QString>

class QLocalServer;

namespace platform {

// Announces a window's title for as long as this object lives (make it a
// child of the window).
class WindowAnnouncement : public QObject
{
    Q_OBJECT

public:
    explicit WindowAnnouncement(const QString &title, QObject *parent = nullptr);
    ~WindowAnnouncement() override;

    // False when the title could not be announced (another live window holds
    // it, or the runtime area cannot take the socket).
    bool isAnnounced() const;

Q_SIGNALS:
    // Another process found the window: show it normally and bring it to
    // the foreground.
    void showRequested();

private:
    void takeConnection();

    QLocalServer *m_server = nullptr;
};

// When a window titled title is announced, asks it to show normally and come
// to the foreground and returns true; false when there is no such window.
bool ShowWindowByTitle(const QString &title);

} // namespace platform
