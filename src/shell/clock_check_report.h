#pragma once
// What the tray says after a silent clock correction. A drift larger than a
// silent correction may step is left for the user (the menu's NetTime asks
// before it corrects), and said once a day in the user's message mode.

#include "nettime/clock_correction.h"
#include "shell/program_state.h"
#include "shell/shell_services.h"

namespace korvana {

// Reports `outcome` of a silent correction when its drift was beyond the
// silent limit and no such report was made yet on the date of
// CurrentDateTime; otherwise does nothing.
void ReportSilentClockCorrection(ProgramState& state, ShellServices& services,
                                 const CorrectionOutcome& outcome);

}  // namespace korvana
