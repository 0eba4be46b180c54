/*
 * Maps the window system's key timestamps onto KeyClockMs. NoteInputTime keeps the smallest gap
 * between the clock and a spontaneous event's nonzero stamp, and TypedOnKeyClock adds that gap to
 * a key's stamp. HandedOnKey sets the file-wide copy and typed pair for its lifetime and restores
 * the previous pair when destroyed, so nested scopes unwind in order.
 */
#include "core/kit/inputclock.h"

#include "core/kit/scanpace.h"

#include <QInputEvent>

namespace {

// KeyClockMs less the window system's stamp: the least seen is the arrival
// of input that waited for nothing.
std::optional<qint64> stampToClock;

const QKeyEvent *handedCopy = nullptr;
const QKeyEvent *handedTyped = nullptr;

} // namespace

void NoteInputTime(const QInputEvent *event)
{
    if (!event->spontaneous() || event->timestamp() == 0)
        return;
    const qint64 gap = KeyClockMs() - qint64(event->timestamp());
    if (!stampToClock || gap < *stampToClock)
        stampToClock = gap;
}

std::optional<qint64> TypedOnKeyClock(const QKeyEvent *key)
{
    key = HandedOnKey::Typed(key);
    if (!key->spontaneous() || key->timestamp() == 0 || !stampToClock)
        return std::nullopt;
    return qint64(key->timestamp()) + *stampToClock;
}

HandedOnKey::HandedOnKey(const QKeyEvent *copy, const QKeyEvent *typed)
    : beforeCopy(handedCopy), beforeTyped(handedTyped)
{
    handedCopy = copy;
    handedTyped = Typed(typed);
}

HandedOnKey::~HandedOnKey()
{
    handedCopy = beforeCopy;
    handedTyped = beforeTyped;
}

const QKeyEvent *HandedOnKey::Typed(const QKeyEvent *key)
{
    return key && key == handedCopy ? handedTyped : key;
}
