#pragma once
// Tells a scanner's keys from a clerk's. A barcode scanner types a code's
// characters 1-60 ms apart, now and then with a single longer pause (a
// wireless scanner's packets, an older wedge's buffer), and ends it with
// Enter; a hand on the keys is 90 ms a key or slower. A screen notes each key
// it takes, in the order typed, with the time it was typed, and learns at the
// Enter whether that Enter ends a scan, which field the scan was typed into
// and what that field held before it.
//
// The rule, on the keys of one run (each at most PauseMs behind the one
// before, into one field, ending in Enter): a scan has at least MinCharacters
// characters, and its keys come on average at most MeanGapMs apart, its
// longest gap left out when it has PauseLeftOutFrom characters or more (the
// scanner's single pause). Between a scanner's 60 ms and a hand's 90 ms the
// line lies in the middle, 75 ms: a scanner typing at 60 ms that the window
// system delivers a few milliseconds late is still a scan, a hand at 90 ms
// with a few quicker keys is still typing. A short run (a quantity, "12")
// keeps every gap: a hand's two quick keys and an Enter are not a scan.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QKeyEvent;

// When a key was typed, in milliseconds: the window system's time of it where
// it has one, else now. Nothing for a key the program typed itself (the
// on-screen pad, the Enter after the keypad): those are never a scan's.
std::optional<qint64> KeyTypedAt(const QKeyEvent *key);
// The clock KeyTypedAt reads for keys without a time of their own.
qint64 KeyClockMs();

class ScanPace
{
public:
    // A scan's keys come on average at most this far apart, its Enter too.
    static constexpr int MeanGapMs = 75;
    // No key of a scan is further behind the key before it: a scanner's
    // single pauses reach 150 ms, and a busy window system stamps its keys
    // later still. A longer gap ends the run.
    static constexpr int PauseMs = 250;
    // A scan has at least this many characters before its Enter.
    static constexpr int MinCharacters = 2;
    // From this many characters on, the longest gap is the scanner's pause.
    static constexpr int PauseLeftOutFrom = 4;

    // Whether the key typed at next belongs to the run of the key typed at last.
    static bool Follows(qint64 last, qint64 next);
    // Whether keys typed at these times, the characters of one run and then
    // its Enter, are a scan.
    static bool IsScan(const QList<qint64> &typedAt);
    // Whether characters typed at these times, with no Enter yet, are a scan
    // under way: as many as a scan has, at a scanner's pace.
    static bool ScanUnderWay(const QList<qint64> &typedAt);

    // A character key typed at typedAt (nothing: by the program) into field,
    // noted before the field takes it; true when the run it belongs to comes
    // at a scanner's pace so far.
    bool character(const QString &text, std::optional<qint64> typedAt, QWidget *field);
    // The Enter typed at typedAt into field: true when it ends a scan typed
    // into that field. The scan is forgotten afterwards but for what
    // scanned() and heldBefore() tell of it.
    bool enter(std::optional<qint64> typedAt, QWidget *field);
    // Any other key: whatever was being typed is no scan.
    void other();

    // The last scan ended: its characters, the field's text before it.
    QString scanned() const { return lastScan; }
    QString heldBefore() const { return lastHeldBefore; }

private:
    QPointer<QWidget> runField;
    QString runText;
    QString runHeldBefore;
    QList<qint64> runTimes;
    QString lastScan;
    QString lastHeldBefore;
};
