// Timings the sun does not reach, and where each timing lies from the
// transit. Expected values are worked from the sun's altitudes: at latitude
// L and declination D the sun stays between 90 - |L - D| (noon) and
// -(90 - |L + D|) (midnight) degrees, so a timing whose altitude lies
// outside that band cannot occur and the solver holds it.

#include <gtest/gtest.h>

#include "engine/prayer_times.h"
#include "engine/solved_timing.h"

namespace korvana {
namespace {

// A place, a date and a mode, each case's own.
struct Setting {
  int16_t lat, lon, tz, day, month, year, mode;
};

AstroState StateOf(const Setting& at) {
  AstroState s;
  SetLocation(s, at.lat, at.lon, at.tz);
  SetDate(s, at.day, at.month, at.year);
  s.calcMode = at.mode;
  return s;
}

struct HeldCase {
  const char* name;
  Setting at;
  int kind;
  bool held;
};

// Tromso (69.65 N) in June: the sun stays between about +43 and +3 degrees.
// In December (declination -23.4) between -3.8 and -43: it never rises, so
// no SUNRISE, ISHRAQ, ASR, FADING or MAGHRIB; FAJR's -18 is reached.
// London (51.5 N) in June: the lowest sun is -15 degrees, so mode 2's ISHA
// at -17 is held at its limit. Istanbul in March has every timing.
const HeldCase kHeldCases[] = {
    {"tromso_june_sunrise", {6965, 1896, 120, 21, 6, 2024, 0}, kSunrise, true},
    {"tromso_june_maghrib", {6965, 1896, 120, 21, 6, 2024, 0}, kSunset, true},
    {"tromso_june_fajr", {6965, 1896, 120, 21, 6, 2024, 1}, kFajr, true},
    {"tromso_june_midday", {6965, 1896, 120, 21, 6, 2024, 0}, kMidDay, true},
    {"tromso_june_zuhr", {6965, 1896, 120, 21, 6, 2024, 0}, kZuhr, false},
    {"tromso_june_asr", {6965, 1896, 120, 21, 6, 2024, 0}, kAsr1, false},
    {"tromso_june_isha_mode5", {6965, 1896, 120, 21, 6, 2024, 5}, kIsha, true},
    {"tromso_december_sunrise", {6965, 1896, 60, 15, 12, 2024, 0}, kSunrise, true},
    {"tromso_december_asr", {6965, 1896, 60, 15, 12, 2024, 0}, kAsr1, true},
    {"tromso_december_asr2_mode1", {6965, 1896, 60, 15, 12, 2024, 1}, kAsr2, true},
    {"tromso_december_fading", {6965, 1896, 60, 15, 12, 2024, 0}, kFading, true},
    {"tromso_december_fajr", {6965, 1896, 60, 15, 12, 2024, 0}, kFajr, false},
    {"tromso_december_isha", {6965, 1896, 60, 15, 12, 2024, 0}, kIsha, false},
    {"tromso_march_sunrise", {6965, 1896, 60, 20, 3, 2024, 0}, kSunrise, false},
    {"london_june_isha_mode2", {5150, -12, 60, 21, 6, 2014, 2}, kIsha, true},
    {"london_june_isha_mode3", {5150, -12, 60, 21, 6, 2014, 3}, kIsha, true},
    {"london_june_isha_mode0", {5150, -12, 60, 21, 6, 2014, 0}, kIsha, true},
    {"london_march_isha_mode2", {5150, -12, 0, 20, 3, 2014, 2}, kIsha, false},
    {"london_march_isha_mode3", {5150, -12, 0, 20, 3, 2014, 3}, kIsha, false},
    {"istanbul_march_sunrise", {4101, 2897, 120, 20, 3, 2014, 2}, kSunrise, false},
    {"istanbul_march_maghrib", {4101, 2897, 120, 20, 3, 2014, 2}, kSunset, false},
    {"istanbul_march_asr2", {4101, 2897, 120, 20, 3, 2014, 2}, kAsr2, false},
    {"istanbul_march_isha_mode5", {4101, 2897, 120, 20, 3, 2014, 5}, kIsha, false},
};

TEST(SolvedTiming, HeldWhereTheSunDoesNotReachTheTiming) {
  for (const HeldCase& c : kHeldCases) {
    AstroState s = StateOf(c.at);
    const SolvedTiming t = SolveTiming(s, c.kind);
    EXPECT_EQ(t.held, c.held) << c.name;
    // The minute of the day is GetPrayerTime's, in a fresh state.
    AstroState fresh = StateOf(c.at);
    EXPECT_EQ(t.clockMinute, GetPrayerTime(fresh, c.kind)) << c.name;
  }
}

// Where a timing lies from the transit: ZUHR 2 minutes after it plus its
// margin (5 from mode 1 on); ASR in the Tromso polar night, held where the
// sun culminates, at the transit itself (before ZUHR, yet the same day); a
// FAJR held at the lower transit 720 minutes before, plus its margin of -2.
TEST(SolvedTiming, MinutesFromTransit) {
  struct Case {
    const char* name;
    Setting at;
    int kind;
    double fromTransit;
  };
  const Case cases[] = {
      {"zuhr_mode0", {6965, 1896, 60, 15, 12, 2024, 0}, kZuhr, 2},
      {"zuhr_mode1", {6965, 1896, 60, 15, 12, 2024, 1}, kZuhr, 7},
      {"polar_night_asr", {6965, 1896, 60, 15, 12, 2024, 0}, kAsr1, 0},
      {"polar_night_asr_mode1", {6965, 1896, 60, 15, 12, 2024, 1}, kAsr1, 5},
      {"midnight_sun_fajr_mode1", {6965, 1896, 120, 21, 6, 2024, 1}, kFajr, -722},
      {"midnight_sun_maghrib", {6965, 1896, 120, 21, 6, 2024, 0}, kSunset, 720},
  };
  for (const Case& c : cases) {
    AstroState s = StateOf(c.at);
    EXPECT_NEAR(SolveTiming(s, c.kind).minutesFromTransit, c.fromTransit, 0.01) << c.name;
  }
}

}  // namespace
}  // namespace korvana
