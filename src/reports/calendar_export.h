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
  const TimeZoneRules* placeZone = nullptr;   // of `Time Zone Name`; nullptr: none known
  PrayerKind asr = kAsr1;           // the ASR in use (`Use Asr-II`)
  int64_t stampUnixSeconds = 0;     // when the file is made (the events' DTSTAMP)
  int eventMinutes = kDefaultCalendarEventMinutes;  // each timed event's DURATION; 0: none
};

// One day of the range.
struct CalendarDay {
  int year = 0, month = 0, day = 0;  // civil date
  int utcOffsetMinutes = 0;          // the day's zone, daylight saving included
  // The ten timings FAJR .. ISHA as DayTimings gives them: the local clock
  // minute each shows (0..1439), the minutes from this date's midnight on
  // the day's zone (on either side of midnight, as solved for) and whether
  // it is held.
  int16_t minutes[10] = {};
  int32_t dayMinutes[10] = {};
  bool held[10] = {};
  std::string holyDay;               // the holy day or night it carries; empty when none
  // Another Hijri calendar or adjustment would put a holy day on this date:
  // the iCalendar file then cancels the holy-day event an earlier export
  // may have left here.
  bool holyDayElsewhere = false;
};

// Drives the engine through the range, day by day; leaves it on the last day.
std::vector<CalendarDay> CollectCalendarDays(AstroState& engine, const CalendarExportJob& job);

// The iCalendar file: UTF-8, CR LF line ends, lines folded at 75 octets,
// times in UTC. A timing the sun does not reach that day is exported with
// " (held)" after its name and a DESCRIPTION saying so. Names, the mark and
// the description are in the chosen language (English in the console). Each event's UID
// names its day, its kind and the calendar's identity (CalendarIdentity);
// SEQUENCE grows with the time the file is made. A day without a holy day
// where another Hijri calendar or adjustment has one gets a holy-day event
// with STATUS:CANCELLED. A calendar program that imports a newer export
// therefore replaces the events instead of adding them twice or leaving old
// ones behind, also after the place moved a little or the Hijri calendar or
// its adjustment changed.
std::string FormatICalendar(const std::vector<CalendarDay>& days, const CalendarExportJob& job);

// The CSV file: a header row, then one row per day: the date (YYYY-MM-DD),
// the ten timings (HH:MM) in the timetable's column order, the holy day and
// HELD: the names of the timings the sun does not reach that day, separated
// by blanks (empty on most days). CR LF line ends.
std::string FormatCalendarCsv(const std::vector<CalendarDay>& days);

// One physical-line set of an iCalendar content line: split after 75
// octets (never inside a UTF-8 sequence), each continuation starting with a
// space, every line ended by CR LF.
std::string FoldICalendarLine(std::string_view line);
// The calendar's identity in the UIDs: eight hex digits of a hash (32-bit
// FNV-1a) of the place's names as UTF-8, "CITY / COUNTRY". The names, not
// the coordinates, so that correcting the place keeps the identity.
std::string CalendarIdentity(const CalcParams& params);
// The SEQUENCE of every event: whole minutes from 2000-01-01 00:00 UTC to
// `stampUnixSeconds` (0 before then), so a newer export supersedes an older one.
int64_t CalendarSequence(int64_t stampUnixSeconds);
// The place's names for a calendar: each converted to UTF-8 on its own,
// control characters dropped, "CITY / COUNTRY".
std::string CalendarPlaceName(const CalcParams& params);
// A TEXT value with control characters (forbidden in TEXT) dropped and
// backslash, semicolon, comma and line breaks escaped.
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
