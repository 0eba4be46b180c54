/*
 * Implements the shared search-and-choose screen behind the customer and supplier pickers,
 * configured by a PickerDef. Each change of e_find_cd reruns the search. b_queryClick fills the
 * grid with code and name rows matching condition, selects the first and copies it into the code
 * and name edits, as clicks and the move buttons also do. b_okClick saves the copied pair to the
 * settings file and sets DlgOk, the flag PickCustomer and PickSupplier return; b_closeClick and
 * Escape clear it.
 */
#include "purchasing/frmpicker.h"

#include "core/database.h"
#include "core/globals.h"
#include "core/kit/dialogs/frmmsg.h"
#include "core/money.h"
#include "core/settings.h"

#include <QSqlQuery>

TPickerScreen::TPickerScreen(const char *formName, std::span<const ControlDef> layout, const PickerDef &def,
                             QWidget *parent)
    : TScreen(formName, layout, parent), def(def), codeEdit(bind<TEdit>(def.codeEdit)),
      nameEdit(bind<TEdit>(def.nameEdit))
{
    setTakesScreenTitle(true);
    // The code and name edits are filled only by copySelectedRow and emptied by e_find_cdChange,
    // not typed into.
    codeEdit->setEnabled(false);
    nameEdit->setReadOnly(true);
    StringGrid1->applyLayout({def.columns, 0, def.rowHeight, false});
    onClicks<TPickerScreen>({{"b_query", &TPickerScreen::b_queryClick},
                             {"b_ok", &TPickerScreen::b_okClick},
                             {"b_close", &TPickerScreen::b_closeClick}});
    onEnter<TPickerScreen>({{"e_find_cd", &TPickerScreen::b_queryClick}}, OtherEnters::PassedOn);
    onMoveButtons(StringGrid1, [this] { copySelectedRow(); });
    onClick("b_key", [this] { e_find_cd->setFocus(); }); // the panel itself is the frame's
    // Every edit of the search text searches again, so Enter only repeats the last search.
    connect(e_find_cd, &TEdit::textChanged, this, &TPickerScreen::e_find_cdChange);
    connect(e_find_cd, &TEdit::entered, e_find_cd, &TEdit::selectAll);
    connect(StringGrid1, &TStringGrid::cellClicked, this, [this] { copySelectedRow(); });
}

void TPickerScreen::SetChoosing(bool choose)
{
    b_ok->setText(choose ? QStringLiteral("선택") : QStringLiteral("-"));
    b_ok->setEnabled(choose);
}

void TPickerScreen::FormShow()
{
    // b_ok is left as the opener set it.
    L_Cnt->clear();
    e_find_cd->clear();
    b_queryClick();
    e_find_cd->setFocus();
}

void TPickerScreen::FormKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    if (key == VK_ESCAPE) {
        // Escape is consumed by setting key to 0 and acts as b_close, so DlgOk ends false; every
        // other key goes to the base.
        key = 0;
        b_closeClick();
    } else {
        TScreen::FormKeyDown(key, modifiers);
    }
}

QString TPickerScreen::condition(QVariantList *values) const
{
    // Appends two bound values and returns the where clause, or returns empty with values
    // untouched. For example, "12" in the customer picker adds "%12%" twice and gives " where
    // cust_cd like ? or cust_nm like ?".
    const QString text = e_find_cd->text();
    if (text.isEmpty())
        return {};
    // Typed "%" and "_" keep their LIKE meaning: the text is found anywhere
    // in the code or the whole name.
    const QString pattern = QLatin1Char('%') + text + QLatin1Char('%');
    *values << pattern << pattern;
    return QStringLiteral(" where %1 like ? or %2 like ?")
        .arg(QLatin1String(def.codeColumn), QLatin1String(def.nameColumn));
}

