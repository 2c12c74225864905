#pragma once
// Which Windows time zone carries the rules of a tz database zone: Unicode
// CLDR's windowsZones mapping, with the tz database's other names of each
// zone, generated into windows_zone_names_table.cpp by
// tools/windowszones/make_windows_zones.js.

#include <cstddef>
#include <string_view>

namespace korvana {

struct TzWindowsZone {
  const char* tzName;       // "Europe/London"
  const char* windowsZone;  // the registry key name, "GMT Standard Time"
};

extern const TzWindowsZone kTzWindowsZones[];  // sorted by tz name, bytewise
extern const size_t kTzWindowsZoneCount;

// The Windows zone of a tz name (exact, case-sensitive); nullptr when the
// mapping does not know the name.
const char* WindowsZoneOfTzName(std::string_view tzName);

}  // namespace korvana
