/*
 * Turns korvana-cli's "--name value" words into a CliOptions. ParseCliOptions walks the words,
 * keeps non-option words as positionals, checks each name against the command's allowed set, and
 * hands the next word to ParseValue. ParseValue range-checks that word and stores it, and the walk
 * stops at the first error with a message. The two shared sets are what commands build their
 * allowed lists from. The date helpers give the local date and hold dates to the engine's
 * 1901..2099 calendar.
 */
#include "cli/cli_options.h"

#include <cstdio>
#include <ctime>
#include <ostream>

#include "engine/astro_state.h"
#include "settings/calc_methods.h"
#include "settings/decimal_text.h"

namespace korvana::cli {

// Names are stored without their dashes, as ParseCliOptions compares them after stripping "--".
const std::set<std::string> kLocationOptions = {"lat", "lon", "tz", "date", "mode",
                                                "fajr-angle", "isha-angle", "method"};
const std::set<std::string> kSettingsOptions = {"ini", "city", "city-row", "city-list"};

// tm counts months from 0 and years from 1900, so tm_mon 0 with tm_year 124 gives 1 January 2024.
CivilDate TodayOnLocalClock() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  return {local->tm_mday, local->tm_mon + 1, local->tm_year + 1900};
}

bool WithinCalendar(const CivilDate& date) { return date.year >= 1901 && date.year <= 2099; }

// Returns 0 when a date was already given or today is in range, storing today. Otherwise it
// returns 1 after a message and leaves the date unset.
int DefaultDateToToday(CliOptions& options, const std::string& command, std::ostream& err) {
  if (options.date) return 0;
  const CivilDate today = TodayOnLocalClock();
  if (!WithinCalendar(today)) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", today.year, today.month, today.day);
    err << "korvana-cli " << command << ": this computer's date " << text
        << " lies outside 1901..2099; give --date\n";
    return 1;
  }
  options.date = today;
  return 0;
}

bool AllDigits(const std::string& text, size_t count) {
  if (text.size() != count) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

namespace {

// Only YYYY-MM-DD is accepted. The trailing %c would make the count 4 for any extra character,
// which the length check already rules out.
bool ParseDate(const std::string& text, CivilDate* date) {
  int year = 0, month = 0, day = 0;
  char extra = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  // Digits only: the scanner below would also take a blank or a sign.
  if (!AllDigits(text.substr(0, 4), 4) || !AllDigits(text.substr(5, 2), 2) ||
      !AllDigits(text.substr(8, 2), 2))
    return false;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &extra) != 3) return false;
  // The engine's calendar is exact from 1901 to 2099.
  if (year < 1901 || year > 2099 || month < 1 || month > 12) return false;
  // February allows 29 here, and the next line drops it in years not divisible by 4. Within
  // 1901..2099 that is the full leap rule, since 2000 is a leap year.
  static const int kDaysInMonth[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (day < 1 || day > kDaysInMonth[month - 1]) return false;
  if (month == 2 && day == 29 && (year & 3) != 0) return false;
  *date = {day, month, year};
  return true;
}

// HH:MM on a 24-hour clock becomes minutes after midnight, e.g. "07:45" gives 465.
bool ParseClock(const std::string& text, int* minutes) {
  int hour = 0, minute = 0;
  char extra = 0;
  if (text.size() != 5 || text[2] != ':' || !AllDigits(text.substr(0, 2), 2) ||
      !AllDigits(text.substr(3, 2), 2))
    return false;
  if (std::sscanf(text.c_str(), "%2d:%2d%c", &hour, &minute, &extra) != 2) return false;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return false;
  *minutes = hour * 60 + minute;
  return true;
}

// Ranges are in stored units: hundredths of a degree for latitude (±90°), longitude (±180°) and
// the two angles (-90°..0°), and minutes for the time zone (±14 h). Returns false for a name with
// no case.
bool ParseValue(const std::string& name, const std::string& value, CliOptions* o) {
  int32_t n = 0;
  if (name == "lat") {
    if (!ParseDecimalUnits(value, 100, -9000, 9000, &n)) return false;
    o->latitude = n;
  } else if (name == "lon") {
    if (!ParseDecimalUnits(value, 100, -18000, 18000, &n)) return false;
    o->longitude = n;
  } else if (name == "tz") {
    if (!ParseDecimalUnits(value, 60, -840, 840, &n)) return false;
    o->timeZone = n;
  } else if (name == "date") {
    CivilDate date;
    if (!ParseDate(value, &date)) return false;
    o->date = date;
  } else if (name == "time") {
    int minutes = 0;
    if (!ParseClock(value, &minutes)) return false;
    o->clockMinutes = minutes;
  } else if (name == "mode") {
    if (!ParseWholeNumber(value, 0, 5, &n)) return false;
    o->mode = n;
  } else if (name == "fajr-angle") {
    if (!ParseDecimalUnits(value, 100, -9000, 0, &n)) return false;
    o->fajrAngle = n;
  } else if (name == "isha-angle") {
    if (!ParseDecimalUnits(value, 100, -9000, 0, &n)) return false;
    o->ishaAngle = n;
  } else if (name == "method") {
    // A method is kept only when the lookup returns an entry with exactly this tag.
    if (FindCalcMethod(value).tag != value) return false;
    o->method = value;
  } else if (name == "ini" || name == "city" || name == "city-list" || name == "out") {
    if (value.empty()) return false;
    (name == "ini"    ? o->iniPath
     : name == "city" ? o->cityName
     : name == "out"  ? o->outPath
                      : o->cityListPath) = value;
  } else if (name == "calendar") {
    if (value != "astronomical" && value != "umm-al-qura") return false;
    o->hijriCalendar = value == "umm-al-qura" ? kHijriUmmAlQura : kHijriAstronomical;
  } else if (name == "adjust") {
    if (!ParseWholeNumber(value, -kHijriAdjustmentLimit, kHijriAdjustmentLimit, &n)) return false;
    o->hijriAdjustment = n;
  } else if (name == "city-row") {
    if (!ParseWholeNumber(value, 1, 30000, &n)) return false;
    o->cityRow = n;
  } else {
    return false;
  }
  return true;
}

}  // namespace

// The value is always the next word, even one starting with "--". A repeated option keeps its last
// value. On failure, the options parsed before the error stay stored.
bool ParseCliOptions(const std::vector<std::string>& args, const std::set<std::string>& allowed,
                     CliOptions* options, std::string* error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word.rfind("--", 0) != 0) {
      options->positional.push_back(word);
      continue;
    }
    const std::string name = word.substr(2);
    if (allowed.count(name) == 0) {
      *error = "unknown option " + word;
      return false;
    }
    if (i + 1 >= args.size()) {
      *error = "option " + word + " needs a value";
      return false;
    }
    const std::string& value = args[++i];
    if (!ParseValue(name, value, options)) {
      *error = "bad value for " + word + ": '" + value + "'";
      return false;
    }
  }
  return true;
}

}  // namespace korvana::cli
