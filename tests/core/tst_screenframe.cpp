// The frame a screen gets: buttons laid into their frames, colours by Tag,
// link-coloured top bars, mode-dependent controls, grids filled from queries,
// the keypad behind a caption button, key preview.

#include "core/database.h"
#include "core/globals.h"
#include "core/kit/dialogs/frmkeypad.h"
#include "core/kit/gridquery.h"
#include "core/kit/screen.h"
#include "core/kit/screenframe.h"
#include "core/kit/screenroutines.h"
#include "core/kit/widgets/controls.h"
#include "core/kit/widgets/shape.h"
#include "core/kit/widgets/stringgrid.h"
#include "core/linkstate.h"
#include "core/paths.h"
#include "core/settings.h"
#include "platform/devicepath.h"
#include "platform/sip.h"
#include "tests/support/devicefixture.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/screens/screentest.h"

#include <QSqlQuery>
#include <QtTest>

namespace {

// Shapes act as frames and buttons carry a Tag through action() or keypad(). b_ok sits at 50,50,
// nowhere near s_ok, yet PrepareForm lays it into s_ok. The keypad buttons are paired with the
// edit beside them. e_kept is marked to survive ClearEditsExceptKept.
const ControlDef TestLayout[] = {
    Ctl::Shape("p_top", 1, 0, 238, 24),
    Ctl::Shape("s_ok", 1, 290, 117, 46),
    Ctl::Button("b_ok", 50, 50, 10, 10, "확인").color(clYellow).action(),
    Ctl::Button("b_qty", 0, 60, 60, 20, "수량").color(clYellow).keypad(),
    Ctl::Edit("e_qty", 62, 60, 100, 20, "1,500").number(),
    Ctl::Button("b_scan", 0, 90, 60, 20, "바코드").keypad(),
    Ctl::Edit("e_scan", 62, 90, 100, 20, "ABC-8801234567890123"),
    Ctl::Button("b_plain", 0, 120, 60, 20, "일반").color(clAqua),
    Ctl::Edit("e_kept", 62, 120, 100, 20, "keep").kept(),
    Ctl::Grid("StringGrid1", 0, 150, 240, 120),
    Ctl::Button("b_enter", 0, 280, 60, 20, "엔터").action(),
    Ctl::Button("b_inputKey", 62, 280, 60, 20, "입력키").action(),
};

// A small screen of its own, recording the keys its preview sees.
class TestScreen : public TScreen
{
public:
    // Every TestScreen is named FrmTest, which is the name FormExists and OpenScreen look for.
    TestScreen()
        : TScreen("FrmTest", TestLayout)
    {
    }
    QList<int> keys;

protected:
    // The key comes by reference, so it is recorded before the base handler can change or consume
    // it.
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers) override
    {
        keys << key;
        TScreen::FormKeyDown(key, modifiers);
    }
};

// A screen whose b_ok waits in a screen of its own (as a date pick does)
// longer than a closed screen's window is kept, then closes itself.
class WaitingScreen : public TestScreen
{
public:
    // Whether the screen was still there when its wait ended.
    static inline bool survivedItsWait = false;
    bool closesFirst = false; // closes itself before its wait

    WaitingScreen()
    {
        onClick("b_ok", [this] { wait(); });
    }

private:
    void wait()
    {
        // The nested modal loop below can free this screen, so a guarded pointer is the only way
        // to know afterwards whether it still exists.
        const QPointer<QObject> self(this);
        if (closesFirst)
            close();
        auto *inner = new TestScreen();
        // inner is the timer's context, so the timer goes away with it. Twice KeysInFlightMs
        // outlasts the time a closed screen's window is kept, so the outer screen would be freed
        // during this wait if nothing held it.
        QTimer::singleShot(2 * KeysInFlightMs, inner, [inner] { inner->close(); });
        ShowFormModal(inner);
        // Recorded before anything else touches the screen, since that is what the test asserts.
        survivedItsWait = !self.isNull();
        if (self && isVisible())
            close();
    }
};

