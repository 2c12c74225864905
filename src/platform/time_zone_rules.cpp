#include "platform/time_zone_rules.h"

namespace korvana {

const TimeZoneRules* PlaceTimeZoneRules(const std::string& tzName) {
  static std::string cachedName;
  static std::unique_ptr<TimeZoneRules> cached;
  if (tzName.empty()) return nullptr;
  if (tzName != cachedName) {
    cached = NamedTimeZoneRules(tzName);
    cachedName = tzName;
  }
  return cached.get();
}

DaylightSavingOnDate DaylightSavingOf(const TimeZoneRules& rules) {
  return [&rules](int year, int month, int day) {
    return rules.OnDate(year, month, day).daylightMinutes != 0;
  };
}

}  // namespace korvana
