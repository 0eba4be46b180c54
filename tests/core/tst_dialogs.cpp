// The shared dialogs driven as a person does: taps, keys, answers.

#include "core/globals.h"
#include "core/kit/dialogs/frmcalander.h"
#include "core/kit/dialogs/frmkeypad.h"
#include "core/kit/dialogs/frmmsg.h"
#include "core/kit/dialogs/frmwait.h"
#include "core/kit/formregistry.h"
#include "core/kit/widgets/controls.h"
#include "core/kit/widgets/speedbutton.h"
#include "core/productionlabel.h"
#include "tests/support/devicefixture.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/screens/screentest.h"
#include "tests/support/screens/shownwhole.h"

#include <QCalendarWidget>
#include <QDate>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

// Each test plans its answers on a ModalAnswerer before it opens a dialog. The planned steps get
// the dialog as it opens and act on it while the call that opened it still waits. Afterwards the
// test checks the call's return value and the globals it writes (DlgOk, KeyValue, WorkDate,
// PickDate, MsgText). Where a step records into a local, that local starts at a value the test
// would reject, so a step that never ran also fails.
class TestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void message_data();
    void message();
    void messageWrapsAtItsWidth_data();
    void messageWrapsAtItsWidth();
    void cancelReenablesButtons();
    void messageDuringMessageGetsItsOwnDialog();
    void sayAndAskLeaveTheirTextInMsgText();
    void keypad_data();
    void keypad();
    void keypadRefusesWhatNoScreenCanRead_data();
    void keypadRefusesWhatNoScreenCanRead();
    void datePicker_data();
    void datePicker();
    void datePickerHeadedByItsMonth();
    void datePickerMovedByItsKeys_data();
    void datePickerMovedByItsKeys();
    void busyNoticeStaysUntilClosed();
};

// Rows pair the dialog kind with the way it is answered. Escape gives false for a notice as well
// as for a question. b_ok2 is a second OK button, which on a notice gives the same true as b_ok.
void TestDialogs::message_data()
{
    QTest::addColumn<bool>("question");
    QTest::addColumn<QString>("answer"); // a button to tap, or "esc"
    QTest::addColumn<bool>("result");
    QTest::newRow("notice ok") << false << "b_ok" << true;
    QTest::newRow("notice small ok") << false << "b_ok2" << true;
    QTest::newRow("notice esc") << false << "esc" << false;
    QTest::newRow("question ok") << true << "b_ok" << true;
    QTest::newRow("question cancel") << true << "b_close" << false;
    QTest::newRow("question esc") << true << "esc" << false;
}

// The step reads the cancel button before answering, so cancelEnabled records the dialog as it
// opened: greyed on a notice, usable on a question. Its starting value, the opposite of that,
// makes a step that never ran fail the third compare.
void TestDialogs::message()
{
    QFETCH(bool, question);
    QFETCH(QString, answer);
    QFETCH(bool, result);
    // Preset to true so that, on the rows expecting false, the compare below passes only if
    // ShowMsg wrote DlgOk itself.
    DlgOk = true;
    bool cancelEnabled = !question;
    ModalAnswerer answers;
    answers.steps([&](QWidget *dialog) {
        cancelEnabled = Control<TSpeedButton>(dialog, "b_close")->isEnabled();
        if (answer == QLatin1String("esc"))
            PressOn(dialog, Qt::Key_Escape);
        else
            Tap(dialog, qPrintable(answer));
    });
    QCOMPARE(ShowMsg(QStringLiteral("첫 줄\r\n\r\n둘째 줄"), question), result);
    QCOMPARE(DlgOk, result);
    QCOMPARE(cancelEnabled, question);
    // The recorded text has each CR LF of the message turned into a single LF, and the blank line
    // between the two lines is kept.
    QCOMPARE(answers.seen().value(0).text, QStringLiteral("첫 줄\n\n둘째 줄"));
}

