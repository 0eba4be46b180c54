#pragma once
// The plain controls of a screen, each carrying the Tag and colours its form
// gives it.

#include "core/colors.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>

class TLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TLabel(QWidget *parent);
    void setFontColor(TColor color);
    // A background of its own (labels are transparent otherwise).
    void setColor(TColor color);
    // Shows text whole: in the label's own font where it fits its width, else
    // in the largest smaller size that does (a long barcode is never cut).
    void setTextWhole(const QString &text);

private:
    int designedPixels = 0;
};

// An edit. Tag 1: numeric field; 99/100: kept when the screen clears its edits.
class TEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(int tag READ tag WRITE setTag)

public:
    explicit TEdit(QWidget *parent);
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

Q_SIGNALS:
    void entered(); // the edit got the focus
    void exited();  // the edit lost the focus

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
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
