#pragma once
// Reading one animal's record of the animal master for display.

#include <QString>
#include <QStringList>
#include <optional>

// The shortest text that is looked up as an animal number.
inline constexpr int MinAnimalLookup = 4;

// id_no, big_nm, yuk_nm, sex_nm, grd_cd, dochuk_nm, dochuk_dt of the animal
// whose number is exactly idNo (names empty where a code has no row; the
// meat kind is joined on its own code alone). Nothing when there is no such
// animal; *failed is set when the select itself failed.
std::optional<QStringList> FindAnimalRecord(const QString &idNo, bool *failed = nullptr);
