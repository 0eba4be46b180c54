#pragma once
// The meat-product stock count: each production label counted once per count
// date, as one row of ds_prod_st (st_dt, prod_no, st_tm, sc_fg '0').

#include "core/productionlabel.h"

#include <QString>

// The names of the label's standard part from ds_part, with the names of its
// origin/class (ds_big) and meat kind (ds_yuk), into the record; a part not
// in ds_part leaves them empty. False when the select failed (logged).
bool ReadPartNames(const QString &partCd, TR_Animal *record);

enum class ProdCountSave {
    Saved,
    Duplicate,      // the label is counted already on that date: nothing stored
    NothingScanned, // no label: nothing stored
    Failed          // the database refused (logged): nothing stored
};

// Records the label on the count date at time, unless it is there already.
ProdCountSave SaveProdCount(const QString &stDt, const QString &prodNo, const QString &time);

// Removes the label's row of that count date; false when the delete failed
// (logged). Removing a row that is not there succeeds.
bool DeleteProdCount(const QString &stDt, const QString &prodNo);
