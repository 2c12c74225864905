#pragma once
// The ten daily timings as minutes of local clock time.

#include "engine/astro_state.h"

namespace korvana {

// The ten timings, numbered as the margins are indexed.
enum PrayerKind : int16_t {
  kFajr = 1,
  kSunrise = 2,
  kIshraq = 3,
  kMidDay = 4,
  kZuhr = 5,
  kAsr1 = 6,
  kAsr2 = 7,
  kFading = 8,
  kSunset = 9,
  kIsha = 10,
};

// Display names of the timings, index 0..9 (kind - 1).
extern const char* const TimingNames[10];

// Hour-angle limits by limit class: largest and smallest allowed cosine.
struct HourAngleLimit {
  float largestCosine;
  float smallestCosine;
};
extern const HourAngleLimit HighLatitudeLimits[4];

// Signed hour angle in minutes of the moment the sun reaches the altitude
// encoded by x (radians): x below pi/2 is a morning event at altitude x,
// otherwise an evening event at altitude pi - x. Leaves it in workValue.
// Starts from the sun at local mean noon of the state's date, so the result
// does not depend on earlier computations. (That start and each solve's
// result are kept per thread, keyed by every input they depend on.)
float SolveHourAngle(AstroState& s, float x);
// Hour angle in minutes of ASR with shadow factor 1 (ASR-I) or 2 (ASR-II).
float SolveAsr(AstroState& s, int shadowFactor);

// Minute of local clock time 0..1439 of a timing (kind 1..10) for the state's
// date, location and parameters, whatever engine call came before: MID-DAY
// and ISHA solve the FAJR and SUNSET hour angles they build on themselves.
// Leaves fajrHourAngle and sunsetHourAngle as a call of kinds 1..10 in order
// always did.
int16_t GetPrayerTime(AstroState& s, int kind);

// The same timing as minutes after the local midnight that begins the
// state's date, not reduced into the day: below 0 when it falls the evening
// before (a FAJR before midnight), 1440 or more when it falls after the
// day's end (an ISHA past midnight). GetPrayerTime is this count reduced
// into 0..1439. Counts beyond a million minutes (zones and margins far
// outside a day) come reduced into 0..1439 already.
int32_t GetPrayerMoment(AstroState& s, int kind);

}  // namespace korvana
