/*
 * The statements of the scan list over one ScanListDef table. The listing returns (date, prod_no)
 * rows ordered by date, then code, and can be narrowed to one exact code. The count covers the
 * whole table, and the deletes remove one (date, code) pair or every row. The grid's row key
 * supplies the pair, date first and code second; both the question and the delete read it in that
 * order. TListScreen runs these statements and shows their results.
 */
#include "link/frmscanlist.h"

#include "core/money.h"

namespace {

const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 24, 237, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 28, 229, 16).fontColor(clWhite),
    Ctl::Shape("s_find_cd", 0, 49, 82, 21),
    Ctl::Button("b_find_cd", 1, 50, 80, 19),
    Ctl::Edit("e_find_cd", 84, 49, 153, 21),
    Ctl::Grid("StringGrid1", 0, 73, 237, 212).fontPixels(11),
    Ctl::Shape("s_find_cd1", 0, 286, 236, 17),
    Ctl::Label("L_Cnt", 5, 288, 226, 13),
    Ctl::Shape("s_cancel", 1, 304, 58, 36),
    Ctl::Shape("s_delete_all", 60, 304, 58, 36),
    Ctl::Shape("s_send_data", 119, 304, 58, 36),
    Ctl::Shape("s_close", 178, 304, 58, 36),
    Ctl::Button("b_cancel", 2, 305, 56, 34, "선택 삭제").action(),
    Ctl::Button("b_delete_all", 61, 305, 56, 34, "전체 삭제").action(),
    Ctl::Button("b_send_data", 120, 305, 56, 34, "전송").action(),
    Ctl::Button("b_close", 179, 305, 56, 34, "닫기").action(),
    // Never shown: Enter in the filter field does the same.
    Ctl::Button("b_query", 250, 49, 60, 21, "검색").action().hidden(),
};

} // namespace

TScanList::TScanList(const char *formName, const ScanListDef &scans, const ListDef &def, QWidget *parent)
    : TListScreen(formName, Layout, def, parent), scans(scans)
{
    // The filter button takes its caption from the ScanListDef, since the Layout gives it none.
    bind<TSpeedButton>("b_find_cd")->setText(QString::fromUtf8(scans.codeCaption));
}

SqlStatement TScanList::ListSelect() const
{
    // Table and column names are spliced into the SQL text; only the filter code is a bound value.
    SqlStatement select{QStringLiteral("select %1, prod_no from %2").arg(QLatin1String(scans.dateColumn),
                                                                         QLatin1String(scans.table)),
                        {}};
    // The whole code: a part of one lists nothing.
    if (!filterText().isEmpty()) {
        select.sql += QStringLiteral(" where prod_no = ?");
        select.values << filterText();
    }
    select.sql += QStringLiteral(" order by %1, prod_no").arg(QLatin1String(scans.dateColumn));
    return select;
}

SqlStatement TScanList::CountSelect() const
{
    // The count ignores the filter, so L_Cnt shows the whole table's rows even while the grid
    // lists one code's.
    return {QStringLiteral("select count(*) from ") + QLatin1String(scans.table), {}};
}

QString TScanList::CountText(const QSqlRecord &row) const
{
    // The count goes through Money::fromWhole so FormatNumber formats it the same way as the other
    // figures.
    return QStringLiteral("건수:") + FormatNumber(Money::fromWhole(row.value(0).toLongLong()));
}

QString TScanList::DeleteQuestion(int row) const
{
    // A missing key value reads as an empty string through QList::value instead of failing.
    const QVariantList key = StringGrid1->rowKey(row);
    return QStringLiteral("일자 : ") + key.value(0).toString() + QStringLiteral("\r\n선택전표 : ") +
           key.value(1).toString() + QStringLiteral("\r\n\r\n삭제하시겠습니까?");
}

SqlStatement TScanList::DeleteOne(const QVariantList &key) const
{
    // The key is bound as it is: its first value to the date column, its second to prod_no,
    // matching the column order of ListSelect.
    return {QStringLiteral("delete from %1 where %2 = ? and prod_no = ?")
                .arg(QLatin1String(scans.table), QLatin1String(scans.dateColumn)),
            key};
}

SqlStatement TScanList::DeleteAll() const
{
    return {QStringLiteral("delete from ") + QLatin1String(scans.table), {}};
}
