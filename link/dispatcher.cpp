/*
 * Routes each PC frame, by the code between STX and SOH, to a handler picked by its command's
 * kind. Single answers delete and re-insert one row through ExecAsOne. Master batches arrive as
 * header, rows and trailer: the header drops any batch still held and opens a new one in `open`,
 * rows join only that batch, and the trailer applies it and clears `open`. The Master fields and
 * WebKey carry counts between these calls, and the download signals go out only while GetDbOpen is
 * set.
 */
#include "link/dispatcher.h"

#include "core/linkstate.h"
#include "core/log.h"
#include "core/transactionscope.h"
#include "link/cp949.h"
#include "link/pcframe.h"

#include <QRegularExpression>

namespace {

// Closes each counted batch's block in the download log, after its ok or failure line.
const QString Hyphens = QStringLiteral("----------------------------");

// Each field that RecordFields cuts from the payload goes through BoundText, in order, so the list
// lines up with the columns of the insert it is bound to.
QVariantList boundFields(const QString &payload, int count)
{
    QVariantList values;
    for (const QString &field : RecordFields(payload, count))
        values.append(BoundText(field));
    return values;
}

// A count as the PC writes it: decimal digits, nothing else.
bool parseCount(const QString &payload, int *count)
{
    // Compiled once. Signs, spaces, separators and the empty text fail the match, and at most nine
    // digits keep toInt within int: "999999999" passes, a tenth digit is rejected rather than
    // overflowing.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(payload).hasMatch())
        return false;
    *count = payload.toInt();
    return true;
}

// The command of a code as it came. Every code is ASCII, and code page 949
// decodes ASCII bytes to themselves and nothing else to ASCII, so comparing
// the bytes is comparing the decoded code (without decoding every row's).
const DownCommand *findCommand(QByteArrayView code)
{
    // Built once, in the order of DownstreamCommands, so index i here is index i there.
    static const QList<QByteArray> codes = [] {
        QList<QByteArray> list;
        for (const DownCommand &command : DownstreamCommands())
            list.append(command.code.toLatin1());
        return list;
    }();
    // The first equal code wins; an unknown code gives nullptr.
    for (qsizetype i = 0; i < codes.size(); ++i)
        if (codes.at(i) == code)
            return &DownstreamCommands().at(i);
    return nullptr;
}

} // namespace

void PcDispatcher::DispatchPcFrame(QByteArrayView frame)
{
    // A frame must start with its STX: bytes without one are the rest of
    // something broken, not a command.
    if (frame.indexOf(STX) < 0 || TextBetween(frame, STX, ETX).isEmpty())
        return;
    // A frame with an unknown code is dropped without a log line.
    const DownCommand *command = findCommand(TextBetween(frame, STX, SOH));
    if (!command)
        return;
    // Kept as bytes: each case decodes it from code page 949, except batch rows, which HeldBatch
    // takes undecoded.
    const QByteArrayView rawPayload = TextBetween(frame, SOH, ETX);
    switch (command->kind) {
    case DownKind::ItemAnswer:
        return itemAnswer(FromCp949(rawPayload));
    case DownKind::PromotionAnswer:
        return promotionAnswer(FromCp949(rawPayload));
    case DownKind::ProductionRecord:
        return productionRecord(FromCp949(rawPayload));
    case DownKind::PingAnswer:
        Q_EMIT PingAnswered();
        return;
    case DownKind::NewItemsTaken:
        return newItemsTaken();
    case DownKind::BatchHeader:
        return batchHeader(*command->batch, FromCp949(rawPayload));
    case DownKind::BatchRow:
        return batchRow(*command->batch, rawPayload);
    case DownKind::BatchTrailer:
        return batchTrailer(*command->batch, FromCp949(rawPayload));
    }
}

void PcDispatcher::itemAnswer(const QString &payload)
{
    // The first column is the key; with an empty item_cd nothing is stored. ItemStored goes out
    // only when ExecAsOne reports success for the delete and the insert.
    const QVariantList values = boundFields(payload, int(ItemColumns().size()));
    const QString itemCd = values.first().toString();
    if (itemCd.isEmpty())
        return;
    if (ExecAsOne({{QStringLiteral("delete from mm_items where item_cd = ?"), {itemCd}},
                  {InsertStatement(QStringLiteral("mm_items"), ItemColumns()), values}}))
        Q_EMIT ItemStored(itemCd);
}

