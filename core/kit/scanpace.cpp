/*
 * Times keys and tells a scanner's runs from typing. KeyTypedAt gives a key's time, or nothing for
 * keys the program posted. ScanPace::character grows a run of keys into one field while each
 * follows the last within PauseMs; otherwise it starts a new run and notes the field's text before
 * it. enter tests the run plus the Enter's time with IsScan. On a scan it keeps the run's text and
 * that earlier text, then clears the run through other(). atScannerPace is the shared pace test.
 */
#include "core/kit/scanpace.h"

#include "core/kit/inputclock.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <chrono>
#include <numeric>

std::optional<qint64> KeyTypedAt(const QKeyEvent *key)
{
    key = HandedOnKey::Typed(key);
    // Keys the program posts itself are not spontaneous: a tap typed them.
    if (!key->spontaneous())
        return std::nullopt;
    if (key->timestamp() != 0)
        return qint64(key->timestamp());
    return KeyClockMs();
}

qint64 KeyClockMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace {

QString textOf(const QWidget *field)
{
    const auto *edit = qobject_cast<const QLineEdit *>(field);
    return edit ? edit->text() : QString();
}

// Whether keys typed at these times, each following the one before, come at
// a scanner's pace on average; characters is how many of them are a code's.
bool atScannerPace(const QList<qint64> &typedAt, qsizetype characters)
{
    QList<qint64> gaps;
    for (qsizetype i = 1; i < typedAt.size(); ++i) {
        if (!ScanPace::Follows(typedAt.at(i - 1), typedAt.at(i)))
            return false;
        gaps.append(typedAt.at(i) - typedAt.at(i - 1));
    }
    if (gaps.isEmpty())
        return true;
    // With 4 or more characters the single largest gap is dropped. Gaps 10, 10, 150, 10 become 10,
    // 10, 10, a total of 30, within 75 × 3. With 3 characters the 150 would stay.
    if (characters >= ScanPace::PauseLeftOutFrom && gaps.size() > 1)
        gaps.erase(std::max_element(gaps.begin(), gaps.end()));
    const qint64 total = std::accumulate(gaps.cbegin(), gaps.cend(), qint64(0));
    return total <= qint64(ScanPace::MeanGapMs) * gaps.size();
}

} // namespace

bool ScanPace::Follows(qint64 last, qint64 next)
{
    return next >= last && next - last <= PauseMs;
}

bool ScanPace::IsScan(const QList<qint64> &typedAt)
{
    // The last time is the Enter's, so characters is one fewer than the times given.
    const qsizetype characters = typedAt.size() - 1;
    return characters >= MinCharacters && atScannerPace(typedAt, characters);
}

bool ScanPace::ScanUnderWay(const QList<qint64> &typedAt)
{
    return typedAt.size() >= MinCharacters && atScannerPace(typedAt, typedAt.size());
}

bool ScanPace::character(const QString &text, std::optional<qint64> typedAt, QWidget *field)
{
    if (!typedAt) {
        other();
        return false;
    }
    // A key for another field, or one that comes too late, starts a new run, so the first key of
    // any run returns false.
    const bool follows = !runTimes.isEmpty() && field == runField && Follows(runTimes.last(), *typedAt);
    if (!follows) {
        runField = field;
        runText.clear();
        runTimes.clear();
        runHeldBefore = textOf(field);
    }
    runText += text;
    runTimes.append(*typedAt);
    return follows && atScannerPace(runTimes, runTimes.size());
}

bool ScanPace::enter(std::optional<qint64> typedAt, QWidget *field)
{
    // A program-typed Enter (no time) is never a scan. The Enter's time joins a copy of the run
    // for IsScan.
    const bool scan = typedAt && !runTimes.isEmpty() && field == runField && IsScan(runTimes + QList{*typedAt});
    if (scan) {
        lastScan = runText;
        lastHeldBefore = runHeldBefore;
    }
    other();
    return scan;
}

void ScanPace::other()
{
    runField = nullptr;
    runText.clear();
    runTimes.clear();
}
