/*
 * Prints the Hijri date of a civil date as day, month name and year, then the holy day name on a
 * second line when there is one. The calendar and adjustment come from --calendar and --adjust, or
 * else from the settings file. The place plays no part.
 */
#include <ostream>

#include "cli/cli_options.h"
#include "cli/cli_settings.h"
#include "cli/commands.h"
#include "engine/hijri.h"

namespace korvana::cli {

int RunHijriCommand(const Args& args, std::ostream& out, std::ostream& err) {
  CliOptions options;
  std::string error;
  // Only these options are allowed. City and location options are refused, since the Hijri date
  // does not depend on them.
  if (!ParseCliOptions(args, {"date", "ini", "calendar", "adjust"}, &options, &error)) {
    err << "korvana-cli hijri: " << error << "\n";
    return 2;
  }
  if (!options.positional.empty()) {
    err << "korvana-cli hijri: unexpected argument '" << options.positional.front() << "'\n";
    return 2;
  }
  CliSettings settings;
  if (const int status = ResolveCliSettings(options, "hijri", &settings, err); status != 0) {
    return status;
  }
  // Today's date is used when --date is absent, after the settings file has been read.
  if (const int status = DefaultDateToToday(options, "hijri", err)) return status;
  // The Hijri date depends on the civil date and the calendar only, not on
  // the place.
  AstroState state;
  SetHijriCalendar(
      state, static_cast<int16_t>(options.hijriCalendar.value_or(settings.options.hijriCalendar)),
      static_cast<int16_t>(options.hijriAdjustment.value_or(settings.options.hijriAdjustment)));
  SetDate(state, static_cast<int16_t>(options.date->day), static_cast<int16_t>(options.date->month),
          static_cast<int16_t>(options.date->year));
  const int day = GetHijriDay(state);
  const int month = GetHijriMonth(state);
  const int year = GetHijriYear(state);
  out << day << " " << HijriMonthName(static_cast<int16_t>(month)) << " " << year << "\n";
  const char* holyDay = GetHolyDayName(state);
  // An empty name means the date carries no holy day, so nothing more is printed.
  if (*holyDay != '\0') out << holyDay << "\n";
  return 0;
}

}  // namespace korvana::cli
