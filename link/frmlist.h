#pragma once
// The base of the list screens: a grid of recorded rows with their count line,
// the move buttons, a delete of the selected row and of every row, each after
// its question, and the upload of the table through the batch sender behind
// the busy notice. A list screen is its layout, its texts and batches (a
// ListDef) and its statements (the four overrides below); the base does the
// rest the same way for every list.
//
// Controls the base uses: StringGrid1 and L_Cnt always; e_find_cd (the filter
// field, Enter refreshes), L_selected, b_cancel, b_delete_all, b_send_data,
// b_first/b_prior/b_next/b_last, b_ok2 ("엔터") and b_close where the layout
// has them.

#include "core/kit/screen.h"
#include "core/kit/widgets/controls.h"
#include "core/kit/widgets/stringgrid.h"
#include "core/transactionscope.h"
#include "link/batchsender.h"

#include <QSqlRecord>
#include <optional>
#include <span>

// The pause of a list's upload: the busy notice with the screen's progress
// text and the row count ("매입 데이타 전송중..  " + count + "건") for 1000 ms.
// The notice stays up; the screen closes it after the batch with
// ShowWait("", true, 10), whatever the batch's result.
UploadPause NoticePause(const QString &text);

// One batch of a list's upload.
struct ListUpload
{
    const UploadBatch *batch;
    const char *notice = nullptr;    // busy notice before the count ("매입 데이타 전송중..  "); none: a plain pause
    const char *emptyText = nullptr; // said when the table is empty (nothing is sent then)
    bool optional = false;           // an empty table is skipped silently and the next batch follows
};

// A figure column measured in the count select's pass: the grid column and
// its field over the list's own table. A number is as wide as its largest
// size with a minus sign; a code's is as long as its longest.
struct ListFigure
{
    int col;
    const char *field;
    bool code = false;
};

struct ListDef
{
    GridLayout grid;
    enum class Fill { Numbers, Whole, Lines } fill = Fill::Whole;
    std::span<const char *const> lineLabels = {}; // Fill::Lines: the text before each field
    std::span<const char *const> keyColumns = {}; // result columns that are a row's key
    const char *countBefore = "";                 // L_Cnt while the count is read
    bool countWhenEmpty = true;                   // else an empty list leaves L_Cnt empty
    bool filterOnce = false;                      // the filter field is emptied by each query
    const char *deleteAllQuestion = "";
    std::span<const ListUpload> uploads = {};
    const char *doneText = nullptr; // said when every batch was sent
    // The figure columns whose widest values the count select gives, its
    // last fields (TListScreen::FigureExtremes), over the list's own table in
    // the pass it makes anyway: the grid makes none of its own over the rows.
    std::span<const ListFigure> figures = {};
};

class TListScreen : public TScreen
{
    Q_OBJECT

public:
    TListScreen(const char *formName, std::span<const ControlDef> layout, const ListDef &def,
                QWidget *parent = nullptr);

    // The texts the statements read.
    QString filterText() const;

    // Said when a confirmed delete found nothing to remove.
    static const QString NothingDeleted;

protected:
    // ---- what each list says
    // The list's rows, in grid order.
    virtual SqlStatement ListSelect() const = 0;
    // One row, read by CountText.
    virtual SqlStatement CountSelect() const = 0;
    virtual QString CountText(const QSqlRecord &row) const = 0;
    // The fields the count select ends with for the ListDef's figures (", "
    // before them); empty for none.
    QString FigureExtremes() const;
    // The selected row's question, and its delete by the row's raw key.
    virtual QString DeleteQuestion(int row) const = 0;
    virtual SqlStatement DeleteOne(const QVariantList &key) const = 0;
    virtual SqlStatement DeleteAll() const = 0;
    // The question before the delete of every row: the ListDef's, unless the
    // list names what it deletes (its supplier, its date).
    virtual QString DeleteAllQuestion() const;
    // L_selected for a row (lists that have the label).
    virtual QString SelectionText(int row) const;
    // Whether the list can be read at all now (a list of one supplier waits
    // for its supplier); the list stays empty otherwise.
    virtual bool CanQuery() const { return true; }

    // ---- what the base does, for the screens' own handlers
    void FormShow() override;
    // b_query: the list again, its count and selection.
    void b_queryClick();
    void ShowListCount();
    void ClearList();

    TStringGrid *const StringGrid1 = bind<TStringGrid>("StringGrid1");
    TLabel *const L_Cnt = bind<TLabel>("L_Cnt");
    TEdit *const e_find_cd = Control<TEdit>(this, "e_find_cd");
    TLabel *const L_selected = Control<TLabel>(this, "L_selected");

private:
    void b_cancelClick();
    void b_delete_allClick();
    void b_send_dataClick();
    void b_closeClick();
    void showSelection();
    // What follows a listing: the count line, the selection, the filter field.
    void listingShown();
    // The count line of what the grid shows; none for an empty list unless the list counts it.
    void showCountLine();
    // The figure columns widened to the extremes the count select ended with.
    void widenFigures(const QSqlQuery &count);
    // Whether the list, read again now, would run the select it shows.
    bool listsTheSame() const;
    // A deleted row is no longer shown as the selected one (the next listing
    // shows its own selection).
    void forgetDeleted();
    // The number of rows the statement removed; -1 when it failed (logged).
    static int deleteRows(const SqlStatement &statement);

    const ListDef &def;
    std::optional<SqlStatement> listed; // the select the grid shows
    bool countAfterShowing = false;     // the list is being shown: its count line follows
};
