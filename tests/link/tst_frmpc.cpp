// The send/receive menu: what it opens, and the two bulk deletions with their
// questions, what they empty and what they say.

#include "core/kit/widgets/speedbutton.h"
#include "core/settings.h"
#include "link/frmgetdb.h"
#include "link/frmpc.h"
#include "link/frmtopc.h"
#include "tests/link/linkscreens.h"

#include <QtTest>

namespace {

// Shows the menu under the object name "FrmPc" and runs steps on it while it is up; later checks
// call FormExists with that same name, so the two must stay in step.
void openMenu(std::function<void(QWidget *)> steps)
{
    OnScreen(FrmPc, "FrmPc", std::move(steps));
}

// Expected text of the b_DelGet question. It is compared whole, so any change to its wording, line
// breaks or numbering fails the received rows.
const QString ReceivedQuestion = QStringLiteral(
    "모든 수신 데이타를\n삭제 하시겠습니까?\n\n\n\n[지워지는 데이타]\n\n1.상품 마스타\n2.게체 마스타\n3.회원 마스타\n4.거래처 마스타");
// Expected text of the b_DelSend question. The two literals are one string once joined, and the
// compare is against that joined text.
const QString WorkQuestion = QStringLiteral(
    "모든 작업 데이타를\n삭제 하시겠습니까?\n\n[지워지는 데이타]\n1.매출 작업 데이타\n2.재고 작업 데이타\n"
    "3.매입 작업 데이타\n4.행사 상품 데이타\n5.신규 상품 데이타");

} // namespace

class TestFrmPc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void showsLabelsAndButtons();
    void deletes_data();
    void deletes();
    void failingDeleteStopsChainAndSays();
    void missingTableCountsAsEmpty();
    void opensScreenAndReturnsToMainMenu_data();
    void opensScreenAndReturnsToMainMenu();
    void closes_data();
    void closes();
};

// QtTest calls init before each test function and before each data row. Resetting MartFg here
// stops a test that changes the mode from passing it on to the next one.
void TestFrmPc::init()
{
    MartFg = true;
}

void TestFrmPc::showsLabelsAndButtons()
{
    LinkFixture fixture;
    QStringList labels, buttons;
    // The title is checked inside the lambda. The labels and buttons are gathered into lists and
    // compared after the menu has closed, where a failing QCOMPARE ends the test function and not
    // just the lambda.
    openMenu([&](QWidget *menu) {
        QCOMPARE(Control<QLabel>(menu, "L_title")->text(), QStringLiteral("송.수신 업무"));
        labels << Control<QLabel>(menu, "Label1")->text() << Control<QLabel>(menu, "Label2")->text();
        QList<TSpeedButton *> all = menu->findChildren<TSpeedButton *>();
        // Sorting by y gives the buttons' top-to-bottom order on screen rather than the order
        // findChildren returns them in.
        std::sort(all.begin(), all.end(), [](auto *a, auto *b) { return a->y() < b->y(); });
        for (TSpeedButton *b : all)
            buttons << b->objectName() + QLatin1Char('=') + b->text();
    });
    QCOMPARE(labels, (QStringList{"PC와 PDA간", "자료 송.수신을 합니다."}));
    QCOMPARE(buttons, (QStringList{"b_SendData=송신 업무", "b_GetData=수신 업무", "b_DelSend=작업 데이타 삭제",
                                   "b_DelGet=수신 데이타 삭제", "b_select=닫    기"}));
}

void TestFrmPc::deletes_data()
{
    // Each row gives the button to tap, the answers to give each modal in turn, every message text
    // expected in order, and the sorted list of tables left empty.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("emptied");
    // Already in sorted order, because deletes compares it with a sorted EmptyTables.
    const QStringList received{"ds_id_mst", "mm_com", "mm_cust", "mm_items"};
    QStringList work = WorkTables();
    std::sort(work.begin(), work.end());
    // Closing the question shows no second message and empties nothing, so the expected emptied
    // list is empty.
    QTest::newRow("received, cancelled") << "b_DelGet" << QStringList{"b_close"} << QStringList{ReceivedQuestion} << QStringList();
    // Two answers: the first confirms the question and the second dismisses the done message. That
    // makes two entries in shown.
    QTest::newRow("received") << "b_DelGet" << QStringList{"b_ok", "b_ok"}
                              << QStringList{ReceivedQuestion, "수신데이타를 삭제하였습니다."} << received;
    QTest::newRow("work, cancelled") << "b_DelSend" << QStringList{"b_close"} << QStringList{WorkQuestion} << QStringList();
    QTest::newRow("work") << "b_DelSend" << QStringList{"b_ok", "b_ok"}
                          << QStringList{WorkQuestion, "모든 작업 데이타를 삭제하였습니다."} << work;
}

