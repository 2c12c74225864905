#include "shell/calendar_file_win.h"

#include <windows.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#include "platform/open_document.h"
#include "settings/ini_file.h"
#include "settings/schema.h"
#include "shell/app_win.h"
#include "shell/export_location.h"
#include "shell/format_text.h"
#include "shell/tray_icon_win.h"
#include "text/translate.h"

namespace korvana::win {

namespace {

constexpr size_t kPathBytes = 1024;

std::string DocumentsFolder() {
  char folder[MAX_PATH] = "";
  if (SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK) {
    return "";
  }
  return folder;
}

}  // namespace

bool ChooseCalendarFile(const ProgramState& state, const std::string& defaultName,
                        std::string* path) {
  const std::string remembered =
      ReadIniString(state.iniPath, kOptionsSection, kCalendarFileKey, "", kPathBytes);
  const ProposedFile proposed = ProposeCalendarFile(remembered, DocumentsFolder(), defaultName);
  char file[kPathBytes] = {};
  proposed.name.copy(file, sizeof file - 1);
  const std::string filter = std::string(Tr("Calendar files")) + " (*.ics)" + '\0' + "*.ics" +
                             '\0' + Tr("All files") + '\0' + "*.*" + '\0' + '\0';
  OPENFILENAMEA dialog = {};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = App().mainWindow;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file;
  dialog.nMaxFile = sizeof file;
  dialog.lpstrInitialDir = proposed.folder.empty() ? nullptr : proposed.folder.c_str();
  dialog.lpstrTitle = Tr("Export to Calendar");
  dialog.lpstrDefExt = "ics";
  dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY |
                 OFN_NOCHANGEDIR;
  if (!GetSaveFileNameA(&dialog)) return false;
  *path = file;
  WriteIniString(state.iniPath, kOptionsSection, kCalendarFileKey, *path);
  return true;
}

void ReportCalendarWritten(const ProgramState& state, const std::string& path) {
  switch (ExportNoticeFor(state.MessageMode)) {
    case ExportNotice::kNone:
      return;
    case ExportNotice::kBalloon: {
      ShowTrayBalloon(FormatText(Tr("The calendar was written to\n%s"), path.c_str()),
                      Tr("Export to Calendar"), NIIF_INFO);
      return;
    }
    case ExportNotice::kBoxWithOpen: {
      const std::string text = FormatText(
          Tr("The calendar was written to\n%s\n\nOpen it now with your calendar program?"),
          path.c_str());
      if (MessageBoxA(App().mainWindow, text.c_str(), "Korvana", MB_YESNO | MB_ICONINFORMATION) ==
          IDYES) {
        OpenDocument(path);
      }
      return;
    }
  }
}

void ReportCalendarNotWritten(const std::string& path) {
  const std::string text = FormatText(Tr("The calendar could not be written to\n%s"), path.c_str());
  MessageBoxA(App().mainWindow, text.c_str(), "Korvana", MB_OK | MB_ICONERROR);
}

}  // namespace korvana::win
