#include "text/localize_win.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/ui_language.h"
#include "text/language.h"
#include "text/translate.h"

namespace korvana::win {

namespace {

// Set on a dialog once it is translated and mirrored: the Timing window
// receives WM_INITDIALOG again at every refresh.
constexpr wchar_t kLocalizedProperty[] = L"Korvana.Localized";
// How much wider than its template a translated dialog was laid out, in
// percent (absent: 100).
constexpr wchar_t kStretchProperty[] = L"Korvana.Stretch";
// A translation may widen a dialog by half at the most.
constexpr int kMostStretchPercent = 175;
constexpr char kRightToLeftMark[] = "\xE2\x80\x8F";  // U+200F

HHOOK g_dialogHook = nullptr;

// The English text of every menu item seen, by menu and position, so that
// a later language starts again from English.
std::map<std::pair<HMENU, int>, std::string>& MenuEnglish() {
  static std::map<std::pair<HMENU, int>, std::string> texts;
  return texts;
}

bool RightToLeft() { return CurrentLanguage().rightToLeft; }

std::wstring WindowTextOf(HWND window) {
  const int length = GetWindowTextLengthW(window);
  if (length <= 0) return std::wstring();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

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

bool IsClass(HWND window, const wchar_t* name) {
  wchar_t found[64] = L"";
  GetClassNameW(window, found, 64);
  return lstrcmpiW(found, name) == 0;
}

// Labels, buttons, check boxes, radio buttons and group boxes carry texts of
// the template; edit fields, lists and pictures carry none.
bool HasTemplateText(HWND control) {
  if (IsClass(control, L"Button")) return true;
  if (!IsClass(control, L"Static")) return false;
  const LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & SS_TYPEMASK;
  return type != SS_ICON && type != SS_BITMAP && type != SS_ENHMETAFILE;
}

bool IsGroupBox(HWND control) {
  return IsClass(control, L"Button") &&
         (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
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

// What a control's text needs in pixels beyond the text itself: the glyph of
// a check box or radio button, the frame of a group box, a button's edges.
int ControlExtraPixels(HWND control, int dpi) {
  if (!IsClass(control, L"Button")) return 0;
  const LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
  switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
      return MulDiv(13 + 4, dpi, 96);
    case BS_GROUPBOX:
      return MulDiv(2 * 8, dpi, 96);
    default:
      return MulDiv(2 * 3, dpi, 96);
  }
}

RECT RectInParent(HWND control, HWND parent) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The room a text `measured` pixels wide needs: a tenth of the room to
// spare (fonts differ between systems), and two pixels for rounding.
int RoomWithSpare(int measured) { return (measured * 10 + 8) / 9 + 2; }

// Widens a control whose translated text needs more room (with a tenth to
// spare, since fonts differ between systems) to the right, as far as the
// next control on its row, the group box around it or the dialog's margin
// allow. The English layout is never narrowed.
void WidenForText(HWND dialog, HWND control, HDC dc, int dpi) {
  const std::wstring text = WindowTextOf(control);
  if (text.empty() || text.find(L'\n') != std::wstring::npos) return;
  RECT measured = {0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS);
  const int need = RoomWithSpare(measured.right) + ControlExtraPixels(control, dpi);
  RECT own = RectInParent(control, dialog);
  if (own.right - own.left >= need) return;
  RECT client;
  GetClientRect(dialog, &client);
  RECT margin = {4, 4, 0, 0};  // dialog units
  MapDialogRect(dialog, &margin);
  LONG limit = client.right - margin.left;
  const bool isGroup = IsGroupBox(control);
  for (HWND other = GetWindow(dialog, GW_CHILD); other != nullptr;
       other = GetWindow(other, GW_HWNDNEXT)) {
    if (other == control || !IsWindowVisible(other)) continue;
    const RECT r = RectInParent(other, dialog);
    if (IsGroupBox(other) && !isGroup) {
      // The group box around the control: its frame is the limit.
      if (r.left <= own.left && r.right >= own.right && r.top <= own.top &&
          r.bottom >= own.bottom) {
        limit = std::min<LONG>(limit, r.right - margin.left);
      }
      continue;
    }
    const bool sameRow = r.top < own.bottom && r.bottom > own.top;
    if (sameRow && r.left >= own.right - 1) limit = std::min<LONG>(limit, r.left - margin.top / 2);
  }
  const LONG width = std::min<LONG>(own.left + need, limit) - own.left;
  if (width <= own.right - own.left) return;
  SetWindowPos(control, nullptr, 0, 0, width, own.bottom - own.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// How far a translated text overflows its control: the room it needs (with
// a tenth to spare, since fonts differ between systems) in percent of the
// room the control offers; 100 when it fits. A text the English layout
// already wraps (far wider than its control) is left to its wrapping.
int OverflowPercent(HWND dialog, HWND control, HDC dc, int dpi) {
  const std::wstring text = WindowTextOf(control);
  if (text.empty()) return 100;
  RECT measured = {0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured,
            DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
  const RECT own = RectInParent(control, dialog);
  const int extra = ControlExtraPixels(control, dpi);
  const int room = (own.right - own.left) - extra;
  const int need = RoomWithSpare(measured.right);
  if (room <= 0 || need <= room || need > 3 * room) return 100;
  return (need * 100 + room - 1) / room;
}

// Lays a translated dialog out wider when its texts need it: every control
// keeps its place and width in proportion and the dialog grows to the right
// by the largest overflow of its texts (at most by half), so that no
// translation is cut off where the English layout leaves no room beside it.
void StretchForTranslations(HWND dialog, const std::vector<HWND>& translated, HDC dc, int dpi) {
  int percent = 100;
  for (HWND control : translated) {
    percent = std::max(percent, OverflowPercent(dialog, control, dc, dpi));
  }
  percent = std::min(percent, kMostStretchPercent);
  if (percent == 100) return;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    const RECT r = RectInParent(child, dialog);
    SetWindowPos(child, nullptr, MulDiv(r.left, percent, 100), r.top,
                 MulDiv(r.right - r.left, percent, 100), r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT window, client;
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  const int added = MulDiv(client.right, percent - 100, 100);
  const int width = (window.right - window.left) + added;
  // Grown about its centre, and kept on the screen it opened on.
  LONG left = window.left - added / 2;
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor)) {
    left = std::min<LONG>(left, monitor.rcWork.right - width);
    left = std::max<LONG>(left, monitor.rcWork.left);
  }
  SetWindowPos(dialog, nullptr, left, window.top, width, window.bottom - window.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SetPropW(dialog, kStretchProperty, reinterpret_cast<HANDLE>(static_cast<intptr_t>(percent)));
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
      RemovePropW(sent->hwnd, kStretchProperty);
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
    if (!translated.empty()) {
      HDC dc = GetDC(dialog);
      HGDIOBJ original =
          SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
      const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
      StretchForTranslations(dialog, translated, dc, dpi);
      for (HWND control : translated) WidenForText(dialog, control, dc, dpi);
      SelectObject(dc, original);
      ReleaseDC(dialog, dc);
    }
  }
  if (RightToLeft()) MirrorDialog(dialog);
}

int TranslatedWidthPercent(HWND dialog) {
  const intptr_t percent = reinterpret_cast<intptr_t>(GetPropW(dialog, kStretchProperty));
  return percent > 0 ? static_cast<int>(percent) : 100;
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