// Global so that timer lambdas queued before OpenScreen can reach the screen it creates; it turns
// null once that screen is freed.
QPointer<WaitingScreen> FrmWaiting;

// A screen with a slot that answers its controls as they are freed.
class AnsweringScreen : public TestScreen
{
public:
    static inline int answered = 0;

    AnsweringScreen()
    {
        // The screen is the context of each connection, so a count means a slot ran while the
        // screen itself was being torn down.
        for (QObject *control : findChildren<TEdit *>())
            connect(control, &QObject::destroyed, this, [] { ++answered; });
    }
};

} // namespace

class TestScreenFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonsLaidIntoFrames();
    void topBarsFollowTheLink();
    void martModeOnOpenForms();
    void openedAgainFromInsideAnswersNothing();
    void gridFromQuery();
    void keypadBehindCaptionButton_data();
    void keypadBehindCaptionButton();
    void clearEdits();
    void keyPreviewSeesKeysOnce();
    void screenFreesItselfOnClose();
    void screenBeingFreedRunsNoSlot();
    void screenFreedOnlyAfterItsHandlers_data();
    void screenFreedOnlyAfterItsHandlers();
    void enterAndKeyboardButtons();
};

void TestScreenFrame::buttonsLaidIntoFrames()
{
    TestScreen screen;
    PrepareForm(&screen);
    QCOMPARE(screen.size(), QSize(240, 340));
    auto *ok = Control<TSpeedButton>(&screen, "b_ok");
    // s_ok is 1,290,117,46 and b_ok ends up at 2,291,115,44: one pixel in from each edge of its
    // frame.
    QCOMPARE(ok->geometry(), QRect(2, 291, 115, 44));
    QCOMPARE(ok->color(), clYellow); // Tag 1 keeps its colour
    auto *qty = Control<TSpeedButton>(&screen, "b_qty");
    // keypad() overrides the yellow asked for in the layout with purple on white. b_plain loses
    // its aqua for clBtnFace, so only the Tag 1 button keeps a colour of its own.
    QCOMPARE(qty->color(), clPurple);
    QCOMPARE(qty->fontColor(), clWhite);
    QCOMPARE(qty->geometry(), QRect(0, 60, 60, 20)); // no frame: stays put
    QCOMPARE(Control<TSpeedButton>(&screen, "b_plain")->color(), clBtnFace);
    QCOMPARE(ToQColor(clPurple), QColor(0x80, 0x00, 0x80));
    QCOMPARE(ToQColor(TopBarUp), QColor(0x00, 0x00, 0xA0));
    // TColor stores blue in the high byte, so ToQColor swaps the ends: 0xE9D2FF becomes red FF,
    // green D2, blue E9.
    QCOMPARE(ToQColor(0xE9D2FF), QColor(0xFF, 0xD2, 0xE9));
}

void TestScreenFrame::topBarsFollowTheLink()
{
    TestScreen screen;
    PcConnected = true;
    ColorTopBar(&screen);
    auto *bar = Control<TShape>(&screen, "p_top");
    // While connected the bar takes 0xA00000, which is TopBarUp, the blue shown above.
    QCOMPARE(bar->brushColor(), TColor(0xA00000));
    ColorAllTopBars(false);
    // Disconnected, every top bar turns 255, pure red in that byte order.
    QCOMPARE(bar->brushColor(), TColor(255));
    // Reset because PcConnected is global and other tests would inherit it.
    PcConnected = false;
}

