/*
 * Keeps the tray program's window record, its program state and its services as function-local
 * statics, built at first use and kept until exit. Services builds its bundle once, around
 * TrayTasks, whose work calls back into Program() and Services().
 */
#include "shell/app_win.h"

#include "graphics/wallpaper_win.h"
#include "nettime/correct_clock.h"
#include "shell/alert_services_win.h"
#include "shell/clock_check_report.h"

namespace korvana::win {

namespace {

// Work the full check starts in other parts of the program.
class TrayTasks final : public ScheduledTasks {
 public:
  void RefreshWallpaper() override { win::RefreshWallpaper(Program()); }
  void CorrectClockSilently() override {
    // The correction reads its settings from the INI path. The report shows a notice only when the
    // drift was beyond the silent limit, and then only once per day.
    const CorrectionOutcome outcome = RunSilentClockCorrection(Program().iniPath);
    ReportSilentClockCorrection(Program(), Services(), outcome);
  }
};

}  // namespace

AppWindows& App() {
  static AppWindows app;
  return app;
}

ProgramState& Program() {
  static ProgramState state;
  return state;
}

ShellServices& Services() {
  static TrayTasks tasks;
  static ShellServices services = TrayServices(tasks);
  return services;
}

std::string ProgramFilePath(const std::string& name) { return App().programDirectory + name; }

}  // namespace korvana::win
