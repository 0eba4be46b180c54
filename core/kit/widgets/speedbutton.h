#pragma once
// A flat speed button: never takes the focus (so Enter always reaches the
// focused edit), carries a Tag and a face colour.

#include "core/colors.h"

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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int tagValue = 0;
    TColor faceColor = clBtnFace;
    TColor textColor = clBlack;
};
