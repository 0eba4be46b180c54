#pragma once
// Regkeep's window: "Save" and "Delete" inside a frame on a white ground,
// with a caption and no close box. The About box and Exit are reached only
// through the accelerators.

#include "regutil/accelerators.h"

#include <QWidget>

class QPushButton;

namespace regkeep {

// The window class: its name, icon and white background. A desktop has no
// class registry, so the class's attributes are given to the window itself.
void RegisterMainClass(QWidget *window);

class MainWindow : public QWidget
{
    Q_OBJECT

public:
    // Creates the buttons and the frame, and sets HKLM "Comm" "BootCount" to 0
    // when that key opens.
    MainWindow();

    void command(Command command);

Q_SIGNALS:
    // The window was destroyed: the program ends with this code.
    void quit(int code);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void save();
    void deleteImage();
    void about();
    void bringToFront();
    void destroyWindow();

    QPushButton *m_save = nullptr;
    QPushButton *m_delete = nullptr;
};

} // namespace regkeep
