#include "engine/solved_timing.h"

#include <cmath>
#include <initializer_list>

#include "engine/prayer_times.h"
#include "engine/sun.h"
#include "engine/units.h"

namespace korvana {
namespace {

// An hour angle closer than this to a limit is taken as held there (the
// solver's own value is exact; the margin keeps the test free of the last
// bit of a float).
constexpr double kHeldToleranceMinutes = 0.01;

// Whether `hourAngle` (minutes) is one the solver gives only by holding the
// cosine at a limit of `limitClass`.
bool AtLimit(float hourAngle, int limitClass) {
  const HourAngleLimit& limit = HighLatitudeLimits[limitClass & 3];
  const double magnitude = std::fabs(static_cast<double>(hourAngle));
  for (const float cosine : {limit.largestCosine, limit.smallestCosine}) {
    const double held = std::acos(static_cast<double>(cosine)) * kTimeMinutesPerRad;
    if (std::fabs(magnitude - held) < kHeldToleranceMinutes) return true;
  }
  return false;
}

// The high-latitude limits apply from mode 2 on; below that only the
// physical one.
int LimitClassInUse(const AstroState& s, int limitClass) { return s.calcMode < 2 ? 0 : limitClass; }

}  // namespace

SolvedTiming SolveTiming(AstroState& s, int kind) {
  SolvedTiming t;
  switch (kind) {
    case kMidDay:
      t.held = SolveTiming(s, kFajr).held || SolveTiming(s, kSunset).held;
      break;
    case kIsha:
      if (s.calcMode == 3 || s.calcMode == 4) {
        // The share of the night may move ISHA earlier; whether the sun
        // reaches ISHA's altitude is asked of the altitude alone.
        s.limitClass = 1;
        SolveHourAngle(s, static_cast<float>((180 - static_cast<double>(s.ishaAngle)) * kRadPerDeg));
        t.held = AtLimit(s.workValue, LimitClassInUse(s, 1));
      }
      break;
    default:
      break;
  }
  t.clockMinute = GetPrayerTime(s, kind);
  switch (kind) {
    case kZuhr:
    case kMidDay:
      break;
    case kIsha:
      if (s.calcMode == 5) {
        t.held = AtLimit(s.sunsetHourAngle, LimitClassInUse(s, 2));
      } else if (s.calcMode != 3 && s.calcMode != 4) {
        t.held = AtLimit(s.workValue, s.limitClass);
      }
      break;
    default:
      // Every other timing is one solve; the state keeps its hour angle and
      // the limit class it was held to.
      t.held = kind >= kFajr && kind <= kIsha && AtLimit(s.workValue, s.limitClass);
      break;
  }
  t.minutesFromTransit = s.evalMinutes + static_cast<double>(s.workValue);
  return t;
}

}  // namespace korvana
