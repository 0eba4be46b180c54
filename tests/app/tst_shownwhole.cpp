// Captions, message lines and number fields of the work screens read whole,
// by the metrics of the fonts they are drawn in: nothing wrapped out of
// sight, clipped at an edge or scrolled away, also for the widest figure a
// number field can be given and the longest name a button shows; read-only
// names show their start.

#include "core/kit/formbuilder.h"
#include "core/kit/widgets/controls.h"
#include "core/money.h"
#include "link/frmtt_web.h"
#include "purchasing/frmbuy.h"
#include "purchasing/frmbuy_view.h"
#include "purchasing/frmds_buy.h"
#include "purchasing/frmds_sale_tt.h"
#include "purchasing/frmfindcust.h"
#include "purchasing/frmmm_com.h"
#include "purchasing/frmsale.h"
#include "stock/frmds_stock.h"
#include "stock/frmmm_bar.h"
#include "stock/frmmm_items.h"
#include "stock/frmstock.h"
#include "stock/frmtt_barprint.h"
#include "tests/support/linkfixture.h"
#include "tests/support/screens/screentest.h"
#include "tests/support/screens/shownwhole.h"

#include <QLabel>
#include <QtTest>
#include <functional>
#include <limits>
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
        {"FrmBuy", [] { return ShowScreen(FrmBuy, "FrmBuy"); }},
        {"FrmBuy_view", [] { return ShowScreen(FrmBuy_view, "FrmBuy_view"); }},
        {"FrmDs_sale_tt", [] { return ShowScreen(FrmDs_sale_tt, "FrmDs_sale_tt"); }},
        {"FrmMm_bar", [] { return ShowScreen(FrmMm_bar, "FrmMm_bar"); }},
        {"FrmStock", [] { return ShowScreen(FrmStock, "FrmStock"); }},
        {"FrmTt_BarPrint", [] { return ShowScreen(FrmTt_BarPrint, "FrmTt_BarPrint"); }},
        {"FrmMm_com", [] { return ShowScreen(FrmMm_com, "FrmMm_com"); }},
        {"FrmFindCust", [] { return ShowScreen(FrmFindCust, "FrmFindCust"); }},
    };
    return std::shared_ptr<QWidget>(openers.at(form)(), [](QWidget *screen) { delete screen; });
}

// A screen opened for one test, on a device of its own.
struct Opened
{
    LinkFixture fixture;
    std::shared_ptr<QWidget> screen;
    explicit Opened(const QString &form)
        : screen(fixture.ready ? open(form) : nullptr)
    {
    }
    template <typename T>
    T *control(const QString &name) const
    {
        return screen ? screen->findChild<T *>(name) : nullptr;
    }
};

const QString LongName = QStringLiteral("가나다라마").repeated(10);

// The widest figures of the money range: whole, and with every decimal.
const QStringList WidestFigures = {FormatNumber(Money::fromRaw(std::numeric_limits<qint64>::min())),
                                   FormatNumberExact(Money::fromRaw(std::numeric_limits<qint64>::min()))};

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
    void numberFieldsHoldTheWidestFigure_data();
    void numberFieldsHoldTheWidestFigure();
    void longNamesShowTheirStart_data();
    void longNamesShowTheirStart();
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
    // The supplier's or customer's name, which its button shows.
    QTest::newRow("mart entry's long supplier") << "FrmBuy" << "b_com_nm" << LongName;
    QTest::newRow("mart list's long supplier") << "FrmBuy_view" << "b_com_nm" << LongName;
    QTest::newRow("meat purchase's long supplier") << "FrmDs_Buy" << "b_com_nm" << LongName;
    QTest::newRow("sale entry's long customer") << "FrmSale" << "b_cust_nm" << LongName;
    QTest::newRow("sales history's long customer") << "FrmDs_sale_tt" << "b_cust_nm" << LongName;
}

void TestShownWhole::shownWhole()
{
    QFETCH(QString, form);
    QFETCH(QString, control);
    QFETCH(QString, text);
    const Opened opened(form);
    auto *widget = opened.control<QWidget>(control);
    QVERIFY(widget);
    QVERIFY(widget->isVisible());
    QCOMPARE(CutText(widget, text), QString());
}

void TestShownWhole::numberFieldsHoldTheWidestFigure_data()
{
    QTest::addColumn<QString>("form");
    for (const char *form : {"FrmBuy", "FrmSale", "FrmMm_bar", "FrmStock", "FrmMm_items", "FrmTt_web"})
        QTest::newRow(form) << form;
}

void TestShownWhole::numberFieldsHoldTheWidestFigure()
{
    QFETCH(QString, form);
    const Opened opened(form);
    QVERIFY(opened.screen);
    QStringList cut;
    for (TEdit *field : opened.screen->findChildren<TEdit *>()) {
        if (field->tag() != Tag::Number || !field->isVisible())
            continue;
        // A field the clerk types into may hold every decimal; a shown one its whole figure.
        for (const QString &figure : field->isReadOnly() ? WidestFigures.mid(0, 1) : WidestFigures) {
            const QString note = CutText(field, figure);
            if (!note.isEmpty() || field->font().pixelSize() < SmallestPixels)
                cut << note + QStringLiteral(" at %1 px").arg(field->font().pixelSize());
        }
    }
    QCOMPARE(cut.join(QLatin1Char('\n')), QString());
}

void TestShownWhole::longNamesShowTheirStart_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("field");
    QTest::newRow("item stock count") << "FrmStock" << "e_item_nm";
    QTest::newRow("promotion entry") << "FrmMm_bar" << "e_item_nm";
    QTest::newRow("item lookup") << "FrmMm_items" << "e_item_nm";
    QTest::newRow("label request") << "FrmTt_BarPrint" << "e_item_nm";
    QTest::newRow("price lookup") << "FrmTt_web" << "e_item_nm";
    QTest::newRow("supplier picker") << "FrmMm_com" << "e_com_nm";
    QTest::newRow("customer picker") << "FrmFindCust" << "e_cust_nm";
}

void TestShownWhole::longNamesShowTheirStart()
{
    QFETCH(QString, form);
    QFETCH(QString, field);
    const Opened opened(form);
    auto *name = opened.control<TEdit>(field);
    QVERIFY(name);
    QVERIFY(name->isReadOnly());
    name->setText(LongName);
    // The field keeps its cursor in view: at the start, its first characters are shown.
    QCOMPARE(name->cursorPosition(), 0);
}

void TestShownWhole::itemCountCentred()
{
    const Opened opened(QStringLiteral("FrmMm_items"));
    auto *count = opened.control<QLabel>(QStringLiteral("L_Cnt"));
    QVERIFY(count);
    QCOMPARE(count->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

QTEST_MAIN(TestShownWhole)
#include "tst_shownwhole.moc"
