#pragma once
// Driving the link's screens as a person does: open one as its opener does
// and act on it; and a device whose every table holds a row.

#include "core/kit/formbuilder.h"
#include "core/kit/screenframe.h"
#include "core/kit/widgets/controls.h"
#include "tests/support/connectedlink.h"
#include "tests/support/linkfixture.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/screens/screentest.h"

#include <QPointer>
#include <QtTest>
#include <functional>

// Opens the screen by class into global, as its opener does but without
// blocking, and runs steps on it; the screen is freed after them.
template <typename Form>
void OnScreen(QPointer<Form> &global, const char *formName, const std::function<void(QWidget *screen)> &steps)
{
    ScreenUnderTest<Form> screen(global, formName);
    steps(screen);
}

inline QStringList MemoLines(QWidget *screen)
{
    return Control<TMemo>(screen, "Memo1")->lines();
}

// The tables the handheld records work in, and those filled from the PC.
inline const QStringList &WorkTables()
{
    static const QStringList tables = {"ds_sale_tt", "ds_buy_tt", "tt_buy", "ds_buy_tmp", "tt_st",
                                       "ds_prod_st", "mm_bar", "tt_barprint", "mm_new_items"};
    return tables;
}

inline const QStringList &ReceivedTables()
{
    static const QStringList tables = {"mm_items", "mm_com", "mm_cust", "ds_id_mst", "ds_part", "ds_sex",
                                       "ds_big", "ds_yuk", "tt_web", "ds_prod_tmp"};
    return tables;
}

// One row in every work and received table.
inline void FillEveryTable()
{
    const char *const rows[] = {
        "insert into ds_sale_tt (pos_no, sale_dt, tt_no, sun_bun, item_cd) values ('0021', '2024-03-01', 1, 1, '880')",
        "insert into ds_buy_tt (buy_dt, prod_no) values ('2024-03-01', 'P1')",
        "insert into tt_buy (buy_dt, com_cd, item_cd) values ('2024-03-01', 'C1', '880')",
        "insert into ds_buy_tmp (buy_dt, prod_no, com_cd) values ('2024-03-01', 'P1', 'C1')",
        "insert into tt_st (item_cd) values ('880')",
        "insert into ds_prod_st (st_dt, prod_no) values ('2024-03-01', 'L1')",
        "insert into mm_bar (item_cd) values ('880')",
        "insert into tt_barprint (item_cd) values ('880')",
        "insert into mm_new_items (item_cd) values ('881')",
        "insert into mm_items (item_cd) values ('880')",
        "insert into mm_com (com_cd) values ('C1')",
        "insert into mm_cust (cust_cd) values ('M1')",
        "insert into ds_id_mst (id_no) values ('002012345678')",
        "insert into ds_part (part_cd) values ('P1')",
        "insert into ds_sex (sex_cd) values ('1')",
        "insert into ds_big (big_cd) values ('1')",
        "insert into ds_yuk (yuk_cd) values ('1')",
        "insert into tt_web (key_) values (1)",
        "insert into ds_prod_tmp (id_no) values ('002012345678')",
    };
    for (const char *sql : rows)
        QVERIFY2(Exec(QLatin1String(sql)), sql);
}

// The tables of both lists that are empty now.
inline QStringList EmptyTables()
{
    QStringList empty;
    for (const QStringList *list : {&WorkTables(), &ReceivedTables()})
        for (const QString &table : *list)
            if (CountRows(table) == 0)
                empty << table;
    return empty;
}

// Every frame sent before now has reached the PC once a ping is answered:
// what the PC received, without that ping.
inline QList<QByteArray> settled(Connected &link)
{
    if (!PingPc())
        return {};
    QList<QByteArray> frames = link.pc.frames();
    frames.removeLast();
    return frames;
}
