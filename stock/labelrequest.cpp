/*
 * Records a label request by replacing the item's tt_barprint row with one that holds only
 * item_cd.
 */
#include "stock/labelrequest.h"

SaveResult SaveLabelRequest(const QString &itemCd)
{
    return ReplaceItemRow(QStringLiteral("tt_barprint"), itemCd, {QStringLiteral("item_cd")}, {itemCd});
}
