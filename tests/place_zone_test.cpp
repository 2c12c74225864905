// A place's own zone: its rules by name and the Windows zone that carries them.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/time_zone_rules.h"
#include "platform/windows_zone_names.h"

namespace korvana {
namespace {

// Offsets worked from each zone's published rules (minutes east of UTC).
TEST(PlaceZone, RulesOfANamedZone) {
  const struct {
    const char* name;
    const char* zone;
    int year, month, day;
    int standard, daylight;
  } cases[] = {
      // Northern daylight saving: from the last Sunday of March (28 March 2027).
      {"london_winter", "Europe/London", 2027, 1, 15, 0, 0},
      {"london_day_before", "Europe/London", 2027, 3, 27, 0, 0},
      {"london_first_day", "Europe/London", 2027, 3, 28, 0, 60},
      {"london_summer", "Europe/London", 2027, 7, 1, 0, 60},
      // Southern daylight saving: January is summer in Sydney.
      {"sydney_january", "Australia/Sydney", 2027, 1, 15, 600, 60},
      {"sydney_july", "Australia/Sydney", 2027, 7, 1, 600, 0},
      // None at all.
      {"karachi_july", "Asia/Karachi", 2027, 7, 1, 300, 0},
      // Half-hour zones, without and with daylight saving.
      {"kolkata_july", "Asia/Kolkata", 2027, 7, 1, 330, 0},
      {"adelaide_january", "Australia/Adelaide", 2027, 1, 15, 570, 60},
      {"adelaide_july", "Australia/Adelaide", 2027, 7, 1, 570, 0},
      // Rules changed: Turkey kept summer time from September 2016 on.
      {"istanbul_2014_summer", "Europe/Istanbul", 2014, 7, 1, 120, 60},
      {"istanbul_2017_summer", "Europe/Istanbul", 2017, 7, 1, 180, 0},
      {"istanbul_2017_winter", "Europe/Istanbul", 2017, 1, 15, 180, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<TimeZoneRules> rules = NamedTimeZoneRules(c.zone);
    ASSERT_NE(rules, nullptr);
    const ZoneOnDate found = rules->OnDate(c.year, c.month, c.day);
    EXPECT_EQ(found.standardOffsetMinutes, c.standard);
    EXPECT_EQ(found.daylightMinutes, c.daylight);
    EXPECT_EQ(rules->Name(), c.zone);
  }
}

TEST(PlaceZone, UnknownNamesHaveNoRules) {
  for (const char* name : {"", "Europe/Nowhere", "europe/london", "../../etc/passwd"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(NamedTimeZoneRules(name), nullptr);
    EXPECT_EQ(PlaceTimeZoneRules(name), nullptr);
    EXPECT_FALSE(IsHostTimeZone(name));
  }
}

// CLDR's windowsZones table: "GMT Standard Time" is the UK's zone in
// Windows, whatever its display name says.
TEST(PlaceZone, WindowsZoneOfATzName) {
  const struct {
    const char* tz;
    const char* windows;  // nullptr: none
  } cases[] = {
      {"Europe/London", "GMT Standard Time"},
      {"Europe/Istanbul", "Turkey Standard Time"},
      {"Australia/Sydney", "AUS Eastern Standard Time"},
      {"Australia/Adelaide", "Cen. Australia Standard Time"},
      {"Asia/Karachi", "Pakistan Standard Time"},
      // CLDR writes the older name; the tz database's link adds the newer.
      {"Asia/Calcutta", "India Standard Time"},
      {"Asia/Kolkata", "India Standard Time"},
      {"Europe/Kyiv", "FLE Standard Time"},
      {"America/Sao_Paulo", "E. South America Standard Time"},
      {"Africa/Abidjan", "Greenwich Standard Time"},
      {"Pacific/Tongatapu", "Tonga Standard Time"},
      {"Europe/Nowhere", nullptr},
      {"europe/london", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tz);
    const char* found = WindowsZoneOfTzName(c.tz);
    if (c.windows == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_STREQ(found, c.windows);
    }
  }
}

}  // namespace
}  // namespace korvana
