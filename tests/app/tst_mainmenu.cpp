// The main menu's own questions and its mode-dependent buttons.

#include "core/database.h"
#include "core/kit/widgets/controls.h"
#include "core/kit/widgets/speedbutton.h"
#include "core/paths.h"
#include "core/settings.h"
#include "platform/singleinstance.h"
#include "tests/app/mainfixture.h"
#include "tests/support/devicefixture.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/screens/screentest.h"

#include <QSignalSpy>
#include <QtTest>

// Tests the main menu's questions and its mode-dependent buttons. Each test gets a fresh
// MainFixture from init, which must reach Running, and cleanup destroys it so no state carries
// over. The question cases queue an answer in a ModalAnswerer before tapping, then count the exit
// and reconnect signals. The mode cases write mart_fg to the ini and reload settings, then check
// which buttons are enabled and which screen a work button opens.
class TestMainMenu : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainFixture> fixture;
    TFrmMain *main() const { return fixture->main.get(); }

private Q_SLOTS:
    void init();
    void cleanup();
    void questions_data();
    void questions();
    void menuFollowsMode();
    void workButtonsOpenTheScreenOfTheMode_data();
    void workButtonsOpenTheScreenOfTheMode();
};

void TestMainMenu::init()
{
    fixture = std::make_unique<MainFixture>();
    QCOMPARE(fixture->main->startResult(), TFrmMain::Start::Running);
}

void TestMainMenu::cleanup()
{
    fixture.reset();
}

void TestMainMenu::questions_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("exits");
    QTest::addColumn<int>("reconnects");
    // The leading blank lines are part of the expected text, because messages() must equal a
    // one-element list holding exactly this string.
    const QString exitText = QStringLiteral("\n\n\n\nvxPDA 프로그램을\n\n종료하시겠습니까?");
    const QString netText = QStringLiteral("현재 네트워크를 끊고\n\n재연결 하시겠습니까?");
    // Only the "b_ok" answer should emit the signal for the tapped button's question, while
    // "b_close" emits nothing; for example, "exit confirmed" expects one exit and no reconnect.
    QTest::newRow("exit cancelled") << "b_close" << "b_close" << exitText << 0 << 0;
    QTest::newRow("exit confirmed") << "b_close" << "b_ok" << exitText << 1 << 0;
    QTest::newRow("reconnect cancelled") << "p_network" << "b_close" << netText << 0 << 0;
    QTest::newRow("reconnect confirmed") << "p_network" << "b_ok" << netText << 0 << 1;
}

void TestMainMenu::questions()
{
    QFETCH(QString, button);
    QFETCH(QString, answer);
    QFETCH(QString, question);
    QFETCH(int, exits);
    QFETCH(int, reconnects);
    // The spies are attached before the tap, so emissions made while the question is open are
    // counted.
    QSignalSpy exit(main(), &TFrmMain::exitRequested);
    QSignalSpy reconnect(main(), &TFrmMain::reconnectRequested);
    ModalAnswerer answers;
    answers.press(answer);
    Tap(main(), qPrintable(button));
    // Exactly one message appeared, and its text was the question for this row.
    QCOMPARE(answers.messages(), QStringList{question});
    QCOMPARE(exit.count(), exits);
    QCOMPARE(reconnect.count(), reconnects);
}

void TestMainMenu::menuFollowsMode()
{
    auto *sale = main()->findChild<TSpeedButton *>(QStringLiteral("b_sale"));
    auto *event = main()->findChild<TSpeedButton *>(QStringLiteral("b_event"));
    // In the fixture's starting mode, b_sale is disabled and b_event is enabled; the two swap
    // after mart_fg becomes "0".
    QVERIFY(!sale->isEnabled());
    QVERIFY(event->isEnabled());
    // Fixed rectangles pin the menu layout, so a moved button fails here.
    QCOMPARE(sale->geometry(), QRect(2, 100, 115, 40));
    QCOMPARE(main()->findChild<TSpeedButton *>(QStringLiteral("b_close"))->geometry(), QRect(121, 272, 117, 40));

    QVERIFY(WriteIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("mart_fg"), QStringLiteral("0")));
    LoadSettings();
    QCOMPARE(main()->findChild<QLabel *>(QStringLiteral("L_mart_fg"))->text(), QStringLiteral("육가공"));
    ModalAnswerer answers;
    // b_config opens a config screen, and Escape closes it; the enabled states are checked only
    // after that.
    answers.steps([](QWidget *config) { PressOn(config, Qt::Key_Escape); });
    Tap(main(), "b_config");
    QVERIFY(sale->isEnabled());
    QVERIFY(!event->isEnabled());
}

void TestMainMenu::workButtonsOpenTheScreenOfTheMode_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    // b_buy and b_stock each appear twice because they open a different form for mode "1" than for
    // mode "0".
    QTest::newRow("송.수신 업무") << "b_pc" << "1" << "FrmPc" << "송.수신 업무";
    QTest::newRow("행사 업무") << "b_event" << "1" << "FrmMm_bar" << "행사상품 등록";
    QTest::newRow("매입 업무, mart") << "b_buy" << "1" << "FrmBuy" << "매입업무";
    QTest::newRow("매입가(웹)조회") << "b_web_buy" << "1" << "FrmTt_web" << "매입가(웹)조회";
    QTest::newRow("출고 업무") << "b_sale" << "0" << "FrmSale" << "판매업무";
    QTest::newRow("매입 업무, meat processing") << "b_buy" << "0" << "FrmDs_Buy" << "매입업무(육가공)";
    QTest::newRow("재고 업무, mart") << "b_stock" << "1" << "FrmStock" << "재고업무";
    QTest::newRow("재고 업무, meat processing") << "b_stock" << "0" << "FrmDs_Stock" << "재고업무(육가공)";
}

void TestMainMenu::workButtonsOpenTheScreenOfTheMode()
{
    QFETCH(QString, button);
    QFETCH(QString, mode);
    QFETCH(QString, form);
    QFETCH(QString, title);
    QVERIFY(WriteIni(IniFileName, QStringLiteral("COMMON"), QStringLiteral("mart_fg"), mode));
    LoadSettings();
    // The new mode is applied before the tap, so the button opens the screen of the mode just
    // written.
    ApplyMartMode();
    QString opened, shown;
    ModalAnswerer answers;
    // The step records the screen's object name and title, then closes it with Escape so the tap
    // can return.
    answers.steps([&](QWidget *screen) {
        opened = screen->objectName();
        shown = screen->findChild<QLabel *>(QStringLiteral("L_title"))->text();
        PressOn(screen, Qt::Key_Escape);
    });
    Tap(main(), qPrintable(button));
    // Waiting until the step has run keeps opened and shown from being compared while they are
    // still empty.
    QVERIFY(answers.waitAnswered());
    QCOMPARE(opened, form);
    QCOMPARE(shown, title);
}

QTEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
