/*
 * Finds a window's DPI through GetDpiForWindow when user32 exports it, or else through the
 * screen's LOGPIXELSX. Sizes are scaled to that DPI with ScaleToDpi, and system metrics come from
 * GetSystemMetricsForDpi when it exists, or else from plain GetSystemMetrics.
 */
#include "platform/dpi_win.h"

#include "platform/dpi_scale.h"

namespace korvana::win {

namespace {

// Functions of Windows 10 1607 and later, looked up so that the program still
// starts on Windows 7 and 8.
template <typename Function>
Function User32Function(const char* name) {
  // GetModuleHandle takes no reference, so there is nothing to free; user32 is already loaded
  // because this file calls its GetDC.
  HMODULE user32 = GetModuleHandleA("user32");
  // This is null when the function is absent, and each caller tests for that.
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)));
}

int SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  // A failed query counts as 96.
  return dpi > 0 ? dpi : kBaseDpi;
}

}  // namespace

int WindowDpi(HWND window) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  // The lookup is done once, on the first call.
  static const auto getDpiForWindow = User32Function<GetDpiForWindowFn>("GetDpiForWindow");
  if (window != nullptr && getDpiForWindow != nullptr) {
    const UINT dpi = getDpiForWindow(window);
    // A zero result, as for an invalid window, falls through to the system DPI.
    if (dpi > 0) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

int ScaledForWindow(HWND window, int pixelsAt96) {
  return ScaleToDpi(pixelsAt96, WindowDpi(window));
}

int SystemMetricAtDpi(int index, int dpi) {
  using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
  static const auto forDpi = User32Function<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
  if (forDpi != nullptr) return forDpi(index, static_cast<UINT>(dpi));
  return GetSystemMetrics(index);  // system-aware: already at the system's DPI
}

}  // namespace korvana::win
