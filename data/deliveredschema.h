#pragma once

#include <QString>
#include <QStringList>

// The create statements of the tables the program expects in the delivered
// database, in file order.
QStringList DeliveredSchemaStatements();

// Creates those tables in the SQLite file at hostFile (made when missing).
// False, with the reason in error, when a statement fails.
bool CreateDeliveredDatabase(const QString &hostFile, QString *error = nullptr);