void PcDispatcher::promotionAnswer(const QString &payload)
{
    // Same as the item answer, for mm_bar and PromotionStored.
    const QVariantList values = boundFields(payload, int(PromotionColumns().size()));
    const QString itemCd = values.first().toString();
    if (itemCd.isEmpty())
        return;
    if (ExecAsOne({{QStringLiteral("delete from mm_bar where item_cd = ?"), {itemCd}},
                  {InsertStatement(QStringLiteral("mm_bar"), PromotionColumns()), values}}))
        Q_EMIT PromotionStored(itemCd);
}

void PcDispatcher::productionRecord(const QString &payload)
{
    // One record replaces the whole table. The result is not checked and no signal follows.
    ExecAsOne({{QStringLiteral("delete from ds_prod_tmp"), {}},
              {InsertStatement(QStringLiteral("ds_prod_tmp"), ProductionColumns()),
               boundFields(payload, int(ProductionColumns().size()))}});
}

void PcDispatcher::newItemsTaken()
{
    // Only what the PC was sent, and only while it is unchanged: items saved
    // or re-priced after the upload stay for the next one.
    if (sentNewItems.isEmpty())
        return;
    // One delete per row sent, with that row's six values bound in the order the header lists.
    // `is` rather than `=` lets a NULL that was sent match a NULL still stored.
    QList<SqlStatement> statements;
    for (const QVariantList &row : std::as_const(sentNewItems))
        statements.append({QStringLiteral("delete from mm_new_items where item_cd = ? and item_nm is ? and "
                                          "com_cd is ? and cost_pp is ? and sale_pp is ? and profit_rto is ?"),
                           row});
    // Cleared only on success, so after a failure a later "x54" tries the same rows again.
    if (ExecAsOne(statements))
        sentNewItems.clear();
}

void PcDispatcher::logLine(const QString &line)
{
    if (GetDbOpen)
        Q_EMIT DownloadLogLine(line);
}

void PcDispatcher::discard(const QString &why)
{
    if (!open)
        return;
    if (open->empty) { // announced with 0 rows: there was nothing to store
        open.reset();
        return;
    }
    const MasterBatch &batch = open->rows.Batch();
    // An invalid batch was already logged by its header.
    if (!open->invalid)
        WriteLog(QStringLiteral("PC link: batch %1 (%2) discarded, %3").arg(batch.header, batch.table, why));
    // Only a counted batch with a valid count wrote a total line, so only it gets a failure line.
    if (batch.kind == BatchKind::Counted && !open->invalid) {
        logLine(MasterName + QStringLiteral(" >> 저장 실패.."));
        logLine(Hyphens);
    }
    // Gives back "수신" for the two kinds whose header may have disabled it.
    if ((batch.kind == BatchKind::Counted || batch.kind == BatchKind::CustPrices) && GetDbOpen)
        Q_EMIT DownloadOkEnabled(true);
    open.reset();
}

void PcDispatcher::DiscardOpenBatch()
{
    discard(QStringLiteral("the link went down"));
}

void PcDispatcher::batchHeader(const MasterBatch &batch, const QString &payload)
{
    // At most one batch is held: a header arriving mid-batch drops the earlier one unstored.
    discard(QStringLiteral("a new batch began"));
    open.emplace(Open{HeldBatch(batch)});
    switch (batch.kind) {
    case BatchKind::Counted: {
        MasterName = batch.name;
        MasterCount = 0;
        MasterTotal = 0;
        // "1500" gives 1500; "1,500" or "" marks the batch invalid, and its rows and trailer are
        // then ignored.
        if (!parseCount(payload, &MasterTotal)) {
            WriteLog(QStringLiteral("PC link: %1 count \"%2\" is not a whole number, batch ignored")
                         .arg(batch.header, payload));
            open->invalid = true;
            return;
        }
        // A count of 0 expects no rows: the trailer stores nothing and still shows the mark.
        if (MasterTotal == 0) {
            open->empty = true;
            if (GetDbOpen)
                Q_EMIT DownloadOkEnabled(true);
            return;
        }
        if (GetDbOpen) {
            Q_EMIT DownloadOkEnabled(false);
            Q_EMIT DownloadProgressMaximum(MasterTotal);
            Q_EMIT DownloadProgressPosition(0);
        }
        logLine(MasterName + QStringLiteral(" >> total:") + QString::number(MasterTotal));
        open->rows.ExpectRows(MasterTotal);
        return;
    }
    case BatchKind::Prices:
        // Price rows are counted from zero for each answer.
        WebKey = 0;
        return;
    case BatchKind::CustPrices:
        if (GetDbOpen)
            Q_EMIT DownloadOkEnabled(false);
        return;
    case BatchKind::Uncounted:
        return;
    }
}

