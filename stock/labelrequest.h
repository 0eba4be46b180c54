#pragma once
// A label print request in tt_barprint: nothing but the item code of a shelf
// label the PC is to print. prn_cnt is never written (it stays null).

#include "stock/itemrows.h"

// Records the request, at most one per item code.
SaveResult SaveLabelRequest(const QString &itemCd);
