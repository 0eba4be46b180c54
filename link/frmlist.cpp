#include "link/frmlist.h"

#include "core/database.h"
#include "core/globals.h"
#include "core/kit/dialogs/frmmsg.h"
#include "core/kit/dialogs/frmwait.h"
#include "core/kit/gridquery.h"
#include "core/kit/screenroutines.h"
#include "core/kit/widgets/afterfirstpaint.h"
#include "link/batchsender.h"
#include "link/pclink.h"

const QString TListScreen::NothingDeleted = QStringLiteral("삭제할 데이타가 없습니다.");

namespace {

const QString NoServer = QStringLiteral("서버연결이 되지 않았음");

QStringList texts(std::span<const char *const> list)
{
    QStringList result;
    for (const char *text : list)
        result << QString::fromUtf8(text);
    return result;
}

} // namespace

UploadPause NoticePause(const QString &text)
{
    return [text](int rowCount) {
        ShowWait(text + QString::number(rowCount) + QStringLiteral("건"), false, 1000);
    };
}

TListScreen::TListScreen(const char *formName, std::span<const ControlDef> layout, const ListDef &def,
                         QWidget *parent)
    : TScreen(formName, layout, parent), def(def)
{
    setTakesScreenTitle(true);
    StringGrid1->applyLayout(def.grid);
    StringGrid1->setFiguresMeasuredApart(!def.figures.empty());
    const struct {
        const char *name;
        void (TListScreen::*handler)();
    } optional[] = {
        {"b_query", &TListScreen::b_queryClick},        {"b_cancel", &TListScreen::b_cancelClick},
        {"b_delete_all", &TListScreen::b_delete_allClick}, {"b_send_data", &TListScreen::b_send_dataClick},
        {"b_close", &TListScreen::b_closeClick},
    };
    for (const auto &button : optional)
        if (auto *b = Control<TSpeedButton>(this, button.name))
            connectClick(b, [this, handler = button.handler] { (this->*handler)(); });
    onMoveButtons(StringGrid1);
    if (e_find_cd) {
        // Scans typed during the upload are the filter's, once it is done.
        holdScansWhileBusy(e_find_cd);
        onEnter<TListScreen>({{"e_find_cd", &TListScreen::b_queryClick}}, OtherEnters::PassedOn);
    }
    if (auto *b = Control<TSpeedButton>(this, "b_ok2"))
        connectClick(b, [] { EnterKey_(); });
    connect(StringGrid1, &TStringGrid::currentCellChanged, this, [this] { showSelection(); });
}

QString TListScreen::filterText() const
{
    return e_find_cd ? e_find_cd->text() : QString();
}

QString TListScreen::SelectionText(int) const
{
    return {};
}

QString TListScreen::DeleteAllQuestion() const
{
    return QString::fromUtf8(def.deleteAllQuestion);
}

void TListScreen::FormShow()
{
    L_Cnt->setColor(clWhite);
    L_Cnt->clear();
    if (L_selected) {
        L_selected->setColor(clWhite);
        L_selected->clear();
    }
    ClearList();
    // The rows are painted first; the count line, whose select reads every
    // line, follows as soon as the screen is up.
    countAfterShowing = true;
    if (CanQuery())
        b_queryClick();
    countAfterShowing = false;
    if (e_find_cd) {
        e_find_cd->setFocus();
        e_find_cd->selectAll();
    }
}

void TListScreen::ClearList()
{
    StringGrid1->clearRows();
    listed.reset();
}

void TListScreen::b_queryClick()
{
    ClearList();
    if (!CanQuery())
        return;
    const SqlStatement select = ListSelect();
    // The grid reads the rows as they are shown, forward only: it holds no
    // more than the rows read so far.
    QSqlQuery query(Database1().Connection());
    query.setForwardOnly(true);
    if (!OpenQuery(query, select.sql, select.values))
        return;
    const QStringList keys = texts(def.keyColumns);
    switch (def.fill) {
    case ListDef::Fill::Numbers:
        GridFromQuery(query, StringGrid1, keys);
        break;
    case ListDef::Fill::Whole:
        GridFromQueryWhole(query, StringGrid1, keys);
        break;
    case ListDef::Fill::Lines:
        GridFromQueryLines(query, StringGrid1, texts(def.lineLabels), keys);
        break;
    }
    listed = select;
    listingShown();
}

void TListScreen::listingShown()
{
    if (def.filterOnce && e_find_cd)
        e_find_cd->clear();
    if (countAfterShowing)
        new AfterFirstPaint(StringGrid1->viewport(), [this] { showCountLine(); });
    else
        showCountLine();
    showSelection();
    if (e_find_cd) {
        e_find_cd->setFocus();
        e_find_cd->selectAll();
    }
}

void TListScreen::showCountLine()
{
    if (StringGrid1->hasDataRows() || def.countWhenEmpty)
        ShowListCount();
    else
        L_Cnt->clear();
}

