// The Time Servers editor ("TimeServersDlg"), opened from the Options
// dialog: the hosts NetTime asks, added, removed, reordered and tested one
// at a time; Save writes them as the "Time Servers" section's host keys.

#include <windows.h>

#include <string>
#include <vector>

#include "dialogs/dialog_common_win.h"
#include "dialogs/dialogs_win.h"
#include "nettime/correct_clock.h"
#include "nettime/time_protocol.h"
#include "nettime/time_server_list.h"
#include "resources/dialog_ids.h"
#include "shell/app_win.h"
#include "text/translate.h"

namespace korvana::win {

namespace {

// Working copy of the host list, read once when the editor opens. Edits change only this copy
// until Save writes it.
struct EditorState {
  std::string iniPath;
  std::vector<std::string> hosts;
};

// Points at the EditorState on OpenTimeServersDialog's stack; it is valid only while that call's
// DialogBoxParamA runs.
EditorState* g_editor = nullptr;  // the one editor open (it is modal)

constexpr int kHostFieldBytes = static_cast<int>(kHostTextSize);

// -1 when no host is selected.
int SelectedIndex(HWND dialog) {
  return static_cast<int>(SendDlgItemMessageA(dialog, IDC_SERVER_LIST, LB_GETCURSEL, 0, 0));
}

// The list box shows the hosts with `selected` chosen; the buttons that
// need a choice are enabled only with one.
void ShowHosts(HWND dialog, int selected) {
  // The list is rebuilt whole after every change, and a negative index leaves nothing selected.
  SendDlgItemMessageA(dialog, IDC_SERVER_LIST, LB_RESETCONTENT, 0, 0);
  for (const std::string& host : g_editor->hosts) {
    SendDlgItemMessageA(dialog, IDC_SERVER_LIST, LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(host.c_str()));
  }
  SendDlgItemMessageA(dialog, IDC_SERVER_LIST, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  for (const int id : {IDC_SERVER_UP, IDC_SERVER_DOWN, IDC_SERVER_REMOVE, IDC_SERVER_TEST}) {
    EnableField(dialog, id, selected >= 0);
  }
}

void OnAdd(HWND dialog) {
  char text[kHostFieldBytes] = "";
  GetDlgItemTextA(dialog, IDC_SERVER_HOST, text, sizeof text);
  // AddTimeServer returns the new host's index, or a negative value when it refuses the text; the
  // typed text then stays in the field.
  const int selected = AddTimeServer(g_editor->hosts, text);
  if (selected < 0) return;
  SetDlgItemTextA(dialog, IDC_SERVER_HOST, "");
  ShowHosts(dialog, selected);
}

void OnTest(HWND dialog) {
  const int selected = SelectedIndex(dialog);
  if (selected < 0) return;
  // While the test runs, the dialog is disabled so it takes no clicks. Afterwards it is enabled
  // and brought to the front again.
  EnableWindow(dialog, FALSE);  // the test's wait keeps the messages flowing
  TestTimeServer(g_editor->iniPath, g_editor->hosts[static_cast<size_t>(selected)]);
  EnableWindow(dialog, TRUE);
  SetForegroundWindow(dialog);
}

void OnSave(HWND dialog) {
  // A failed write keeps the editor open with its hosts still in memory, so Save can be tried
  // again.
  if (!WriteTimeServerList(g_editor->iniPath, g_editor->hosts)) {
    MessageBoxA(dialog, Tr("The time servers could not be written to the settings file."),
                Tr("Time Servers"), MB_OK | MB_ICONERROR);
    return;
  }
  EndDialog(dialog, IDOK);
}

void OnCommand(HWND dialog, int id) {
  std::vector<std::string>& hosts = g_editor->hosts;
  switch (id) {
    case IDOK: {
      OnSave(dialog);
      break;
    }
    case IDCANCEL: {
      EndDialog(dialog, IDCANCEL);
      break;
    }
    case IDC_SERVER_ADD: {
      OnAdd(dialog);
      break;
    }
    case IDC_SERVER_REMOVE: {
      // RemoveTimeServer and MoveTimeServer return the index to select next, which ShowHosts uses
      // to set the buttons' state.
      ShowHosts(dialog, RemoveTimeServer(hosts, SelectedIndex(dialog)));
      break;
    }
    case IDC_SERVER_UP:
    case IDC_SERVER_DOWN: {
      ShowHosts(dialog, MoveTimeServer(hosts, SelectedIndex(dialog), id == IDC_SERVER_UP ? -1 : 1));
      break;
    }
    case IDC_SERVER_TEST: {
      OnTest(dialog);
      break;
    }
    default:
      break;
  }
}

INT_PTR CALLBACK TimeServersDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      // The limit leaves one byte of kHostFieldBytes for the terminator, matching the buffer in
      // OnAdd.
      SendDlgItemMessageA(dialog, IDC_SERVER_HOST, EM_LIMITTEXT, kHostFieldBytes - 1, 0);
      // The first host starts selected; an empty list starts with the choice buttons disabled.
      ShowHosts(dialog, g_editor->hosts.empty() ? -1 : 0);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // List notifications are told apart from button clicks by control ID; only a selection
      // change refreshes the buttons.
      if (id == IDC_SERVER_LIST) {
        if (HIWORD(wParam) == LBN_SELCHANGE) ShowHosts(dialog, SelectedIndex(dialog));
      } else if (HIWORD(wParam) == BN_CLICKED) {
        OnCommand(dialog, id);
      }
      return TRUE;
    }
    // Closing the window discards the edits, as Cancel does.
    case WM_CLOSE: {
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

void OpenTimeServersDialog(const std::string& iniPath) {
  // Clearing g_editor after the modal loop returns leaves no pointer to the destroyed local.
  EditorState editor{iniPath, ReadTimeServerList(iniPath)};
  g_editor = &editor;
  DialogBoxParamA(App().instance, "TimeServersDlg", GetActiveWindow(), TimeServersDialogProc, 0);
  g_editor = nullptr;
}

}  // namespace korvana::win
