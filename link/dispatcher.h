#pragma once
// Applies the frames the PC sends, one at a time, in arrival order: single
// answers replace their row, master batches replace their table as one unit,
// and the download screen follows through signals.

#include "link/heldbatch.h"

#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <optional>

class PcDispatcher : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // One frame as the receive queue cut it, up to and including its ETX.
    void DispatchPcFrame(QByteArrayView frame);

    // Drops the batch being received (the link went down): nothing of it is
    // stored, and the download screen is told.
    void DiscardOpenBatch();
    bool BatchOpen() const { return open.has_value(); }

    // The price wait ended before the answer did: the rows that arrived go
    // to tt_web now, for the lookup to show. A trailer "xx" that still comes
    // removes them again.
    void StoreWebPricesSoFar();

    // The rows the last new-item batch sent (item_cd, item_nm, com_cd,
    // cost_pp, sale_pp, profit_rto, as read): the PC's "x54" removes exactly
    // those that are still unchanged.
    void SetSentNewItems(const QList<QVariantList> &rows) { sentNewItems = rows; }

    // The counted batch most recently begun.
    QString MasterName;
    int MasterTotal = 0;
    int MasterCount = 0;
    int WebKey = 0; // rows of the current price answer

Q_SIGNALS:
    void PingAnswered();
    void ItemStored(const QString &itemCd);
    void PromotionStored(const QString &itemCd);
    void WebPricesEnded();

    // The master download screen, while it is open (GetDbOpen).
    void DownloadOkEnabled(bool enabled);
    void DownloadProgressMaximum(int maximum);
    void DownloadProgressPosition(int position);
    void DownloadLogLine(const QString &line);
    void DownloadMarkShown(const QString &mark);

private:
    void itemAnswer(const QString &payload);
    void promotionAnswer(const QString &payload);
    void productionRecord(const QString &payload);
    void newItemsTaken();
    void batchHeader(const MasterBatch &batch, const QString &payload);
    void batchRow(const MasterBatch &batch, QByteArrayView payload);
    void batchTrailer(const MasterBatch &batch, const QString &payload);
    void countedTrailer(const MasterBatch &batch);
    void discard(const QString &why);
    void logLine(const QString &line);

    struct Open
    {
        HeldBatch rows;
        bool empty = false;   // announced with the count 0: nothing to apply
        bool invalid = false; // bad count: rows and trailer are dropped
        int storedEarly = 0;  // price rows already in tt_web (keys 1 to this)
    };
    std::optional<Open> open;
    QList<QVariantList> sentNewItems;
};
