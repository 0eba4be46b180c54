#pragma once
// The receive side of the link: chunks as read from the socket are queued
// (RecvQueue), and the drain appends them to RecvBuffer, cuts complete frames
// at ETX and hands each to the dispatcher, in arrival order. The drain runs
// no event loop, so nothing can re-enter it while it works.

#include <QByteArray>
#include <QByteArrayView>
#include <QQueue>
#include <functional>

// The first frame of buffer: the text before the first delimiter followed by
// ETX, which is then removed from the front of buffer (a view, so cutting is
// cheap). Without a delimiter the whole buffer is the result and buffer ends
// empty; an empty buffer gives an empty text.
QByteArray CutFrame(QByteArrayView &buffer, char delimiter);

class RecvStream
{
public:
    using Dispatch = std::function<void(QByteArrayView frame)>;

    // Unfinished frames beyond this many bytes are dropped.
    static constexpr qsizetype MaxFrameBytes = 1024 * 1024;

    // What the socket read; empty chunks are not queued.
    void Push(const QByteArray &chunk);
    // Drains the queue: every frame whose ETX has arrived goes to dispatch.
    void ProcessRecvQueue(const Dispatch &dispatch);
    // Forgets queued chunks and the unfinished frame (the link went down or up).
    void Clear();

    bool RecvBusy() const { return busy; }
    const QByteArray &RecvBuffer() const { return buffer; }
    qsizetype Queued() const { return queue.size(); }

private:
    void cut(const Dispatch &dispatch);

    QQueue<QByteArray> queue;
    QByteArray buffer;
    bool busy = false;
    // An oversized frame was dropped; its remaining bytes up to the next ETX
    // are dropped too, so its tail is not taken for a frame of its own.
    bool skipToEtx = false;
    bool clearPending = false;
};
