#include "link/batchsender.h"

#include "core/database.h"
#include "link/fieldtext.h"
#include "link/pcframe.h"
#include "link/pclink.h"
#include "platform/delay.h"

#include <QScopeGuard>
#include <QSqlQuery>

namespace {

bool running = false;

class RunningGuard
{
public:
    RunningGuard() { running = true; }
    ~RunningGuard() { running = false; }
    RunningGuard(const RunningGuard &) = delete;
    RunningGuard &operator=(const RunningGuard &) = delete;
};

struct Rows
{
    QList<QByteArray> frames;
    QList<QVariantList> values; // as read, for the new-item record
};

// Every row read before anything is sent, so the header announces exactly
// the rows that follow.
bool readRows(const UploadBatch &batch, const UploadOptions &options, Rows *rows)
{
    QString sql = QLatin1String("select ") + batch.fields.join(QLatin1String(", ")) + QLatin1String(" from ") +
                  batch.table;
    QStringList conditions;
    for (const QString &condition : {batch.condition, options.where})
        if (!condition.isEmpty())
            conditions << QLatin1Char('(') + condition + QLatin1Char(')');
    if (!conditions.isEmpty())
        sql += QLatin1String(" where ") + conditions.join(QLatin1String(" and "));
    QSqlQuery query(Database1().Connection());
    if (!OpenQuery(query, sql, options.values))
        return false;
    const int columns = int(batch.fields.size());
    while (query.next()) {
        QStringList fields;
        QVariantList values;
        for (int i = 0; i < columns; ++i) {
            values.append(query.value(i));
            fields.append(FieldText(values.last()));
        }
        rows->frames.append(BuildPcFrame(batch.row, RecordPayload(fields)));
        rows->values.append(values);
    }
    return true;
}

} // namespace

UploadPause DelayPause(int ms)
{
    return [ms](int) { platform::Delay(ms); };
}

bool UploadRunning()
{
    return running;
}

UploadResult SendUploadBatch(const UploadBatch &batch, const UploadOptions &options)
{
    if (running)
        return UploadResult::Busy;
    const RunningGuard guard;
    if (options.ping && !PingPc())
        return UploadResult::PingFailed;
    Rows rows;
    if (!readRows(batch, options, &rows))
        return UploadResult::QueryFailed;
    if (rows.frames.isEmpty())
        return UploadResult::NothingToSend;

    // A batch belongs to one connection: once the link has gone down, even
    // when it is up again by the next frame, the PC has lost the batch.
    PcLink *link = PcLink::Instance();
    bool dropped = false;
    QMetaObject::Connection watch;
    if (link)
        watch = QObject::connect(link, &PcLink::LinkStateChanged, link, [&dropped](bool up) { dropped |= !up; });
    const auto unwatch = qScopeGuard([&watch] { QObject::disconnect(watch); });
    const auto send = [&dropped](const QByteArray &frame) { return !dropped && SendPcFrame(frame); };

    if (!send(BuildPcFrame(batch.header, QString::number(rows.frames.size()))))
        return UploadResult::LinkLost;
    if (options.pause)
        options.pause(int(rows.frames.size()));
    for (const QByteArray &frame : std::as_const(rows.frames))
        if (!send(frame))
            return UploadResult::LinkLost;
    platform::Delay(100);
    // The PC acknowledges new items with "x54"; it may only remove what it got.
    const bool newItems = batch.header == Upload::NewItems.header && link;
    if (newItems)
        link->Dispatcher().SetSentNewItems(rows.values);
    if (!send(EchoFrame(batch.trailer))) {
        if (newItems)
            link->Dispatcher().SetSentNewItems({});
        return UploadResult::LinkLost;
    }
    return UploadResult::Sent;
}
