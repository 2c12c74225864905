// korvana-cli export: the timetable as a calendar file, iCalendar or CSV,
// the same bytes the tray program's "Export to Calendar" writes.

#include <cstdio>
#include <optional>
#include <ostream>
#include <utility>

#include "cli/cli_options.h"
#include "cli/cli_settings.h"
#include "cli/commands.h"
#include "platform/program_path.h"
#include "platform/time_zone_rules.h"
#include "platform/wall_clock.h"
#include "reports/calendar_export.h"
#include "settings/decimal_text.h"

namespace korvana::cli {

namespace {

// "YYYY-MM", 1901-01 .. 2099-12.
bool ParseMonth(const std::string& text, int* year, int* month) {
  char extra = 0;
  if (text.size() != 7 || text[4] != '-' || !AllDigits(text.substr(0, 4), 4) ||
      !AllDigits(text.substr(5, 2), 2))
    return false;
  // The length and digit checks have already fixed the shape, so sscanf only converts. A count of
  // exactly 2 means nothing was left for %c after the month.
  if (std::sscanf(text.c_str(), "%4d-%2d%c", year, month, &extra) != 2) return false;
  // Rejects month 00 or 13 and years outside the engine's calendar, even when the shape is right.
  return *year >= 1901 && *year <= 2099 && *month >= 1 && *month <= 12;
}

}  // namespace

int RunExportCommand(const Args& args, std::ostream& out, std::ostream& err) {
  // --date (a month here) and --months are this command's own; the rest goes
  // to the shared parser.
  std::optional<std::pair<int, int>> first;
  int32_t months = 12;
  Args shared;
  // --date and --months are taken out together with their values before the shared parser runs.
  // Here --date is YYYY-MM, which the shared YYYY-MM-DD parsing would refuse.
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--date" && args[i] != "--months") {
      shared.push_back(args[i]);
      continue;
    }
    // A missing value reads as empty, fails either check below, and gives the bad-value message.
    const std::string value = i + 1 < args.size() ? args[i + 1] : "";
    int year = 0, month = 0;
    // --months allows at most three digits and a value of 1..kMaxCalendarMonths. A sign, a blank
    // or a longer number is refused before it is converted.
    const bool good = args[i] == "--date"
                          ? ParseMonth(value, &year, &month)
                          : !value.empty() && value.size() <= 3 && AllDigits(value, value.size()) &&
                                ParseWholeNumber(value, 1, kMaxCalendarMonths, &months);
    if (!good) {
      err << "korvana-cli export: bad value for " << args[i] << ": '" << value << "'\n";
      return 2;
    }
    if (args[i] == "--date") first = std::make_pair(year, month);
    // Skips the value that was just consumed.
    ++i;
  }
  std::set<std::string> allowed = kLocationOptions;
  allowed.erase("date");
  allowed.insert(kSettingsOptions.begin(), kSettingsOptions.end());
  allowed.insert("out");
  CliOptions options;
  std::string error;
  if (!ParseCliOptions(shared, allowed, &options, &error)) {
    err << "korvana-cli export: " << error << "\n";
    return 2;
  }
  if (options.positional.size() != 1 ||
      (options.positional[0] != "ics" && options.positional[0] != "csv")) {
    err << "korvana-cli export: say which format: ics or csv\n";
    return 2;
  }
  const bool ics = options.positional[0] == "ics";
  CliSettings settings;
  // The settings are resolved before the date defaulting, so an unreadable file or an unknown
  // place is reported first.
  if (const int status = ResolveCliSettings(options, "export", &settings, err)) return status;
  if (!first) {
    // This month, when the clock shows a date the engine's calendar holds.
    if (const int status = DefaultDateToToday(options, "export", err)) return status;
  }
  // When --date was given, options.date stays empty and this zero date is never used: the year and
  // month come from first instead.
  const CivilDate today = options.date.value_or(CivilDate{});
  const std::string path =
      options.outPath.value_or(PathBesideExecutable(ics ? "korvana.ics" : "korvana.csv"));

  CalendarExportJob job;
  job.year = first ? first->first : today.year;
  job.month = first ? first->second : today.month;
  job.months = months;
  job.params = &settings.params;
  job.systemZone = &HostTimeZoneRules();
  job.placeZone = PlaceTimeZoneRules(settings.params.timeZoneName);
  job.asr = AsrTiming(settings.options);
  job.stampUnixSeconds = HostWallClock().NowSeconds();
  job.eventMinutes = ReadCalendarEventMinutes(settings.iniPath);
  AstroState engine;
  // The engine is prepared for day 1 of the first month exported, so its zone and calendar setup
  // start from that month.
  PrepareEngine(settings, {1, job.month, job.year}, engine);
  if (!WriteCalendarExport(path, ics ? CalendarFormat::kICalendar : CalendarFormat::kCsv, engine,
                           job, nullptr)) {
    err << "korvana-cli export: cannot write the calendar file '" << path << "'\n";
    return 1;
  }
  // The path is printed so that a caller learns where the default file went.
  out << path << "\n";
  return 0;
}

}  // namespace korvana::cli