void TestScreenFrame::martModeOnOpenForms()
{
    const ControlDef menu[] = {
        Ctl::Button("b_sale", 0, 0, 10, 10), Ctl::Button("b_buy", 0, 0, 10, 10),
        Ctl::Button("b_stock", 0, 0, 10, 10), Ctl::Button("b_event", 0, 0, 10, 10),
    };
    QWidget main;
    main.setObjectName(QStringLiteral("FrmMain"));
    BuildControls(&main, menu);
    auto *sale = Control<QWidget>(&main, "b_sale");
    auto *event = Control<QWidget>(&main, "b_event");
    // The first list holds every mode-dependent control, the second those disabled in mart mode
    // and the third those enabled only in mart mode. Controls in the first list alone, like b_buy
    // and b_stock, stay enabled in both modes.
    SetModeControls(&main, {{sale, Control<QWidget>(&main, "b_buy"), Control<QWidget>(&main, "b_stock"), event},
                            {sale},
                            {event}});
    MartFg = true;
    // ApplyMartMode takes no form: it reaches main through what SetModeControls registered.
    ApplyMartMode();
    QVERIFY(!Control<QWidget>(&main, "b_sale")->isEnabled());
    QVERIFY(Control<QWidget>(&main, "b_event")->isEnabled());
    QVERIFY(Control<QWidget>(&main, "b_buy")->isEnabled());
    MartFg = false;
    ApplyMartMode();
    QVERIFY(Control<QWidget>(&main, "b_sale")->isEnabled());
    QVERIFY(!Control<QWidget>(&main, "b_event")->isEnabled());
    QVERIFY(Control<QWidget>(&main, "b_stock")->isEnabled());
    MartFg = true;
}

void TestScreenFrame::openedAgainFromInsideAnswersNothing()
{
    // A screen opened by class while it is already showing (from inside
    // itself) cannot answer the second opener: that opener sees no
    // confirmation, whatever an earlier dialog left in DlgOk.
    QPointer<TestScreen> screen = new TestScreen();
    bool secondOk = true;
    ModalAnswerer answers;
    answers.steps([&](QWidget *) {
        // DlgOk is set true first, so a false afterwards shows the nested open cleared it rather
        // than leaving a stale value.
        DlgOk = true;
        ShowFormModal(screen);
        secondOk = DlgOk;
        // The nested open returned without taking the screen over: the outer run still shows it.
        QVERIFY(screen->isVisible());
        // Closing it ends the outer ShowFormModal, so the test can reach its check.
        screen->close();
    });
    ShowFormModal(screen);
    QVERIFY(!secondOk);
}

void TestScreenFrame::gridFromQuery()
{
    DeviceFixture device;
    SetBaseDir(QStringLiteral("\\Flash Disk\\Vexa\\"));
    // HostPath maps the device-style base path onto the host, where the data directory must exist
    // before the database opens.
    QDir().mkpath(platform::HostPath(DataDir));
    Database1().SetDatabaseName(DbFileName);
    QSqlQuery &q = QyInsert();
    QVERIFY(ExecQueryTx(q, QStringLiteral("create table t (item_cd varchar(14), item_nm varchar(50), "
                                          "sale_wt double, buy_amt double, n integer)")));
    QVERIFY(ExecQueryTx(q, QStringLiteral("insert into t values (?, ?, ?, ?, ?)"),
                        {QStringLiteral("8801"), QString(), 1.5, 1234567.5, 3}));
    QVERIFY(ExecQueryTx(q, QStringLiteral("insert into t values (?, ?, ?, ?, ?)"),
                        {QStringLiteral("8802"), QStringLiteral("한우 등심"), 0.125, -1234.5, 0}));

    TStringGrid grid(nullptr);
    grid.setColCount(5);
    grid.setCell(0, 0, QStringLiteral("코드"));
    const QString select = QStringLiteral("select item_cd, item_nm, sale_wt, buy_amt, n from t order by item_cd");
    QVERIFY(OpenQuery(QySelect(), select));
    // Row 0 keeps its caption and the records fill rows 1 on, so two records give three rows. A
    // null name shows as 미등록. sale_wt gets two decimals and buy_amt whole numbers with thousands
    // separators. Both are doubles, so the format follows the column and not the value type.
    QVERIFY(GridFromQuery(QySelect(), &grid));
    QCOMPARE(grid.rowCount(), 3);
    QCOMPARE(grid.cell(0, 0), QStringLiteral("코드"));
    const QStringList first = {grid.cell(0, 1), grid.cell(1, 1), grid.cell(2, 1), grid.cell(3, 1), grid.cell(4, 1)};
    QCOMPARE(first, (QStringList{"8801", "미등록", "1.50", "1,234,568", "3"}));
    QCOMPARE(grid.cell(2, 2), QStringLiteral("0.13"));
    // Halves round away from zero: 0.125 gives 0.13 and -1234.5 gives -1,235.
    QCOMPARE(grid.cell(3, 2), QStringLiteral("-1,235"));
    QCOMPARE(grid.selectedRow(), 1);

    QVERIFY(OpenQuery(QySelect(), select));
    // The Whole variant leaves a null name empty and shows every number whole, so 1.5 in sale_wt
    // reads 2.
    QVERIFY(GridFromQueryWhole(QySelect(), &grid));
    QCOMPARE(grid.cell(1, 1), QString());
    QCOMPARE(grid.cell(2, 1), QStringLiteral("2"));

    // A closed query leaves the grid as it is.
    QVERIFY(GridFromQuery(QySelect(), &grid));
    QCOMPARE(grid.rowCount(), 3);
    Database1().Close();
}

