#include "text/translated_layout_win.h"

#include <algorithm>
#include <map>
#include <string>

#include "text/dialog_controls_win.h"
#include "text/translated_layout.h"

namespace korvana::win {

namespace {

// A translated dialog's controls, their places in the template and as laid
// out, by dialog.
struct Placement {
  std::vector<HWND> children;
  std::vector<LayoutRect> before;
  std::vector<LayoutRect> after;
  std::vector<HWND> measured;  // the controls whose texts are measured
  int width = 0;               // the template's client area
  int height = 0;
};

std::map<HWND, Placement>& Placements() {
  static std::map<HWND, Placement> placements;
  return placements;
}

LayoutRect RectInParent(HWND control, HWND parent) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return LayoutRect{rect.left, rect.top, rect.right, rect.bottom};
}

// What a control's text needs in pixels beyond the text itself: the glyph of
// a check box or radio button, the frame of a group box, a button's edges.
int ControlExtraPixels(HWND control, int dpi) {
  if (!IsClass(control, L"Button")) return 0;
  switch (GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK) {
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

// A label breaks its text into lines unless its style keeps it on one.
bool BreaksLines(HWND control) {
  if (!IsClass(control, L"Static")) return false;
  const LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & SS_TYPEMASK;
  return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
}

// What the translated text of `control` needs, measured with the font
// selected into `dc` (the dialog's); the text breaks as DrawText breaks it.
void MeasureText(HWND control, HDC dc, int dpi, LayoutControl* measured) {
  const std::wstring text = WindowTextOf(control);
  RECT line = {0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &line,
            DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
  measured->lineWidth = RoomWithSpare(line.right) + ControlExtraPixels(control, dpi);
  if (!BreaksLines(control)) return;
  measured->heightAt = [dc, text](int width) {
    const int usable = TextWidthWithSpare(width);
    RECT lines = {0, 0, usable, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &lines,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    return lines.right > usable ? -1 : static_cast<int>(lines.bottom);
  };
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  const LayoutRect& r = measured->rect;
  measured->severalLines =
      text.find(L'\n') != std::wstring::npos || r.bottom - r.top >= 2 * metrics.tmHeight;
}

// Moves every control to its place in `placement` (in a mirrored dialog,
// as far from the right edge as from the left in the template).
void PlaceControls(const Placement& placement) {
  for (size_t i = 0; i < placement.children.size(); ++i) {
    const LayoutRect& to = placement.after[i];
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    // A drop-down list's window is taller than it shows: never sized here.
    if (IsClass(placement.children[i], L"ComboBox")) flags |= SWP_NOSIZE;
    SetWindowPos(placement.children[i], nullptr, to.left, to.top, to.right - to.left,
                 to.bottom - to.top, flags);
  }
}

// Lays the controls of `placement` out from their places in the template,
// measuring the texts of its measured ones with the dialog's font.
DialogLayout LayOut(HWND dialog, const Placement& placement) {
  std::vector<LayoutControl> controls;
  HDC dc = GetDC(dialog);
  HGDIOBJ original =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  const std::vector<HWND>& measured = placement.measured;
  for (size_t i = 0; i < placement.children.size(); ++i) {
    HWND child = placement.children[i];
    LayoutControl control;
    control.rect = placement.before[i];
    control.groupBox = IsGroupBox(child);
    if (std::find(measured.begin(), measured.end(), child) != measured.end()) {
      MeasureText(child, dc, dpi, &control);
    }
    controls.push_back(std::move(control));
  }
  // Between a label and its field, or two rows: three dialog units.
  RECT spacing = {3, 3, 0, 0};
  MapDialogRect(dialog, &spacing);
  const DialogLayout layout = LayOutForTranslation(controls, placement.width, placement.height,
                                                   LayoutSpacing{spacing.left, spacing.top});
  SelectObject(dc, original);
  ReleaseDC(dialog, dc);
  return layout;
}

// Grows the dialog's window by `across` x `down` pixels about its centre,
// kept on the screen it opened on.
void GrowAboutCentre(HWND dialog, int across, int down) {
  if (across == 0 && down == 0) return;
  RECT window;
  GetWindowRect(dialog, &window);
  const int width = (window.right - window.left) + across;
  const int height = (window.bottom - window.top) + down;
  LONG left = window.left - across / 2;
  LONG top = window.top - down / 2;
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor)) {
    left = std::max<LONG>(std::min<LONG>(left, monitor.rcWork.right - width), monitor.rcWork.left);
    top = std::max<LONG>(std::min<LONG>(top, monitor.rcWork.bottom - height), monitor.rcWork.top);
  }
  SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void LayOutForTranslatedTexts(HWND dialog, const std::vector<HWND>& translated) {
  Placement placement;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    placement.children.push_back(child);
    placement.before.push_back(RectInParent(child, dialog));
  }
  placement.measured = translated;
  RECT client;
  GetClientRect(dialog, &client);
  placement.width = client.right;
  placement.height = client.bottom;
  const DialogLayout layout = LayOut(dialog, placement);
  placement.after = layout.rects;
  PlaceControls(placement);
  GrowAboutCentre(dialog, layout.width - client.right, layout.height - client.bottom);
  Placements()[dialog] = std::move(placement);
}

void LayOutAgainForTexts(HWND dialog, const std::vector<HWND>& controls) {
  const auto found = Placements().find(dialog);
  if (found == Placements().end()) return;
  Placement& placement = found->second;
  Placement again = placement;
  for (HWND control : controls) {
    if (control != nullptr && !WindowTextOf(control).empty()) again.measured.push_back(control);
  }
  placement.after = LayOut(dialog, again).rects;
  PlaceControls(placement);
}

SIZE TranslatedGrowth(HWND dialog, int right, int bottom) {
  const auto found = Placements().find(dialog);
  if (found == Placements().end()) return SIZE{0, 0};
  const LayoutGrowth growth =
      GrowthWithin(found->second.before, found->second.after, right, bottom);
  return SIZE{growth.across, growth.down};
}

void ForgetTranslatedLayout(HWND dialog) { Placements().erase(dialog); }

}  // namespace korvana::win
