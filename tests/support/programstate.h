#pragma once
// Every test starts from the program's start values: the settings copies as
// with no settings file, the hand-over globals empty (the working date today)
// and the link flags down. Every fixture calls ResetProgramState().

#include "core/globals.h"
#include "core/linkstate.h"
#include "core/settings.h"

#include <QDate>

inline void ResetProgramState()
{
    ResetSettings();
    ScreenTitle.clear();
    MsgText.clear();
    DlgOk = false;
    KeyValue.clear();
    WorkDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    PickDate.clear();
    PcConnected = PingOk = PingDone = CmdDone = GetDbOpen = false;
}
