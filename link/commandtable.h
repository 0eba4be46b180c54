#pragma once
// The command codes of the PC link, one table per direction. Several codes
// exist in both directions with different meanings ("x56", "x35", "x57",
// "x66", "x54", "x44"), so a code is always read by its direction.

#include <QList>
#include <QString>
#include <QStringList>

// ---- Upstream: frames the handheld sends --------------------------------

enum class UpKind { Ping, ItemRequest, PromotionRequest, PriceRequest, MasterRequest, BatchHeader, BatchRow, BatchTrailer };

struct UpCommand
{
    QString code;
    UpKind kind;
    QString meaning;
};

const QList<UpCommand> &UpstreamCommands();

// One data set the handheld uploads: header N, trailer N + 1, rows N + 2.
struct UploadBatch
{
    QString name;
    QString header;
    QString row;
    QString trailer;
    QString table;
    QStringList fields; // in wire order
    QString condition;  // rows the PC must never get are left out ("" for none)
};

namespace Upload {
extern const UploadBatch Sales;
extern const UploadBatch MartPurchases;
extern const UploadBatch MeatPurchases;
extern const UploadBatch NewItems;
extern const UploadBatch MartStock;
extern const UploadBatch MeatStock;
extern const UploadBatch Promotions;
extern const UploadBatch LabelRequests;
} // namespace Upload

const QList<const UploadBatch *> &UploadBatches();

// The choices of the purchase-price request's second and third fields, in
// the order of the lookup's lists; an empty text means no restriction.
const QStringList &WebShopSizes();
const QStringList &WebRegions();

// ---- Downstream: frames the PC sends ------------------------------------

enum class BatchKind {
    Counted,   // header carries the row count; progress on the download screen
    Uncounted, // code tables: header payload ignored, nothing shown
    Prices,    // the purchase-price answer: "x68" / "x66" / "x67"
    CustPrices // customer prices, pushed unasked
};

// One master batch: header, rows, trailer, and where its rows go.
struct MasterBatch
{
    QString header;
    QString row;
    QString trailer;
    BatchKind kind;
    QString name; // display name in the download log (counted batches)
    QString table;
    QStringList columns; // row field n goes to column n
    QString mark;        // download screen mark shown by the trailer
    QString request;     // the request that asks for it, if any
};

namespace Master {
extern const MasterBatch Items;
extern const MasterBatch Animals;
extern const MasterBatch Parts;
extern const MasterBatch Sexes;
extern const MasterBatch Origins;
extern const MasterBatch MeatKinds;
extern const MasterBatch Prices;
extern const MasterBatch Suppliers;
extern const MasterBatch Customers;
extern const MasterBatch CustPrices;
} // namespace Master

enum class DownKind { ItemAnswer, PromotionAnswer, ProductionRecord, PingAnswer, NewItemsTaken, BatchHeader, BatchRow, BatchTrailer };

struct DownCommand
{
    QString code;
    DownKind kind;
    const MasterBatch *batch = nullptr; // for the frames of a batch
};

// The 35 codes the dispatcher handles, in the order it compares them.
const QList<DownCommand> &DownstreamCommands();
// The downstream command of that code (compared exactly), or nullptr.
const DownCommand *FindDownCommand(const QString &code);

// Columns of the single answers, in wire order.
const QStringList &ItemColumns();       // "x35", also the rows of "x04"
const QStringList &PromotionColumns();  // "x57"
const QStringList &ProductionColumns(); // "x36"
