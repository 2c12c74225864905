/*
 * Solves the engine's ten timings and places each relative to the date's midnight, optionally
 * relabelling it on the system's clock.
 */
#include "reports/day_timings.h"

#include <cmath>

#include "engine/prayer_times.h"
#include "engine/solved_timing.h"

namespace korvana {

DayTimings SolveDayTimings(AstroState& engine, const CalcParams& params,
                           const TimeZoneRules& systemZone, int year, int month, int day) {
  DayTimings t;
  SolvedTiming solved[10];
  for (int kind = kFajr; kind <= kIsha; ++kind) {
    solved[kind - 1] = SolveTiming(engine, kind);
    t.held[kind - 1] = solved[kind - 1].held;
  }
  const SolvedTiming& zuhr = solved[kZuhr - 1];
  const int dayOffset = engine.timeZone;
  const int64_t midnight = UnixMinutesFromCivil(year, month, day, 0) - dayOffset;
  for (int i = 0; i < 10; ++i) {
    const double fromMidnight =
        zuhr.clockMinute + (solved[i].minutesFromTransit - zuhr.minutesFromTransit);
    // Nearest whole-day gap between that position and the clock minute: clock 1400 at position -40
    // gives -1 day, so dayMinutes is -40.
    const double days = std::floor((fromMidnight - solved[i].clockMinute) / kMinutesPerDay + 0.5);
    t.dayMinutes[i] = solved[i].clockMinute + static_cast<int32_t>(days) * kMinutesPerDay;
    int shift = 0;
    if (params.windowsDaylightSaving)
      shift = systemZone.OffsetAtMoment(midnight + t.dayMinutes[i]) - dayOffset;
    t.minutes[i] = shift == 0 ? solved[i].clockMinute
                              : WrapMinutes(solved[i].clockMinute + shift);
  }
  return t;
}

}  // namespace korvana