void PcDispatcher::batchRow(const MasterBatch &batch, QByteArrayView payload)
{
    // Rows belong to the batch their header opened; others have nowhere to go.
    if (!open || &open->rows.Batch() != &batch || open->invalid || open->empty)
        return;
    // A batch is held in memory until its trailer, so it may not grow beyond
    // what it announced, nor beyond the byte cap.
    if (batch.kind == BatchKind::Counted && open->rows.RowCount() >= MasterTotal)
        return discard(QStringLiteral("more rows than its count %1").arg(MasterTotal));
    // AddRow fails once the held bytes would pass HeldBatch::MaxBytes; the whole batch is then
    // dropped.
    if (!open->rows.AddRow(payload))
        return discard(QStringLiteral("more than %1 bytes of rows").arg(HeldBatch::MaxBytes));
    // After the nth row WebKey is n, which StoreWebPricesSoFar records as the last key stored.
    if (batch.kind == BatchKind::Prices)
        ++WebKey;
    if (batch.kind == BatchKind::Counted) {
        ++MasterCount;
        // Progress moves every 100 rows (100, 200, …); the trailer sets the final position.
        if (MasterCount % 100 == 0 && GetDbOpen)
            Q_EMIT DownloadProgressPosition(MasterCount);
    }
}

void PcDispatcher::batchTrailer(const MasterBatch &batch, const QString &payload)
{
    // WebPricesEnded goes out even when no price batch is open, so the wait always ends.
    if (batch.kind == BatchKind::Prices) {
        // The wait for prices ends with the answer's end, whatever it holds.
        if (open && &open->rows.Batch() == &batch) {
            // With "xx" the held rows are not applied. If 30 rows were stored early, the rows with
            // key_ 1 to 30 are deleted.
            if (payload != QLatin1String("xx"))
                open->rows.Apply();
            else if (open->storedEarly > 0)
                ExecAsOne({{QStringLiteral("delete from tt_web where key_ <= ?"), {open->storedEarly}}});
            open.reset();
        }
        Q_EMIT WebPricesEnded();
        return;
    }
    if (!open || &open->rows.Batch() != &batch)
        return; // no batch of this kind is being received
    // Dropped without a log line: its header already logged the bad count.
    if (open->invalid) {
        open.reset();
        return;
    }
    if (batch.kind == BatchKind::Counted)
        return countedTrailer(batch);
    open->rows.Apply();
    open.reset();
    if (batch.kind == BatchKind::CustPrices && GetDbOpen)
        Q_EMIT DownloadOkEnabled(true);
}

void PcDispatcher::StoreWebPricesSoFar()
{
    // Only an open price batch that holds at least one row.
    if (!open || open->rows.Batch().kind != BatchKind::Prices || open->rows.RowCount() == 0)
        return;
    open->rows.ApplyAndRelease();
    // Marks how many keys are now in tt_web, for an "xx" trailer to remove.
    open->storedEarly = WebKey;
}

void PcDispatcher::countedTrailer(const MasterBatch &batch)
{
    if (GetDbOpen)
        Q_EMIT DownloadProgressPosition(MasterTotal);
    logLine(MasterName + QStringLiteral(" >> saving.."));
    bool saved = true;
    // An empty batch applies nothing and counts as saved.
    if (!open->empty) {
        const HeldBatch::Result result = open->rows.Apply();
        // From here MasterCount is the number of rows stored as Apply reports it, not the number
        // received.
        MasterCount = result.stored;
        saved = result.committed;
    }
    // Cleared before the signals, so a handler that reacts to them already sees no batch open.
    open.reset();
    if (GetDbOpen) {
        Q_EMIT DownloadOkEnabled(true);
        if (saved)
            Q_EMIT DownloadMarkShown(batch.mark);
    }
    logLine(MasterName + (saved ? QStringLiteral(" >> ok..") : QStringLiteral(" >> 저장 실패..")));
    logLine(Hyphens);
}