void TestScreenFrame::keypadBehindCaptionButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("old");
    // The numeric edit shows 1,500, but the keypad's e_old gets the plain 1500. The barcode edit
    // hands its text over unchanged.
    QTest::newRow("numeric field hands its plain number") << "b_qty" << "e_qty" << "1500";
    QTest::newRow("barcode field hands its text") << "b_scan" << "e_scan" << "ABC-8801234567890123";
}

void TestScreenFrame::keypadBehindCaptionButton()
{
    QFETCH(QString, button);
    QFETCH(QString, edit);
    QFETCH(QString, old);
    TestScreen screen;
    screen.show();
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    ModalAnswerer answers;
    // The answerer types 42 into whichever keypad opens and records each dialog it sees.
    answers.keypad(QStringLiteral("42"));
    KeyPad_(screen.findChild<TSpeedButton *>(button), screen.findChild<TEdit *>(edit));
    QCOMPARE(answers.seen().value(0).name, QStringLiteral("FrmKeypad"));
    QCOMPARE(Control<TEdit>(FrmKeypad, "e_old")->text(), old);
    auto *field = screen.findChild<TEdit *>(edit);
    QCOMPARE(field->text(), QStringLiteral("42"));
    // The new value comes back selected, so typing next replaces it.
    QVERIFY(field->hasSelectedText());
    // The Enter it presses reaches the screen's key preview.
    QTRY_VERIFY(screen.keys.contains(TScreen::VK_RETURN));
}

void TestScreenFrame::clearEdits()
{
    TestScreen screen;
    // Every edit is emptied except those marked kept().
    ClearEditsExceptKept(&screen, 100);
    QCOMPARE(Control<TEdit>(&screen, "e_qty")->text(), QString());
    QCOMPARE(Control<TEdit>(&screen, "e_kept")->text(), QStringLiteral("keep"));
    // ClearEdits ignores the kept mark and empties e_kept too.
    ClearEdits(&screen);
    QCOMPARE(Control<TEdit>(&screen, "e_kept")->text(), QString());
}

