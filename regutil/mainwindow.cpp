#include "regutil/mainwindow.h"

#include "platform/registry.h"
#include "platform/windowsearch.h"
#include "regutil/aboutdialog.h"
#include "regutil/pressguard.h"
#include "regutil/regkeep.h"
#include "regutil/regkeepicon.h"
#include "regutil/registryimage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace regkeep {

namespace {

const QRect kWindowRect(77, 113, 85, 88);
const QRect kSaveRect(5, 5, 76, 25);
const QRect kDeleteRect(5, 33, 76, 25);
// Starts above the client area, so that only a frame around the buttons shows.
const QRect kFrameRect(0, -7, 83, 70);

// A message box with no owner and an OK button only.
void ShowMessage(const QString &text, const QString &caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    const PressGuard guard(&box);
    box.exec();
}

void resetBootCount()
{
    platform::RegistryKey comm = platform::OpenRegistryKey(platform::RegistryRoot::LocalMachine, QStringLiteral("Comm"));
    if (!comm.isOpen())
        return;
    comm.setDword(QStringLiteral("BootCount"), 0);
    comm.close();
}

} // namespace

void RegisterMainClass(QWidget *window)
{
    window->setObjectName(kClassName);
    window->setWindowIcon(RegkeepIcon());
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::white);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

MainWindow::MainWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    RegisterMainClass(this);
    setWindowTitle(kTitle);
    move(kWindowRect.topLeft());
    setFixedSize(kWindowRect.size());

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(kFrameRect);
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("save"));
    m_save->setGeometry(kSaveRect);
    m_delete = new QPushButton(QStringLiteral("Delete"), this);
    m_delete->setObjectName(QStringLiteral("delete"));
    m_delete->setGeometry(kDeleteRect);
    // Only a tap or a click presses a button: neither takes the keyboard
    // focus, so Space or Enter never saves or deletes.
    for (QPushButton *button : {m_save, m_delete})
        button->setFocusPolicy(Qt::NoFocus);
    frame->lower();
    connect(m_save, &QPushButton::clicked, this, [this] { command(Command::Save); });
    connect(m_delete, &QPushButton::clicked, this, [this] { command(Command::Delete); });

    // Before the window is announced: whoever finds it finds the count reset.
    resetBootCount();

    auto *announcement = new platform::WindowAnnouncement(kTitle, this);
    connect(announcement, &platform::WindowAnnouncement::showRequested, this, &MainWindow::bringToFront);
    qApp->installEventFilter(this);
}

void MainWindow::command(Command command)
{
    switch (command) {
    case Command::Save:
        save();
        break;
    case Command::Delete:
        deleteImage();
        break;
    case Command::Exit:
        destroyWindow();
        break;
    case Command::About:
        about();
        break;
    }
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Accelerators are translated before the focused control sees the key,
    // and only for this window (a modal box runs without them).
    if (event->type() == QEvent::KeyPress) {
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->window() == this && isVisible()) {
            if (const std::optional<Command> accelerated = TranslateAccelerator(*static_cast<QKeyEvent *>(event))) {
                command(*accelerated);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT quit(0);
}

void MainWindow::save()
{
    // The caption is "Save OK" either way, as the handheld's users know it.
    if (SaveRegistry())
        ShowMessage(QStringLiteral("Registry Save Complete!"), QStringLiteral("Save OK"));
    else
        ShowMessage(QStringLiteral("Registry Fail! After Reset PDA, Retry again!"), QStringLiteral("Save OK"));
    destroyWindow();
}

void MainWindow::deleteImage()
{
    if (DeleteRegistryImage())
        ShowMessage(QStringLiteral("Registry Delete Complete!"), QStringLiteral("Delete OK"));
    else
        ShowMessage(QStringLiteral("Registry Delete Fail!"), QStringLiteral("Delete Fail"));
    destroyWindow();
}

void MainWindow::about()
{
    AboutDialog dialog(this);
    dialog.exec();
}

void MainWindow::bringToFront()
{
    showNormal();
    raise();
    activateWindow();
}

void MainWindow::destroyWindow()
{
    close();
}

} // namespace regkeep
