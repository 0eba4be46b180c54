#pragma once
// Work a screen does once a widget of it has been painted for the first
// time: what a person sees first is on the screen before it runs.

#include <QObject>
#include <QWidget>
#include <functional>

class AfterFirstPaint : public QObject
{
    Q_OBJECT

public:
    // Runs done once, right after watched is first painted, or after a moment
    // when it is not painted at all; freed with watched or once done has run.
    AfterFirstPaint(QWidget *watched, std::function<void()> done);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish();
    std::function<void()> done;
};
