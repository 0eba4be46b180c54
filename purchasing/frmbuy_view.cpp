/*
 * Lists the purchase lines of one date and supplier, each grid row a block of five labelled lines,
 * for TListScreen to search, count, delete and upload. The screen supplies the statements:
 * linesOfTheDay builds the shared select that ListSelect and a searched CountSelect extend, and
 * deletes take a row's stored date, supplier and item code. Its date lives in shownBuyDt, set by
 * FormShow from WorkDate or by its own date picker, while the supplier in every statement is the
 * program's ComCd.
 */
#include "purchasing/frmbuy_view.h"

#include "core/globals.h"
#include "core/kit/dialogs/frmcalander.h"
#include "core/money.h"
#include "core/settings.h"
#include "link/commandtable.h"
#include "purchasing/frmmm_com.h"

QPointer<TFrmBuy_view> FrmBuy_view;

namespace {

const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 0, 238, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 4, 140, 16, "매입내역 조회").fontColor(clWhite),
    Ctl::Button("b_ok2", 148, 2, 44, 20, "엔터").action(),
    Ctl::Button("b_inputKey", 194, 2, 43, 20, "입력키").action(),
    Ctl::Shape("s_buy_dt", 1, 25, 90, 24),
    Ctl::Shape("s_com_nm", 92, 25, 146, 24),
    Ctl::Button("b_buy_dt", 2, 26, 88, 22).action(),
    Ctl::Button("b_com_nm", 93, 26, 144, 22, "거래처 미선택").action(),
    Ctl::Shape("s_find_cd", 1, 50, 78, 24),
    Ctl::Button("b_find_cd", 2, 51, 76, 22, "바코드.명"),
    Ctl::Edit("e_find_cd", 80, 50, 158, 24),
    Ctl::Grid("StringGrid1", 1, 76, 237, 190),
    Ctl::Label("L_Cnt", 2, 268, 236, 16).fontColor(clBlue),
    Ctl::Label("L_selected", 2, 285, 236, 16).fontColor(clBlue),
    Ctl::Shape("s_cancel", 1, 304, 59, 36),
    Ctl::Shape("s_delete_all", 60, 304, 59, 36),
    Ctl::Shape("s_send_data", 119, 304, 59, 36),
    Ctl::Shape("s_close", 178, 304, 60, 36),
    Ctl::Button("b_cancel", 2, 305, 57, 34, "삭제").action(),
    Ctl::Button("b_delete_all", 61, 305, 57, 34, "전취").action(),
    Ctl::Button("b_send_data", 120, 305, 57, 34, "전송").action(),
    Ctl::Button("b_close", 179, 305, 58, 34, "닫기").action(),
    // Enter in the search field lists; this one is never shown.
    Ctl::Button("b_query", 250, 50, 60, 24, "검색").action().hidden(),
};

// One column holds each line's whole text block.
const GridColumn Columns[] = {{"", 236}};
// Labels of a row's five lines, matching ListSelect's first five columns; DeleteQuestion finds the
// name by the second label.
const char *const Lines[] = {"바코드 : ", "상품명 : ", "구매가 : ", "수   량 : ", "금   액 : "};
// A line's own identity: a delete never depends on what the screen shows now.
const char *const Keys[] = {"buy_dt", "com_cd", "item_cd"};
// Index in Lines of the name line, which is also its place in a cell split at carriage returns.
constexpr int NameLine = 1;

// New items first, so the PC knows them before the purchases that name them.
const ListUpload Uploads[] = {
    {&Upload::NewItems, nullptr, nullptr, true},
    {&Upload::MartPurchases, "매입 데이타 전송중..  ", "매입잡은 데이타 없음"},
};

const ListDef Def = [] {
    ListDef def;
    def.grid = {Columns, 0, 0, true, 2};
    def.fill = ListDef::Fill::Lines;
    def.lineLabels = Lines;
    def.keyColumns = Keys;
    def.uploads = Uploads;
    def.doneText = "매입데이타 전송완료..";
    return def;
}();

} // namespace

TFrmBuy_view::TFrmBuy_view(QWidget *parent)
    : TListScreen("FrmBuy_view", Layout, Def, parent)
{
    onClicks<TFrmBuy_view>({{"b_com_nm", &TFrmBuy_view::b_com_nmClick}, {"b_buy_dt", &TFrmBuy_view::b_buy_dtClick}});
}

void TFrmBuy_view::FormShow()
{
    // The date is set before TListScreen::FormShow runs, so anything it lists uses the program's
    // work date.
    showDate(WorkDate);
    // ComCd decides, not ComNm: with no supplier code, the button says that none is picked.
    b_com_nm->setText(ComCd.isEmpty() ? QStringLiteral("거래처 미선택") : ComNm);
    TListScreen::FormShow();
}

bool TFrmBuy_view::CanQuery() const
{
    // No supplier means no query, since every statement binds ComCd.
    return !ComCd.isEmpty();
}