void TListScreen::ShowListCount()
{
    L_Cnt->setText(QString::fromUtf8(def.countBefore));
    const SqlStatement count = CountSelect();
    QSqlQuery &query = QySelect();
    if (!OpenQuery(query, count.sql, count.values))
        return;
    // The figure whole, in a smaller type where the line is narrow.
    if (query.next()) {
        L_Cnt->setTextWhole(CountText(query.record()));
        widenFigures(query);
    }
    query.finish();
}

QString TListScreen::FigureExtremes() const
{
    // One aggregate a figure, each costing the pass over every line: a code
    // by its longest; a number by its largest size, measured as a negative
    // one so that its minus sign has room whichever sign the widest has.
    QString fields;
    for (const ListFigure &figure : def.figures)
        fields += (figure.code ? QStringLiteral(", null, null, max(length(%1))") : QStringLiteral(", -max(abs(%1)), null, null"))
                      .arg(QString::fromUtf8(figure.field));
    return fields;
}

void TListScreen::widenFigures(const QSqlQuery &count)
{
    if (def.figures.empty())
        return;
    std::vector<int> cols;
    for (const ListFigure &figure : def.figures)
        cols.push_back(figure.col);
    StringGrid1->widenFigures(count, count.record().count() - 3 * int(cols.size()), cols);
}

void TListScreen::showSelection()
{
    const int row = StringGrid1->selectedRow();
    if (L_selected && StringGrid1->hasDataRows() && row >= 1)
        L_selected->setTextWhole(SelectionText(row));
}

void TListScreen::forgetDeleted()
{
    if (L_selected)
        L_selected->clear();
}

int TListScreen::deleteRows(const SqlStatement &statement)
{
    TransactionScope tx;
    if (!tx.Exec(statement.sql, statement.values))
        return -1;
    const int removed = tx.Query().numRowsAffected();
    return tx.Commit() ? removed : -1;
}

void TListScreen::b_cancelClick()
{
    const int row = StringGrid1->selectedRow();
    if (!StringGrid1->hasDataRows() || row < 1)
        return;
    if (!Ask(DeleteQuestion(row)))
        return;
    // The row's own key, as it was read: never a text taken back from its cells.
    const int removed = deleteRows(DeleteOne(StringGrid1->rowKey(row)));
    if (removed < 0) {
        Say(CannotDelete);
        return;
    }
    forgetDeleted();
    if (removed == 0) {
        Say(NothingDeleted);
    }
    if (e_find_cd)
        e_find_cd->clear();
    // The one line gone from a listing that would read the same rows again:
    // the rest stay as they were read, shown as after a new listing.
    if (removed == 1 && listsTheSame()) {
        StringGrid1->removeDataRow(row);
        StringGrid1->scrollToTop();
        StringGrid1->selectRow(1);
        listingShown();
        return;
    }
    b_queryClick();
}

bool TListScreen::listsTheSame() const
{
    if (!listed || !CanQuery())
        return false;
    const SqlStatement now = ListSelect();
    return now.sql == listed->sql && now.values == listed->values;
}

void TListScreen::b_delete_allClick()
{
    if (!StringGrid1->hasDataRows())
        return;
    if (!Ask(DeleteAllQuestion()))
        return;
    if (deleteRows(DeleteAll()) < 0) {
        Say(CannotDelete);
        return;
    }
    forgetDeleted();
    if (e_find_cd)
        e_find_cd->clear();
    ClearList();
    ShowListCount();
}

void TListScreen::b_send_dataClick()
{
    // The pauses run the event loop: nothing else of this screen may start.
    const BusyScope busy(this);
    if (!PingPc()) {
        Say(NoServer);
        return;
    }
    for (const ListUpload &upload : def.uploads) {
        UploadOptions options;
        options.ping = false; // one ping serves every batch of the list
        if (upload.notice)
            options.pause = NoticePause(QString::fromUtf8(upload.notice));
        const UploadResult result = SendUploadBatch(*upload.batch, options);
        if (upload.notice)
            ShowWait(QString(), true, 10);
        switch (result) {
        case UploadResult::Sent:
            continue;
        case UploadResult::NothingToSend:
            if (upload.emptyText) {
                Say(QString::fromUtf8(upload.emptyText));
            }
            if (upload.optional)
                continue;
            return;
        case UploadResult::PingFailed:
        case UploadResult::LinkLost:
            // Frames that were not handed to the link never reached the PC.
            Say(NoServer);
            return;
        case UploadResult::QueryFailed: // logged; nothing was sent
        case UploadResult::Busy:
            return;
        }
    }
    if (def.doneText) {
        Say(QString::fromUtf8(def.doneText));
    }
}

void TListScreen::b_closeClick()
{
    DlgOk = false;
    close();
}
