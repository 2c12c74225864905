/*
 * Helpers shared by the dialogs' Win32 code. Most are thin wrappers over the dialog manager that
 * read or set a field's text, enabled state or check state. RejectInput signals a refused field,
 * and the App() helpers reach the program's tray menu, main window and directory. No state is kept
 * here apart from the fixed reject pause.
 */
#include "dialogs/dialog_common_win.h"

#include <vector>

#include "dialogs/tooltip_win.h"
#include "resources/resource_ids.h"
#include "shell/app_win.h"

namespace korvana::win {

namespace {

constexpr DWORD kRejectPauseMs = 333;

}  // namespace

// GetDlgItemTextA writes at most bufferBytes - 1 characters plus the terminating zero, so longer
// text is cut: with the default 256 bytes, at most 255 characters come back. The returned length
// sizes the string.
std::string GetFieldText(HWND dialog, int id, int bufferBytes) {
  std::vector<char> text(static_cast<size_t>(bufferBytes), '\0');
  const UINT length = GetDlgItemTextA(dialog, id, text.data(), bufferBytes);
  return std::string(text.data(), length);
}

void SetFieldText(HWND dialog, int id, const std::string& text) {
  SetDlgItemTextA(dialog, id, text.c_str());
}

void EnableField(HWND dialog, int id, bool enabled) {
  EnableWindow(GetDlgItem(dialog, id), enabled ? TRUE : FALSE);
}

void CheckField(HWND dialog, int id, bool checked) {
  CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void RejectInput(HWND dialog, int buttonId, int fieldId, const char* reason) {
  SetFocus(GetDlgItem(dialog, fieldId));
  ShowFieldBalloon(dialog, fieldId, reason);
  HWND button = GetDlgItem(dialog, buttonId);
  EnableWindow(button, FALSE);
  UpdateWindow(button);  // show it grey during the pause
  MessageBeep(MB_ICONEXCLAMATION);
  // Sleep blocks the dialog's thread, so the greyed button cannot be pressed again during the
  // pause; input waits until it ends.
  Sleep(kRejectPauseMs);
  EnableWindow(button, TRUE);
}

void BringDialogToFront(HWND dialog) {
  SetWindowLongPtrA(dialog, GWL_EXSTYLE, GetWindowLongPtrA(dialog, GWL_EXSTYLE) | WS_EX_APPWINDOW);
  SetForegroundWindow(dialog);
}

void EnableMenuCommand(int id, bool enabled) {
  EnableMenuItem(App().popupMenu, static_cast<UINT>(id),
                 MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// SendMessageA, unlike posting, runs the main window's tick handler before this call returns.
void RunTickNow() { SendMessageA(App().mainWindow, WM_TIMER, TIMER_TICK, 0); }

// The name is appended with no separator added, so programDirectory has to end in one.
std::string ProgramFile(const std::string& name) { return App().programDirectory + name; }

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  // A directory of that name counts as missing, like a failed lookup.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace korvana::win
