#pragma once
// A flat speed button: never takes the focus (so Enter always reaches the
// focused edit), carries a Tag and a face colour.

#include "core/colors.h"
#include "core/kit/widgets/fittext.h"

#include <QToolButton>

class TSpeedButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(int tag READ tag WRITE setTag)

public:
    explicit TSpeedButton(QWidget *parent);

    int tag() const { return tagValue; }
    void setTag(int tag) { tagValue = tag; }
    TColor color() const { return faceColor; }
    void setColor(TColor color);
    TColor fontColor() const { return textColor; }
    void setFontColor(TColor color);
    // The caption as it is painted: wrapped inside the bevel, in a smaller
    // type where it needs one, its end elided where even the smallest cannot
    // hold it (a long supplier or customer name).
    FittedText shownCaption() const;
    // Inside the bevel.
    QRect face() const { return rect().adjusted(2, 1, -2, -1); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int tagValue = 0;
    TColor faceColor = clBtnFace;
    TColor textColor = clBlack;
};
