// The Timing dialog ("VakitDlg"): the Win32 side of timing_dialog.h. Every
// WM_INITDIALOG refreshes it, whether the dialog manager sends it on
// opening, the view button, or the scheduler's full check through
// TimingDialogWindow.

#include <windows.h>

#include <array>
#include <string>

#include "dialogs/dialog_common_win.h"
#include "dialogs/dialogs_win.h"
#include "dialogs/timing_dialog.h"
#include "resources/dialog_ids.h"
#include "resources/resource_ids.h"
#include "shell/app_win.h"
#include "text/translated_layout_win.h"

namespace korvana::win {

namespace {

ProgramState* g_state = nullptr;  // the one dialog open (its menu item is grayed)

// The view chosen last: compact at program start, kept until exit.
bool g_timingDialogExpanded = false;

// Whether `text` fits the dialog's title bar in the caption font.
bool FitsTitleBar(HWND dialog, const std::string& text) {
  NONCLIENTMETRICSA metrics = {};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return true;
  HFONT font = CreateFontIndirectA(&metrics.lfCaptionFont);
  HDC dc = GetDC(dialog);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size = {};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
  DeleteObject(font);
  RECT window;
  GetWindowRect(dialog, &window);
  // The frame on both sides and a button's width of slack for the margins
  // the system keeps around the caption text.
  const int available = (window.right - window.left) - 2 * GetSystemMetrics(SM_CXFIXEDFRAME) -
                        metrics.iCaptionWidth;
  return size.cx <= available;
}

// Sets the view's size: its part of the template, grown as the current
// language's texts needed.
void SizeToView(HWND dialog) {
  const DialogUnitsSize size = TimingDialogSize(g_timingDialogExpanded);
  RECT outer = {0, 0, size.width, size.height};
  MapDialogRect(dialog, &outer);
  const SIZE grown = TranslatedGrowth(dialog, outer.right, outer.bottom);
  SetWindowPos(dialog, nullptr, 0, 0, outer.right + grown.cx, outer.bottom + grown.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // NOTE: Wine leaves the part a mirrored (right-to-left) dialog gains from
  // the view button unpainted, black; the whole window is painted anew.
  RedrawWindow(dialog, nullptr, nullptr, RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void Refresh(HWND dialog) {
  ProgramState& state = *g_state;
  state.TimingDialogWindow = reinterpret_cast<uintptr_t>(dialog);
  SetFieldText(dialog, IDC_VIEW_TOGGLE, TimingViewButtonText(g_timingDialogExpanded));

  // With the UTF-8 code page of the manifest, the degree and micro signs are
  // given in UTF-8 (older Windows keep the system's code page).
  const TimingTextEncoding encoding =
      GetACP() == CP_UTF8 ? TimingTextEncoding::kUtf8 : TimingTextEncoding::kWindows1252;
  const TimingDialogTexts texts = BuildTimingDialogTexts(state, encoding);
  const std::array<TimingLabel, 2> asr = TimingAsrLabels(state.options.useAsr2);
  for (int k = 0; k < 2; ++k) {
    SetFieldText(dialog, IDC_ASR1_LABEL + k, asr[k].text);
    EnableField(dialog, IDC_ASR1_LABEL + k, asr[k].enabled);
    EnableField(dialog, IDC_TIMING_FIRST + 5 + k, asr[k].enabled);  // ASR-I, ASR-II values
  }
  for (int i = 0; i < 10; ++i) SetFieldText(dialog, IDC_TIMING_FIRST + i, texts.timings[i]);
  SetFieldText(dialog, IDC_CALENDAR, texts.calendar);
  for (const TimingRow& row : texts.astro.rows) {
    SetFieldText(dialog, row.valueId, row.value);
    // Only Compass Drift changes; the template greys the others for good.
    if (row.valueId == IDC_COMPASS_DRIFT) EnableField(dialog, row.valueId, row.enabled);
  }
  SetFieldText(dialog, IDC_MOON_LINE, texts.astro.moonLine);
  // The calendar's and the moon's lines are in the language's words too.
  LayOutAgainForTexts(dialog,
                      {GetDlgItem(dialog, IDC_CALENDAR), GetDlgItem(dialog, IDC_MOON_LINE)});
  SizeToView(dialog);

  // The compact view's title is as long as its width allows.
  const std::string title =
      g_timingDialogExpanded
          ? texts.title
          : CompactTimingTitle(state.calc.cityName, state.calc.countryName,
                               [dialog](const std::string& text) {
                                 return FitsTitleBar(dialog, text);
                               });
  SetWindowTextA(dialog, title.c_str());
}

INT_PTR CALLBACK TimingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      if (g_state == nullptr) g_state = reinterpret_cast<ProgramState*>(lParam);
      Refresh(dialog);
      return TRUE;  // the keyboard focus as the dialog manager chooses
    }
    case WM_COMMAND: {
      if (HIWORD(wParam) != BN_CLICKED) return TRUE;
      switch (LOWORD(wParam)) {
        case IDOK: {
          EndDialog(dialog, IDOK);
          break;
        }
        case IDC_VIEW_TOGGLE: {
          g_timingDialogExpanded = !g_timingDialogExpanded;
          Refresh(dialog);
          break;
        }
        default:
          break;  // Escape (IDCANCEL) does nothing
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

void OpenTimingDialog(ProgramState& state) {
  const AppWindows& app = App();
  EnableMenuCommand(IDM_TIMINGS, false);
  g_state = &state;
  DialogBoxParamA(app.instance, "VakitDlg", app.mainWindow, TimingDialogProc,
                  reinterpret_cast<LPARAM>(&state));
  // The tick's refresh must not reach a closed window (or another one that
  // got its handle).
  state.TimingDialogWindow = 0;
  g_state = nullptr;
  EnableMenuCommand(IDM_TIMINGS, true);
}

}  // namespace korvana::win
