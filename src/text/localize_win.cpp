#include "text/localize_win.h"

#include <map>
#include <utility>
#include <vector>

#include "platform/ui_language.h"
#include "text/dialog_controls_win.h"
#include "text/language.h"
#include "text/translate.h"
#include "text/translated_layout_win.h"

namespace korvana::win {

namespace {

// Set on a dialog once it is translated and mirrored: the Timing window
// receives WM_INITDIALOG again at every refresh.
constexpr wchar_t kLocalizedProperty[] = L"Korvana.Localized";
constexpr char kRightToLeftMark[] = "\xE2\x80\x8F";  // U+200F

HHOOK g_dialogHook = nullptr;

// The English text of every menu item seen, by menu and position, so that
// a later language starts again from English.
std::map<std::pair<HMENU, int>, std::string>& MenuEnglish() {
  static std::map<std::pair<HMENU, int>, std::string> texts;
  return texts;
}

bool RightToLeft() { return CurrentLanguage().rightToLeft; }

// True when the window's text had a translation and now shows it.
bool TranslateWindowText(HWND window) {
  const std::wstring text = WindowTextOf(window);
  if (text.empty()) return false;
  const std::string english = Utf8FromWide(text);
  const char* translated = Tr(english.c_str());
  if (translated == english.c_str() || english == translated) return false;
  SetWindowTextW(window, WideFromUtf8(translated).c_str());
  return true;
}

// Labels, buttons, check boxes, radio buttons and group boxes carry texts of
// the template; edit fields, lists and pictures carry none.
bool HasTemplateText(HWND control) {
  if (IsClass(control, L"Button")) return true;
  if (!IsClass(control, L"Static")) return false;
  const LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & SS_TYPEMASK;
  return type != SS_ICON && type != SS_BITMAP && type != SS_ENHMETAFILE;
}

// A system message box: its text in the static control 0xFFFF, and only
// labels and buttons beside it (a file chooser has fields and lists).
bool IsMessageBox(HWND dialog) {
  if (GetDlgItem(dialog, 0xFFFF) == nullptr) return false;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsClass(child, L"Static") && !IsClass(child, L"Button")) return false;
  }
  return true;
}

// Mirrors a dialog as Windows lays out one of a right-to-left language: the
// window takes the right-to-left layout and every control keeps its
// distance from the (now right) leading edge.
void MirrorDialog(HWND dialog) {
  POINT origin = {0, 0};
  ClientToScreen(dialog, &origin);
  std::vector<std::pair<HWND, POINT>> placed;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    RECT rect;
    GetWindowRect(child, &rect);
    placed.push_back({child, POINT{rect.left - origin.x, rect.top - origin.y}});
  }
  const LONG_PTR style = GetWindowLongPtrW(dialog, GWL_EXSTYLE);
  SetWindowLongPtrW(dialog, GWL_EXSTYLE, style | WS_EX_LAYOUTRTL | WS_EX_RTLREADING);
  for (const auto& [child, at] : placed) {
    const LONG_PTR childStyle = GetWindowLongPtrW(child, GWL_EXSTYLE);
    if (IsGroupBox(child)) {
      // The caption at the frame's right end; a mirrored group box leaves
      // its gap in the frame at the wrong end under some systems.
      SetWindowLongPtrW(child, GWL_STYLE, GetWindowLongPtrW(child, GWL_STYLE) | BS_RIGHT);
      SetWindowLongPtrW(child, GWL_EXSTYLE, childStyle | WS_EX_RTLREADING);
    } else if (HasTemplateText(child)) {
      SetWindowLongPtrW(child, GWL_EXSTYLE, childStyle | WS_EX_LAYOUTRTL | WS_EX_RTLREADING);
    }
    // Fields and lists keep their left-to-right reading: they hold numbers,
    // dates, times and names as typed.
    SetWindowPos(child, nullptr, at.x, at.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  SetWindowPos(dialog, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  InvalidateRect(dialog, nullptr, TRUE);
}

LRESULT CALLBACK DialogHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const CWPSTRUCT* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (sent->message == WM_INITDIALOG) {
      LocalizeDialog(sent->hwnd);
    } else if (sent->message == WM_NCDESTROY) {
      RemovePropW(sent->hwnd, kLocalizedProperty);
      ForgetTranslatedLayout(sent->hwnd);
    }
  }
  return CallNextHookEx(g_dialogHook, code, wParam, lParam);
}

}  // namespace

