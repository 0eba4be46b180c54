// Keys at the pace they really come, through the X server: a scanner types
// 1-60 ms a key, now and then with one longer pause, and a clerk's hand 100
// ms a key or slower. A scan into a field typed by hand is refused there and
// leaves it as it was; what a hand typed is the clerk's entry; a slow
// scanner's Enter closes no screen; the date picker moves by its keys.

#include "core/globals.h"
#include "core/kit/dialogs/frmcalander.h"
#include "core/kit/formregistry.h"
#include "link/frmtopc.h"
#include "tests/app/pacetable.h"
#include "tests/app/scanbenches.h"
#include "tests/support/linkfixture.h"
#include "tests/support/screens/modalanswerer.h"
#include "tests/support/xserver/xkeyboard.h"
#include "tests/xserver/tappedbench.h"

#include <QCalendarWidget>
#include <QtTest>

#include <algorithm>

namespace {

// A scanner's first key comes a pull of the trigger after the tap before it.
constexpr int TriggerMs = 300;

XKeyboard::Steps scanAt(const QString &keys, const KeyPace &pace)
{
    XKeyboard::Steps steps = XKeyboard::Scan(keys, pace.msPerKey, pace.pauseAfter, pace.pauseMs);
    steps.first().pauseMs = TriggerMs;
    return steps;
}

// The table's paces for each field: every even pace; the uneven ones in the
// first field of each screen.
bool playedHere(const TypedField &field, const PaceRow &pace)
{
    const auto first = std::find_if(std::begin(TypedFields), std::end(TypedFields),
                                    [&](const TypedField &f) { return qstrcmp(f.screen, field.screen) == 0; });
    return pace.pace.pauseAfter == 0 || first == &field;
}

// On bench, after a lookup, the clerk taps field and keys come into it at pace.
void keysIntoATypedField(Bench *bench, ModalAnswerer &answers, const TypedField &field, const PaceRow &pace)
{
    static_cast<MartDevice *>(bench)->lookUp(QStringLiteral("8801234599999"));
    auto *edit = Control<TEdit>(bench->screen(), field.field);
    XKeyboard keyboard;
    keyboard.play({XKeyboard::TapAt(CentreOf(edit))});
    QVERIFY(keyboard.waitPlayed());
    QTRY_VERIFY(edit->hasFocus());
    const TypedFieldWatch watch(bench->screen(), field);
    const qsizetype before = answers.messages().size();
    if (pace.scan)
        answers.press(QStringLiteral("b_ok"));
    keyboard.play(scanAt(KeysOf(field, pace), pace.pace));
    QVERIFY(keyboard.waitPlayed());
    QVERIFY(answers.waitAnswered());
    QTest::qWait(100); // no word comes of a hand's keys
    watch.check(answers.messages().mid(before), pace);
}

// The upload screen is up; a scan comes at its scanner's pace: the screen
// stays. The clerk's own Enter then closes it.
void scanOnTheUpload(QWidget *screen, const XKeyboard::Steps &scan)
{
    XKeyboard keyboard;
    keyboard.play(scan);
    QVERIFY(keyboard.waitPlayed());
    QTest::qWait(300);
    QVERIFY(screen->isVisible());
    keyboard.play(XKeyboard::Typed(QStringLiteral("\r"), 400));
    QVERIFY(keyboard.waitPlayed());
    QTRY_VERIFY(!FormExists(QStringLiteral("FrmToPc")));
}

// The date picker over bench: the clerk moves its day and month with keys,
// then taps 확인; the screen shows the date the keys went to, days and then
// months on from the date the picker opened on.
void datePickerMovedByKeys(Bench *bench, ModalAnswerer &answers, const char *dateButton, const char *dateField,
                           const XKeyboard::Steps &keys, int days, int months)
{
    XKeyboard keyboard;
    QDate opened, shown;
    answers.steps([&](QWidget *picker) {
        opened = Control<QCalendarWidget>(picker, "Calendar1")->selectedDate();
        QTest::qWait(300);
        keyboard.play(keys);
        QVERIFY(keyboard.waitPlayed());
        QTest::qWait(100);
        shown = Control<QCalendarWidget>(picker, "Calendar1")->selectedDate();
        keyboard.play({XKeyboard::TapAt(CentreOf(Control<QWidget>(picker, "b_ok")))});
        QVERIFY(keyboard.waitPlayed());
        QTRY_VERIFY(!picker->isVisible());
    });
    keyboard.play({XKeyboard::TapAt(CentreOf(Control<QWidget>(bench->screen(), dateButton)))});
    QVERIFY(answers.waitAnswered());
    const QDate expected = opened.addDays(days).addMonths(months);
    QCOMPARE(shown, expected);
    QCOMPARE(TextOf(bench->screen(), dateField), expected.toString(QLatin1String(ShortDateFormat)));
}

} // namespace

class TestXPace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(XKeyboard::Available()); }
    void typedFieldTellsAScanByItsPace_data() { TypedFieldsAtPacesTable(playedHere); }
    void typedFieldTellsAScanByItsPace();
    void slowScannersEnterLeavesTheUploadOpen_data() { PacesTable(true); }
    void slowScannersEnterLeavesTheUploadOpen();
    void datePickerMovedByItsKeys_data();
    void datePickerMovedByItsKeys();
};

void TestXPace::typedFieldTellsAScanByItsPace()
{
    QFETCH(TypedField, field);
    QFETCH(PaceRow, pace);
    ModalAnswerer answers;
    TappedBench(QLatin1String(field.screen)).run(answers, [&](Bench &bench) {
        keysIntoATypedField(&bench, answers, field, pace);
    });
}

void TestXPace::slowScannersEnterLeavesTheUploadOpen()
{
    QFETCH(KeyPace, pace);
    // Opened from the send/receive menu, on a device of its own.
    ModalAnswerer answers;
    TappedBench(QStringLiteral("sale entry"), {"b_pc", "b_SendData"}).run(answers, [&](Bench &bench) {
        scanOnTheUpload(bench.screen(), scanAt(QStringLiteral("8801234567890"), pace));
    });
}

void TestXPace::datePickerMovedByItsKeys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("days");   // the picked date, from the one it opened on
    QTest::addColumn<int>("months"); // and then months on
    QTest::newRow("right ten times") << QList<int>(10, Qt::Key_Right) << 10 << 0;
    QTest::newRow("left, down") << QList<int>{Qt::Key_Left, Qt::Key_Down} << 6 << 0;
    QTest::newRow("up") << QList<int>{Qt::Key_Up} << -7 << 0;
    QTest::newRow("page down twice") << QList<int>{Qt::Key_PageDown, Qt::Key_PageDown} << 0 << 2;
    QTest::newRow("page up") << QList<int>{Qt::Key_PageUp} << 0 << -1;
}

void TestXPace::datePickerMovedByItsKeys()
{
    // The promotion's end date, picked with the handheld's keys.
    QFETCH(QList<int>, keys);
    QFETCH(int, days);
    QFETCH(int, months);
    XKeyboard::Steps steps;
    for (const int key : keys)
        steps << XKeyboard::Press(Qt::Key(key), 150);
    ModalAnswerer answers;
    TappedBench(QStringLiteral("promotion entry")).run(answers, [&](Bench &bench) {
        datePickerMovedByKeys(&bench, answers, "b_t_date", "e_t_date", steps, days, months);
    });
}

QTEST_MAIN(TestXPace)
#include "tst_xpace.moc"
