#pragma once
// The timetable for a calendar program: an iCalendar file (RFC 5545) with
// one event per prayer and for sunrise, and an all-day event for each holy
// day of the Hijri calendar; or a CSV file (RFC 4180) with one row per day.
// The timings are those of the reports: the user's location, margins, mode
// and angles, and each day's zone as the reports take it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/astro_state.h"
#include "engine/prayer_times.h"
#include "platform/time_zone_rules.h"
#include "settings/schema.h"

namespace korvana {

enum class CalendarFormat { kICalendar, kCsv };

// The export's longest range, in months.
inline constexpr int kMaxCalendarMonths = 120;

// How long a prayer's event lasts in the calendar, unless the "Options" key
// `Calendar Event Minutes` says otherwise (0 .. kMaxCalendarEventMinutes;
// 0 gives events without an end, as plain moments).
inline constexpr char kCalendarEventMinutesKey[] = "Calendar Event Minutes";
inline constexpr int kDefaultCalendarEventMinutes = 10;
inline constexpr int kMaxCalendarEventMinutes = 240;

// `Calendar Event Minutes` of the INI file at `iniPath`; a value outside
// 0 .. kMaxCalendarEventMinutes is held at the nearer end.
int ReadCalendarEventMinutes(const std::string& iniPath);

// What an export is asked to cover.
struct CalendarExportJob {
  int year = 0;     // of the first month, 1901..2099
  int month = 0;    // the first month, 1..12
  int months = 12;  // 1..kMaxCalendarMonths; the range ends with 2099 at the latest
  const CalcParams* params = nullptr;         // location and daylight-saving keys
  const TimeZoneRules* systemZone = nullptr;  // for `Windows TZ` and `Windows DLS`
  PrayerKind asr = kAsr1;           // the ASR in use (`Use Asr-II`)
  int64_t stampUnixSeconds = 0;     // when the file is made (the events' DTSTAMP)
  int eventMinutes = kDefaultCalendarEventMinutes;  // each timed event's DURATION; 0: none
};

// One day of the range.
struct CalendarDay {
  int year = 0, month = 0, day = 0;  // civil date
  int utcOffsetMinutes = 0;          // the day's zone, daylight saving included
  int16_t minutes[10] = {};          // the ten timings FAJR .. ISHA, local clock minutes
  std::string holyDay;               // the holy day or night it carries; empty when none
};

// Drives the engine through the range, day by day; leaves it on the last day.
std::vector<CalendarDay> CollectCalendarDays(AstroState& engine, const CalendarExportJob& job);

// The iCalendar file: UTF-8, CR LF line ends, lines folded at 75 octets,
// times in UTC. Each event's UID names its day, its kind and the place, so a
// calendar program that imports a newer export updates the events instead
// of adding them twice.
std::string FormatICalendar(const std::vector<CalendarDay>& days, const CalendarExportJob& job);

// The CSV file: a header row, then one row per day: the date (YYYY-MM-DD),
// the ten timings (HH:MM) in the timetable's column order and the holy day.
// CR LF line ends.
std::string FormatCalendarCsv(const std::vector<CalendarDay>& days);

// One physical-line set of an iCalendar content line: split after 75
// octets (never inside a UTF-8 sequence), each continuation starting with a
// space, every line ended by CR LF.
std::string FoldICalendarLine(std::string_view line);
// A TEXT value with backslash, semicolon, comma and line breaks escaped.
std::string EscapeICalendarText(std::string_view text);
// A CSV field, quoted when it holds a comma, a quote or a line break (quotes
// doubled).
std::string CsvField(std::string_view text);

// Writes the export to `path`, replacing the file whole. Holds the scheduler
// off the engine while it works (*tickCountdown at least 9, then 0), as the
// reports do. False when the file cannot be written; nothing is then
// changed on disk.
bool WriteCalendarExport(const std::string& path, CalendarFormat format, AstroState& engine,
                         const CalendarExportJob& job, int32_t* tickCountdown);

}  // namespace korvana
