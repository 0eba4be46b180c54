#pragma once
// A scanner and a finger as the window system sees them: keys and taps played
// through the X server's XTEST extension, from a thread with a connection of
// its own, so they reach the program as a real scanner's keys do: queued by
// the server for the window that has the input focus when each arrives, and
// read by the toolkit from there, whatever the program is busy with.
//
//     XKeyboard keyboard;
//     keyboard.play(XKeyboard::Scans({label1, label2}, 1));
//     QVERIFY(keyboard.waitPlayed());

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

class XKeyboard
{
public:
    // One thing the scanner or the finger does, after pausing pauseMs.
    struct Step
    {
        enum Kind { Key, Tap } kind;
        QChar key;     // Key: the character typed; '\r' is Enter, 0x1b Esc
        QPoint at;     // Tap: where on the screen
        int pauseMs;
        int qtKey = 0; // Key: one that types no character (an arrow), in place of key
    };
    using Steps = QList<Step>;

    // The keys of scans, each followed by Enter, one every msPerKey.
    static Steps Scans(const QStringList &scans, int msPerKey);
    // Keys typed by a clerk's hand, one every msPerKey (no Enter added).
    static Steps Typed(const QString &keys, int msPerKey);
    // The keys of one scan and its Enter, one every msPerKey but for one
    // pause of pauseMs before the key after the pauseAfter'th (0: none).
    static Steps Scan(const QString &scan, int msPerKey, int pauseAfter, int pauseMs);
    // A key that types no character (an arrow, Page Down, Home), after pauseMs.
    static Step Press(Qt::Key key, int pauseMs = 0);
    // A tap at a point of the screen (global coordinates) after pauseMs.
    static Step TapAt(QPoint at, int pauseMs = 0);
    // The steps of several players merged by their times, as if played at once.
    static Steps Together(const Steps &a, const Steps &b);

    XKeyboard();
    ~XKeyboard();
    XKeyboard(const XKeyboard &) = delete;
    XKeyboard &operator=(const XKeyboard &) = delete;

    // Whether the X server of $DISPLAY can play keys (XTEST is there).
    static bool Available();

    // Starts playing steps; returns at once.
    void play(const Steps &steps);
    // Processes events until every step was played and the program has read
    // it; false after timeoutMs.
    bool waitPlayed(int timeoutMs = 30000);

private:
    std::thread player;
    std::atomic<bool> playing{false};
};
