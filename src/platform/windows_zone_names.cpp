/*
 * Looks up a tz name's Windows zone by binary search, so the generated table must stay sorted
 * bytewise by tz name.
 */
#include "platform/windows_zone_names.h"

#include <algorithm>

namespace korvana {

const char* WindowsZoneOfTzName(std::string_view tzName) {
  const TzWindowsZone* end = kTzWindowsZones + kTzWindowsZoneCount;
  const TzWindowsZone* found = std::lower_bound(
      kTzWindowsZones, end, tzName,
      [](const TzWindowsZone& entry, std::string_view name) { return entry.tzName < name; });
  return found != end && found->tzName == tzName ? found->windowsZone : nullptr;
}

}  // namespace korvana
