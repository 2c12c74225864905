// "CityFindDlg": finding a place of the city list by a part of its name.
// The search and the lines' texts are portable (settings/city_search.h,
// FormatCityMatch); this side lists them as the user types.

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "dialogs/calc_params_dialog.h"
#include "dialogs/dialog_common_win.h"
#include "dialogs/dialogs_win.h"
#include "resources/dialog_ids.h"
#include "settings/city_list.h"
#include "settings/city_search.h"

namespace korvana::win {

namespace {

struct FindState {
  std::vector<CitySearchEntry> index;
  std::vector<const CitySearchEntry*> matches;
};

void ListMatches(HWND dialog, FindState& find) {
  HWND list = GetDlgItem(dialog, IDC_FIND_LIST);
  find.matches = SearchCities(find.index, GetFieldText(dialog, IDC_FIND_TEXT));
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const CitySearchEntry* entry : find.matches)
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(FormatCityMatch(*entry).c_str()));
  if (!find.matches.empty()) SendMessageA(list, LB_SETCURSEL, 0, 0);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// Ends the dialog with the chosen place's row, or stays when none is chosen.
void Choose(HWND dialog, const FindState& find) {
  const LRESULT selected = SendDlgItemMessageA(dialog, IDC_FIND_LIST, LB_GETCURSEL, 0, 0);
  if (selected < 0 || static_cast<size_t>(selected) >= find.matches.size()) return;
  EndDialog(dialog, find.matches[static_cast<size_t>(selected)]->row);
}

// The arrow and page keys in the text field move through the list, so that
// the hands stay on the keyboard.
constexpr UINT_PTR kKeysSubclassId = 1;

LRESULT CALLBACK PassArrowsToList(HWND field, UINT message, WPARAM wParam, LPARAM lParam,
                                  UINT_PTR, DWORD_PTR) {
  if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_PRIOR ||
                                wParam == VK_NEXT)) {
    return SendDlgItemMessageA(GetParent(field), IDC_FIND_LIST, message, wParam, lParam);
  }
  if (message == WM_NCDESTROY) RemoveWindowSubclass(field, PassArrowsToList, kKeysSubclassId);
  return DefSubclassProc(field, message, wParam, lParam);
}

INT_PTR CALLBACK CityFindDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* find = reinterpret_cast<FindState*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      SetWindowSubclass(GetDlgItem(dialog, IDC_FIND_TEXT), PassArrowsToList, kKeysSubclassId, 0);
      SetFocus(GetDlgItem(dialog, IDC_FIND_TEXT));
      return FALSE;  // the focus is set
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (id == IDC_FIND_TEXT && code == EN_CHANGE) {
        ListMatches(dialog, *find);
      } else if ((id == IDC_FIND_LIST && code == LBN_DBLCLK) || id == IDOK) {
        Choose(dialog, *find);
      } else if (id == IDCANCEL) {
        EndDialog(dialog, 0);
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

int FindCityRow(HWND owner, const std::string& listPath) {
  FindState find;
  std::vector<CityRow> places;
  ReadCityList(listPath, &places);  // a missing list finds nothing
  find.index = BuildCitySearchIndex(places);
  const INT_PTR row =
      DialogBoxParamA(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE)),
                      "CityFindDlg", owner, CityFindDialogProc, reinterpret_cast<LPARAM>(&find));
  return row > 0 ? static_cast<int>(row) : 0;
}

}  // namespace korvana::win
