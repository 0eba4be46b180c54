/*
 * Runs the sales history on TListScreen; this class supplies the statements and texts that the
 * base asks for. Every statement is filtered by Where on the three values of lineOwner: PosNo,
 * shownSaleDt and CustCd. As a result, the list, the totals and a delete all cover the same
 * terminal, date and customer. No query runs while CustCd is empty. A customer pick reloads at
 * once, while a date pick waits for the next load.
 */
#include "purchasing/frmds_sale_tt.h"

#include "core/globals.h"
#include "core/kit/dialogs/frmcalander.h"
#include "core/money.h"
#include "core/settings.h"
#include "purchasing/frmfindcust.h"
#include "purchasing/saleline.h"

QPointer<TFrmDs_sale_tt> FrmDs_sale_tt;

namespace {

const ControlDef Layout[] = {
    Ctl::Shape("p_top", 1, 0, 238, 24).color(TopBarDown),
    Ctl::Label("L_title", 4, 4, 232, 16, "판매 내역 조회").fontColor(clWhite),
    Ctl::Shape("s_sale_dt", 1, 25, 117, 28),
    Ctl::Shape("s_cust_nm", 119, 25, 119, 28),
    Ctl::Button("b_sale_dt", 2, 26, 115, 26).color(0xFFDFDF).action(),
    Ctl::Button("b_cust_nm", 120, 26, 117, 26, "회원 미선택").color(clAqua).action(),
    Ctl::Grid("StringGrid1", 1, 54, 202, 228),
    Ctl::Shape("s_first", 205, 54, 33, 57),
    Ctl::Shape("s_prior", 205, 111, 33, 57),
    Ctl::Shape("s_next", 205, 168, 33, 57),
    Ctl::Shape("s_last", 205, 225, 33, 57),
    Ctl::Button("b_first", 206, 55, 31, 55, "△").action(),
    Ctl::Button("b_prior", 206, 112, 31, 55, "▲").action(),
    Ctl::Button("b_next", 206, 169, 31, 55, "▼").action(),
    Ctl::Button("b_last", 206, 226, 31, 55, "▽").action(),
    Ctl::Shape("s_Cnt", 1, 283, 237, 22),
    Ctl::Label("L_Cnt", 4, 286, 231, 16).fontColor(clBlue),
    Ctl::Shape("s_cancel", 1, 306, 117, 33),
    Ctl::Shape("s_close", 119, 306, 119, 33),
    Ctl::Button("b_cancel", 2, 307, 115, 31, "선택 삭제").color(0xACD6FF).action(),
    Ctl::Button("b_close", 120, 307, 117, 31, "닫기").action(),
    // Outside the visible width; the list loads on show and after each pick.
    Ctl::Button("b_query", 250, 54, 60, 22, "검색").action().hidden(),
};

// Only the first five columns are shown; the others carry each line's
// identity (the delete uses the raw values kept with the row).
const GridColumn Columns[] = {
    {"육종", 32, Qt::AlignCenter, Wraps},
    {"성별", 30, Qt::AlignCenter, Wraps},
    {"등급", 29, Qt::AlignCenter},
    {"부위명", 69, Qt::AlignCenter, Wraps},
    {"중량", 41, Qt::AlignRight},
    {"pos_no", 0, Qt::AlignLeft, Hidden},
    {"sale_dt", 65, Qt::AlignLeft, Hidden},
    {"tt_no", 0, Qt::AlignLeft, Hidden},
    {"sun_bun", 0, Qt::AlignLeft, Hidden},
    {"big_nm", 54, Qt::AlignCenter, Hidden},
};
// Names the hidden columns that identify a line; DeleteOne passes the key values to SaleLineDelete
// unchanged.
const char *const Keys[] = {"pos_no", "sale_dt", "tt_no", "sun_bun"};
// The grade and the weight are the line's own: their widest is read with the count.
const ListFigure Figures[] = {{2, "A.grd_cd", true}, {4, "A.sale_wt"}};

// countWhenEmpty is off, and Figures names the grade and weight columns whose extremes
// FigureExtremes adds to CountSelect.
const ListDef Def = [] {
    ListDef def;
    def.grid = {Columns, 10, 0, false};
    def.fill = ListDef::Fill::Numbers;
    def.keyColumns = Keys;
    def.countWhenEmpty = false;
    def.figures = Figures;
    return def;
}();

// Shared by ListSelect and CountSelect; its three placeholders take lineOwner's values in order:
// terminal, shown date, customer.
const QString Where = QStringLiteral(" where A.pos_no = ? and A.sale_dt = ? and A.cust_cd = ?");

} // namespace

