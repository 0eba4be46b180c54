#pragma once
// The main menu: lives for the whole run, holds the start-up sequence and
// opens every work screen over itself.

#include "link/pclink.h"

class QLabel;
class QProgressBar;
class TShape;

#include <QPointer>
#include <QString>
#include <QWidget>

class TFrmMain : public QWidget
{
    Q_OBJECT

public:
    enum class Start { Running, SecondInstance, Failed };

    TFrmMain();
    ~TFrmMain() override;

    // The start-up sequence; Running when the menu is ready.
    Start FormCreate();
    Start startResult() const { return started; }
    QString startError() const { return error; }

    // Ends the program: asks nothing, leaves every open screen.
    void EndProgram();

    // Menu handlers.
    void b_saleClick();
    void b_buyClick();
    void b_stockClick();
    void b_eventClick();
    void b_web_buyClick();
    void b_pcClick();
    void b_selectClick();
    void b_configClick();
    void p_networkClick();
    void b_closeClick();

Q_SIGNALS:
    // The user confirmed "PC 연결": the link is dropped and made again.
    void reconnectRequested();
    // The program is to end (the user confirmed the exit, or the update page
    // opened).
    void exitRequested();

private:
    bool createFolders();
    void FormDestroy();

    void showMode();
    void showClock(const QString &clock, int batteryPercent);

    QLabel *L_title = nullptr;
    QLabel *L_ver = nullptr;
    QLabel *L_mart_fg = nullptr;
    QLabel *e_time = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    TShape *p_top = nullptr;

    PcLink link; // MySocket, TimerPc, TimerQue, TimerArcToPc and the dispatcher
    Start started = Start::Running;
    QString error;
    bool hidTaskBar = false;
};

extern QPointer<TFrmMain> FrmMain;

// The version shown on the main menu.
extern const QString ProgramVersion;
