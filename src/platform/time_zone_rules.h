#pragma once
// This computer's time-zone rules as the reports need them: the standard
// offset and the daylight saving in force on any civil date, judged at
// local noon of that date. On Windows they come from the zone's transition
// rules for that year, elsewhere from the tz database through the process's
// TZ (or the system's local time).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/daylight_saving.h"

namespace korvana {

// A moment broken down into a civil date and a minute of the day.
struct CivilMinute {
  int year = 1970, month = 1, day = 1;
  int minuteOfDay = 0;  // 0..1439
};
// Minutes since 1970-01-01 00:00 (of any clock) as a civil date and minute
// (proleptic Gregorian calendar).
CivilMinute CivilFromUnixMinutes(int64_t unixMinutes);
// The inverse: minutes since 1970-01-01 00:00 of a civil date and minute.
int64_t UnixMinutesFromCivil(int year, int month, int day, int64_t minuteOfDay);

struct ZoneOnDate {
  int standardOffsetMinutes = 0;  // minutes east of UTC, daylight saving left out
  int daylightMinutes = 0;        // minutes daylight saving adds (0: none; may be negative)
};

class TimeZoneRules {
 public:
  virtual ~TimeZoneRules() = default;
  // year in full, month 1..12, day 1..31.
  virtual ZoneOnDate OnDate(int year, int month, int day) const = 0;
  // The offset in force at a moment (minutes since 1970-01-01 00:00 UTC),
  // daylight saving included, minutes east of UTC: on the day of a change,
  // the one before the change for a moment before it. By default, OnDate's
  // offset for the moment's date on the standard clock (rules that know the
  // hour of their changes override it).
  virtual int OffsetAtMoment(int64_t unixMinutes) const;
  // The standard offset in force now, minutes east of UTC: what the tray
  // program's `Windows TZ` setting takes.
  virtual int CurrentStandardOffsetMinutes() const = 0;
  // The rules' name: the tz database zone ("Europe/Istanbul") or the Windows
  // zone ("Turkey Standard Time").
  virtual std::string Name() const = 0;
};

// The rules of this computer (read again at every call, so that a change of
// zone is seen at once).
const TimeZoneRules& HostTimeZoneRules();

// The rules of a place's zone, named as in the tz database
// ("Europe/London"): natively from the tz database, on Windows from the
// Windows zone that CLDR's mapping gives for the name. nullptr when this
// computer does not know the zone.
std::unique_ptr<TimeZoneRules> NamedTimeZoneRules(const std::string& tzName);

// NamedTimeZoneRules of the last name asked for, kept until another name is
// asked for (the tray program asks once a minute); nullptr for an empty or
// unknown name.
const TimeZoneRules* PlaceTimeZoneRules(const std::string& tzName);

// Whether this computer's own zone is the named one (on Windows: whether
// the name maps to the Windows zone the computer is set to).
bool IsHostTimeZone(const std::string& tzName);

// Whether daylight saving applies on a date by the given rules, for code
// that takes a DaylightSavingOnDate. `rules` must outlive the function.
DaylightSavingOnDate DaylightSavingOf(const TimeZoneRules& rules);

}  // namespace korvana
