// Scans that come while a screen that takes scans is busy: held in arrival
// order and handed on once it is free, each handled after the one before it,
// never inside it; what is still being typed lands in the scan field; keys
// typed while a message is in front are scans too, the keypad keeps its own.

#include "core/device.h"
#include "core/globals.h"
#include "core/kit/dialogs/frmkeypad.h"
#include "core/kit/dialogs/frmmsg.h"
#include "core/kit/screen.h"
#include "core/kit/widgets/controls.h"
#include "tests/support/devicefixture.h"
#include "tests/support/screens/keypaces.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/screens/screentest.h"

#include <QtTest>

namespace {

const ControlDef Layout[] = {
    Ctl::Edit("e_find_cd", 10, 10, 200, 24),
    Ctl::Edit("e_other", 10, 40, 200, 24),
};

class TFrmScan : public TScreen
{
public:
    TFrmScan()
        : TScreen("FrmScan", Layout)
    {
        holdScansWhileBusy(e_find_cd);
    }

    QStringList handled;
    // A lookup that ends in another field, as an entry screen's does.
    bool endsInOther = false;
    // Runs once, inside the first scan's handling, while the screen is busy.
    std::function<void()> during;

protected:
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override
    {
        if (key != VK_RETURN || !e_find_cd->hasFocus())
            return TScreen::FormKeyDown(key, modifiers);
        key = 0;
        if (e_find_cd->text().isEmpty()) // an Enter alone is no scan
            return;
        const BusyScope busy(this);
        handled << QStringLiteral("begin ") + e_find_cd->text();
        e_find_cd->clear();
        if (auto steps = std::exchange(during, {}))
            steps();
        handled << QStringLiteral("end");
        if (endsInOther)
            e_other->setFocus();
    }

private:
    TEdit *const e_find_cd = bind<TEdit>("e_find_cd");
    TEdit *const e_other = bind<TEdit>("e_other");
};

QPointer<TFrmScan> FrmScan;

} // namespace

class TestHeldScans : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scansWaitTheirTurn();
    void scansGoBackToTheScanField();
    void heldRunJudgedWhole_data() { PacesTable(); }
    void heldRunJudgedWhole();
    void keypadKeepsItsKeys();
    void typedWhileAMessageIsUpIsAScan();
};

void TestHeldScans::scansWaitTheirTurn()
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
    QTRY_COMPARE(screen->handled, (QStringList{"begin 111", "end", "begin 222", "end", "begin 333", "end"}));
    QTRY_COMPARE(Control<TEdit>(screen, "e_find_cd")->text(), QStringLiteral("44"));
    QVERIFY(Control<TEdit>(screen, "e_find_cd")->hasFocus());
    QVERIFY(screen->isVisible());
}

void TestHeldScans::scansGoBackToTheScanField()
{
    // The wait's end moves the focus to another field: the scan typed during
    // it still goes to the scan field, in place of the one looked up; what is
    // typed after it into the other field follows the focus.
    DeviceFixture device;
    ScreenUnderTest<TFrmScan> screen(FrmScan, "FrmScan");
    screen->endsInOther = true;
    screen->during = [&] { ScanOn(screen, QStringLiteral("222")); };
    ScanOn(screen, QStringLiteral("111"));
    QTRY_COMPARE(screen->handled, (QStringList{"begin 111", "end", "begin 222", "end"}));
    QVERIFY(Control<TEdit>(screen, "e_other")->hasFocus());
    QCOMPARE(Control<TEdit>(screen, "e_other")->text(), QString());
}

void TestHeldScans::heldRunJudgedWhole()
{
    // Keys that come while the screen is busy are judged by their whole run
    // when their turn comes: a scan goes to the scan field however slow or
    // uneven its scanner, keys a hand typed follow the focus.
    QFETCH(KeyPace, pace);
    QFETCH(bool, scan);
    DeviceFixture device;
    ScreenUnderTest<TFrmScan> screen(FrmScan, "FrmScan");
    screen->endsInOther = true;
    screen->during = [&] { ScanOn(screen, QStringLiteral("22222222"), pace); };
    ScanOn(screen, QStringLiteral("111"));
    if (scan) {
        QTRY_COMPARE(screen->handled, (QStringList{"begin 111", "end", "begin 22222222", "end"}));
        QCOMPARE(Control<TEdit>(screen, "e_other")->text(), QString());
    } else {
        QTRY_COMPARE(Control<TEdit>(screen, "e_other")->text(), QStringLiteral("22222222"));
        QCOMPARE(screen->handled, (QStringList{"begin 111", "end"}));
    }
}

void TestHeldScans::keypadKeepsItsKeys()
{
    DeviceFixture device;
    ScreenUnderTest<TFrmScan> screen(FrmScan, "FrmScan");
    ModalAnswerer answers;
    answers.steps([](QWidget *keypad) {
        TypeOn(keypad, QStringLiteral("9"));
        PressOn(keypad, Qt::Key_Return);
        QCOMPARE(TextOf(keypad, "e_new"), QStringLiteral("9"));
        Tap(keypad, "b_ok");
    });
    screen->during = [] { ShowKeypad(QStringLiteral("수량"), QString()); };
    TypeOn(screen, QStringLiteral("111"));
    PressOn(screen, Qt::Key_Return);
    QVERIFY(answers.waitAnswered());
    QTest::qWait(50);
    QCOMPARE(KeyValue, QStringLiteral("9"));
    QCOMPARE(screen->handled, (QStringList{"begin 111", "end"}));
}

void TestHeldScans::typedWhileAMessageIsUpIsAScan()
{
    // A scan that comes while a message is in front never answers it: it is
    // handled once the clerk has closed the message.
    DeviceFixture device;
    ScreenUnderTest<TFrmScan> screen(FrmScan, "FrmScan");
    ModalAnswerer answers;
    bool openAfterTheScan = false;
    answers.steps([&](QWidget *message) {
        TypeOn(message, QStringLiteral("222"));
        PressOn(message, Qt::Key_Return);
        openAfterTheScan = message->isVisible();
        Tap(message, "b_ok");
    });
    screen->during = [] { ShowMsg(QStringLiteral("확인"), false); };
    TypeOn(screen, QStringLiteral("111"));
    PressOn(screen, Qt::Key_Return);
    QCOMPARE(answers.messages(), QStringList{"확인"});
    QVERIFY(openAfterTheScan);
    QTRY_COMPARE(screen->handled, (QStringList{"begin 111", "end", "begin 222", "end"}));
}

QTEST_MAIN(TestHeldScans)
#include "tst_heldscans.moc"
