#include "link/recvqueue.h"

#include "core/log.h"
#include "link/pcframe.h"

namespace {

void logDropped(qsizetype bytes, const char *why)
{
    WriteLog(QStringLiteral("PC link: %1 bytes %2 dropped").arg(bytes).arg(QLatin1String(why)));
}

} // namespace

QByteArrayView CutFrame(QByteArrayView &buffer)
{
    const qsizetype at = buffer.indexOf(ETX);
    const QByteArrayView frame = at < 0 ? buffer : buffer.first(at + 1);
    buffer = buffer.sliced(frame.size());
    return frame;
}

void RecvStream::Push(const QByteArray &chunk)
{
    if (!chunk.isEmpty())
        queue.enqueue(chunk);
}

void RecvStream::ProcessRecvQueue(const Dispatch &dispatch)
{
    if (busy)
        return;
    busy = true;
    while (!queue.isEmpty())
        cut(queue.dequeue(), dispatch);
    busy = false;
}

QByteArrayView RecvStream::nextFrame(QByteArrayView &rest)
{
    while (!rest.isEmpty()) {
        if (skipToStx) {
            const qsizetype at = rest.indexOf(STX);
            skipToStx = at < 0;
            rest = at < 0 ? QByteArrayView() : rest.sliced(at);
            continue;
        }
        const QByteArrayView before = rest;
        const QByteArrayView frame = CutFrame(rest);
        if (!frame.endsWith(ETX)) {
            rest = before; // the start of an unfinished frame waits for its end
            return {};
        }
        const qsizetype start = frame.lastIndexOf(STX);
        if (start == 0)
            return frame;
        logDropped(start < 0 ? frame.size() : start, "without a frame");
        if (start > 0)
            return frame.sliced(start);
    }
    return {};
}

void RecvStream::dropOversizedTail(QByteArrayView &rest)
{
    if (rest.size() <= MaxFrameBytes)
        return;
    // A frame begun after the broken bytes may still be whole when it ends.
    const qsizetype start = rest.lastIndexOf(STX);
    if (start > 0 && rest.size() - start <= MaxFrameBytes) {
        logDropped(start, "without a frame");
        rest = rest.sliced(start);
        return;
    }
    logDropped(rest.size(), "without ETX");
    rest = {};
    skipToStx = true;
}

void RecvStream::cut(const QByteArray &chunk, const Dispatch &dispatch)
{
    QByteArrayView rest(chunk);
    if (!buffer.isEmpty()) {
        // Only the unfinished frame and the chunk's bytes up to its first
        // ETX are copied together; the rest is cut where it lies.
        const qsizetype end = chunk.indexOf(ETX);
        buffer += end < 0 ? rest : rest.first(end + 1);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        QByteArrayView held(buffer);
        if (!dispatchFrames(held, dispatch))
            return;
        if (!held.isEmpty()) { // no ETX in the chunk: the frame goes on
            dropOversizedTail(held);
            buffer.remove(0, buffer.size() - held.size());
            return;
        }
        buffer.clear();
    }
    if (!dispatchFrames(rest, dispatch))
        return;
    dropOversizedTail(rest);
    buffer = rest.toByteArray();
}

bool RecvStream::dispatchFrames(QByteArrayView &rest, const Dispatch &dispatch)
{
    for (QByteArrayView frame = nextFrame(rest); !frame.isEmpty(); frame = nextFrame(rest)) {
        dispatch(frame);
        if (clearPending) { // the link went down or up inside the dispatch
            clearPending = false;
            buffer.clear();
            skipToStx = false;
            return false;
        }
    }
    return true;
}

void RecvStream::Clear()
{
    queue.clear();
    if (busy) {
        clearPending = true; // the drain holds a view of the buffer
        return;
    }
    buffer.clear();
    skipToStx = false;
}
