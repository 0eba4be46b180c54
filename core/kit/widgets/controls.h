#pragma once
// The plain controls of a screen, each carrying the Tag and colours its form
// gives it.

#include "core/colors.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPointer>
#include <QRadioButton>
#include <QWindow>
#include <optional>

class TLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TLabel(QWidget *parent);
    void setFontColor(TColor color);
    // A background of its own (labels are transparent otherwise).
    void setColor(TColor color);
    // Shows text whole: in the label's own type where it fits, else in the
    // largest smaller type that does, on the lines the label holds (a line of
    // codes, each line filled before the next); below the smallest readable
    // type its start is shown and its end elided (FitText).
    void setTextWhole(const QString &text);

private:
    std::optional<QFont> designedFont;
};

// An edit. Tag 1: numeric field; 99/100: kept when the screen clears its edits.
class TEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int tag READ tag WRITE setTag)

public:
    explicit TEdit(QWidget *parent);
    ~TEdit() override;
    int tag() const { return tagValue; }
    void setTag(int tag) { tagValue = tag; }
    void setColor(TColor color);
    void setFontColor(TColor color);

    // At most limit characters can be typed (0: no limit). A key beyond it is
    // not taken, nor is any key after it until the entry ends: the entry is
    // overlong, and the screen refuses it at its Enter, so the rest of a scan
    // typed into the field never lands anywhere. Texts set by the program
    // (the keypad's number) are not limited.
    void setTypingLimit(int limit) { limitValue = limit; }
    int typingLimit() const { return limitValue; }
    bool overlong() const { return overlongEntry; }
    void endEntry() { overlongEntry = false; }

    // A number field: its type shrinks, from the one it has now, until its
    // figure fits (the widest of the money range does, FitText). Any other
    // read-only field shows the start of a text too long for it.
    void setFitsFigures(bool fits);

Q_SIGNALS:
    void entered(); // the edit got the focus
    // The edit lost the focus. A number field also leaves when its window's
    // focus moves on while the window is not active (a figure confirmed on
    // the keypad, whose Enter arrives before the screen is in front again),
    // so that it shows its figure as one typed and left does.
    void exited();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void focusObjectChanged(QObject *object);
    // The text as the field shows it: the figure in a type that fits, a read-only text from its start.
    void showText();
    // The room the field gives its text.
    QSize textRoom() const;

    std::optional<QFont> figureFont; // the designed type of a number field
    QPointer<QWindow> watchedWindow;
    bool windowFocus = false; // the edit is its window's focus
    int tagValue = 0;
    int limitValue = 0;
    bool overlongEntry = false;
    bool enteredByPress = false;
};

class TCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit TCheckBox(QWidget *parent);
    void setFontColor(TColor color);
};

class TRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    explicit TRadioButton(QWidget *parent);
};

// A memo: lines of text wrapped at its width, read-only where the form says so.
class TMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TMemo(QWidget *parent);
    QStringList lines() const;
    void addLine(const QString &line);
};

class TProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit TProgressBar(QWidget *parent);
};
