#pragma once
// The tray program's clock correction (Windows): the "NetTime" menu command
// runs it in manual mode, the hourly tick and the Options dialog in silent
// mode. It re-reads the "Time Servers" section of `iniPath` every time and
// runs on the GUI thread; while it waits for an answer, a nested message loop
// keeps the program's other windows and timers running, so callers gray the
// "NetTime" menu item for the duration.

#include <string>

#include "nettime/clock_correction.h"

namespace korvana {

// Manual mode: the socket window shows the host being asked, the result is
// shown in message boxes and the user decides whether the clock is set.
CorrectionOutcome RunManualClockCorrection(const std::string& iniPath);

// Silent mode: no window and no message; a drift from 1 s (Time Protocol:
// 2 s) up to 1,000 s is corrected, any other left alone (the outcome says
// when it was too large, for the caller to tell the user).
CorrectionOutcome RunSilentClockCorrection(const std::string& iniPath);

// The Time Servers editor's test: asks only `host` (a host key's value, with
// the section's HostTimeout) as NetTime would and says whether it answered
// and with what drift; the clock is never set.
CorrectionOutcome TestTimeServer(const std::string& iniPath, const std::string& host);

}  // namespace korvana
