#pragma once
// Keeping the icon in the notification area. At log-on the shell's tray is
// often not ready when Korvana starts; the program then runs on without the
// icon (the tick and every alert work without it) and tries again every few
// seconds and whenever the shell announces a new taskbar, until the icon is
// there.

#include "platform/shell_window.h"
#include "platform/tray_icon.h"
#include "shell/program_state.h"

namespace korvana {

// Time between two attempts while the tray refuses the icon.
inline constexpr int kTrayRetryMs = 3000;

// Start-up, the retry timer and the shell's "TaskbarCreated" message: adds
// the icon; while it is refused the retry timer runs, once it is there the
// timer stops.
void AddTrayIconUntilAccepted(ProgramState& state, TrayIcon& tray, ShellWindow& window);

}  // namespace korvana
