#pragma once
// The bulk deletions of the send/receive menu and the upload screen.

#include <QStringList>

// Empties the tables in order, each delete in a transaction of its own, going
// on only while the previous one succeeded; a table the database lacks counts
// as empty (one log line). False when one failed (it is in the day's log): the
// tables before it are empty, it and the rest keep their rows.
bool DeleteChain(const QStringList &tables);
