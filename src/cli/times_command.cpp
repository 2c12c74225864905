/*
 * Prints one day's prayer timings for a place and a date (today by default), one line per timing
 * from Fajr through Isha, each as a left-aligned name and HH:MM on the clock of its moment; option
 * errors return 2.
 */
#include <cstdio>
#include <ostream>

#include "cli/cli_options.h"
#include "cli/cli_settings.h"
#include "cli/commands.h"
#include "engine/prayer_times.h"
#include "platform/time_zone_rules.h"
#include "reports/day_timings.h"

namespace korvana::cli {

int RunTimesCommand(const Args& args, std::ostream& out, std::ostream& err) {
  std::set<std::string> allowed = kLocationOptions;
  allowed.insert(kSettingsOptions.begin(), kSettingsOptions.end());
  CliOptions options;
  std::string error;
  if (!ParseCliOptions(args, allowed, &options, &error)) {
    err << "korvana-cli times: " << error << "\n";
    return 2;
  }
  if (!options.positional.empty()) {
    err << "korvana-cli times: unexpected argument '" << options.positional.front() << "'\n";
    return 2;
  }
  CliSettings settings;
  if (const int status = ResolveCliSettings(options, "times", &settings, err)) return status;
  if (const int status = DefaultDateToToday(options, "times", err)) return status;
  AstroState state;
  PrepareEngine(settings, *options.date, state);
  // Each timing on the clock of its moment, as the reports show it.
  const DayTimings timings = SolveDayTimings(state, settings.params, HostTimeZoneRules(),
                                             options.date->year, options.date->month,
                                             options.date->day);
  // The minutes and TimingNames arrays are indexed by kind - 1.
  for (int kind = kFajr; kind <= kIsha; ++kind) {
    const int minutes = timings.minutes[kind - 1];
    char line[40];
    // Minutes past midnight split into hours and minutes: 754 prints as 12:34, with the name
    // padded to 8 columns.
    std::snprintf(line, sizeof line, "%-8s %02d:%02d\n", TimingNames[kind - 1], minutes / 60,
                  minutes % 60);
    out << line;
  }
  return 0;
}

}  // namespace korvana::cli
