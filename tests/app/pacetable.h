#pragma once
// The fields of the mart screens that a clerk types into by hand (figures,
// a name), and the paces keys come at into them: a scanner's, however slow
// or uneven, is a scan and refused there; a hand's is what the clerk typed.

#include "core/kit/widgets/controls.h"
#include "core/money.h"
#include "tests/support/dbrows.h"
#include "tests/support/screens/keypaces.h"

#include <algorithm>

#include <QtTest>

struct TypedField
{
    const char *screen;
    const char *field;
    const char *caption; // as the refusal names it
    const char *scanned; // the code a scanner types into it
    const char *typed;   // what a clerk types into it
    const char *stores;  // the table the screen stores into
};

// Each looked up first (the focus then in the first figure), then tapped.
inline const TypedField TypedFields[] = {
    {"mart purchase", "e_buy_pp", "매입가", "49014570", "1250", "tt_buy"},
    {"mart purchase", "e_profit_rto", "이익율", "49014570", "12.5", "tt_buy"},
    {"mart purchase", "e_sale_pp", "판매가", "49014570", "1500", "tt_buy"},
    {"mart purchase", "e_buy_cnt", "수량", "49014570", "120", "tt_buy"},
    {"mart purchase", "e_item_nm", "상품명", "49014570", "ab12", "tt_buy"},
    {"promotion entry", "e_ev_cost_pp", "행사구매가", "49014570", "900", "mm_bar"},
    {"promotion entry", "e_ev_sale_pp", "행사판매가", "49014570", "1100", "mm_bar"},
    {"mart count", "e_in_stock", "재고입력", "31725", "120", "tt_st"},
};

Q_DECLARE_METATYPE(TypedField)
Q_DECLARE_METATYPE(PaceRow)

// The table, columns "field" and "pace": each field at each pace that keep
// says, one row each.
template <typename Keep>
void TypedFieldsAtPacesTable(Keep keep)
{
    QTest::addColumn<TypedField>("field");
    QTest::addColumn<PaceRow>("pace");
    for (const TypedField &field : TypedFields)
        for (const PaceRow &pace : Paces)
            if (keep(field, pace))
                QTest::addRow("%s, %s, %s", field.screen, field.caption, pace.name) << field << pace;
}

// What keys the row types: a scanner the code, a hand its figure.
inline QString KeysOf(const TypedField &field, const PaceRow &pace)
{
    return QString::fromLatin1(pace.scan ? field.scanned : field.typed);
}

// A field with the focus, watched from before the first key comes into it.
class TypedFieldWatch
{
public:
    explicit TypedFieldWatch(QWidget *screen, const TypedField &field)
        : field(field),
          edit(Control<TEdit>(screen, field.field)),
          held(edit->text()),
          stored(CountRows(QLatin1String(field.stores)))
    {
        QObject::connect(edit, &TEdit::textChanged, edit, [this](const QString &text) { shown << text; });
    }
    TypedFieldWatch(const TypedFieldWatch &) = delete;
    TypedFieldWatch &operator=(const TypedFieldWatch &) = delete;

    // What became of the keys at pace once they came: a scan is refused
    // there with its word, leaving the field as it was before its first key
    // and storing nothing, and the scan field is ready; a hand's keys are the
    // entry.
    void check(const QStringList &messages, const PaceRow &pace) const
    {
        const QString keys = KeysOf(field, pace);
        if (!pace.scan) {
            QVERIFY2(std::any_of(shown.cbegin(), shown.cend(), [&](const QString &text) { return text.endsWith(keys); }),
                     qPrintable(shown.join(QLatin1Char('|'))));
            return;
        }
        const QString caption = QString::fromUtf8(field.caption);
        QCOMPARE(messages, QStringList{caption + QStringLiteral(" 칸에 바코드가 스캔되었습니다.\n\n[ ") + keys
                                       + QStringLiteral(" ]")});
        if (edit->tag() == Tag::Number)
            QCOMPARE(NormalizeAmount(edit->text()), NormalizeAmount(held));
        else
            QCOMPARE(edit->text(), held);
        QCOMPARE(CountRows(QLatin1String(field.stores)), stored);
        QTRY_COMPARE(edit->window()->focusWidget(), Control<TEdit>(edit->window(), "e_find_cd"));
    }

private:
    const TypedField field;
    TEdit *const edit;
    const QString held;
    const int stored;
    QStringList shown;
};
