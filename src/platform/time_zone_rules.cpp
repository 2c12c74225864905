/*
 * Holds the parts of the time-zone rules that both platforms share. These are a one-name cache
 * over NamedTimeZoneRules, conversion between minutes since 1970 and civil dates, the default
 * moment-to-offset lookup built on OnDate, and an adapter from rules to a daylight-saving
 * predicate.
 */
#include "platform/time_zone_rules.h"

namespace korvana {

const TimeZoneRules* PlaceTimeZoneRules(const std::string& tzName) {
  // The cache lives across calls and may hold nullptr for an unknown name; that result is kept
  // too, so asking again for the same unknown name does not look it up again.
  static std::string cachedName;
  static std::unique_ptr<TimeZoneRules> cached;
  // An empty name returns nullptr without touching the cache.
  if (tzName.empty()) return nullptr;
  if (tzName != cachedName) {
    // Assigning destroys the previous rules, so a pointer returned earlier for another name must
    // not be used after this.
    cached = NamedTimeZoneRules(tzName);
    cachedName = tzName;
  }
  return cached.get();
}

CivilMinute CivilFromUnixMinutes(int64_t unixMinutes) {
  // Division truncates toward zero, so a negative remainder is moved into 0..1439 by borrowing a
  // day: -1 gives days -1 and minute 1439, which is 1969-12-31 23:59.
  int64_t days = unixMinutes / 1440;
  int64_t minute = unixMinutes % 1440;
  if (minute < 0) {
    minute += 1440;
    --days;
  }
  // Days since 1970-01-01 to a civil date (H. Hinnant's algorithm).
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  CivilMinute c;
  c.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  c.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  c.year = static_cast<int>(yoe + era * 400 + (c.month <= 2 ? 1 : 0));
  c.minuteOfDay = static_cast<int>(minute);
  return c;
}

int64_t UnixMinutesFromCivil(int year, int month, int day, int64_t minuteOfDay) {
  // January and February count as the last months of the previous year, so each counted year
  // starts in March and any leap day falls at its end. Tracing 1970-01-01 at minute 0 through the
  // steps yields 0.
  const int64_t y = month <= 2 ? year - 1 : year;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return (era * 146097 + doe - 719468) * 1440 + minuteOfDay;
}

int TimeZoneRules::OffsetAtMoment(int64_t unixMinutes) const {
  // Two passes. The standard offset on the UTC date places the moment on the local standard clock,
  // and the rules of that local date give the answer. With a standard offset of +180 at 23:30 UTC,
  // the local date is the next day, so that day's rules are used.
  const CivilMinute utc = CivilFromUnixMinutes(unixMinutes);
  const int standard = OnDate(utc.year, utc.month, utc.day).standardOffsetMinutes;
  const CivilMinute local = CivilFromUnixMinutes(unixMinutes + standard);
  const ZoneOnDate zone = OnDate(local.year, local.month, local.day);
  return zone.standardOffsetMinutes + zone.daylightMinutes;
}

DaylightSavingOnDate DaylightSavingOf(const TimeZoneRules& rules) {
  // The lambda captures a reference to rules, not a copy.
  return [&rules](int year, int month, int day) {
    return rules.OnDate(year, month, day).daylightMinutes != 0;
  };
}

}  // namespace korvana