std::wstring WideFromUtf8(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  if (length > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8FromWide(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) {
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
  }
  return narrow;
}

void LocalizeDialog(HWND dialog) {
  if (!IsClass(dialog, L"#32770") || GetPropW(dialog, kLocalizedProperty) != nullptr) return;
  SetPropW(dialog, kLocalizedProperty, reinterpret_cast<HANDLE>(1));
  const HINSTANCE owner = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(dialog, GWLP_HINSTANCE));
  const bool ours = owner == GetModuleHandleW(nullptr);
  // Message boxes come from the system with their texts already translated:
  // they are only mirrored. Other system dialogs (file choosers) are left
  // as the system lays them out.
  if (!ours && !IsMessageBox(dialog)) return;
  if (ours) {
    TranslateWindowText(dialog);
    std::vector<HWND> translated;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
      if (HasTemplateText(child) && TranslateWindowText(child)) translated.push_back(child);
    }
    if (!translated.empty()) LayOutForTranslatedTexts(dialog, translated);
  }
  // Mirrored once laid out: every control keeps its distance from the
  // leading edge.
  if (RightToLeft()) MirrorDialog(dialog);
}

void LocalizeDialogsOfThisThread() {
  if (g_dialogHook != nullptr) return;
  g_dialogHook = SetWindowsHookExW(WH_CALLWNDPROC, DialogHook, nullptr, GetCurrentThreadId());
}

void LocalizeMenu(HMENU menu) {
  if (menu == nullptr) return;
  const int count = GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    MENUITEMINFOW item = {};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_SUBMENU;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item)) continue;
    if (item.hSubMenu != nullptr) LocalizeMenu(item.hSubMenu);
    if ((item.fType & MFT_SEPARATOR) != 0) continue;
    const auto key = std::make_pair(menu, position);
    auto known = MenuEnglish().find(key);
    if (known == MenuEnglish().end()) {
      wchar_t text[256] = L"";
      GetMenuStringW(menu, static_cast<UINT>(position), text, 256, MF_BYPOSITION);
      known = MenuEnglish().emplace(key, Utf8FromWide(text)).first;
    }
    // Items whose texts the program sets itself (the tallies' names) were
    // empty in the template and keep their texts. The menu opens mirrored
    // for a right-to-left language (PopupMenuLayoutFlags), which orders and
    // aligns its items from the right.
    if (known->second.empty()) continue;
    std::wstring translated = WideFromUtf8(Tr(known->second.c_str()));
    MENUITEMINFOW change = {};
    change.cbSize = sizeof change;
    change.fMask = MIIM_STRING;
    change.dwTypeData = translated.data();
    SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &change);
  }
}

void ApplyLanguageChoice(const std::string& choice, HMENU menu, HWND stripWindow) {
  UseLanguage(ResolveLanguage(choice, UserInterfaceLocale()));
  LocalizeMenu(menu);
  if (stripWindow == nullptr) return;
  constexpr LONG_PTR kRightToLeft = WS_EX_LAYOUTRTL | WS_EX_RTLREADING;
  const LONG_PTR style = GetWindowLongPtrW(stripWindow, GWL_EXSTYLE) & ~kRightToLeft;
  SetWindowLongPtrW(stripWindow, GWL_EXSTYLE, RightToLeft() ? style | kRightToLeft : style);
  SetWindowPos(stripWindow, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  InvalidateRect(stripWindow, nullptr, TRUE);
}

UINT PopupMenuLayoutFlags() { return RightToLeft() ? TPM_LAYOUTRTL : 0; }

UINT MessageBoxReadingFlags() { return RightToLeft() ? MB_RTLREADING | MB_RIGHT : 0; }

std::string InReadingOrder(const std::string& text) {
  if (!RightToLeft() || text.empty()) return text;
  return kRightToLeftMark + text;
}

}  // namespace korvana::win
