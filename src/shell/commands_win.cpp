#include "shell/commands_win.h"

#include <shellapi.h>

#include <string>

#include "convert/mp3_to_wav_win.h"
#include "dialogs/dialogs_win.h"
#include "graphics/graph_window_win.h"
#include "graphics/wallpaper_win.h"
#include "nettime/correct_clock.h"
#include "platform/open_document.h"
#include "platform/program_folders_win.h"
#include "platform/time_zone_rules.h"
#include "platform/wall_clock.h"
#include "reports/calendar_export.h"
#include "reports/holy_days_report.h"
#include "reports/timetable_report.h"
#include "resources/resource_ids.h"
#include "settings/schema.h"
#include "shell/alerts.h"
#include "shell/app_win.h"
#include "shell/scheduler.h"
#include "shell/calendar_file_win.h"
#include "shell/export_location.h"
#include "shell/format_text.h"
#include "shell/tray_icon_win.h"
#include "shell/user_manual.h"
#include "text/localize_win.h"
#include "text/translate.h"

namespace korvana::win {

namespace {

// The article on how prayer times are calculated (Help > Prayer Times).
constexpr char kPrayerTimesArticle[] = "https://en.wikipedia.org/wiki/Salah_times";

void EnableItem(int id, bool enabled) {
  EnableMenuItem(App().popupMenu, static_cast<UINT>(id),
                 MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// The reports beside the program, or in Documents\Korvana when the
// program's folder cannot be written.
std::string ReportPath() { return App().folders.reports + App().baseName + ".txt"; }

// A report written away from the program says where it went, in the
// message mode, as the calendar export does; then it opens as always.
void OpenReport(const std::string& path) {
  if (!App().folders.besideProgram) {
    const std::string text = FormatText(Tr("The report was written to\n%s"), path.c_str());
    switch (ExportNoticeFor(Program().MessageMode)) {
      case ExportNotice::kNone:
        break;
      case ExportNotice::kBalloon: {
        ShowTrayBalloon(text, "Korvana", NIIF_INFO);
        break;
      }
      case ExportNotice::kBoxWithOpen: {
        MessageBoxA(App().mainWindow, text.c_str(), "Korvana", MB_OK | MB_ICONINFORMATION);
        break;
      }
    }
  }
  OpenDocument(path);
}

void WriteTimetable(bool yearly) {
  ProgramState& state = Program();
  TimetableReportJob job;
  job.yearly = yearly;
  job.year = state.CurrentDateTime.year;
  job.month = state.CurrentDateTime.month;
  job.params = &state.calc;
  job.systemZone = &HostTimeZoneRules();
  job.placeZone = PlaceTimeZoneRules(state.calc.timeZoneName);
  MakeFolder(App().folders.reports);
  if (WriteTimetableReport(ReportPath(), state.astro, job, &state.TickCountdown)) {
    OpenReport(ReportPath());
  }
}

void WriteHolyDays() {
  ProgramState& state = Program();
  MakeFolder(App().folders.reports);
  if (WriteHolyDaysReport(ReportPath(), state.astro, state.CurrentDateTime.year,
                          &state.TickCountdown)) {
    OpenReport(ReportPath());
  }
}

// The month of CurrentDateTime and the eleven after it, in the file the
// user chooses (korvana.ics in Documents at first).
void ExportToCalendar() {
  ProgramState& state = Program();
  CalendarExportJob job;
  job.year = state.CurrentDateTime.year;
  job.month = state.CurrentDateTime.month;
  job.months = 12;
  job.params = &state.calc;
  job.systemZone = &HostTimeZoneRules();
  job.placeZone = PlaceTimeZoneRules(state.calc.timeZoneName);
  job.asr = AsrTiming(state.options);
  job.stampUnixSeconds = HostWallClock().NowSeconds();
  job.eventMinutes = ReadCalendarEventMinutes(state.iniPath);
  std::string path;
  if (!ChooseCalendarFile(state, App().baseName + ".ics", &path)) return;
  if (WriteCalendarExport(path, CalendarFormat::kICalendar, state.astro, job,
                          &state.TickCountdown)) {
    ReportCalendarWritten(state, path);
  } else {
    ReportCalendarNotWritten(path);
  }
}

void ToggleAdhanSalawaat() {
  ProgramState& state = Program();
  state.AdhanSalawaatOn = !state.AdhanSalawaatOn;
  if (!state.AdhanSalawaatOn) StopAlertSound(state, Services());
  SetMenuCheck(IDM_ADHAN_SALAWAAT, state.AdhanSalawaatOn);
}

void ToggleWakeUp() {
  ProgramState& state = Program();
  state.WakeUpOn = !state.WakeUpOn;
  SetMenuCheck(IDM_WAKE_UP, state.WakeUpOn);
}

void ChooseMessageMode(int id) {
  ProgramState& state = Program();
  state.MessageMode = id - IDM_MESSAGES_NONE;
  for (int item = IDM_MESSAGES_NONE; item <= IDM_MESSAGES_BOX; ++item) SetMenuCheck(item, false);
  SetMenuCheck(id, true);
  WriteMessageMode(state.iniPath, state.MessageMode);
}

// A task that must not run twice: its item is grayed while it runs.
template <typename Task>
void RunGrayed(int id, Task task) {
  EnableItem(id, false);
  task();
  EnableItem(id, true);
}

// The commands that open one window of their own, or run a task, and gray
// their item until it is done.
bool OpensOnlyOnce(int id) {
  return id == IDM_TIMINGS || id == IDM_CALC_PARAMS || id == IDM_OPTIONS || id == IDM_ABOUT ||
         id == IDM_NETTIME || (id >= IDM_TALLY_FIRST && id <= IDM_TALLY_LAST) ||
         (id >= IDM_SELECT_ADHAN_FIRST && id <= IDM_SELECT_ADHAN_LAST);
}

// Such a command that comes again while its window is open (posted by
// another program; the menu offers it grayed) brings the open window forward
// instead of opening a second one over the first, which shares its state.
bool AlreadyUnderWay(HWND mainWindow, int id) {
  if (!OpensOnlyOnce(id)) return false;
  const UINT menuState = GetMenuState(App().popupMenu, static_cast<UINT>(id), MF_BYCOMMAND);
  if (menuState == static_cast<UINT>(-1) || (menuState & MF_GRAYED) == 0) return false;
  HWND front = GetLastActivePopup(mainWindow);
  if (front != nullptr && front != mainWindow) SetForegroundWindow(front);
  return true;
}

void OpenWithShell(const std::string& target) {
  ShellExecuteA(nullptr, nullptr, target.c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED);
}

}  // namespace

void SetMenuCheck(int id, bool checked) {
  CheckMenuItem(App().popupMenu, static_cast<UINT>(id),
                MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void UseChosenLanguage(ProgramState& state) {
  ApplyLanguageChoice(state.options.language, App().popupMenu, App().mainWindow);
  ShowTipAgain(state, Services());
}

void RunCommand(HWND mainWindow, int id) {
  ProgramState& state = Program();
  if (AlreadyUnderWay(mainWindow, id)) return;
  if (id >= IDM_SELECT_ADHAN_FIRST && id <= IDM_SELECT_ADHAN_LAST) {
    SelectAdhanFile(state, Services(), id);  // grays its own item
    return;
  }
  if (id >= IDM_TALLY_FIRST && id <= IDM_TALLY_LAST) {
    OpenTallyDialog(state, id - IDM_ABOUT);  // grays its own item
    return;
  }
  if (id >= IDM_RECITE_ADHAN_FIRST && id <= IDM_RECITE_ADHAN_LAST) {
    PlayAlertFile(state, Services(), state.AdhanFiles[id - IDM_RECITE_ADHAN_FIRST]);
    return;
  }
  switch (id) {
    case IDM_TIMINGS: {
      OpenTimingDialog(state);  // grays its own item
      break;
    }
    case IDM_REPORT_MONTH: {
      WriteTimetable(false);
      break;
    }
    case IDM_REPORT_YEAR: {
      WriteTimetable(true);
      break;
    }
    case IDM_REPORT_HOLY_DAYS: {
      WriteHolyDays();
      break;
    }
    case IDM_EXPORT_CALENDAR: {
      ExportToCalendar();
      break;
    }
    case IDM_CALC_PARAMS: {
      OpenCalcParamsDialog(state);
      break;
    }
    case IDM_NETTIME: {
      RunGrayed(id, [&] { RunManualClockCorrection(state.iniPath); });
      break;
    }
    case IDM_ADHAN_SALAWAAT: {
      ToggleAdhanSalawaat();
      break;
    }
    case IDM_MESSAGES_NONE:
    case IDM_MESSAGES_BALLOON:
    case IDM_MESSAGES_BOX: {
      ChooseMessageMode(id);
      break;
    }
    case IDM_OPTIONS: {
      OpenOptionsDialog(state);
      UseChosenLanguage(state);
      break;
    }
    case IDM_USER_MANUAL: {
      OpenUserManual(App().baseName, OpenDocument);
      break;
    }
    case IDM_PRAYER_TIMES_ARTICLE: {
      OpenWithShell(kPrayerTimesArticle);
      break;
    }
    case IDM_ABOUT: {
      OpenAboutDialog();  // grays its own item
      break;
    }
    case IDM_GRAPH_ANGLES:
    case IDM_GRAPH_TRAJECTORIES:
    case IDM_GRAPH_MOON_VIEW:
    case IDM_GRAPH_EARTH_VIEW:
    case IDM_GRAPH_GLOBE_VIEW:
    case IDM_MAP_PRAYER:
    case IDM_MAP_QIBLA:
    case IDM_MAP_DECLINATION:
    case IDM_GRAPH_ANNUAL: {
      ShowGraphic(state, id);
      break;
    }
    case IDM_WALLPAPER_MOON:
    case IDM_WALLPAPER_EARTH:
    case IDM_WALLPAPER_GLOBE: {
      ChooseWallpaper(state, id - IDM_WALLPAPER_MOON + 1);
      break;
    }
    case IDM_MP3_TO_WAV: {
      RunMp3ToWavConverter(mainWindow);
      break;
    }
    case IDM_EXIT: {
      DestroyWindow(mainWindow);
      break;
    }
    case IDM_WAKE_UP: {
      ToggleWakeUp();
      break;
    }
    default:
      break;
  }
}

}  // namespace korvana::win
