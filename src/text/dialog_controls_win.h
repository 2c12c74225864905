#pragma once
// What the Win32 side reads of a dialog's controls: their class, their
// kind and their text.

#include <windows.h>

#include <string>

namespace korvana::win {

// Whether `window` is of the window class `name` (case aside).
bool IsClass(HWND window, const wchar_t* name);

// A button drawn as a frame around other controls.
bool IsGroupBox(HWND control);

// The window's text, exactly as Windows holds it.
std::wstring WindowTextOf(HWND window);

}  // namespace korvana::win
