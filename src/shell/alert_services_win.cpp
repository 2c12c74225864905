/*
 * Puts the shell's window, alert and file-dialog services on Win32: the title and tray tip,
 * progress bar, menu items, timers and posted commands act on the main window, while the presenter
 * shows message boxes, tray balloons and the reminder dialog. The presenter keeps the handle of
 * the current alert in alertWindow_, so the next alert can end it through CloseAlertWindow. A
 * message box reaches that handle through a CBT hook on this thread, and the reminder dialog
 * registers itself when it initializes. After its modal run, each show method clears the kept
 * handle only if it still names its own window. TrayServices bundles one instance of each with the
 * host's other services.
 */
#include "shell/alert_services_win.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstring>

#include "dialogs/tooltip_win.h"
#include "platform/file_dialog_win.h"
#include "resources/dialog_ids.h"
#include "shell/app_win.h"
#include "shell/tray_icon_win.h"
#include "text/localize_win.h"

namespace korvana::win {

namespace {

// --- The kept handle of a message box ---
// MessageBoxA gives no handle, so a hook on this thread notes the first
// dialog window created after it is installed: the box itself. It is noted
// before the box's message loop runs the next ticks.
HHOOK g_boxHook = nullptr;
// Both pointers are set just before the hook is installed and are written only by the hook.
HWND* g_keptHandle = nullptr;  // the presenter's kept handle
HWND* g_boxHandle = nullptr;   // the caller's own copy

// The CBT hook sees window events of this thread only. On HCBT_CREATEWND, wParam is the new
// window. The standard dialog class "#32770", which a message box uses, stores it in both handles
// and removes the hook, so that later dialogs are not noted. Returning 0 lets the creation go on.
// The g_boxHook check ignores calls that still arrive after the hook is removed. Every other event
// goes on down the hook chain.
LRESULT CALLBACK NoteCreatedBox(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && g_boxHook != nullptr) {
    HWND window = reinterpret_cast<HWND>(wParam);
    // Sixteen bytes hold "#32770" and its terminator; a longer class name is cut off and does not
    // match.
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::strcmp(className, "#32770") == 0) {
      *g_keptHandle = window;
      *g_boxHandle = window;
      UnhookWindowsHookEx(g_boxHook);
      g_boxHook = nullptr;
      return 0;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Passed as DialogBoxParamA's lParam and lives on the caller's stack for the whole modal run.
// `dialog` is filled at WM_INITDIALOG so that, afterwards, the caller can compare it with the kept
// handle.
struct ReminderDialogContext {
  const ReminderDialogTexts* texts;
  Win32AlertPresenter* presenter;
  HWND dialog;
};

INT_PTR CALLBACK ReminderDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* context = reinterpret_cast<ReminderDialogContext*>(lParam);
      context->dialog = dialog;
      // Registering here lets the next alert end this dialog through CloseAlertWindow, which ends
      // it with 0, not 1.
      context->presenter->KeepAlertWindow(dialog);
      HWND button = GetDlgItem(dialog, IDOK);
      AttachTooltip(button, dialog, context->texts->buttonTip.c_str());
      SetDlgItemTextA(dialog, IDC_REMINDER_MESSAGE, context->texts->message.c_str());
      SetWindowTextA(button, context->texts->buttonText.c_str());
      return TRUE;
    }
    case WM_COMMAND: {
      // Only the button (or Enter) closes it; Escape does nothing.
      if (LOWORD(wParam) == IDOK) {
        // Result 1 makes RunReminderDialog return true; an end through CloseAlertWindow gives 0.
        EndDialog(dialog, 1);
        return TRUE;
      }
      return FALSE;
    }
    default:
      return FALSE;
  }
}

// Any icon other than information or warning gets the error icon.
DWORD BalloonIconFlag(BalloonIcon icon) {
  switch (icon) {
    case BalloonIcon::kInformation:
      return NIIF_INFO;
    case BalloonIcon::kWarning:
      return NIIF_WARNING;
    default:
      return NIIF_ERROR;
  }
}

}  // namespace

// --- Win32ShellWindow ---

void Win32ShellWindow::ShowTip(const std::string& tip) {
  // The text is put in reading order once; the window title gets its wide form, and the tray tip
  // gets the same text.
  const std::string ordered = InReadingOrder(tip);
  SetWindowTextW(App().mainWindow, WideFromUtf8(ordered).c_str());
  SetTrayTip(ordered);
}

