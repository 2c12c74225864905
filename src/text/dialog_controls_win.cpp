/*
 * Reads a control's window class, group-box style and text through Win32 calls.
 */
#include "text/dialog_controls_win.h"

namespace korvana::win {

bool IsClass(HWND window, const wchar_t* name) {
  wchar_t found[64] = L"";
  GetClassNameW(window, found, 64);
  return lstrcmpiW(found, name) == 0;
}

bool IsGroupBox(HWND control) {
  return IsClass(control, L"Button") &&
         (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

std::wstring WindowTextOf(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return std::wstring();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(window, text.data(), length + 1);
  // Shrinks to the characters actually copied, which can be fewer than the length reported; a
  // failed read leaves it empty.
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

}  // namespace korvana::win
