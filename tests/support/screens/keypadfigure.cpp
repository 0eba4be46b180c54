/*
 * Supports a data-driven test. KeypadFigureColumns declares five string columns.
 * ConfirmKeypadFigure plans a keypad answer with the row's value, and a b_ok press for the refusal
 * message when one is expected. It then taps the row's button and checks that the field loses
 * focus, shows the expected text and that the messages match.
 */
#include "tests/support/screens/keypadfigure.h"

#include "tests/support/screens/modalanswerer.h"
#include "tests/support/screens/screentest.h"

#include <QLineEdit>
#include <QtTest>

void KeypadFigureColumns()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("shown");
}

void ConfirmKeypadFigure(QWidget *screen)
{
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, refusal);
    QFETCH(QString, shown);
    ModalAnswerer answers;
    answers.keypad(value);
    if (!refusal.isEmpty())
        answers.press("b_ok");
    Tap(screen, qPrintable(button));
    QVERIFY(answers.waitAnswered());
    auto *edit = screen->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    QTRY_VERIFY(!edit->hasFocus());
    QTRY_COMPARE(edit->text(), shown);
    QCOMPARE(answers.messages(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
}
