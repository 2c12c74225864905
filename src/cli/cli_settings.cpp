/*
 * Builds the settings a console command runs with by layering the settings file, then a place from
 * the city list, then the command-line options, each layer overriding the one before.
 * ResolveCliSettings does the layering into a CliSettings. FillOptionsFromSettings then copies the
 * resolved location and calculation values into each CliOptions field the command line left empty,
 * reducing the zone to one date's total offset. PrepareEngine loads a CliSettings into an
 * AstroState for one civil date. Both of the later functions work out the zone with
 * ReportZoneOnDate for the date in hand, so the daylight saving matches that day.
 */
#include "cli/cli_settings.h"

#include <cstdio>
#include <ostream>
#include <vector>

#include "platform/file_replace.h"
#include "platform/program_path.h"
#include "platform/time_zone_rules.h"
#include "reports/timetable_report.h"
#include "settings/calc_methods.h"
#include "settings/ini_file.h"
#include "settings/city_list.h"

namespace korvana::cli {
namespace {

// Formats hundredths of a degree with two decimals for the listing of ambiguous places: 5142 gives
// "51.42" and -7 gives "-0.07". Sixteen bytes hold any int this way, with its sign and the
// terminating NUL.
std::string DegreesText(int hundredths) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", hundredths / 100.0);
  return text;
}

}  // namespace

int ResolveCliSettings(const CliOptions& o, const std::string& command, CliSettings* s,
                       std::ostream& err) {
  // Every message of this function starts with this prefix, so each error is the single line the
  // header promises.
  const std::string prefix = "korvana-cli " + command + ": ";
  // Both paths are fixed before anything is read. The file beside the executable is used whenever
  // the option is absent.
  s->iniPath = o.iniPath.value_or(PathBesideExecutable("korvana.ini"));
  s->cityListPath = o.cityListPath.value_or(PathBesideExecutable("korvana.csv"));
  if (o.iniPath) {
    // A file named on the command line must be there; the default may be
    // missing (every key then has its default, as in the tray program).
    std::string bytes;
    // Only the outcome of the read matters here. The bytes are discarded, and the loads below read
    // the file again.
    if (ReadWholeFile(*o.iniPath, &bytes) != FileReadResult::kRead) {
      err << prefix << "cannot read the settings file '" << *o.iniPath << "'\n";
      return 1;
    }
  }
  // scratch only carries the crescent visibility and sight altitude out of LoadOptions. The rest
  // of it is dropped when the function returns.
  AstroState scratch;
  const IniReadBatch oneParse;  // both loads from one reading of the file
  // The file is read before the city and option layers, so that those layers override its values.
  s->params = ReadCalcParams(s->iniPath);
  LoadOptions(s->iniPath, s->options, scratch, nullptr, {});
  s->crescentVisibility = scratch.crescentVisibility;
  s->sightAltitude = scratch.sightAltitude;

  // This check comes after the settings file is read, so an unreadable --ini reports status 1
  // before this usage error can appear.
  if (o.cityName && o.cityRow) {
    err << prefix << "give either --city or --city-row, not both\n";
    return 2;
  }
  if (o.cityName) {
    std::vector<CityRow> found;
    if (!FindCitiesInList(s->cityListPath, *o.cityName, &found)) {
      err << prefix << "cannot read the city list '" << s->cityListPath << "'\n";
      return 1;
    }
    if (found.empty()) {
      err << prefix << "no place named '" << *o.cityName << "' in the city list\n";
      return 2;
    }
    // The code does not choose between several matches. It lists each one with its row number so
    // the user can rerun with --city-row, and returns status 2 as bad usage.
    if (found.size() > 1) {
      err << prefix << found.size() << " places are named '" << *o.cityName
          << "'; choose one with --city-row:\n";
      for (const CityRow& place : found) {
        err << "  row " << place.row << ": " << place.cityName << " / " << place.countryName
            << ", latitude " << DegreesText(place.latitude) << ", longitude "
            << DegreesText(place.longitude) << "\n";
      }
      return 2;
    }
    // --city is reduced to a row number, so both options share the row lookup below.
    s->params.cityNumber = found.front().row;
  } else if (o.cityRow) {
    s->params.cityNumber = *o.cityRow;
  }
  if (o.cityName || o.cityRow) {
    // Fills params from the chosen row. A missing list or an empty row is status 1, because the
    // file is at fault rather than the usage.
    switch (ReadCityListRow(s->cityListPath, s->params)) {
      case CityRowResult::kRead:
        break;
      case CityRowResult::kNoList:
        err << prefix << "cannot read the city list '" << s->cityListPath << "'\n";
        return 1;
      case CityRowResult::kNotAPlace:
        err << prefix << "row " << s->params.cityNumber << " of the city list '"
            << s->cityListPath << "' holds no place\n";
        return 1;
    }
    // The list gives a standard offset; its daylight saving stays as set,
    // unless the row names its zone, whose own rules then apply.
    s->params.windowsTimeZone = 0;
    if (PlaceTimeZoneRules(s->params.timeZoneName) != nullptr)
      ProposeZoneSettings(s->params, /*hostZoneIsThePlaces=*/false);
  }

  if (o.latitude) s->params.latitude = *o.latitude;
  if (o.longitude) s->params.longitude = *o.longitude;
  // --tz is one fixed total offset. The zone name, the host-zone flag and both daylight saving
  // flags are therefore cleared, so that nothing from the file or the row adds daylight saving on
  // top of it.
  if (o.timeZone) {
    s->params.timeZone = *o.timeZone;
    s->params.timeZoneName.clear();
    s->params.windowsTimeZone = 0;
    s->params.daylightSaving = 0;
    s->params.windowsDaylightSaving = 0;
  }
  // A method first, so that the options of single values override it.
  if (o.method) {
    const CalcMethod& method = FindCalcMethod(*o.method);
    ApplyCalcMethod(method, s->params);
    ApplyMethodOptions(method, s->options);
  }
  if (o.mode) s->params.calcMode = *o.mode;
  // The options hold hundredths and params holds degrees as a float: -1850 becomes -18.5.
  if (o.fajrAngle) s->params.fajrAngle = static_cast<float>(*o.fajrAngle / 100.0);
  if (o.ishaAngle) s->params.ishaAngle = static_cast<float>(*o.ishaAngle / 100.0);
  return 0;
}

