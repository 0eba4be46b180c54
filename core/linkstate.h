#pragma once
// Link flags of the PC link. They live here, below the link, because the
// screen frame paints every top bar from PcConnected.

extern bool PcConnected; // the TCP link to the PC is up
extern bool PingOk;      // the last ping was answered
extern bool PingDone;    // the last ping's wait is over
extern bool CmdDone;     // the last request's wait is over
extern bool GetDbOpen;   // the master download screen is open

// Every flag down, as before the first connect.
void ResetLinkState();
