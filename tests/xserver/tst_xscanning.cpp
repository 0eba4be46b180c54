// Scans as the window system delivers them: keys played through the X
// server while a message opens in front of the screen, while the database
// keeps it waiting, while the date picker is up and while it closes.

#include "core/globals.h"
#include "core/settings.h"
#include "purchasing/frmsale.h"
#include "tests/purchasing/salefixture.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/screens/screentest.h"
#include "tests/support/xserver/xkeyboard.h"

#include <QtTest>

namespace {

QStringList labels(int count, int first = 0)
{
    QStringList codes;
    for (int i = first; i < first + count; ++i)
        codes << Label("011001", 1000 + 10 * i, i + 1);
    return codes;
}

} // namespace

class TestXScanning : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(XKeyboard::Available()); }
    void scanBehindASoldLabelKept();
};

void TestXScanning::scanBehindASoldLabelKept()
{
    SaleFixture data;
    CustCd = QStringLiteral("M01");
    CustNm = QStringLiteral("김철수");
    QVERIFY(WriteIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("sale_auto_save"), "1"));
    const QString sold = Label("011001", 999, 9999);
    StoreSale("0021", Today, "M01", 7, 1, sold);
    ScreenUnderTest<TFrmSale> screen(FrmSale, "FrmSale");
    ModalAnswerer answers;
    answers.steps([](QWidget *message) {
        QTest::qWait(300);
        Tap(message, "b_ok");
    });
    const QStringList before = labels(1), after = labels(6, 1);
    XKeyboard keyboard;
    keyboard.play(XKeyboard::Scans(before + QStringList{sold} + after, 3));
    QVERIFY(keyboard.waitPlayed());
    QVERIFY(answers.waitAnswered());
    QTRY_COMPARE_WITH_TIMEOUT(Column(QStringLiteral("select prod_no from ds_sale_tt where prod_no <> ? order by tt_no, sun_bun"), {sold}),
                              before + after, 5000);
}

QTEST_MAIN(TestXScanning)
#include "tst_xscanning.moc"