void Win32ShellWindow::SetProgress(int span, int position) {
  // The range is set before the position, so the position is measured against the new span.
  SendMessageA(App().progressBar, PBM_SETRANGE, 0, MAKELPARAM(0, span));
  SendMessageA(App().progressBar, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void Win32ShellWindow::EnableMenuItem(int id, bool enabled) {
  ::EnableMenuItem(App().popupMenu, static_cast<UINT>(id),
                   MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

void Win32ShellWindow::StartTimer(int id, int milliseconds) {
  // No callback is given, so WM_TIMER reaches the main window with `id`. Starting a running id
  // again replaces its timer.
  SetTimer(App().mainWindow, static_cast<UINT_PTR>(id), static_cast<UINT>(milliseconds), nullptr);
}

void Win32ShellWindow::StopTimer(int id) {
  KillTimer(App().mainWindow, static_cast<UINT_PTR>(id));
}

void Win32ShellWindow::RefreshTimingDialog(uintptr_t dialogWindow) {
  HWND dialog = reinterpret_cast<HWND>(dialogWindow);
  // The dialog runs its WM_INITDIALOG handling again, with both parameters 0. A dialog already
  // closed is skipped.
  if (IsWindow(dialog)) SendMessageA(dialog, WM_INITDIALOG, 0, 0);
}

void Win32ShellWindow::PostCommand(int id) {
  // Posted, not sent, so the command runs from the main window's message loop after the caller
  // returns.
  PostMessageA(App().mainWindow, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

// --- Win32AlertPresenter ---

void Win32AlertPresenter::ShowMessageBox(const std::string& text, const std::string& caption,
                                         const AlertBoxStyle& style) {
  UINT flags = MB_OK | MessageBoxReadingFlags();
  if (style.warningIcon) flags |= MB_ICONWARNING;
  if (style.systemModal) flags |= MB_SYSTEMMODAL;
  HWND owner = style.ownedByMainWindow ? App().mainWindow : nullptr;
  // A box not closed by the next alert is never kept, so CloseAlertWindow cannot end it.
  if (!style.closedByNextAlert) {
    MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
    return;
  }
  HWND box = nullptr;
  g_keptHandle = &alertWindow_;
  g_boxHandle = &box;
  // The hook goes in right before MessageBoxA, so the first dialog this thread creates is the box.
  g_boxHook = SetWindowsHookExA(WH_CBT, NoteCreatedBox, nullptr, GetCurrentThreadId());
  MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
  if (g_boxHook != nullptr) {  // no box was made
    UnhookWindowsHookEx(g_boxHook);
    g_boxHook = nullptr;
  }
  // The local copy identifies this box even if the kept handle has since been replaced or cleared;
  // a newer alert's handle is left alone.
  if (box != nullptr && alertWindow_ == box) alertWindow_ = nullptr;
}

void Win32AlertPresenter::ShowBalloon(BalloonIcon icon, const std::string& title,
                                      const std::string& text) {
  SetForegroundWindow(App().mainWindow);
  ShowTrayBalloon(InReadingOrder(text), InReadingOrder(title), BalloonIconFlag(icon));
}

bool Win32AlertPresenter::RunReminderDialog(const ReminderDialogTexts& texts) {
  ReminderDialogContext context{&texts, this, nullptr};
  const INT_PTR result =
      DialogBoxParamA(App().instance, "RemindDlg", App().mainWindow, ReminderDialogProc,
                      reinterpret_cast<LPARAM>(&context));
  if (context.dialog != nullptr && alertWindow_ == context.dialog) alertWindow_ = nullptr;
  // 1 only when the button or Enter closed it; an end by the next alert, or a failed dialog, gives
  // false.
  return result == 1;
}

void Win32AlertPresenter::CloseAlertWindow() {
  // Cleared before EndDialog, so the show method's own check finds nothing to clear. The main
  // window is never ended, and a handle whose window is gone is skipped.
  HWND window = alertWindow_;
  alertWindow_ = nullptr;
  if (window == nullptr || window == App().mainWindow || !IsWindow(window)) return;
  EndDialog(window, 0);  // message boxes are dialogs too
}

void Win32AlertPresenter::Pause(int milliseconds) {
  // A negative wait becomes no wait; Sleep blocks this thread's message handling meanwhile.
  Sleep(static_cast<DWORD>(milliseconds > 0 ? milliseconds : 0));
}

// --- Win32FileDialog ---

bool Win32FileDialog::ChooseFileToOpen(const std::string& title,
                                       const std::vector<FileFilter>& filters,
                                       const std::string& initialName, std::string* chosenPath) {
  FileDialogRecord dialog(App().mainWindow, title, filters, initialName);
  return dialog.ChooseToOpen(chosenPath);
}

ShellServices TrayServices(ScheduledTasks& tasks) {
  // Function-local statics, created at the first call and shared by every later call.
  static Win32ShellWindow window;
  static Win32AlertPresenter presenter;
  static Win32FileDialog files;
  return {HostLocalClock(), window, presenter, HostSoundPlayer(), HostRelayPort(),
          HostWakeUpTimer(), files, tasks};
}

}  // namespace korvana::win
