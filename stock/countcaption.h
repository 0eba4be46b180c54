#pragma once
// The count in the top bar of the stock count screens (CountCaption).

#include <QString>
#include <optional>

// The caption for the number of rows of table; nothing when the count
// could not be read (logged).
std::optional<QString> CountCaptionOf(const QString &table);
