/*
 * Records whether the shell accepted the icon; a refusal starts the retry timer, acceptance stops
 * it.
 */
#include "shell/tray_presence.h"

#include "resources/resource_ids.h"

namespace korvana {

void AddTrayIconUntilAccepted(ProgramState& state, TrayIcon& tray, ShellWindow& window) {
  state.trayIconShown = tray.Add();
  if (state.trayIconShown) {
    window.StopTimer(TIMER_TRAY_RETRY);
  } else {
    window.StartTimer(TIMER_TRAY_RETRY, kTrayRetryMs);
  }
}

}  // namespace korvana