void TPickerScreen::e_find_cdChange()
{
    // An empty text clears grid, edits and count without querying; b_queryClick would instead list
    // the whole table.
    if (!e_find_cd->text().isEmpty()) {
        b_queryClick();
        return;
    }
    StringGrid1->setRowCount(0);
    codeEdit->clear();
    nameEdit->clear();
    L_Cnt->setText(QStringLiteral("검색 건수 : 0"));
}

void TPickerScreen::showSearchCount()
{
    // Shows 0 first, replaced only when the query opens and returns a row; the condition is built
    // again with its own values list.
    L_Cnt->setText(QStringLiteral("검색 건수 : 0"));
    QVariantList values;
    const QString where = condition(&values);
    QSqlQuery &query = QySelect();
    if (OpenQuery(query, QStringLiteral("select count(*) from ") + QLatin1String(def.table) + where, values) &&
        query.next())
        L_Cnt->setText(QStringLiteral("검색 건수 : ") + FormatNumber(Money::fromWhole(query.value(0).toLongLong())));
    query.finish();
}

void TPickerScreen::b_queryClick()
{
    // No rows at all while nothing is found, the title row included.
    StringGrid1->setRowCount(0);
    showSearchCount();
    QVariantList values;
    const QString where = condition(&values);
    const QString code = QLatin1String(def.codeColumn);
    const QString name = QLatin1String(def.nameColumn);
    // With nameLength 8 the customer list selects substr(cust_nm, 1, 8) as cust_nm, so the grid,
    // the copied name and the saved name are all cut to 8 characters.
    const QString shown =
        def.nameLength > 0 ? QStringLiteral("substr(%1, 1, %2)").arg(name).arg(def.nameLength) : name;
    QSqlQuery &query = QySelect();
    // Rows are ordered by the shown name; a failed open leaves the grid empty with the count
    // already shown.
    if (!OpenQuery(query,
                   QStringLiteral("select %1, %2 as %3 from %4%5 order by 2")
                       .arg(code, shown, name, QLatin1String(def.table), where),
                   values))
        return;
    int row = 0;
    while (query.next()) {
        // The title row is written only when a first result arrives, so result n sits in grid row
        // n and row 0 holds the titles.
        if (row == 0) {
            StringGrid1->setRowCount(1);
            for (int col = 0; col < int(def.columns.size()); ++col)
                StringGrid1->setCell(col, 0, QString::fromUtf8(def.columns[col].title));
        }
        ++row;
        StringGrid1->setCell(0, row, query.value(0).toString());
        StringGrid1->setCell(1, row, query.value(1).toString());
    }
    query.finish();
    // With no result nothing is selected, and the code and name edits keep their earlier text.
    if (row == 0)
        return;
    StringGrid1->selectRow(1);
    copySelectedRow();
}

bool TPickerScreen::copySelectedRow()
{
    const int row = StringGrid1->selectedRow();
    // Row 0 is the title row, so an empty grid or a selection above row 1 copies nothing and
    // returns false.
    if (StringGrid1->dataRows() == 0 || row < 1)
        return false;
    codeEdit->setText(StringGrid1->cell(0, row));
    nameEdit->setText(StringGrid1->cell(1, row));
    return true;
}

void TPickerScreen::b_okClick()
{
    // Opened to browse: nothing is chosen, whatever is tapped.
    if (browsing())
        return;
    if (codeEdit->text().isEmpty()) {
        Say(QString::fromUtf8(def.noCodeText));
        e_find_cd->setFocus();
        return;
    }
    if (nameEdit->text().isEmpty()) {
        e_find_cd->setFocus();
        return;
    }
    // Code and name are written and saved together; when the save fails, DlgOk stays false and the
    // picker stays open.
    SettingsFile settings;
    settings.setValue(def.codeSetting, codeEdit->text());
    settings.setValue(def.nameSetting, nameEdit->text());
    if (!settings.save()) {
        Say(QStringLiteral("설정을 저장하지 못했습니다."));
        return;
    }
    DlgOk = true;
    close();
}

void TPickerScreen::b_closeClick()
{
    DlgOk = false;
    close();
}
