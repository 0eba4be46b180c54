/*
 * Provides the shared list screen for tables of item codes. Every query joins the screen's table A
 * to mm_items B on item_cd, so each row shows its item's name. A filter that is not empty matches
 * the code or the name anywhere. Each grid cell in column 0 holds lines separated by carriage
 * returns, each of the form label:value, and SelItem reads them back for the selection line and
 * the delete question. A single delete goes by item_cd alone, and the delete-all empties the whole
 * table.
 */
#include "stock/frmitemlist.h"

#include "link/pcframe.h"
#include "stock/itemrows.h"

namespace {

// Both lists have this form; only their design titles differ.
const ControlDef ItemListLayout[] = {
    Ctl::Shape("p_top", 1, 24, 237, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 28, 140, 16).fontColor(clWhite),
    Ctl::Button("b_ok2", 146, 26, 43, 20, "엔터").action(),
    Ctl::Button("b_inputKey", 192, 26, 43, 20, "입력키").action(),
    Ctl::Shape("s_find_cd", 0, 49, 82, 21),
    Ctl::Button("b_find_cd", 1, 50, 80, 19, "바코드.명"),
    Ctl::Edit("e_find_cd", 84, 49, 153, 21),
    // The strip under the grid holds two lines of the smallest type: a long
    // code and name in the selected row's line.
    Ctl::Grid("StringGrid1", 0, 73, 236, 211),
    Ctl::Shape("s_find_cd1", 0, 284, 236, 20),
    Ctl::Label("L_Cnt", 5, 287, 70, 14),
    Ctl::Label("L_selected", 80, 285, 153, 18),
    Ctl::Shape("s_cancel", 1, 304, 58, 36),
    Ctl::Shape("s_delete_all", 60, 304, 58, 36),
    Ctl::Shape("s_send_data", 119, 304, 58, 36),
    Ctl::Shape("s_close", 178, 304, 58, 36),
    Ctl::Button("b_cancel", 2, 305, 56, 34, "삭제").action(),
    Ctl::Button("b_delete_all", 61, 305, 56, 34, "전취").action(),
    Ctl::Button("b_send_data", 120, 305, 56, 34, "전송").action(),
    Ctl::Button("b_close", 179, 305, 56, 34, "닫기").action(),
    // Enter in the filter field lists; the button itself is never shown.
    Ctl::Button("b_query", 250, 49, 60, 21, "검색").action().hidden(),
};

} // namespace

TItemListScreen::TItemListScreen(const char *formName, const char *designTitle, const ListDef &def,
                                 const char *table, const char *columns, QWidget *parent)
    : TListScreen(formName, ItemListLayout, def, parent), table(QLatin1String(table)), columns(QLatin1String(columns))
{
    // The title comes from the subclass, since both lists share one layout.
    bind<QLabel>("L_title")->setText(QString::fromUtf8(designTitle));
}

SqlStatement TItemListScreen::joined(const QString &what) const
{
    SqlStatement select{QLatin1String("select ") + what + QLatin1String(" from ") + table +
                            QLatin1String(" A left outer join mm_items B on (A.item_cd = B.item_cd)"),
                        {}};
    // Both placeholders get the same pattern. For example, the filter "880" becomes "%880%", which
    // matches any code or name containing 880.
    if (!filterText().isEmpty()) {
        select.sql += QLatin1String(" where A.item_cd like ? or B.item_nm like ?");
        const QString pattern = QLatin1Char('%') + filterText() + QLatin1Char('%');
        select.values = {pattern, pattern};
    }
    return select;
}

SqlStatement TItemListScreen::ListSelect() const
{
    SqlStatement select = joined(columns);
    // The ordering is appended after any where clause that joined added.
    select.sql += QLatin1String(" order by B.item_nm");
    return select;
}

SqlStatement TItemListScreen::CountSelect() const
{
    // count(A.item_cd) counts the table's rows with a code; the left join keeps the rows that have
    // no mm_items entry.
    return joined(QStringLiteral("count(A.item_cd) as cnt_"));
}

QString TItemListScreen::CountText(const QSqlRecord &row) const
{
    return CountLine(row.value(0).toLongLong());
}

QString TItemListScreen::SelItem(int row, int line) const
{
    const QString cell = StringGrid1->cell(0, row);
    return GetToken(GetToken(cell, QLatin1Char('\r'), line), QLatin1Char(':'), 2).trimmed();
}

QString TItemListScreen::SelectionText(int row) const
{
    // For a row with code 8801 and name 사과, this gives "> 8801>사과".
    return QLatin1String("> ") + SelItem(row, 1) + QLatin1Char('>') + SelItem(row, 2);
}

QString TItemListScreen::DeleteQuestion(int row) const
{
    return QStringLiteral("바코드 : ") + SelItem(row, 1) + QLatin1String("\r\n") + QStringLiteral("상품명 : ") +
           SelItem(row, 2) + QStringLiteral("\r\n\r\n삭제하시겠습니까?");
}

SqlStatement TItemListScreen::DeleteOne(const QVariantList &key) const
{
    // key holds the row's item_cd, so every row of the table with that code is removed.
    return {QLatin1String("delete from ") + table + QLatin1String(" where item_cd = ?"), key};
}

SqlStatement TItemListScreen::DeleteAll() const
{
    return {QLatin1String("delete from ") + table, {}};
}
