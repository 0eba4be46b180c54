// The list screens' upload pause shows the busy notice with the row count.

#include "core/kit/dialogs/frmwait.h"
#include "core/kit/widgets/speedbutton.h"
#include "link/frmlist.h"
#include "tests/support/devicefixture.h"

#include <QtTest>

class TestNoticePause : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsCountAndStaysUp();
};

void TestNoticePause::showsCountAndStaysUp()
{
    DeviceFixture device;
    // NoticePause takes the text and returns something called with the row count; the label must
    // read the text with the count and "건" appended, so 2 gives "…전송중..  2건", and the notice must
    // still be up afterwards.
    NoticePause(QStringLiteral("매입 데이타 전송중..  "))(2);
    QVERIFY(FrmWait);
    QVERIFY(FrmWait->isVisible());
    QCOMPARE(FrmWait->findChild<TSpeedButton *>(QStringLiteral("L_msg"))->text(),
             QStringLiteral("매입 데이타 전송중..  2건"));
    // Only this ShowWait call is expected to hide the notice; the pause itself must leave it
    // visible until then.
    ShowWait(QString(), true, 10);
    QVERIFY(!FrmWait->isVisible());
}

QTEST_MAIN(TestNoticePause)
#include "tst_noticepause.moc"