void TestScreenFrame::keyPreviewSeesKeysOnce()
{
    TestScreen screen;
    screen.show();
    auto *edit = Control<TEdit>(&screen, "e_qty");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_5);
    // One entry per key, 13 for Return and 53 for '5', so the preview is not also fed by the
    // focused edit.
    QCOMPARE(screen.keys, (QList<int>{13, 53}));
    {
        // While busy, keys and close are ignored.
        TScreen::BusyScope busy(&screen);
        QTest::keyClick(edit, Qt::Key_Escape);
        screen.close();
        // The close is refused while busy, and typing is ignored too, so the edit stays empty.
        QVERIFY(screen.isVisible());
        edit->clear();
        QTest::keyClick(edit, Qt::Key_5);
        QCOMPARE(edit->text(), QString());
    }
    // Nothing typed while busy reached the preview, the Escape included.
    QCOMPARE(screen.keys, (QList<int>{13, 53}));
    QTest::keyClick(edit, Qt::Key_Escape);
    // Once the busy scope has ended, Escape closes the screen.
    QVERIFY(!screen.isVisible());
}

void TestScreenFrame::screenFreesItselfOnClose()
{
    QPointer<TestScreen> screen = new TestScreen();
    QTimer::singleShot(0, screen, [&] { screen->close(); });
    ShowFormModal(screen);
    // The screen stops counting as open as soon as it closes, though the object itself outlives
    // the close.
    QVERIFY(!FormExists(QStringLiteral("FrmTest")));
    // Freed once the keys on their way to its window are in.
    QTRY_VERIFY_WITH_TIMEOUT(screen.isNull(), 2000);
}

void TestScreenFrame::screenBeingFreedRunsNoSlot()
{
    auto *screen = new AnsweringScreen();
    screen->show();
    Control<TEdit>(screen, "e_qty")->setFocus();
    // Reset after show and focus, so only the delete is counted.
    AnsweringScreen::answered = 0;
    delete screen;
    QCOMPARE(AnsweringScreen::answered, 0);
}

void TestScreenFrame::screenFreedOnlyAfterItsHandlers_data()
{
    QTest::addColumn<bool>("openedAgain"); // or shown, closing itself, then waiting
    // Its last run ended without a close of its own (QDialog::done): the
    // next opening comes before its window's keys are in.
    QTest::newRow("opened again right after its run") << true;
    QTest::newRow("closes itself, then waits") << false;
}

void TestScreenFrame::screenFreedOnlyAfterItsHandlers()
{
    QFETCH(bool, openedAgain);
    WaitingScreen::survivedItsWait = false;
    if (openedAgain) {
        // done() ends this first run without the screen closing itself, so the second OpenScreen
        // comes while its window's keys are still in flight.
        QTimer::singleShot(0, [] { FrmWaiting->done(QDialog::Rejected); });
        OpenScreen(FrmWaiting, "FrmTest");
        // The tap is queued before the second OpenScreen, so it runs inside that modal run and
        // starts the long wait.
        QTimer::singleShot(0, [] { Tap(FrmWaiting, "b_ok"); });
        OpenScreen(FrmWaiting, "FrmTest");
    } else {
        FrmWaiting = new WaitingScreen();
        // The screen closes itself at the start of wait(), then sits in the inner modal run longer
        // than a closed window is kept.
        FrmWaiting->closesFirst = true;
        FrmWaiting->show();
        Tap(FrmWaiting, "b_ok");
    }
    // In both cases the screen must outlast its own running handler, and it must still be freed
    // afterwards.
    QVERIFY(WaitingScreen::survivedItsWait);
    QTRY_VERIFY_WITH_TIMEOUT(FrmWaiting.isNull(), 2000);
}

void TestScreenFrame::enterAndKeyboardButtons()
{
    TestScreen screen;
    screen.show();
    screen.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    Control<TEdit>(&screen, "e_scan")->setFocus();
    Tap(&screen, "b_enter");
    QTRY_COMPARE(screen.keys, QList<int>{TScreen::VK_RETURN});
    // The panel is hidden first, so its visibility afterwards can only come from the tap.
    platform::ShowSip(false);
    Tap(&screen, "b_inputKey");
    QVERIFY(platform::SipVisible());
}

QTEST_MAIN(TestScreenFrame)
#include "tst_screenframe.moc"