TFrmDs_sale_tt::TFrmDs_sale_tt(QWidget *parent)
    : TListScreen("FrmDs_sale_tt", Layout, Def, parent)
{
    onClicks<TFrmDs_sale_tt>(
        {{"b_cust_nm", &TFrmDs_sale_tt::b_cust_nmClick}, {"b_sale_dt", &TFrmDs_sale_tt::b_sale_dtClick}});
    StringGrid1->setFocusPolicy(Qt::NoFocus);
    L_Cnt->setAlignment(Qt::AlignCenter);
}

void TFrmDs_sale_tt::FormShow()
{
    // Both buttons are set before TListScreen::FormShow, so anything it loads already uses the
    // reset date and the current customer; a date picked on an earlier visit is not kept.
    showDate(WorkDate);
    b_cust_nm->setText(CustCd.isEmpty() ? QStringLiteral("회원 미선택") : CustNm);
    TListScreen::FormShow();
}

bool TFrmDs_sale_tt::CanQuery() const
{
    // An empty CustCd stops the query, so the history waits for a chosen customer.
    return !CustCd.isEmpty();
}

QVariantList TFrmDs_sale_tt::lineOwner() const
{
    return {PosNo, shownSaleDt, CustCd};
}

SqlStatement TFrmDs_sale_tt::ListSelect() const
{
    // Left outer joins keep a line whose code has no row in ds_big, ds_yuk, ds_sex or ds_part,
    // with that name null. The select order matches Columns: the five shown columns, then the four
    // key columns and big_nm.
    return {QStringLiteral("select C.yuk_nm, D.sex_nm, A.grd_cd, E.part_nm, A.sale_wt, A.pos_no, A.sale_dt, "
                           "A.tt_no, A.sun_bun, B.big_nm from ds_sale_tt A "
                           "left outer join ds_big B on A.big_cd = B.big_cd "
                           "left outer join ds_yuk C on A.yuk_cd = C.yuk_cd "
                           "left outer join ds_sex D on A.sex_cd = D.sex_cd "
                           "left outer join ds_part E on A.part_cd = E.part_cd")
                + Where,
            lineOwner()};
}

SqlStatement TFrmDs_sale_tt::CountSelect() const
{
    // FigureExtremes puts the extreme columns for Figures between the sum and the from clause; the
    // count and the sum cover the same lines as the list.
    return {QStringLiteral("select count(*) as cnt_, sum(sale_wt) as sale_wt") + FigureExtremes()
                + QStringLiteral(" from ds_sale_tt A") + Where,
            lineOwner()};
}

QString TFrmDs_sale_tt::CountText(const QSqlRecord &row) const
{
    // A null count yields no text at all.
    if (row.value(0).isNull())
        return {};
    const qint64 count = row.value(0).toLongLong();
    // With no matching lines, sum(sale_wt) is null in SQL, so a zero count takes an empty Money
    // instead of reading that null.
    const Money total = count == 0 ? Money() : StoredAmount(row.value(1));
    return QStringLiteral("합계 : ") + FormatNumber2(total) + QStringLiteral("   자료수 : ")
           + FormatNumber(Money::fromWhole(count));
}

QString TFrmDs_sale_tt::DeleteQuestion(int row) const
{
    QStringList shown;
    // Only columns 1 to 4 of the chosen row are joined by slashes; column 0 is left out of the
    // question.
    for (int col = 1; col <= 4; ++col)
        shown << StringGrid1->cell(col, row);
    return QStringLiteral("선택된 데이타:\r\n\r\n") + shown.join(QStringLiteral(" / "))
           + QStringLiteral("  \r\n\r\n삭제하시겠습니까?");
}

SqlStatement TFrmDs_sale_tt::DeleteOne(const QVariantList &key) const
{
    return {SaleLineDelete, key};
}

SqlStatement TFrmDs_sale_tt::DeleteAll() const
{
    // The history has no delete of every line (no b_delete_all).
    return {};
}

void TFrmDs_sale_tt::b_cust_nmClick()
{
    if (!PickCustomer(QStringLiteral("판매조회 > 회원 선택")))
        return;
    b_cust_nm->setText(CustNm);
    // Reloads at once, so the list follows the new CustCd without another tap.
    b_queryClick();
}

void TFrmDs_sale_tt::b_sale_dtClick()
{
    // The list follows the new date at its next load (a customer pick or a delete).
    if (const std::optional<QString> date = PickDateDialog(QStringLiteral("판매업무 > 판매일 선택")))
        showDate(*date);
}

void TFrmDs_sale_tt::showDate(const QString &date)
{
    shownSaleDt = date;
    b_sale_dt->setText(date);
}