int FillOptionsFromSettings(CliOptions& o, const std::string& command, std::ostream& err,
                            CliSettings* resolved) {
  CliSettings s;
  // Any non-zero status from resolving is passed through unchanged.
  if (const int status = ResolveCliSettings(o, command, &s, err)) return status;
  if (resolved != nullptr) *resolved = s;
  if (const int status = DefaultDateToToday(o, command, err)) return status;
  // DefaultDateToToday returned 0, so date is set by now.
  const CivilDate date = *o.date;
  const ReportDayZone zone =
      ReportZoneOnDate(s.params, HostTimeZoneRules(), date.year, date.month, date.day,
                       PlaceTimeZoneRules(s.params.timeZoneName));
  if (!o.latitude) o.latitude = s.params.latitude;
  if (!o.longitude) o.longitude = s.params.longitude;
  // The zone becomes a single total for that one date. For example, a standard offset of 60 plus
  // 60 minutes of daylight saving gives 120, which is then used for the whole run.
  if (!o.timeZone) o.timeZone = zone.standardOffsetMinutes + zone.daylightMinutes;
  if (!o.mode) o.mode = s.params.calcMode;
  // Converts back to hundredths, the unit that CliOptions keeps.
  if (!o.fajrAngle) o.fajrAngle = AngleHundredths(s.params.fajrAngle);
  if (!o.ishaAngle) o.ishaAngle = AngleHundredths(s.params.ishaAngle);
  return 0;
}

void PrepareEngine(const CliSettings& s, const CivilDate& date, AstroState& engine) {
  const ReportDayZone zone =
      ReportZoneOnDate(s.params, HostTimeZoneRules(), date.year, date.month, date.day,
                       PlaceTimeZoneRules(s.params.timeZoneName));
  // The engine takes 16-bit values: latitude and longitude in hundredths of a degree, and the zone
  // in minutes east of UTC for this date.
  SetLocation(engine, static_cast<int16_t>(s.params.latitude),
              static_cast<int16_t>(s.params.longitude),
              static_cast<int16_t>(zone.standardOffsetMinutes + zone.daylightMinutes));
  PushCalcParams(s.params, engine, {});
  engine.crescentVisibility = s.crescentVisibility;
  engine.sightAltitude = s.sightAltitude;
  // The calendar and its adjustment come from the settings file's Options only. Hijri-specific
  // command-line values are not applied here.
  SetHijriCalendar(engine, static_cast<int16_t>(s.options.hijriCalendar),
                   static_cast<int16_t>(s.options.hijriAdjustment));
  SetDate(engine, static_cast<int16_t>(date.day), static_cast<int16_t>(date.month),
          static_cast<int16_t>(date.year));
}

}  // namespace korvana::cli
