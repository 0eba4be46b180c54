#pragma once
// Tells a scanner's keys from a clerk's. A barcode scanner types a code's
// characters a few milliseconds apart and ends it with Enter; a hand on the
// keys or the on-screen pad is ten times slower. A screen notes each key it
// takes, in the order typed, with the time it was typed, and learns at the
// Enter whether that Enter ends a scan, which field the scan was typed into
// and what that field held before it.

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
    // Keys of a scan come at most this far apart, its Enter too.
    static constexpr int KeyGapMs = 35;
    // A scan has at least this many characters before its Enter.
    static constexpr int MinCharacters = 2;

    // A character key typed at typedAt (nothing: by the program) into field,
    // noted before the field takes it; true when it came at a scanner's pace
    // behind the key before.
    bool character(const QString &text, std::optional<qint64> typedAt, QWidget *field);
    // The Enter typed at typedAt into field: true when it ends a scan typed
    // into that field. The scan is forgotten afterwards but for what
    // scanned(), heldBefore() and field() tell of it.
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
    qint64 lastAt = 0;
    bool running = false;
    QString lastScan;
    QString lastHeldBefore;
};
