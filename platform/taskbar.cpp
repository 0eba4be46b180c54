/*
 * Keeps the task bar's shown state in one file-local flag, which starts shown.
 */
#include "platform/taskbar.h"

namespace platform {

namespace {
bool taskBarVisible = true;
}

void ShowTaskBar(bool show)
{
    taskBarVisible = show;
}

bool TaskBarVisible()
{
    return taskBarVisible;
}

void ResetTaskBar()
{
    taskBarVisible = true;
}

} // namespace platform
