#pragma once
// A device in meat-processing mode with a small set of the traceability
// tables: two customers, two animals, their codes and three cuts; and labels
// made to measure.

#include "core/globals.h"
#include "core/settings.h"
#include "tests/support/linkfixture.h"

#include <QtTest>

inline const QString Today = QStringLiteral("2024-03-15");
inline const QString Yesterday = QStringLiteral("2024-03-14");

// Animal numbers of the fixture: a Korean beef cow, an imported bull whose
// sex reads "해당무", and one that is in no master.
inline const QString Cow = QStringLiteral("002012345678");
inline const QString Bull = QStringLiteral("410099999999");
inline const QString Unknown = QStringLiteral("009999999999");

struct SaleFixture
{
    LinkFixture fixture;
    SaleFixture()
    {
        MartFg = false;
        PosNo = QStringLiteral("0021");
        WorkDate = QStringLiteral("2024-03-15");
        const char *const rows[] = {
            "insert into mm_cust (cust_cd, cust_nm) values ('M01', '김철수')",
            "insert into mm_cust (cust_cd, cust_nm) values ('M02', '이영희')",
            "insert into ds_big (big_cd, big_nm) values ('01', '국내산')",
            "insert into ds_big (big_cd, big_nm) values ('41', '호주산')",
            "insert into ds_yuk (big_cd, yuk_cd, yuk_nm) values ('01', '0110', '한우')",
            "insert into ds_yuk (big_cd, yuk_cd, yuk_nm) values ('41', '4120', '수입우')",
            "insert into ds_sex (sex_cd, sex_nm) values ('1', '암')",
            "insert into ds_sex (sex_cd, sex_nm) values ('9', '해당무')",
            "insert into ds_part (big_cd, yuk_cd, part_cd, part_nm) values ('01', '0110', '011001', '등심')",
            "insert into ds_part (big_cd, yuk_cd, part_cd, part_nm) values ('01', '0110', '011002', '안심')",
            "insert into ds_part (big_cd, yuk_cd, part_cd, part_nm) values ('41', '4120', '412001', '갈비')",
            "insert into ds_id_mst (id_no, big_cd, yuk_cd, sex_cd, grd_cd, dochuk_nm, dochuk_dt) values "
            "('002012345678', '01', '0110', '1', '1+', '협신식품', '2024-03-10')",
            "insert into ds_id_mst (id_no, big_cd, yuk_cd, sex_cd, grd_cd, dochuk_nm, dochuk_dt) values "
            "('410099999999', '41', '4120', '9', '', '호주도축장', '2024-02-01')",
        };
        for (const char *row : rows)
            QVERIFY(Exec(QString::fromUtf8(row)));
    }
};

// A production label of plant 01 made on 15 March 2024: part code, grams and
// serial as given.
inline QString Label(const char *part, int grams, int serial)
{
    return QStringLiteral("01240315") + QLatin1String(part) + QStringLiteral("%1").arg(grams, 6, 10, QLatin1Char('0'))
           + QStringLiteral("%1").arg(serial, 4, 10, QLatin1Char('0'));
}

// A stored sale line of this fixture's shape.
inline void StoreSale(const char *pos, const QString &date, const char *cust, qint64 tt, qint64 sun,
                      const QString &prod = QString(), double kg = 1)
{
    QVERIFY(Exec(QStringLiteral("insert into ds_sale_tt (pos_no, sale_dt, cust_cd, tt_no, sun_bun, prod_no, sale_wt, "
                                "big_cd, yuk_cd, sex_cd, grd_cd, part_cd) values (?, ?, ?, ?, ?, ?, ?, '01', '0110', "
                                "'1', '1+', '011001')"),
                 {QLatin1String(pos), date, QLatin1String(cust), tt, sun,
                  prod.isEmpty() ? QStringLiteral("P%1-%2-%3").arg(QLatin1String(pos)).arg(tt).arg(sun) : prod, kg}));
}
