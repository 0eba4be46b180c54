/*
 * Simulates a keyboard-wedge scanner. scan joins the codes, each ending in '\r', and starts a
 * thread that posts one KeyArrives event per character to the Scanner, sleeping msPerKey between
 * posts. The events are handled on the object's thread in event, where deliver sends a spontaneous
 * key press and release to whatever holds focus then. posted counts keys queued and delivered
 * counts keys handled; waitTyped processes events until the two meet. The destructor joins the
 * thread and drops keys not yet delivered.
 */
#include "tests/support/screens/scanner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

#include <chrono>

namespace {

// One key of a scan on its way from the scanner's thread; Enter is '\r'.
class KeyArrives : public QEvent
{
public:
    static QEvent::Type kind()
    {
        // Registered once, on first use, so every KeyArrives shares one event type.
        static const int type = QEvent::registerEventType();
        return QEvent::Type(type);
    }
    explicit KeyArrives(QChar key) : QEvent(kind()), key(key) {}
    const QChar key;
};

} // namespace

Scanner::Scanner(QWidget *home, int msPerKey) : home(home), msPerKey(msPerKey) {}

Scanner::~Scanner()
{
    if (typist.joinable())
        typist.join();
    // Keys still on their way go nowhere.
    QCoreApplication::removePostedEvents(this, KeyArrives::kind());
}

void Scanner::scan(const QStringList &scans)
{
    // A previous scan finishes posting before the next starts, so keys of two scans never
    // interleave.
    if (typist.joinable())
        typist.join();
    QString keys;
    for (const QString &code : scans)
        keys += code + QLatin1Char('\r');
    // Counted before the thread starts, so waitTyped cannot see delivered reach posted early;
    // scans {"12","3"} give "12\r3\r", five keys.
    posted += int(keys.size());
    typist = std::thread([this, keys, ms = msPerKey] {
        for (const QChar key : keys) {
            QCoreApplication::postEvent(this, new KeyArrives(key));
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        }
    });
}

bool Scanner::waitTyped(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (delivered < posted && clock.elapsed() < timeoutMs)
        QTest::qWait(5);
    return delivered >= posted;
}

bool Scanner::event(QEvent *event)
{
    if (event->type() != KeyArrives::kind())
        return QObject::event(event);
    deliver(static_cast<KeyArrives *>(event)->key);
    return true;
}

void Scanner::deliver(QChar key)
{
    ++delivered;
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target && home)
        target = home->focusWidget() ? home->focusWidget() : home.data();
    if (!target)
        return;
    const QPointer<QWidget> receiver(target);
    const bool enter = key == QLatin1Char('\r');
    // Enter maps to Key_Return, digits to Key_0 plus their value, other characters to their
    // upper-case code: '5' gives Key_5, 'a' gives 'A'.
    const int code = enter ? int(Qt::Key_Return) : key.isDigit() ? int(Qt::Key_0) + key.digitValue() : key.toUpper().unicode();
    const QString text = enter ? QStringLiteral("\r") : QString(key);
    // From the keyboard, as the window system hands a key on.
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QSpontaneKeyEvent::setSpontaneous(&press);
    qApp->notify(receiver, &press);
    // The press may delete the receiver; the release is sent only if it still exists.
    if (receiver) {
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QSpontaneKeyEvent::setSpontaneous(&release);
        qApp->notify(receiver, &release);
    }
}
