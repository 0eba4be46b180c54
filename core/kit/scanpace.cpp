#include "core/kit/scanpace.h"

#include "core/kit/inputclock.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <chrono>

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

bool closeBehind(qint64 last, qint64 now)
{
    return now >= last && now - last <= ScanPace::KeyGapMs;
}

} // namespace

bool ScanPace::character(const QString &text, std::optional<qint64> typedAt, QWidget *field)
{
    if (!typedAt) {
        other();
        return false;
    }
    const bool paced = running && field == runField && closeBehind(lastAt, *typedAt);
    if (!paced) {
        running = true;
        runField = field;
        runText.clear();
        runHeldBefore = textOf(field);
    }
    runText += text;
    lastAt = *typedAt;
    return paced;
}

bool ScanPace::enter(std::optional<qint64> typedAt, QWidget *field)
{
    const bool scan = typedAt && running && field == runField && runText.size() >= MinCharacters
                      && closeBehind(lastAt, *typedAt);
    if (scan) {
        lastScan = runText;
        lastHeldBefore = runHeldBefore;
    }
    other();
    return scan;
}

void ScanPace::other()
{
    running = false;
    runField = nullptr;
    runText.clear();
}
