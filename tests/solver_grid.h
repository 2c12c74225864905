#pragma once
// The grid over which the timings are compared with the table an earlier
// build of the solver wrote (tests/data/solver_timings.txt, made by
// tools/make_solver_timings.sh): latitudes -66..66 in 2 degree steps,
// longitudes -180..165 in 15 degree steps (time zone 4 minutes a degree),
// the 1st and 15th of every month of 2014, modes 0..5, default angles and
// margins. Uses only the solver's public calls, so the generator can build
// it against an earlier commit.

#include <cstdint>

#include "engine/prayer_times.h"

namespace korvana::testing {

constexpr int kGridLatitudeFirst = -66;
constexpr int kGridLatitudeLast = 66;
constexpr int kGridLatitudeStep = 2;
constexpr int kGridLongitudeFirst = -180;
constexpr int kGridLongitudeLast = 165;
constexpr int kGridLongitudeStep = 15;
constexpr int kGridDates = 24;  // the 1st and 15th of each month
constexpr int kGridModes = 6;

// A cell's timings: [date][mode][kind - 1].
struct CellTimings {
  int16_t minutes[kGridDates][kGridModes][10];
};

enum class CallOrder {
  kInOrder,     // kinds 1..10 on one state
  kReversed,    // kinds 10..1 on one state
  kAfterOthers  // each kind after other places' and another kind's timing
};

inline void PrepareGridDay(AstroState& s, int latitude, int longitude, int date, int mode) {
  SetLocation(s, static_cast<int16_t>(latitude * 100), static_cast<int16_t>(longitude * 100),
              static_cast<int16_t>(longitude * 4));
  SetDate(s, static_cast<int16_t>(date % 2 == 0 ? 1 : 15), static_cast<int16_t>(date / 2 + 1),
          2014);
  s.calcMode = static_cast<int16_t>(mode);
}

// `s` and `other` carry whatever earlier cells left in them.
inline void ComputeCell(int latitude, int longitude, CallOrder order, AstroState& s,
                        AstroState& other, CellTimings* out) {
  for (int date = 0; date < kGridDates; ++date) {
    for (int mode = 0; mode < kGridModes; ++mode) {
      PrepareGridDay(s, latitude, longitude, date, mode);
      int16_t* t = out->minutes[date][mode];
      switch (order) {
        case CallOrder::kInOrder:
          for (int kind = kFajr; kind <= kIsha; ++kind) t[kind - 1] = GetPrayerTime(s, kind);
          break;
        case CallOrder::kReversed:
          for (int kind = kIsha; kind >= kFajr; --kind) t[kind - 1] = GetPrayerTime(s, kind);
          break;
        case CallOrder::kAfterOthers:
          // Before each kind: the same day 90 degrees further east, then a
          // degree further north, then another kind here, then this kind a
          // degree further north again.
          for (int kind = kFajr; kind <= kIsha; ++kind) {
            PrepareGridDay(other, latitude, longitude + 90, date, mode);
            GetPrayerTime(other, kind);
            PrepareGridDay(other, latitude + 1, longitude, date, mode);
            GetPrayerTime(other, kind);
            GetPrayerTime(s, kIsha + 1 - kind);
            GetPrayerTime(other, kind);
            t[kind - 1] = GetPrayerTime(s, kind);
          }
          break;
      }
    }
  }
}

// FNV-1a, 64 bits, over the minutes as two little-endian bytes each.
inline uint64_t CellDigest(const CellTimings& cell) {
  uint64_t hash = 14695981039346656037ull;
  for (const auto& date : cell.minutes) {
    for (const auto& mode : date) {
      for (int16_t minutes : mode) {
        const uint16_t bits = static_cast<uint16_t>(minutes);
        hash = (hash ^ (bits & 0xFF)) * 1099511628211ull;
        hash = (hash ^ (bits >> 8)) * 1099511628211ull;
      }
    }
  }
  return hash;
}

}  // namespace korvana::testing
