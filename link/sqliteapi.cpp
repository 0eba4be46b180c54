#include "link/sqliteapi.h"

#include "core/database.h"
#include "core/log.h"

#include <QSqlDriver>
#include <dlfcn.h>
#include <sqlite3.h>

namespace {

// The loaded object that holds the code or data at address (0 when none).
const void *objectOf(const void *address)
{
    Dl_info info{};
    return address && dladdr(address, &info) ? info.dli_fbase : nullptr;
}

// Qt's driver lives in its plugin (its meta object tells which file); the
// sqlite3 functions that plugin sees must be the ones this program calls.
bool driverUsesOurLibrary(const QSqlDriver *driver)
{
    Dl_info plugin{};
    if (!driver || !dladdr(driver->metaObject(), &plugin) || !plugin.dli_fname)
        return false;
    void *loaded = dlopen(plugin.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (!loaded)
        return false;
    const void *theirs = dlsym(loaded, "sqlite3_prepare_v2");
    dlclose(loaded);
    const void *ours = objectOf(reinterpret_cast<const void *>(&sqlite3_prepare_v2));
    return ours && objectOf(theirs) == ours;
}

bool checkLibrary()
{
    const QString name = QStringLiteral("vx_sqlite_library_check");
    bool shared = false;
    {
        const QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        shared = driverUsesOurLibrary(probe.driver());
    }
    QSqlDatabase::removeDatabase(name);
    if (!shared)
        WriteLog(QStringLiteral("SQLite: Qt's driver does not use the SQLite library of this program (%1); master "
                                "batches are stored through QtSql")
                     .arg(QLatin1String(sqlite3_libversion())));
    return shared;
}

} // namespace

bool SqliteLibraryShared()
{
    static const bool shared = checkLibrary();
    return shared;
}

sqlite3 *SharedSqliteHandle()
{
    if (!SqliteLibraryShared())
        return nullptr;
    const QSqlDatabase db = Database1().Connection();
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}
