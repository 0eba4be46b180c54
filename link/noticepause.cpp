#include "link/noticepause.h"

#include "core/dialogs/frmwait.h"

// Returns an upload pause showing the text, the row count and "건".
UploadPause NoticePause(const QString &text)
{
    return [text](int rowCount) {
        ShowWait(text + QString::number(rowCount) + QStringLiteral("건"), false, 1000);
    };
}
