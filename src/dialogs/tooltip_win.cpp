/*
 * Makes balloon tooltip windows for dialog controls with the common-controls tooltip class.
 * AttachTooltip adds one hover tool per control. ShowFieldBalloon keeps a single tracking balloon
 * per dialog, finds it again through a window property, moves it under a control and arms a timer
 * whose callback, HideBalloon, takes it down. Both balloon functions describe the tool through
 * BalloonTool, so they always address the tool that was added.
 */
#include "dialogs/tooltip_win.h"

#include <commctrl.h>

#include "platform/dpi_win.h"
#include "text/language.h"
#include "text/translate.h"

namespace korvana::win {

namespace {

constexpr int kMaxTipWidthPixels = 333;  // at 96 DPI
constexpr UINT kBalloonShownMs = 8000;
constexpr UINT_PTR kBalloonTimerId = 1;
constexpr char kBalloonProperty[] = "KorvanaFieldBalloon";

void RegisterTooltipClass() {
  // A function-local static, so the common controls are initialised only once per process, on
  // first use.
  static const bool registered = [] {
    INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_BAR_CLASSES};
    return InitCommonControlsEx(&classes) != FALSE;
  }();
  (void)registered;
}

// The tool of a field balloon: the dialog itself, placed by hand.
TOOLINFOA BalloonTool(HWND dialog) {
  TOOLINFOA tool = {};
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  // An absolute tracking tool: the balloon appears where TTM_TRACKPOSITION places it, not at the
  // mouse.
  tool.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = dialog;
  tool.uId = reinterpret_cast<UINT_PTR>(dialog);
  return tool;
}

void CALLBACK HideBalloon(HWND tip, UINT, UINT_PTR id, DWORD) {
  KillTimer(tip, id);
  // The tip was created with the dialog as its owner, and GetParent returns the owner of a popup
  // window, so this rebuilds the tool that ShowFieldBalloon added.
  TOOLINFOA tool = BalloonTool(GetParent(tip));
  SendMessageA(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  SetWindowTextA(tip, "");
}

}  // namespace

HWND AttachTooltip(HWND control, HWND dialog, const char* text) {
  RegisterTooltipClass();
  const HINSTANCE instance =
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
  HWND tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                             WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr,
                             instance, nullptr);
  if (tip == nullptr) return nullptr;
  TOOLINFOA tool = {};
  // The size every version of the common controls accepts.
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  // TTF_SUBCLASS lets the tip watch the control's mouse messages itself.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  if (CurrentLanguage().rightToLeft) tool.uFlags |= TTF_RTLREADING;
  tool.hwnd = dialog;
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.lpszText = const_cast<char*>(Tr(text));
  SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, ScaledForWindow(dialog, kMaxTipWidthPixels));
  return tip;
}

void ShowFieldBalloon(HWND dialog, int controlId, const char* text) {
  HWND control = GetDlgItem(dialog, controlId);
  if (control == nullptr || text == nullptr) return;
  // IsWindow below also catches a stored handle whose window has since been destroyed.
  auto tip = static_cast<HWND>(GetPropA(dialog, kBalloonProperty));
  TOOLINFOA tool = BalloonTool(dialog);
  if (tip == nullptr || !IsWindow(tip)) {
    RegisterTooltipClass();
    const HINSTANCE instance =
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
    tip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                          WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr, instance,
                          nullptr);
    if (tip == nullptr) return;
    tool.lpszText = const_cast<char*>("");
    SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, ScaledForWindow(dialog, kMaxTipWidthPixels));
    SetPropA(dialog, kBalloonProperty, tip);
  }
  // The balloon is hidden while its text and position change, and shown again afterwards.
  SendMessageA(tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
  tool.lpszText = const_cast<char*>(text);
  SendMessageA(tip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
  SetWindowTextA(tip, text);
  RECT field;
  GetWindowRect(control, &field);
  // GetWindowRect gives screen coordinates, which is what TTF_ABSOLUTE expects; the balloon points
  // at the middle of the control's bottom edge.
  SendMessageA(tip, TTM_TRACKPOSITION, 0,
               MAKELPARAM((field.left + field.right) / 2, field.bottom));
  SendMessageA(tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
  // A timer with the same id on the same window replaces the old one, so each new balloon gets the
  // full 8 seconds.
  SetTimer(tip, kBalloonTimerId, kBalloonShownMs, HideBalloon);
}

}  // namespace korvana::win
