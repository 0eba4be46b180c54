#pragma once
// Shows on the screen in front that it waits for the database another
// program holds locked, painted at once (the wait runs no event loop), and
// gone as soon as the screen runs again.

inline constexpr const char *DatabaseWaitText = "데이타베이스 대기중..";

// Has every wait for a locked database shown this way (once per program).
void ShowDatabaseWaits();
