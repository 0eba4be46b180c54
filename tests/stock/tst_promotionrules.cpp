// The rules under the promotion and label request screens, without a screen:
// the period's end, one row per item replaced as one unit, a save refused
// without a barcode, and codes kept exactly as typed.

#include "stock/labelrequest.h"
#include "stock/promotion.h"
#include "tests/support/linkfixture.h"

#include <QtTest>

namespace {

// The eleven mm_bar columns read back after a save. The expected row in
// promotionReplacesTheItemsRow lists them in this order, with the last four reading as empty text
// when null.
const QString PromotionColumns =
    QStringLiteral("item_cd, ev_f_date, ev_f_time, ev_t_date, ev_t_time, ev_cost_pp, ev_sale_pp, ev_max_cc, "
                   "ev_now_cc, modi_dt, modi_cd");

// A promotion for the given code with fixed dates, cost 900 and sale 1200; CurrentPromotion later
// reads these two back as cost and sale.
Promotion promotion(const QString &code)
{
    return {code, QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"), Money::fromWhole(900),
            Money::fromWhole(1200)};
}

// Picks the save by table name: mm_bar saves a promotion and any other name a label request, so
// one data row per table runs the same check on both.
SaveResult save(const QString &table, const QString &code)
{
    return table == QLatin1String("mm_bar") ? SavePromotion(promotion(code)) : SaveLabelRequest(code);
}

} // namespace

class TestPromotionRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endDate_data();
    void endDate();
    void promotionReplacesTheItemsRow();
    void labelRequestOncePerItem();
    void refusedInsertKeepsTheOldRow_data();
    void refusedInsertKeepsTheOldRow();
    void codesKeptAsTyped_data();
    void codesKeptAsTyped();
};

void TestPromotionRules::endDate_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("end");
    QTest::newRow("into the next month") << "2024-01-30" << 3 << "2024-02-02";
    // 2024 is a leap year, so 30 days from 1 February reach 2 March, one day earlier than without
    // the 29th.
    QTest::newRow("across a leap day") << "2024-02-01" << 30 << "2024-03-02";
    QTest::newRow("into the next year") << "2024-12-31" << 1 << "2025-01-01";
    // A dotted date is not read as a date, so there is no end date at all.
    QTest::newRow("not a date") << "2024.01.30" << 7 << "";
    QTest::newRow("empty") << "" << 1 << "";
}

void TestPromotionRules::endDate()
{
    QFETCH(QString, start);
    QFETCH(int, days);
    QFETCH(QString, end);
    // value_or turns a missing end date into empty text, which is how the last two rows expect it.
    QCOMPARE(PromotionEndDate(start, days).value_or(QString()), end);
}

// Checks that saving a promotion for 8801 replaces its earlier row rather than adding a second,
// and leaves 8802's row alone. CurrentPromotion must then find 8801's prices and nothing for 8803.
void TestPromotionRules::promotionReplacesTheItemsRow()
{
    LinkFixture fixture;
    QVERIFY(Exec(QStringLiteral("insert into mm_bar (item_cd, ev_f_date, ev_sale_pp, ev_cost_pp, ev_max_cc) "
                                "values ('8801', '2023-05-01', 10, 20, 5)")));
    QVERIFY(Exec(QStringLiteral("insert into mm_bar (item_cd) values ('8802')")));
    QCOMPARE(SavePromotion(promotion(QStringLiteral("8801"))), SaveResult::Saved);
    // Only the columns the promotion has; the rest stay null.
    QCOMPARE(Rows(QStringLiteral("select %1 from mm_bar where item_cd = '8801'").arg(PromotionColumns)),
             (QList<QStringList>{{"8801", "2024-01-01", "01:00", "2024-01-31", "23:59", "900", "1200", "", "", "",
                                  ""}}));
    // Still two rows. 8801's old row, with its max count of 5, is gone, and the new row has the
    // times 01:00 and 23:59 filled in, though the promotion carries dates only.
    QCOMPARE(CountRows(QStringLiteral("mm_bar")), 2);
    const auto current = CurrentPromotion(QStringLiteral("8801"));
    QVERIFY(current);
    QCOMPARE(current->cost, Money::fromWhole(900));
    QCOMPARE(current->sale, Money::fromWhole(1200));
    QVERIFY(!CurrentPromotion(QStringLiteral("8803")));
}

