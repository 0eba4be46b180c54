#include "core/kit/widgets/controls.h"

#include "core/kit/widgets/fittext.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionFrame>

namespace {

void setRole(QWidget *w, QPalette::ColorRole role, TColor color)
{
    QPalette p = w->palette();
    p.setColor(role, ToQColor(color));
    w->setPalette(p);
}

} // namespace

TLabel::TLabel(QWidget *parent)
    : QLabel(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TLabel::setFontColor(TColor color)
{
    setRole(this, QPalette::WindowText, color);
}

void TLabel::setColor(TColor color)
{
    setAutoFillBackground(true);
    setRole(this, QPalette::Window, color);
}

void TLabel::setTextWhole(const QString &text)
{
    if (!designedFont)
        designedFont = font();
    const FittedText fitted = FitText(text, *designedFont, contentsRect().size(), FitLines::Anywhere);
    setFont(fitted.font);
    setText(fitted.text);
}

TEdit::TEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &TEdit::showText);
}

TEdit::~TEdit()
{
    // The widget below clears its window's focus as it goes, which would
    // call back into an edit that is no longer one.
    if (watchedWindow)
        disconnect(watchedWindow, nullptr, this, nullptr);
}

void TEdit::setFitsFigures(bool fits)
{
    figureFont.reset();
    if (fits)
        figureFont = font();
    showText();
}

QSize TEdit::textRoom() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
    // QLineEdit keeps a blank of two pixels on either side of its text.
    constexpr int Blank = 2;
    return QSize(contents.width() - 2 * Blank, contents.height());
}

void TEdit::showText()
{
    if (figureFont) {
        // Figures are right-aligned by the blanks before them: the figure itself is fitted.
        setFont(FitText(text().trimmed(), *figureFont, textRoom(), FitLines::One).font);
    } else if (isReadOnly() && !hasFocus()) {
        setCursorPosition(0);
    }
}

void TEdit::showEvent(QShowEvent *event)
{
    QLineEdit::showEvent(event);
    QWindow *handle = window()->windowHandle();
    if (!handle || handle == watchedWindow)
        return;
    if (watchedWindow)
        disconnect(watchedWindow, nullptr, this, nullptr);
    watchedWindow = handle;
    connect(handle, &QWindow::focusObjectChanged, this, &TEdit::focusObjectChanged);
}

void TEdit::focusObjectChanged(QObject *object)
{
    const bool left = windowFocus && object != this;
    windowFocus = object == this;
    // In an active window the focus-out has said so already.
    if (left && figureFont && !window()->isActiveWindow())
        Q_EMIT exited();
}

void TEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    showText();
}

void TEdit::setColor(TColor color)
{
    setRole(this, QPalette::Base, color);
}

void TEdit::setFontColor(TColor color)
{
    setRole(this, QPalette::Text, color);
}

void TEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    enteredByPress = event->reason() == Qt::MouseFocusReason;
    Q_EMIT entered();
}

void TEdit::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    // The tap that entered the field has just put the cursor under the
    // finger: entering by a tap ends as entering by the keyboard does.
    if (enteredByPress) {
        enteredByPress = false;
        Q_EMIT entered();
    }
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    if (limitValue > 0 && !typed.isEmpty() && typed.at(0).isPrint()) {
        const qsizetype length = text().size() - selectedText().size() + typed.size();
        if (overlongEntry || length > limitValue) {
            overlongEntry = true;
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::focusOutEvent(QFocusEvent *event)
{
    enteredByPress = false;
    // Leaving the field ends its entry (a dialog in front does not leave it).
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        overlongEntry = false;
    QLineEdit::focusOutEvent(event);
    Q_EMIT exited();
}

TCheckBox::TCheckBox(QWidget *parent)
    : QCheckBox(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TCheckBox::setFontColor(TColor color)
{
    setRole(this, QPalette::WindowText, color);
}

TRadioButton::TRadioButton(QWidget *parent)
    : QRadioButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

TMemo::TMemo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    // Lines wrap at the memo's width, between words where they can and inside
    // a long code where they must: nothing is hidden beyond its right edge.
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QStringList TMemo::lines() const
{
    const QString text = toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TMemo::addLine(const QString &line)
{
    appendPlainText(line);
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

TProgressBar::TProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}
