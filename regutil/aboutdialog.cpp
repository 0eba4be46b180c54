#include "regutil/aboutdialog.h"

#include "regutil/regkeepicon.h"

#include <QLabel>
#include <QPushButton>

namespace regkeep {

namespace {

const QSize kDialogUnits(125, 55);
const QRect kIconUnits(11, 17, 20, 20);
const QRect kTextUnits(38, 10, 70, 8);
// The device shows OK in the caption bar; a desktop caption has no room for
// it, so it sits in the free corner of the box.
const QRect kOkUnits(91, 37, 30, 14);

} // namespace

AboutDialog::AboutDialog(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("About Regkeep"));
    // The device's "System" face is not on a desktop; its size is kept.
    QFont dialogFont = font();
    dialogFont.setPointSize(8);
    setFont(dialogFont);
    setFixedSize(fromDialogUnits(QRect(QPoint(0, 0), kDialogUnits)).size());

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setGeometry(fromDialogUnits(kIconUnits));
    icon->setPixmap(RegkeepIcon().pixmap(icon->size()));
    auto *text = new QLabel(QStringLiteral("Regkeep Version 1.0"), this);
    text->setGeometry(fromDialogUnits(kTextUnits));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(fromDialogUnits(kOkUnits));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    placeOverOwner();
}

// Dialog units as the device counts them: a quarter of the font's average
// letter width across, an eighth of its height down.
QRect AboutDialog::fromDialogUnits(const QRect &units) const
{
    const QFontMetrics metrics(font());
    const int baseX =
        (metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
    const int baseY = metrics.height();
    return QRect(units.x() * baseX / 4, units.y() * baseY / 8, units.width() * baseX / 4,
                 units.height() * baseY / 8);
}

// Centred over the owner's client area in the owner's own coordinates, each
// 0 when the box is the larger; the box is larger than Regkeep's window, so
// it opens at the screen's top-left corner.
void AboutDialog::placeOverOwner()
{
    const QWidget *owner = parentWidget();
    if (!owner)
        return;
    const QSize box = frameGeometry().size();
    const int x = qMax(0, (owner->width() - box.width()) / 2);
    const int y = qMax(0, (owner->height() - box.height()) / 2);
    move(x, y);
}

} // namespace regkeep
