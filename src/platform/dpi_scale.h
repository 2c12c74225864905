#pragma once
// Sizes the program gives in pixels at 96 DPI (100 %), scaled to a screen's
// real DPI. Windows reports the DPI; the Win32 side asks one helper for it
// (platform/dpi_win.h) and scales every size it places or draws through here.

namespace korvana {

inline constexpr int kBaseDpi = 96;  // 100 %: the sizes written in the program

// `pixelsAt96` at `dpi`, rounded to the nearest pixel (halves away from
// zero, as Windows' MulDiv rounds). A DPI of 0 or less counts as 96.
int ScaleToDpi(int pixelsAt96, int dpi);

}  // namespace korvana