// Saving the same label request twice keeps one row, with prn_cnt null. The -1 from value_or
// appears only if StoredCount gives no count. CountLine adds the thousands separator, so 12345
// reads 12,345.
void TestPromotionRules::labelRequestOncePerItem()
{
    LinkFixture fixture;
    QCOMPARE(SaveLabelRequest(QStringLiteral("8801234567890")), SaveResult::Saved);
    QCOMPARE(SaveLabelRequest(QStringLiteral("8801234567890")), SaveResult::Saved);
    QCOMPARE(Rows(QStringLiteral("select item_cd, prn_cnt is null from tt_barprint")),
             (QList<QStringList>{{"8801234567890", "1"}}));
    QCOMPARE(StoredCount(QStringLiteral("tt_barprint")).value_or(-1), 1);
    QCOMPARE(CountLine(12345), QStringLiteral("건수:12,345"));
}

void TestPromotionRules::refusedInsertKeepsTheOldRow_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("promotion") << "mm_bar";
    QTest::newRow("label request") << "tt_barprint";
}

// With inserts refused, the save must fail and the earlier 8801 row must remain; it would not
// remain if the old row were removed before the insert failed.
void TestPromotionRules::refusedInsertKeepsTheOldRow()
{
    QFETCH(QString, table);
    LinkFixture fixture;
    QVERIFY(Exec(QStringLiteral("insert into %1 (item_cd) values ('8801')").arg(table)));
    QVERIFY(RefuseInserts(table));
    QCOMPARE(save(table, QStringLiteral("8801")), SaveResult::Failed);
    QCOMPARE(Rows(QStringLiteral("select item_cd from %1").arg(table)), QList<QStringList>{{"8801"}});
}

// Fourteen rows, seven for each table, each named with its table so no two rows share a name.
// Empty and blank-only codes are refused. Every other code, from one letter to forty characters
// with eight quotes, is expected to be stored exactly as typed, blanks and colon included.
void TestPromotionRules::codesKeptAsTyped_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("saved");
    for (const char *table : {"mm_bar", "tt_barprint"}) {
        // qPrintable's buffer lasts until the end of the full expression, which includes the
        // newRow call. The returned QTestData lets the caller stream the column values onto the
        // new row.
        const auto row = [table](const char *what) -> QTestData & {
            return QTest::newRow(qPrintable(QString::fromLatin1(table) + QLatin1String(": ") + QLatin1String(what)));
        };
        row("empty") << table << "" << false;
        row("blanks only") << table << "   " << false;
        row("one letter") << table << "A" << true;
        row("quotes") << table << "A'B\"C" << true;
        row("sixteen digits") << table << "8801234567890123" << true;
        row("blanks and a colon") << table << " 88:01 " << true;
        row("forty, letters and quotes") << table << QStringLiteral("AB'CD").repeated(8) << true;
    }
}

// A refused code leaves the table empty; a saved one leaves a single row holding the code
// unchanged.
void TestPromotionRules::codesKeptAsTyped()
{
    QFETCH(QString, table);
    QFETCH(QString, code);
    QFETCH(bool, saved);
    LinkFixture fixture;
    QCOMPARE(save(table, code), saved ? SaveResult::Saved : SaveResult::NoBarcode);
    const QList<QStringList> expected = saved ? QList<QStringList>{{code}} : QList<QStringList>{};
    QCOMPARE(Rows(QStringLiteral("select item_cd from %1").arg(table)), expected);
}

QTEST_GUILESS_MAIN(TestPromotionRules)
#include "tst_promotionrules.moc"
