#pragma once
// Every test starts from the program's start values: those of core (see
// corestate.h) and the link's own globals. Every fixture calls
// ResetProgramState().

#include "link/webprices.h"
#include "tests/support/corestate.h"

inline void ResetProgramState()
{
    ResetCoreState();
    ResetWebItemCd();
}
