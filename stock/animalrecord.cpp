/*
 * Looks up one animal in ds_id_mst by its exact number through the query from QySelect, joining
 * the kind, meat-kind and sex code tables for their names.
 */
#include "stock/animalrecord.h"

#include "core/database.h"

std::optional<QStringList> FindAnimalRecord(const QString &idNo, bool *failed)
{
    // Cleared first, so the caller sees false when a record or a plain miss comes back.
    if (failed)
        *failed = false;
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query,
                   QStringLiteral("select A.id_no, B.big_nm, Y.yuk_nm, S.sex_nm, A.grd_cd, A.dochuk_nm, A.dochuk_dt "
                                  "from ds_id_mst A left outer join ds_big B on A.big_cd = B.big_cd "
                                  "left outer join ds_yuk Y on A.yuk_cd = Y.yuk_cd "
                                  "left outer join ds_sex S on A.sex_cd = S.sex_cd where A.id_no = ?"),
                   {idNo})) {
        if (failed)
            *failed = true;
        return std::nullopt;
    }
    std::optional<QStringList> record;
    // A row whose id_no is null counts as no animal, the same as no row at all.
    if (query.next() && !query.value(0).isNull()) {
        QStringList fields;
        for (int i = 0; i < 7; ++i)
            fields << query.value(i).toString();
        record = fields;
    }
    // finish releases the result set so the same query object can run the next select.
    query.finish();
    return record;
}