void TestFrmPc::deletes()
{
    QFETCH(QString, button);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, emptied);
    LinkFixture fixture;
    FillEveryTable();
    // Answers are queued before the tap, because the question comes up as a modal during Tap
    // itself.
    ModalAnswerer answerer;
    for (const QString &answer : std::as_const(answers))
        answerer.press(answer);
    openMenu([&](QWidget *menu) { Tap(menu, qPrintable(button)); });
    QCOMPARE(answerer.messages(), shown);
    // Sorted so the comparison does not depend on the order EmptyTables lists tables in.
    QStringList empty = EmptyTables();
    std::sort(empty.begin(), empty.end());
    QCOMPARE(empty, emptied);
}

void TestFrmPc::failingDeleteStopsChainAndSays()
{
    LinkFixture fixture;
    FillEveryTable();
    // Deletes from tt_st are made to fail. Only the three tables listed at the end come out empty;
    // every other table keeps its rows.
    QVERIFY(RefuseDeletes(QStringLiteral("tt_st")));
    // Starts true, so the final check fails if the error message's steps never ran.
    bool canCancel = true;
    ModalAnswerer answers;
    // The queued b_ok answers the question. The steps then handle the error message, which may
    // offer only b_ok, since its b_close is expected to be disabled.
    answers.press("b_ok").steps([&](QWidget *message) {
        canCancel = Control<TSpeedButton>(message, "b_close")->isEnabled();
        Tap(message, "b_ok");
    });
    openMenu([&](QWidget *menu) { Tap(menu, "b_DelSend"); });
    // seen() keeps every modal in order: index 0 is the question and index 1 the error.
    QCOMPARE(answers.seen().value(0).text, WorkQuestion);
    QCOMPARE(answers.seen().value(1).text, QStringLiteral("작업 데이타 삭제 중 오류로 중단하였습니다."));
    QVERIFY(!canCancel);
    QStringList empty = EmptyTables();
    std::sort(empty.begin(), empty.end());
    QCOMPARE(empty, (QStringList{"ds_buy_tmp", "ds_buy_tt", "ds_prod_st"}));
}

void TestFrmPc::missingTableCountsAsEmpty()
{
    // A user's own database may lack a table the program never creates: the
    // chain goes on past it.
    LinkFixture fixture;
    FillEveryTable();
    // The table is dropped outright, not just emptied.
    QVERIFY(Exec(QStringLiteral("drop table ds_buy_tt")));
    ModalAnswerer answers;
    answers.press("b_ok").press("b_ok");
    openMenu([&](QWidget *menu) { Tap(menu, "b_DelSend"); });
    QCOMPARE(answers.messages().value(1), QStringLiteral("모든 작업 데이타를 삭제하였습니다."));
    // The missing table leaves exactly one line in the day's log.
    QCOMPARE(TodaysLogLines(), QStringList{"delete from ds_buy_tt: no such table, nothing to delete"});
    QStringList work = WorkTables();
    // A dropped table cannot be listed as empty, so it is taken out of the expected work tables.
    work.removeAll(QStringLiteral("ds_buy_tt"));
    std::sort(work.begin(), work.end());
    QStringList empty = EmptyTables();
    std::sort(empty.begin(), empty.end());
    QCOMPARE(empty, work);
}

void TestFrmPc::opensScreenAndReturnsToMainMenu_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("screen");
    QTest::newRow("송신 업무") << "b_SendData" << "FrmToPc";
    QTest::newRow("수신 업무") << "b_GetData" << "FrmGetDb";
}

void TestFrmPc::opensScreenAndReturnsToMainMenu()
{
    QFETCH(QString, button);
    QFETCH(QString, screen);
    LinkFixture fixture;
    QString opened;
    // Starts true, so the check after the tap fails unless the dialog's steps ran and found the
    // menu gone.
    bool menuShownMeanwhile = true;
    ModalAnswerer answers;
    answers.steps([&](QWidget *dialog) {
        opened = dialog->objectName();
        // Looked up while the sub-screen is still showing: the menu must already be closed by
        // then.
        menuShownMeanwhile = FormExists(QStringLiteral("FrmPc"));
        PressOn(dialog, Qt::Key_Return); // both close on Enter
    });
    openMenu([&](QWidget *menu) { Tap(menu, qPrintable(button)); });
    QCOMPARE(opened, screen);
    QVERIFY(!menuShownMeanwhile);
    // After Enter neither the menu nor the sub-screen remains.
    QVERIFY(!FormExists(QStringLiteral("FrmPc")));
    QVERIFY(!FormExists(screen));
}

void TestFrmPc::closes_data()
{
    QTest::addColumn<bool>("esc");
    // Row names give the way of closing: the close button, or Esc when the flag is true.
    QTest::newRow("닫기") << false;
    QTest::newRow("esc") << true;
}

void TestFrmPc::closes()
{
    QFETCH(bool, esc);
    LinkFixture fixture;
    bool closed = false;
    openMenu([&](QWidget *menu) {
        if (esc)
            PressOn(menu, Qt::Key_Escape);
        else
            Tap(menu, "b_select");
        // Checked inside the steps while the menu object still exists. FormExists then checks that
        // it is gone.
        closed = !menu->isVisible();
    });
    QVERIFY(closed);
    QVERIFY(!FormExists(QStringLiteral("FrmPc")));
}

QTEST_MAIN(TestFrmPc)
#include "tst_frmpc.moc"
