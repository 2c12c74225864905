#pragma once
// A timing with what the solver knows about it beyond its minute of the day:
// on which side of local midnight it falls (a FAJR before it, an ISHA after
// it, at high latitudes) and whether the sun really reaches the timing's
// altitude that day. Computed beside the solver from the state it leaves.

#include <cstdint>

#include "engine/astro_state.h"

namespace korvana {

struct SolvedTiming {
  int16_t clockMinute = 0;  // minute of local clock time 0..1439, as GetPrayerTime gives it
  // Local clock minutes from the state's transit of the sun to the moment
  // the timing was solved for (margin included): negative before the transit.
  double minutesFromTransit = 0;
  // The sun does not reach the timing's altitude that day (or never leaves
  // it): the solver held the hour angle at a limit, the physical one (sun
  // always below or always above) or the high-latitude limit of modes 2..5.
  // ZUHR is never held; MID-DAY is held when FAJR or SUNSET is.
  bool held = false;
};

// The timing of `kind` (1..10) for the state's date, location and
// parameters. Leaves the state as GetPrayerTime(s, kind) leaves it.
SolvedTiming SolveTiming(AstroState& s, int kind);

}  // namespace korvana
