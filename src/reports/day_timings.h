#pragma once
// One day's ten timings as the reports, the calendar export and the console
// show them: each on the side of midnight the solver put it, held or not,
// and labelled with the clock of its own moment.

#include <cstdint>

#include "engine/astro_state.h"
#include "platform/time_zone_rules.h"
#include "settings/schema.h"

namespace korvana {

struct DayTimings {
  // Local clock minute each timing shows at its moment, 0..1439.
  int16_t minutes[10] = {};
  // Minutes from the date's midnight on the day's zone (engine.timeZone),
  // on the side of midnight the solver put the timing: a FAJR of the
  // evening before is negative, an ISHA after midnight 1440 or more. ZUHR,
  // always near noon, stays on its date; every other timing lies where its
  // distance from the day's transit puts it.
  int32_t dayMinutes[10] = {};
  bool held[10] = {};  // the sun does not reach the timing that day (SolveTiming)
};

// The timings of the engine's date, at the zone it was set to. With
// `Windows DLS` each minute is shown on the clock of its moment by the
// system's rules: on the day of a daylight-saving change a timing before the
// change shows the offset before it (the day's zone is the one at noon).
DayTimings SolveDayTimings(AstroState& engine, const CalcParams& params,
                           const TimeZoneRules& systemZone, int year, int month, int day);

}  // namespace korvana
