// The receive path under a fuzzer: the input goes, cut into chunks, through
// RecvStream and the dispatcher into a temporary database, as the socket's
// bytes do. Its first byte chooses how: bits 0-4 the chunk size (a power of
// two up to 64 KiB, as the socket reads at most), bit 5 whether the download
// screen is open, bit 6 a dropped link halfway, bit 7 a price wait that ends
// by its deadline at the end.

#include "core/linkstate.h"
#include "core/transactionscope.h"
#include "link/commandtable.h"
#include "link/dispatcher.h"
#include "link/recvqueue.h"
#include "tests/support/linkfixture.h"

#include <QCoreApplication>
#include <QSet>
#include <cstddef>
#include <cstdint>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

// Every table a frame from the PC may write.
QList<SqlStatement> emptyTables()
{
    QSet<QString> tables{QStringLiteral("mm_items"), QStringLiteral("mm_bar"), QStringLiteral("ds_prod_tmp"),
                         QStringLiteral("mm_new_items")};
    for (const DownCommand &command : DownstreamCommands())
        if (command.batch)
            tables.insert(command.batch->table);
    QList<SqlStatement> statements;
    for (const QString &table : std::as_const(tables))
        statements.append({QLatin1String("delete from ") + table, {}});
    return statements;
}

struct Harness
{
    int argc = 1;
    char name[16] = "fuzz_receive";
    char *argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
    LinkFixture fixture;
    QList<SqlStatement> emptyAll = emptyTables();

    Harness()
    {
        // Durability is no concern here; speed is.
        QSqlQuery pragma(Database1().Connection());
        pragma.exec(QStringLiteral("pragma synchronous = off"));
        pragma.exec(QStringLiteral("pragma journal_mode = memory"));
    }

    void run(const std::uint8_t *data, std::size_t size)
    {
        ExecAsOne(emptyAll); // each input starts from the same tables
        if (size == 0)
            return;
        const std::uint8_t how = data[0];
        const qsizetype chunk = qsizetype(1) << qMin(how & 0x1F, 16);
        GetDbOpen = how & 0x20;
        const QByteArrayView bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
        RecvStream stream;
        PcDispatcher dispatcher;
        const auto dispatch = [&dispatcher](QByteArrayView frame) { dispatcher.DispatchPcFrame(frame); };
        for (qsizetype at = 0; at < bytes.size(); at += chunk) {
            if ((how & 0x40) && at <= bytes.size() / 2 && at + chunk > bytes.size() / 2) {
                stream.Clear();
                dispatcher.DiscardOpenBatch();
            }
            stream.Push(bytes.sliced(at, qMin(chunk, bytes.size() - at)).toByteArray());
            stream.ProcessRecvQueue(dispatch);
        }
        if (how & 0x80)
            dispatcher.StoreWebPricesSoFar();
        dispatcher.DiscardOpenBatch();
        GetDbOpen = false;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Harness *harness = [] {
        qInstallMessageHandler(quiet);
        return new Harness;
    }();
    harness->run(data, size);
    return 0;
}
