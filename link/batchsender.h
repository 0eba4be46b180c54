#pragma once
// The one sender of every upload batch: ping, read the rows, header with the
// number of rows really read, pause, the rows back to back, Delay(100),
// trailer. Two batches never interleave, and the result says what happened.

#include "link/commandtable.h"

#include <QString>
#include <QVariantList>
#include <functional>

enum class UploadResult {
    Sent,          // every frame went to a connected socket
    PingFailed,    // the PC did not answer the ping: nothing sent
    QueryFailed,   // the row select failed (logged): nothing sent
    NothingToSend, // no rows: nothing sent (an empty table is never announced)
    LinkLost,      // the link went down during the batch: the rest was not sent
    Busy           // another batch is being sent: nothing sent
};

// The pause after the header, given the number of rows announced: Delay(100)
// for most senders; list screens show their busy notice instead, e.g.
// [](int n) { ShowWait(text + QString::number(n) + "건", false, 1000); }.
using UploadPause = std::function<void(int rowCount)>;
UploadPause DelayPause(int ms = 100);

struct UploadOptions
{
    QString where;       // condition after "where", "" for every row
    QVariantList values; // its bound values
    UploadPause pause = DelayPause();
    bool ping = true; // false when the caller has just pinged for several batches
};

UploadResult SendUploadBatch(const UploadBatch &batch, const UploadOptions &options = {});

// Whether a batch is being sent now.
bool UploadRunning();
