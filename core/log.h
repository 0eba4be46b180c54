#pragma once

#include <QString>

// Appends "hh:mm:ss : text" to today's log LogDir + "yyyymmdd.log". A log that
// cannot be written is skipped: logging never fails the caller.
void WriteLog(const QString &text);
