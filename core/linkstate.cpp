/*
 * Defines the five link flags, all starting false, and ResetLinkState, which lowers them together.
 */
#include "core/linkstate.h"

bool PcConnected = false;
bool PingOk = false;
bool PingDone = false;
bool CmdDone = false;
bool GetDbOpen = false;

void ResetLinkState()
{
    PcConnected = PingOk = PingDone = CmdDone = GetDbOpen = false;
}
