#pragma once
// The start values of everything below the link: the settings copies as with
// no settings file, the hand-over globals empty (the working date today), the
// link flags down, no folders set, and the device's task bar and soft keyboard
// as on a device just started. Each area resets its own globals.

#include "core/globals.h"
#include "core/linkstate.h"
#include "core/paths.h"
#include "core/settings.h"
#include "platform/sip.h"
#include "platform/taskbar.h"

inline void ResetCoreState()
{
    ResetSettings();
    ResetHandOver();
    ResetLinkState();
    ResetPaths();
    platform::ResetTaskBar();
    platform::ResetSip();
}