SqlStatement TFrmBuy_view::linesOfTheDay(const QString &columns) const
{
    // The left join keeps lines whose item has no master row; their name reads as null.
    SqlStatement select{QStringLiteral("select ") + columns +
                            QStringLiteral(" from tt_buy A left outer join mm_items B on A.item_cd = B.item_cd "
                                           "where A.buy_dt = ? and A.com_cd = ?"),
                        {shownBuyDt, ComCd}};
    if (!filterText().isEmpty()) {
        // A search of 42 binds %42% twice, once for the code and once for the name, so either may
        // match.
        const QString pattern = QLatin1Char('%') + filterText() + QLatin1Char('%');
        select.sql += QStringLiteral(" and (A.item_cd like ? or B.item_nm like ?)");
        select.values << pattern << pattern;
    }
    return select;
}

SqlStatement TFrmBuy_view::ListSelect() const
{
    SqlStatement select = linesOfTheDay(
        QStringLiteral("A.item_cd, B.item_nm, A.buy_pp, A.buy_cnt, A.buy_amt, A.buy_dt, A.com_cd"));
    // Sorted by name first, with the item code breaking ties between lines of one name.
    select.sql += QStringLiteral(" order by B.item_nm, A.item_cd");
    return select;
}

SqlStatement TFrmBuy_view::CountSelect() const
{
    // Without a search the names are not needed: an item code is an item
    // master's key, so the join adds no line and the count is the same.
    if (filterText().isEmpty())
        return {QStringLiteral("select count(A.buy_amt), sum(A.buy_amt) from tt_buy A "
                               "where A.buy_dt = ? and A.com_cd = ?"),
                {shownBuyDt, ComCd}};
    return linesOfTheDay(QStringLiteral("count(A.buy_amt), sum(A.buy_amt)"));
}

QString TFrmBuy_view::CountText(const QSqlRecord &row) const
{
    // count(A.buy_amt) counts lines that have an amount, and sum is null over none, so a zero
    // count shows a zero sum. Three lines of 1000, 2000 and 500 show a sum of 3500 and a count of
    // 3.
    const Money count = Money::fromWhole(row.value(0).toLongLong());
    const Money sum = count == Money() ? Money() : StoredAmount(row.value(1));
    return QStringLiteral("합계:") + FormatNumber(sum) + QStringLiteral("   건수:") + FormatNumber(count);
}

QString TFrmBuy_view::SelectionText(int row) const
{
    // Key position 2 is item_cd, by the order of Keys.
    return QStringLiteral("> ") + StringGrid1->rowKey(row).value(2).toString();
}

QString TFrmBuy_view::DeleteQuestion(int row) const
{
    // The name is cut from the cell: the text is split at carriage returns, and the second line,
    // minus the label's length, is what remains.
    const QString nameLine = StringGrid1->cell(0, row).split(QLatin1Char('\r')).value(NameLine);
    return QStringLiteral("바코드 : ") + StringGrid1->rowKey(row).value(2).toString() +
           QStringLiteral("\r\n상품명 : ") + nameLine.mid(QString::fromUtf8(Lines[NameLine]).size()) +
           QStringLiteral("\r\n\r\n삭제하시겠습니까?");
}

SqlStatement TFrmBuy_view::DeleteOne(const QVariantList &key) const
{
    // The key arrives in Keys order (date, supplier, item code), which is the order of the
    // placeholders.
    return {QStringLiteral("delete from tt_buy where buy_dt = ? and com_cd = ? and item_cd = ?"), key};
}

SqlStatement TFrmBuy_view::DeleteAll() const
{
    // Every line of the date and supplier, also those the search hides.
    return {QStringLiteral("delete from tt_buy where buy_dt = ? and com_cd = ?"), {shownBuyDt, ComCd}};
}

QString TFrmBuy_view::DeleteAllQuestion() const
{
    // Names the supplier as the button shows it.
    return QStringLiteral("거래처:") + b_com_nm->text() + QStringLiteral("\r\n\r\n데이타를 삭제하시겠습니까?");
}

void TFrmBuy_view::b_com_nmClick()
{
    if (!PickSupplier(QStringLiteral("매입조회 > 거래처 선택")))
        return;
    // Relisted at once under the new supplier.
    b_com_nm->setText(ComNm);
    b_queryClick();
}

void TFrmBuy_view::b_buy_dtClick()
{
    const std::optional<QString> date = PickDateDialog(QStringLiteral("매입조회 > 매입일 선택"));
    if (!date)
        return;
    // showDate changes only this screen's date, not WorkDate.
    showDate(*date);
    // The list shows the lines of the date its deletes use.
    b_queryClick();
}

void TFrmBuy_view::showDate(const QString &date)
{
    // Field and button are set together, so the shown date is the date the statements bind.
    shownBuyDt = date;
    b_buy_dt->setText(date);
}
