#include "app/appmain.h"

#include "app/frmmain.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>

int AppMain(QApplication &app)
{
    app.setWindowIcon(QIcon(QStringLiteral(":/app/vxpda.png")));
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
    main.show();
    return app.exec();
}
