// Scans that come while a screen is busy: kept in arrival order, each handled
// after the one before it, never inside it; what is still being typed lands
// in the scan field; keys of a dialog the screen opened stay the dialog's.

#include "core/device.h"
#include "core/dialogs/frmmsg.h"
#include "core/screenscanqueue.h"
#include "core/screen.h"
#include "core/widgets/controls.h"
#include "tests/support/devicefixture.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/screentest.h"

#include <QtTest>

namespace {

const ControlDef Layout[] = {
    {Ctl::Edit, "e_find_cd", 10, 10, 200, 24},
    {Ctl::Edit, "e_other", 10, 40, 200, 24},
};

class TFrmScan : public TScreen
{
public:
    TFrmScan() : TScreen("FrmScan", Layout) {}

    QStringList handled;
    // Runs once, inside the first scan's handling, while the screen is busy.
    std::function<void()> during;

protected:
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override
    {
        if (key != VK_RETURN || !e_find_cd->hasFocus())
            return TScreen::FormKeyDown(key, modifiers);
        key = 0;
        scans.Run([this] {
            const BusyScope busy(this);
            handled << QStringLiteral("begin ") + e_find_cd->text();
            e_find_cd->clear();
            if (auto steps = std::exchange(during, {}))
                steps();
            handled << QStringLiteral("end");
        });
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return scans.Keep(watched, event) || TScreen::eventFilter(watched, event);
    }

private:
    TEdit *const e_find_cd = bind<TEdit>("e_find_cd");
    ScanQueue scans{this, e_find_cd};
};

QPointer<TFrmScan> FrmScan;

} // namespace

class TestScanQueue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scansWaitTheirTurn();
    void dialogKeepsItsKeys();
};

void TestScanQueue::scansWaitTheirTurn()
{
    DeviceFixture device;
    ScreenUnderTest<TFrmScan> screen(FrmScan, "FrmScan");
    screen->during = [&] {
        TypeOn(screen, QStringLiteral("222"));
        PressOn(screen, Qt::Key_Return);
        PressOn(screen, Qt::Key_Return); // an Enter alone is no scan
        TypeOn(screen, QStringLiteral("3x"));
        PressOn(screen, Qt::Key_Backspace);
        TypeOn(screen, QStringLiteral("33"));
        PressOn(screen, Qt::Key_Return);
        PressOn(screen, Qt::Key_Escape); // no close while busy
        TypeOn(screen, QStringLiteral("44"));
        Delay(10);
    };
    TypeOn(screen, QStringLiteral("111"));
    PressOn(screen, Qt::Key_Return);
    QCOMPARE(screen->handled, (QStringList{"begin 111", "end", "begin 222", "end", "begin 333", "end"}));
    QCOMPARE(Control<TEdit>(screen, "e_find_cd")->text(), QStringLiteral("44"));
    QVERIFY(Control<TEdit>(screen, "e_find_cd")->hasFocus());
    QVERIFY(screen->isVisible());
}

void TestScanQueue::dialogKeepsItsKeys()
{
    DeviceFixture device;
    ScreenUnderTest<TFrmScan> screen(FrmScan, "FrmScan");
    ModalAnswerer answers;
    answers.steps([](QWidget *message) {
        TypeOn(message, QStringLiteral("9"));
        PressOn(message, Qt::Key_Return);
        Tap(message, "b_ok");
    });
    screen->during = [] { ShowMsg(QStringLiteral("확인"), false); };
    TypeOn(screen, QStringLiteral("111"));
    PressOn(screen, Qt::Key_Return);
    QCOMPARE(answers.messages(), QStringList{"확인"});
    QCOMPARE(screen->handled, (QStringList{"begin 111", "end"}));
}

QTEST_MAIN(TestScanQueue)
#include "tst_screenscanqueue.moc"
