#pragma once
// The paces at which keys reach a field, each a scan's or a hand's: a
// scanner types 1-60 ms a key, now and then with one longer pause; a hand
// is 90 ms a key or slower, now and then with two keys rolled together.

#include "tests/support/screens/screentest.h"

#include <QtTest>

Q_DECLARE_METATYPE(KeyPace)

struct PaceRow
{
    const char *name;
    KeyPace pace;
    bool scan;
};

// The paces at which keys reach a field: whole-run paces first, then the
// uneven ones (a scanner's single pause; a hand's two quick keys).
inline const PaceRow Paces[] = {
    {"scanner at 1 ms", {1, 0, 0}, true},
    {"scanner at 20 ms", {20, 0, 0}, true},
    {"scanner at 34 ms", {34, 0, 0}, true},
    {"scanner at 40 ms", {40, 0, 0}, true},
    {"scanner at 60 ms", {60, 0, 0}, true},
    {"hand at 100 ms", {100, 0, 0}, false},
    {"hand at 200 ms", {200, 0, 0}, false},
    {"scanner at 2 ms, 50 ms after the 1st key", {2, 1, 50}, true},
    {"scanner at 2 ms, 50 ms after the 3rd key", {2, 3, 50}, true},
    {"scanner at 2 ms, 50 ms after the 5th key", {2, 5, 50}, true},
    {"scanner at 2 ms, 150 ms after the 1st key", {2, 1, 150}, true},
    {"scanner at 60 ms, 150 ms after the 4th key", {60, 4, 150}, true},
    {"hand at 120 ms, its first two keys 10 ms apart", {120, 1, 10}, false},
};

// A table of the paces, columns "pace" and "scan": every pace, or the
// scanners' alone.
inline void PacesTable(bool scansOnly = false)
{
    QTest::addColumn<KeyPace>("pace");
    QTest::addColumn<bool>("scan");
    for (const PaceRow &row : Paces)
        if (row.scan || !scansOnly)
            QTest::newRow(row.name) << row.pace << row.scan;
}
