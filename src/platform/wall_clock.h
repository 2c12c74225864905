#pragma once
// The computer's clock as the clock correction sees it: milliseconds since
// 1970-01-01 00:00 UTC, their breakdown on the local clock, and setting it.
// Tests use a fake; only the real program ever sets the host's clock.

#include <cstdint>
#include <string>

namespace korvana {

// A moment on the local clock.
struct ClockFields {
  int year = 1970, month = 1, day = 1;   // civil date
  int hour = 0, minute = 0, second = 0;  // local clock
};

class WallClock {
 public:
  virtual ~WallClock() = default;
  // Milliseconds since 1970-01-01 00:00 UTC.
  virtual int64_t NowMilliseconds() = 0;
  // Whole seconds since 1970-01-01 00:00 UTC (rounded down).
  int64_t NowSeconds() {
    const int64_t ms = NowMilliseconds();
    return ms >= 0 ? ms / 1000 : -((999 - ms) / 1000);
  }
  // `unixSeconds` broken down on the local clock (time zone and daylight
  // saving of this computer).
  virtual ClockFields LocalFields(int64_t unixSeconds) = 0;
  // Sets the clock to `unixMilliseconds` and tells the rest of the system
  // that the time changed. False when it cannot be set; `error` then holds
  // the system's description of why.
  virtual bool SetNowMilliseconds(int64_t unixMilliseconds, std::string* error) = 0;
};

// This computer's clock.
WallClock& HostWallClock();

// The name of the environment variable that turns setting the host's clock
// into a record: when it names a file, each request to set the clock is
// appended to it as a line "set UNIX_MILLISECONDS" and the clock is left
// alone. The end-to-end tests set it, so that no build under test can change
// the clock of the machine that runs them.
inline constexpr char kClockRecordVariable[] = "KORVANA_CLOCK_RECORD";

// Records a request to set the clock to `unixMilliseconds` when the variable
// above names a file; true when it did (the caller then leaves the clock
// alone), with `recorded` false when the file could not be written.
bool RecordClockRequestInstead(int64_t unixMilliseconds, bool* recorded);

}  // namespace korvana
