#include "link/deletechain.h"

#include "core/database.h"
#include "core/log.h"

bool DeleteChain(const QStringList &tables)
{
    for (const QString &table : tables) {
        // A table the database does not have holds nothing to delete.
        if (!TableExists(table)) {
            WriteLog(QStringLiteral("delete from %1: no such table, nothing to delete").arg(table));
            continue;
        }
        if (!ExecQueryTx(QyInsert(), QLatin1String("delete from ") + table))
            return false;
    }
    return true;
}
