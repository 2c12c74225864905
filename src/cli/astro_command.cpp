/*
 * Prints the engine's astronomical rows for one place and moment, as the Timing dialog lists them.
 * The command's options are parsed against the location, settings and "time" options, then
 * FillOptionsFromSettings fills them and supplies crescent visibility and sight altitude. A
 * missing date or clock time is taken from the local clock. The values then go into a fresh
 * AstroState in the order location, calculation parameters, date, time, and the formatted rows are
 * written one per line in UTF-8.
 */
#include <ctime>
#include <ostream>

#include "cli/cli_options.h"
#include "cli/cli_settings.h"
#include "cli/commands.h"
#include "dialogs/timing_rows.h"
#include "resources/dialog_ids.h"

namespace korvana::cli {

namespace {

// Minutes since local midnight, e.g. 14:35 gives 14*60+35 = 875.
int MinutesNowOnLocalClock() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  return local->tm_hour * 60 + local->tm_min;
}

}  // namespace

// Returns 2 for a bad option or a stray word, the loader's non-zero status if settings fail, and 0
// after printing.
int RunAstroCommand(const Args& args, std::ostream& out, std::ostream& err) {
  std::set<std::string> allowed = kLocationOptions;
  allowed.insert(kSettingsOptions.begin(), kSettingsOptions.end());
  allowed.insert("time");
  CliOptions options;
  std::string error;
  if (!ParseCliOptions(args, allowed, &options, &error)) {
    err << "korvana-cli astro: " << error << "\n";
    return 2;
  }
  if (!options.positional.empty()) {
    err << "korvana-cli astro: unexpected argument '" << options.positional.front() << "'\n";
    return 2;
  }
  CliSettings settings;  // crescent visibility and sight altitude, as the Timing dialog has them
  if (const int status = FillOptionsFromSettings(options, "astro", err, &settings)) return status;
  if (!options.date) options.date = TodayOnLocalClock();
  if (!options.clockMinutes) options.clockMinutes = MinutesNowOnLocalClock();
  AstroState state;
  // Unset values fall back to 0 for the place and zone, -1800 and -1700 for the fajr and isha
  // angles, and mode 4. The parser's ranges (at most ±18000) fit int16_t.
  SetLocation(state, static_cast<int16_t>(options.latitude.value_or(0)),
              static_cast<int16_t>(options.longitude.value_or(0)),
              static_cast<int16_t>(options.timeZone.value_or(0)));
  SetCalcParams(state, static_cast<int16_t>(options.fajrAngle.value_or(-1800)),
                static_cast<int16_t>(options.ishaAngle.value_or(-1700)),
                static_cast<int16_t>(options.mode.value_or(4)));
  SetDate(state, static_cast<int16_t>(options.date->day), static_cast<int16_t>(options.date->month),
          static_cast<int16_t>(options.date->year));
  SetTime(state, static_cast<int16_t>(*options.clockMinutes / 60),
          static_cast<int16_t>(*options.clockMinutes % 60));
  const TimingAstroData data =
      FormatTimingAstroData(state, settings.crescentVisibility, settings.sightAltitude,
                            TimingTextEncoding::kUtf8);
  for (const TimingRow& row : data.rows) {
    out << row.label << " " << row.value;
    // The dialog greys the drift where the model does not hold; the reports
    // and this line mark it.
    if (row.valueId == IDC_COMPASS_DRIFT && !row.enabled) out << " (approx.)";
    out << "\n";
  }
  // The moon line is printed only when the formatter produced one.
  if (!data.moonLine.empty()) out << data.moonLine << "\n";
  return 0;
}

}  // namespace korvana::cli
