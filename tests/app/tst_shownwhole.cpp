// Captions, message lines and number fields of the work screens read whole,
// by the metrics of the fonts they are drawn in: nothing wrapped out of
// sight, clipped at an edge or scrolled away, also for the largest value a
// number field can be given.

#include "core/money.h"
#include "link/frmtt_web.h"
#include "purchasing/frmds_buy.h"
#include "purchasing/frmsale.h"
#include "stock/frmds_stock.h"
#include "stock/frmmm_items.h"
#include "tests/support/linkfixture.h"
#include "tests/support/screens/screentest.h"
#include "tests/support/screens/shownwhole.h"

#include <QLabel>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The screens by form name, each opened as its opener does (modeless here).
std::shared_ptr<QWidget> open(const QString &form)
{
    const std::map<QString, std::function<QWidget *()>> openers = {
        {"FrmTt_web", [] { return ShowScreen(FrmTt_web, "FrmTt_web"); }},
        {"FrmDs_Stock", [] { return ShowScreen(FrmDs_Stock, "FrmDs_Stock"); }},
        {"FrmDs_Buy", [] { return ShowScreen(FrmDs_Buy, "FrmDs_Buy"); }},
        {"FrmSale", [] { return ShowScreen(FrmSale, "FrmSale"); }},
        {"FrmMm_items", [] { return ShowScreen(FrmMm_items, "FrmMm_items"); }},
    };
    return std::shared_ptr<QWidget>(openers.at(form)(), [](QWidget *screen) { delete screen; });
}

// The weight of the heaviest production label (999999 g), as the scan shows it.
QString heaviestWeight()
{
    return FormatNumber2W(QStringLiteral("6"), 1000.0, 6);
}

} // namespace

class TestShownWhole : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownWhole_data();
    void shownWhole();
    void itemCountCentred();
};

void TestShownWhole::shownWhole_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text"); // what it shows; null: its own text
    QTest::newRow("price lookup's apply button") << "FrmTt_web" << "b_myShop" << QString();
    QTest::newRow("meat count's auto-save") << "FrmDs_Stock" << "CheckBox1" << QString();
    QTest::newRow("meat count's message line") << "FrmDs_Stock" << "L_msg" << QString();
    QTest::newRow("meat count's heaviest weight") << "FrmDs_Stock" << "e_sale_wt" << heaviestWeight();
    QTest::newRow("meat purchase's message line") << "FrmDs_Buy" << "L_msg" << QString();
    QTest::newRow("sale entry's auto-save") << "FrmSale" << "CheckBox1" << QString();
    QTest::newRow("sale entry's heaviest weight") << "FrmSale" << "e_sale_wt" << heaviestWeight();
}

void TestShownWhole::shownWhole()
{
    QFETCH(QString, form);
    QFETCH(QString, control);
    QFETCH(QString, text);
    LinkFixture fixture;
    QVERIFY(fixture.ready);
    const auto screen = open(form);
    auto *widget = screen->findChild<QWidget *>(control);
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    QCOMPARE(CutText(widget, text), QString());
}

void TestShownWhole::itemCountCentred()
{
    LinkFixture fixture;
    QVERIFY(fixture.ready);
    const auto screen = open(QStringLiteral("FrmMm_items"));
    auto *count = screen->findChild<QLabel *>(QStringLiteral("L_Cnt"));
    QVERIFY(count);
    QCOMPARE(count->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

QTEST_MAIN(TestShownWhole)
#include "tst_shownwhole.moc"
