#pragma once
// A box answers no press that begins within its first moments: on a screen
// the handheld's size the result box opens over the buttons just tapped, and
// the second tap of a double tap would press its OK unseen.

#include <QElapsedTimer>
#include <QObject>

class QWidget;

namespace regkeep {

class PressGuard : public QObject
{
public:
    // How long after its showing the box takes no press.
    static constexpr int GuardMs = 400;

    explicit PressGuard(QWidget *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *box;
    QElapsedTimer shown;
    bool pressDropped = false; // the release of a dropped press goes too
};

} // namespace regkeep
