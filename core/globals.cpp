#include "core/globals.h"

QString ScreenTitle;
QString MsgText;
bool DlgOk = false;
QString KeyValue;
QString WorkDate;
QString PickDate;
