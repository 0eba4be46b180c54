/*
 * Defines the hand-over globals; ResetHandOver restores them, with WorkDate set to today as
 * yyyy-MM-dd.
 */
#include "core/globals.h"

#include <QDate>

QString ScreenTitle;
QString MsgText;
bool DlgOk = false;
QString KeyValue;
QString WorkDate;
QString PickDate;

void ResetHandOver()
{
    ScreenTitle.clear();
    MsgText.clear();
    DlgOk = false;
    KeyValue.clear();
    WorkDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    PickDate.clear();
}