// The rows are texts that tend to be cut: a long one-line question, whatever DecodeProductionLabel
// writes into serialError for this label, a label of several lines, and sixty digits with no place
// to break.
void TestDialogs::messageWrapsAtItsWidth_data()
{
    QTest::addColumn<QString>("text");
    QString serialError;
    DecodeProductionLabel(QStringLiteral("0124031501100100123400A1"), QStringLiteral(" no:"), &serialError);
    QTest::newRow("a long question") << "바코드 인쇄데이타 전체를 삭제하시겠습니까?";
    QTest::newRow("the serial error") << serialError;
    QTest::newRow("a label") << "일자 : 2024-03-02\r\n선택전표 : 012403150110010012340012\r\n\r\n삭제하시겠습니까?";
    QTest::newRow("a code longer than a line") << QString(60, QLatin1Char('8'));
}

// The memo's hidden part and its full text are read while the dialog is open. cut starts as a
// non-empty marker, so the empty compare below fails if the step never ran.
void TestDialogs::messageWrapsAtItsWidth()
{
    QFETCH(QString, text);
    QString cut = QStringLiteral("(not shown)");
    QString shown;
    ModalAnswerer answers;
    answers.steps([&](QWidget *dialog) {
        auto *memo = Control<TMemo>(dialog, "MemoMsg");
        cut = CutText(memo);
        shown = memo->toPlainText();
        Tap(dialog, "b_ok");
    });
    ShowMsg(text, false);
    // The test takes an empty CutText result to mean the memo shows all of its text.
    QCOMPARE(cut, QString());
    // CR LF breaks the lines; the text itself is whole.
    QCOMPARE(shown, QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
}

// The first question is refused by press("b_close") and the second is answered by the steps.
// Answers are used one per dialog in the order planned, so the steps see the question that follows
// a cancel and must find both of its buttons usable.
void TestDialogs::cancelReenablesButtons()
{
    ModalAnswerer answers;
    bool okEnabled = false, cancelEnabled = false;
    answers.press("b_close").steps([&](QWidget *dialog) {
        okEnabled = Control<TSpeedButton>(dialog, "b_ok")->isEnabled();
        cancelEnabled = Control<TSpeedButton>(dialog, "b_close")->isEnabled();
        Tap(dialog, "b_ok");
    });
    QVERIFY(!ShowMsg(QStringLiteral("?"), true));
    QVERIFY(ShowMsg(QStringLiteral("?"), true));
    QVERIFY(okEnabled && cancelEnabled);
}

// While the outer question's step runs, it opens a second message, which takes the next planned
// answer. The outer must still be shown with its own text afterwards, so the inner message got a
// dialog of its own rather than taking over the outer one.
void TestDialogs::messageDuringMessageGetsItsOwnDialog()
{
    bool inner = false;
    QPointer<QWidget> outerDialog;
    ModalAnswerer answers;
    answers.steps([&](QWidget *outer) {
        outerDialog = outer;
        // A message raised (say by a timer) while the first is open.
        inner = ShowMsg(QStringLiteral("안쪽"), false);
        QVERIFY(outer->isVisible());
        QCOMPARE(Control<TMemo>(outer, "MemoMsg")->toPlainText(), QStringLiteral("바깥"));
        Tap(outer, "b_close");
    });
    // Planned after the steps but before the outer message opens, so this is the answer the inner
    // message takes when it opens inside the outer step.
    answers.press("b_ok");
    // The outer is refused through b_close. False here and true for the inner show that each call
    // got its own answer back.
    QVERIFY(!ShowMsg(QStringLiteral("바깥"), true));
    QVERIFY(inner);
    // Messages are listed in the order they opened, so the outer comes first even though it closed
    // last.
    QCOMPARE(answers.messages(), (QStringList{QStringLiteral("바깥"), QStringLiteral("안쪽")}));
}

// MsgText is cleared and cancelEnabled starts true, so both checks after Say fail unless Say
// opened a notice and wrote its text into MsgText.
void TestDialogs::sayAndAskLeaveTheirTextInMsgText()
{
    MsgText.clear();
    bool cancelEnabled = true;
    ModalAnswerer answers;
    answers.steps([&](QWidget *dialog) {
        cancelEnabled = Control<TSpeedButton>(dialog, "b_close")->isEnabled();
        Tap(dialog, "b_ok");
    });
    QVERIFY(Say(QStringLiteral("저장되었습니다.")));
    QVERIFY(!cancelEnabled); // a notice
    QCOMPARE(MsgText, QStringLiteral("저장되었습니다."));
    answers.press("b_close"); // only a question can be refused
    QVERIFY(!Ask(QStringLiteral("삭제 하시겠습니까?")));
    QCOMPARE(MsgText, QStringLiteral("삭제 하시겠습니까?"));
    QCOMPARE(answers.messages(), (QStringList{"저장되었습니다.", "삭제 하시겠습니까?"}));
}

// Each row taps in order, with "esc" and "enter" sent as keys. The rows show that b_00 types a
// period and that b_bs empties the whole field: 9, 9, clear, 3 leaves 3, not 93. Neither OK on an
// empty field nor Enter closes the pad, since the taps after them still count.
void TestDialogs::keypad_data()
{
    QTest::addColumn<QStringList>("taps"); // buttons, then "esc" or nothing
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("value");
    QTest::newRow("digits") << QStringList{"b_1", "b_2", "b_0", "b_ok"} << true << "120";
    QTest::newRow("star types period") << QStringList{"b_1", "b_00", "b_5", "b_ok"} << true << "1.5";
    QTest::newRow("clear then digits") << QStringList{"b_9", "b_9", "b_bs", "b_3", "b_ok"} << true << "3";
    QTest::newRow("ok on empty does nothing") << QStringList{"b_ok", "b_7", "b_ok"} << true << "7";
    QTest::newRow("cancel") << QStringList{"b_4", "b_close"} << false << "";
    QTest::newRow("esc") << QStringList{"b_4", "esc"} << false << "";
    QTest::newRow("enter confirms nothing") << QStringList{"b_4", "enter", "b_ok"} << true << "4";
}

// KeyValue starts as a value no row expects, so each row shows that ShowKeypad writes it,
// including the empty text on cancel and Escape.
void TestDialogs::keypad()
{
    QFETCH(QStringList, taps);
    QFETCH(bool, result);
    QFETCH(QString, value);
    KeyValue = QStringLiteral("stale");
    DlgOk = true;
    QString title, old;
    ModalAnswerer answers;
    answers.steps([&](QWidget *pad) {
        title = Control<QLabel>(pad, "L_title")->text();
        old = Control<TEdit>(pad, "e_old")->text();
        for (const QString &tap : taps) {
            if (tap == QLatin1String("esc"))
                PressOn(pad, Qt::Key_Escape);
            else if (tap == QLatin1String("enter"))
                PressOn(pad, Qt::Key_Return);
            else
                Tap(pad, qPrintable(tap));
            QCoreApplication::processEvents(); // the pad's keys are posted
        }
    });
    const std::optional<QString> confirmed = ShowKeypad(QStringLiteral("수량"), QStringLiteral("1500"));
    QCOMPARE(confirmed.has_value(), result);
    QCOMPARE(confirmed.value_or(QString()), value);
    QCOMPARE(KeyValue, value);
    // The pad shows its title inside brackets with a blank on each side, and shows in e_old the
    // old value it was given.
    QCOMPARE(title, QStringLiteral("[ 수량 ]"));
    QCOMPARE(old, QStringLiteral("1500"));
}

// Both rows leave text that is not a number: two periods, or a period alone.
void TestDialogs::keypadRefusesWhatNoScreenCanRead_data()
{
    QTest::addColumn<QStringList>("taps");
    QTest::newRow("two points") << QStringList{"b_1", "b_00", "b_00", "b_2"};
    QTest::newRow("lone point") << QStringList{"b_00"};
}

// The refused OK raises a message, which press("b_ok") answers, and the pad stays open. The step
// then checks where the typing goes and closes with b_close, so ShowKeypad gives no value and
// KeyValue stays empty.
void TestDialogs::keypadRefusesWhatNoScreenCanRead()
{
    QFETCH(QStringList, taps);
    bool stayedOpen = false;
    QWidget *focusAfter = nullptr;
    bool activeAfter = false;
    ModalAnswerer answers;
    answers.steps([&](QWidget *pad) {
        for (const QString &tap : taps) {
            Tap(pad, qPrintable(tap));
            QCoreApplication::processEvents();
        }
        Tap(pad, "b_ok");
        stayedOpen = pad->isVisible();
        // After the message the typing goes on in the keypad's own field.
        QTest::qWait(50);
        focusAfter = QApplication::focusWidget();
        activeAfter = pad->isActiveWindow();
        TypeOn(pad, QStringLiteral("7"));
        Tap(pad, "b_close");
    });
    answers.press("b_ok");
    QVERIFY(!ShowKeypad(QStringLiteral("단가"), QString()));
    QCOMPARE(answers.messages(), QStringList{QStringLiteral("숫자를 입력하세요")});
    QVERIFY(stayedOpen);
    QVERIFY(activeAfter);
    QCOMPARE(focusAfter, Control<TEdit>(FrmKeypad, "e_new"));
    QVERIFY(Control<TEdit>(FrmKeypad, "e_new")->text().endsWith(QLatin1Char('7')));
    QVERIFY(KeyValue.isEmpty());
}

// today is taken when the rows are made. b_today moves the calendar to it, and a WorkDate not in
// yyyy-MM-dd form also opens the calendar on it. Cancel and Escape keep the WorkDate even after
// b_today was tapped.
void TestDialogs::datePicker_data()
{
    QTest::addColumn<QString>("workDate");
    QTest::addColumn<QStringList>("taps");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("shownDate"); // the calendar's date when opened
    QTest::addColumn<QString>("afterwards"); // WorkDate afterwards
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QTest::newRow("ok keeps date") << "2026-03-05" << QStringList{"b_ok"} << true << "2026-03-05" << "2026-03-05";
    QTest::newRow("today then ok") << "2026-03-05" << QStringList{"b_today", "b_ok"} << true << "2026-03-05" << today;
    QTest::newRow("cancel") << "2026-03-05" << QStringList{"b_today", "b_close"} << false << "2026-03-05"
                            << "2026-03-05";
    QTest::newRow("esc") << "2026-03-05" << QStringList{"esc"} << false << "2026-03-05" << "2026-03-05";
    QTest::newRow("bad work date opens on today") << "05/03/26" << QStringList{"b_ok"} << true << today << today;
}

// PickDate is cleared first, so the row shows that the picker writes it only when the pick is
// confirmed. WorkDate takes the picked date on OK and keeps the old one otherwise.
void TestDialogs::datePicker()
{
    QFETCH(QString, workDate);
    QFETCH(QStringList, taps);
    QFETCH(bool, result);
    QFETCH(QString, shownDate);
    QFETCH(QString, afterwards);
    WorkDate = workDate;
    PickDate.clear();
    DlgOk = true;
    QString shown, title;
    ModalAnswerer answers;
    answers.steps([&](QWidget *picker) {
        shown = Control<QCalendarWidget>(picker, "Calendar1")->selectedDate().toString(QStringLiteral("yyyy-MM-dd"));
        title = Control<QLabel>(picker, "L_title")->text();
        for (const QString &tap : taps)
            if (tap == QLatin1String("esc"))
                PressOn(picker, Qt::Key_Escape);
            else
                Tap(picker, qPrintable(tap));
    });
    const std::optional<QString> picked = PickDateDialog(QStringLiteral("작업일자"));
    QCOMPARE(picked.has_value(), result);
    QCOMPARE(picked.value_or(QString()), result ? afterwards : QString());
    QCOMPARE(shown, shownDate);
    QCOMPARE(title, QStringLiteral("작업일자"));
    QCOMPARE(WorkDate, afterwards);
    QCOMPARE(PickDate, result ? afterwards : QString());
    // QTRY_VERIFY keeps processing events while it polls, so the check still passes if the picker
    // leaves the registry on a later event-loop turn.
    QTRY_VERIFY(!FormExists(QStringLiteral("FrmCalander")));
}

// The visible tool buttons of the calendar's heading, read left to right, must give the month then
// the year, with no arrow or menu. Clicking each must neither open a popup nor change the month
// shown.
void TestDialogs::datePickerHeadedByItsMonth()
{
    WorkDate = QStringLiteral("2026-03-05");
    QStringList heading, opened;
    QDate shownAfterTaps;
    ModalAnswerer answers;
    answers.steps([&](QWidget *picker) {
        auto *calendar = Control<QCalendarWidget>(picker, "Calendar1");
        QList<QToolButton *> shown;
        for (QToolButton *button : calendar->findChildren<QToolButton *>())
            if (button->isVisible())
                shown << button;
        // Sorted by x so the joined heading reads in screen order.
        std::sort(shown.begin(), shown.end(), [](QToolButton *a, QToolButton *b) { return a->x() < b->x(); });
        for (QToolButton *button : shown) {
            heading << button->text();
            // Text only: no drop-down arrow, no arrow of its own.
            if (button->menu() || !button->actions().isEmpty() || button->arrowType() != Qt::NoArrow)
                opened << button->objectName() + QStringLiteral(" shows an arrow");
        }
        // Nothing in the heading changes the month or opens a menu to change it.
        for (QToolButton *button : shown) {
            // Fires 300 ms into the 400 ms wait below, so any popup the click opened is recorded
            // and closed before the next click. It is parented to the picker, so it is dropped if
            // the picker goes first.
            QTimer::singleShot(300, picker, [&] {
                if (QWidget *popup = QApplication::activePopupWidget()) {
                    opened << popup->metaObject()->className();
                    popup->close();
                }
            });
            QTest::mouseClick(picker->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              button->mapTo(picker, button->rect().center()));
            QTest::qWait(400);
        }
        // QCalendarWidget reports only the year and month shown, so day 1 is used to build the
        // date.
        shownAfterTaps = QDate(calendar->yearShown(), calendar->monthShown(), 1);
        Tap(picker, "b_close");
    });
    PickDateDialog(QStringLiteral("작업일자"));
    // waitAnswered confirms the step was carried out before the lists it filled are checked.
    QVERIFY(answers.waitAnswered());
    QCOMPARE(heading.join(QLatin1Char(' ')), QStringLiteral("3월 2026"));
    QCOMPARE(shownAfterTaps, QDate(2026, 3, 1));
    QCOMPARE(opened, QStringList());
}

// Starting from the 5th of a month, ten Right presses give the 15th. Up goes seven days back, past
// the month's start, to the 26th of the month before, which has 28 days. PageUp and PageDown keep
// the day and change the month, and Home and End go to the month's first and last day.
void TestDialogs::datePickerMovedByItsKeys_data()
{
    // The handheld's keys move the day and the month: it has no buttons for them.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("picked");
    QTest::newRow("right ten times") << QList<int>(10, Qt::Key_Right) << "2026-03-15";
    QTest::newRow("left") << QList<int>{Qt::Key_Left} << "2026-03-04";
    QTest::newRow("down, a week on") << QList<int>{Qt::Key_Down} << "2026-03-12";
    QTest::newRow("up, a week back") << QList<int>{Qt::Key_Up} << "2026-02-26";
    QTest::newRow("page down, a month on") << QList<int>{Qt::Key_PageDown} << "2026-04-05";
    QTest::newRow("page up, a month back") << QList<int>{Qt::Key_PageUp} << "2026-02-05";
    QTest::newRow("home, the month's first") << QList<int>{Qt::Key_Home} << "2026-03-01";
    QTest::newRow("end, the month's last") << QList<int>{Qt::Key_End} << "2026-03-31";
}

// Keys go to the picker window, not to the calendar, and an OK tap confirms. value_or gives an
// empty text if nothing was picked, which no row expects.
void TestDialogs::datePickerMovedByItsKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, picked);
    WorkDate = QStringLiteral("2026-03-05");
    ModalAnswerer answers;
    answers.steps([&](QWidget *picker) {
        for (const int key : keys)
            PressOn(picker, Qt::Key(key));
        Tap(picker, "b_ok");
    });
    QCOMPARE(PickDateDialog(QStringLiteral("작업일자")).value_or(QString()), picked);
}

// ShowWait with false returns while its notice stays shown, so unlike the dialogs above it needs
// no answer. The same call with an empty text and true hides it. The notice text is held in L_msg,
// which is a speed button.
void TestDialogs::busyNoticeStaysUntilClosed()
{
    ShowWait(QStringLiteral("매입 전송중"), false, 50);
    QVERIFY(FrmWait->isVisible());
    QCOMPARE(Control<TSpeedButton>(FrmWait, "L_msg")->text(), QStringLiteral("매입 전송중"));
    ShowWait(QString(), true, 10);
    QVERIFY(!FrmWait->isVisible());
}

// Makes the application object the dialogs need and runs every test slot.
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
