/*
 * Keeps the panel's shown state in one file-local flag, which starts hidden.
 */
#include "platform/sip.h"

namespace platform {

namespace {
bool sipVisible = false;
}

void ShowSip(bool show)
{
    sipVisible = show;
}

bool SipVisible()
{
    return sipVisible;
}

void ResetSip()
{
    sipVisible = false;
}

} // namespace platform
