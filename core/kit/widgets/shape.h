#pragma once
// A rectangle with a one-pixel border and a brush colour: the frames buttons
// are laid into, the top bar, the status strip.

#include "core/colors.h"

#include <QWidget>

class TShape : public QWidget
{
    Q_OBJECT

public:
    explicit TShape(QWidget *parent);

    TColor brushColor() const { return brush; }
    void setBrushColor(TColor color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TColor brush = clWhite;
};

// A panel: a filled area that holds other controls.
class TPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TPanel(QWidget *parent);
    TColor color() const { return fill; }
    void setColor(TColor color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TColor fill = clBtnFace;
};
