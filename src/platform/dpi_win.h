#pragma once
// The DPI of a window and sizes scaled to it. Korvana is DPI aware (its
// manifest): per monitor on Windows 10 1703 and later, system-wide before.
// Every size the Win32 side places or draws at 96 DPI goes through here.

#include <windows.h>

namespace korvana::win {

// The DPI of the monitor the window is on (per-monitor aware), or the
// system's DPI on Windows without per-monitor awareness; `window` may be
// null for the system's DPI.
int WindowDpi(HWND window);

// Pixels at 96 DPI scaled to the window's DPI.
int ScaledForWindow(HWND window, int pixelsAt96);

// A system metric (SM_*) at the given DPI.
int SystemMetricAtDpi(int index, int dpi);

}  // namespace korvana::win
