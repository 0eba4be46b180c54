#pragma once
// The receive side of the link: chunks as read from the socket are queued
// (RecvQueue), and the drain appends them to RecvBuffer, cuts complete frames
// at ETX and hands each to the dispatcher, in arrival order. The drain runs
// no event loop, so nothing can re-enter it while it works.
//
// STX never occurs inside a payload of code page 949, so a frame is the bytes
// from the last STX before its ETX: what lies before that STX is the rest of
// something broken and is dropped, and never swallows the frame after it.

#include <QByteArray>
#include <QByteArrayView>
#include <QQueue>
#include <functional>

// The first frame of buffer: the bytes up to and including the first ETX,
// which are then removed from the front of buffer (views, so cutting copies
// nothing). Without an ETX the whole buffer is the result and buffer ends
// empty; an empty buffer gives an empty view.
QByteArrayView CutFrame(QByteArrayView &buffer);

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
    void cut(const QByteArray &chunk, const Dispatch &dispatch);
    // Dispatches every complete frame at the front of rest; false when the
    // stream was cleared meanwhile.
    bool dispatchFrames(QByteArrayView &rest, const Dispatch &dispatch);
    // The frame at the front of rest, from the last STX before its ETX; an
    // empty view when no ETX has arrived yet.
    QByteArrayView nextFrame(QByteArrayView &rest);
    void dropOversizedTail(QByteArrayView &rest);

    QQueue<QByteArray> queue;
    QByteArray buffer;
    bool busy = false;
    // An oversized frame was dropped; its remaining bytes up to the next STX
    // are dropped too, so its tail is not taken for a frame of its own.
    bool skipToStx = false;
    bool clearPending = false;
};
