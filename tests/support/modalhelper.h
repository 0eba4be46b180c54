#pragma once
// Answers modal dialogs in tests. A dialog run with exec() blocks the code that
// opened it until a button is pressed; a ModalAnswerer presses the buttons a
// test queued, one dialog after another, as a person would, and keeps what
// each dialog showed. A modal dialog that opens with no answer queued is
// rejected and kept in unexpected(), so a test fails instead of hanging.
//
//     ModalAnswerer answers;
//     answers.answer(QStringLiteral("OK"));
//     QTest::mouseClick(saveButton, Qt::LeftButton); // opens a message box
//     QCOMPARE(answers.seen().value(0).text, QStringLiteral("Saved."));

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <functional>

class QWidget;

struct ModalDialogSeen
{
    QString className; // "QMessageBox", or the dialog's own class
    QString title;
    QString text;      // a message box's text; else its labels' texts, one a line
    QRect frameGeometry;
    QString pressed;   // the text of the button pressed, without "&"
};

class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    using Inspector = std::function<void(QWidget *dialog)>;

    explicit ModalAnswerer(QObject *parent = nullptr);

    // Queues an answer for the next modal dialog: the button whose text (without
    // "&", letter case ignored) is buttonText is pressed; an empty text presses
    // the default button. inspect, when given, sees the open dialog first.
    void answer(const QString &buttonText = QString(), Inspector inspect = {});

    const QList<ModalDialogSeen> &seen() const { return m_seen; }
    const QList<ModalDialogSeen> &unexpected() const { return m_unexpected; }
    int pending() const { return static_cast<int>(m_answers.size()); }

private:
    struct Answer
    {
        QString buttonText;
        Inspector inspect;
    };

    void poll();

    QTimer m_timer;
    QList<Answer> m_answers;
    QList<QPointer<QWidget>> m_handled;
    QList<ModalDialogSeen> m_seen;
    QList<ModalDialogSeen> m_unexpected;
};
