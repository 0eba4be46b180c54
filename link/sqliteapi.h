#pragma once
// The SQLite C API on the program's one connection, for the rows of master
// batches. Qt's SQLite driver hands out its sqlite3 handle, but the handle is
// only of use when the driver runs on the very SQLite library this program
// links; otherwise the batches keep going through QtSql.

struct sqlite3;

// The one connection's sqlite3 handle; nullptr when the connection is not
// open or the driver's SQLite is another library than this program's (that
// is checked once, and logged once).
sqlite3 *SharedSqliteHandle();

// Whether Qt's SQLite driver and this program use one SQLite library.
bool SqliteLibraryShared();
