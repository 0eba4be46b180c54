#pragma once
// Answers modal dialogs in tests as a person would. A dialog run with exec()
// blocks the code that opened it until it is answered; a ModalAnswerer answers
// the dialogs a test planned before its action, one after another in the
// order they open, and keeps what each showed.
//
//     ModalAnswerer answers;
//     answers.press("b_ok");                 // the question that "삭제" asks
//     Tap(screen, "b_cancel");
//     QCOMPARE(answers.messages(), QStringList{"...삭제하시겠습니까?"});
//
// It never lets a test hang: a dialog that opens with no answer planned is
// dismissed and fails the test at once; a planned dialog that does not open
// within its time (5 s by default), or is still left planned when the
// answerer goes, fails the test; so does an answer that leaves its dialog open.

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

class QWidget;

// The dialog in front: a modal one of the toolkit's (a message box), else the
// screen the kit runs in front.
QWidget *FrontDialog();

struct ModalDialogSeen
{
    QString className; // "QMessageBox", or the dialog's own class
    QString name;      // its object name ("FrmMsg")
    QString title;
    QString text;      // a message's text (MemoMsg or a message box); else its labels' texts
    QRect frameGeometry;
    QString pressed;   // the button pressed: its object name, or its text without "&"
};

class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    // Whether an answerer is alive (the screen tests' guard stands back then).
    static bool Active();

    using Steps = std::function<void(QWidget *dialog)>;

    explicit ModalAnswerer(QObject *parent = nullptr);
    ~ModalAnswerer() override;

    // ---- planned answers, one per dialog, in the order the dialogs open
    // Taps the button of that object name ("b_ok", "b_close").
    ModalAnswerer &press(const QString &button);
    // Types text into the keypad's new value, then taps button.
    ModalAnswerer &keypad(const QString &text, const QString &button = QStringLiteral("b_ok"));
    // Runs steps on the dialog (a screen opened by the action); a screen the
    // steps leave open is closed after them. Dialogs the steps open are
    // answered by the answers planned after this one.
    ModalAnswerer &steps(Steps steps);
    // Presses the button whose text (without "&", case ignored) is buttonText,
    // for dialogs whose buttons have no object names (message boxes); an empty
    // text presses the default button. inspect, when given, sees the dialog first.
    ModalAnswerer &answer(const QString &buttonText = QString(), Steps inspect = {});

    // How long a planned dialog may take to open (counted from when the one
    // before it was answered).
    void setOpenWithin(int ms) { openWithinMs = ms; }

    // Processes events until every planned answer was used; fails the test
    // (and returns false) when a planned dialog does not open in time.
    bool waitAnswered();

    // The message texts (MemoMsg) of the dialogs answered, in order.
    QStringList messages() const;
    const QList<ModalDialogSeen> &seen() const { return seenDialogs; }
    const QList<ModalDialogSeen> &unexpected() const { return unexpectedDialogs; }
    int pending() const { return int(planned.size()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Kind { Press, Keypad, Steps, ByText };
    struct Answer
    {
        Kind kind;
        QString button;
        QString text;
        Steps steps;
    };

    void poll();
    void act(QWidget *dialog, const Answer &answer, ModalDialogSeen seen);
    void fail(const QString &what);
    void dismiss(QWidget *dialog);
    ModalAnswerer &plan(Answer answer);

    QTimer timer;
    QList<Answer> planned;
    QElapsedTimer headSince; // since the first planned answer became due
    int openWithinMs = 5000;
    int stepsRunning = 0;
    // Each showing of a window is numbered, so a dialog shown again (the one
    // message dialog serves every message) is a new dialog to answer.
    quint64 showings = 0;
    QList<QPair<QPointer<QWidget>, quint64>> handled;
    bool isHandled(QWidget *dialog) const;
    struct Answered
    {
        QPointer<QWidget> dialog;
        QElapsedTimer since;
    };
    QList<Answered> awaitingClose;
    QElapsedTimer frontSince; // how long the dialog now in front has waited to be active
    QPointer<QWidget> front;
    QList<ModalDialogSeen> seenDialogs;
    QList<ModalDialogSeen> unexpectedDialogs;
};
