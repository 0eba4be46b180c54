#include "link/deletechain.h"

#include "core/database.h"

bool DeleteChain(const QStringList &tables)
{
    for (const QString &table : tables)
        if (!ExecQueryTx(QyInsert(), QLatin1String("delete from ") + table))
            return false;
    return true;
}
