#pragma once
// The About box: the program's icon and "Regkeep Version 1.0", with an OK
// button. Its size is given in dialog units of its 8-point font.

#include <QDialog>

namespace regkeep {

class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *owner);

private:
    QRect fromDialogUnits(const QRect &units) const;
    void placeOverOwner();
};

} // namespace regkeep
