/*
 * Runs the Windows side of calendar export. ChooseCalendarFile opens a save dialog that starts
 * from the remembered export path and stores the confirmed choice in the INI file. The two report
 * functions tell the user whether the file was written, in the form the message mode asks for.
 */
#include "shell/calendar_file_win.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/file_dialog_win.h"
#include "platform/open_document.h"
#include "platform/program_folders_win.h"
#include "settings/ini_file.h"
#include "settings/schema.h"
#include "shell/app_win.h"
#include "shell/export_location.h"
#include "shell/format_text.h"
#include "shell/tray_icon_win.h"
#include "text/translate.h"

namespace korvana::win {

bool ChooseCalendarFile(const ProgramState& state, const std::string& defaultName,
                        std::string* path) {
  // Empty when nothing was remembered; the value is capped to the dialog's path buffer.
  const std::string remembered =
      ReadIniString(state.iniPath, kOptionsSection, kCalendarFileKey, "",
                    FileDialogRecord::kPathBytes);
  // The folder and name come from the remembered path, the Documents folder and the default name.
  const ProposedFile proposed = ProposeCalendarFile(remembered, DocumentsFolder(), defaultName);
  FileDialogRecord dialog(App().mainWindow, Tr("Export to Calendar"),
                          {{std::string(Tr("Calendar files")) + " (*.ics)", "*.ics"},
                           {Tr("All files"), "*.*"}},
                          proposed.name);
  OPENFILENAMEA& fields = dialog.Fields();
  // An empty folder passes null, so the dialog picks its own start folder; `proposed` outlives the
  // dialog call.
  fields.lpstrInitialDir = proposed.folder.empty() ? nullptr : proposed.folder.c_str();
  // A name typed without an extension gets ".ics".
  fields.lpstrDefExt = "ics";
  fields.Flags |= OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR;
  if (!dialog.ChooseToSave(path)) return false;
  // Stored only after the user confirms; a cancel keeps the earlier path.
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
      // Only Yes opens the file with its associated program.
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
