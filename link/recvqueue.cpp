#include "link/recvqueue.h"

#include "core/log.h"
#include "link/pcframe.h"

QByteArray CutFrame(QByteArrayView &buffer, char delimiter)
{
    if (buffer.isEmpty())
        return {};
    const qsizetype at = buffer.indexOf(delimiter);
    if (at < 0) {
        const QByteArray whole = buffer.toByteArray();
        buffer = {};
        return whole;
    }
    QByteArray frame = buffer.first(at).toByteArray();
    frame += ETX;
    buffer = buffer.sliced(at + 1);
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
    while (!queue.isEmpty()) {
        buffer += queue.dequeue();
        cut(dispatch);
    }
    busy = false;
}

void RecvStream::cut(const Dispatch &dispatch)
{
    QByteArrayView rest(buffer);
    if (skipToEtx) {
        const qsizetype at = rest.indexOf(ETX);
        rest = at < 0 ? QByteArrayView() : rest.sliced(at + 1);
        skipToEtx = at < 0;
    }
    while (!rest.isEmpty()) {
        const QByteArrayView before = rest;
        const QByteArray frame = CutFrame(rest, ETX);
        if (!frame.endsWith(ETX)) {
            rest = before; // the start of an unfinished frame waits for its end
            break;
        }
        dispatch(frame);
        if (clearPending) { // the link went down or up inside the dispatch
            clearPending = false;
            buffer.clear();
            skipToEtx = false;
            return;
        }
    }
    if (rest.size() > MaxFrameBytes) {
        WriteLog(QStringLiteral("PC link: %1 bytes without ETX dropped").arg(rest.size()));
        rest = {};
        skipToEtx = true;
    }
    buffer.remove(0, buffer.size() - rest.size());
}

void RecvStream::Clear()
{
    queue.clear();
    if (busy) {
        clearPending = true; // the drain holds a view of the buffer
        return;
    }
    buffer.clear();
    skipToEtx = false;
}
