/*
 * Runs the program: sets the window icon, lets the main form run its start-up sequence and acts on
 * the result. Only when that result is Running does it create the shared dialogs and enter the
 * event loop.
 */
#include "app/appmain.h"

#include "app/appicon.h"
#include "app/frmmain.h"
#include "core/kit/dialogs/frmkeypad.h"
#include "core/kit/dialogs/frmmsg.h"
#include "core/kit/dialogs/frmwait.h"
#include "core/kit/frontscreen.h"

#include <QApplication>
#include <QMessageBox>

int AppMain(QApplication &app)
{
    app.setWindowIcon(MainIcon());
    TFrmMain main;
    switch (main.FormCreate()) {
    case TFrmMain::Start::SecondInstance:
        return 0;
    case TFrmMain::Start::Failed:
        QMessageBox::critical(nullptr, QStringLiteral("vxPda"), main.startError());
        return 1;
    case TFrmMain::Start::Running:
        break;
    }
    // The connection is queued, so quit runs after the handler that emitted exitRequested has
    // returned to the loop.
    QObject::connect(&main, &TFrmMain::exitRequested, &app, &QApplication::quit, Qt::QueuedConnection);
    // The dialogs are made only after a successful start, with the main form as their parent.
    FrmMsg = new TFrmMsg(&main);
    FrmKeypad = new TFrmKeypad(&main);
    FrmWait = new TFrmWait(&main);
    main.show();
    BringToFront(&main);
    return app.exec();
}
