/*
 * Reads and sets the system clock through the POSIX real-time clock and breaks moments down with
 * the C library's local time. When the clock-record file variable names a file, each request is
 * recorded there and the clock itself is left unchanged.
 */
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/wall_clock.h"

namespace korvana {

namespace {

class PosixWallClock final : public WallClock {
 public:
  int64_t NowMilliseconds() override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Nanoseconds are cut down to whole milliseconds.
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
  }

  ClockFields LocalFields(int64_t unixSeconds) override {
    const auto t = static_cast<time_t>(unixSeconds);
    struct tm local {};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
  }

  bool SetNowMilliseconds(int64_t unixMilliseconds, std::string* error) override {
    bool recorded = false;
    if (RecordClockRequestInstead(unixMilliseconds, &recorded)) {
      if (!recorded && error != nullptr) *error = "the clock request cannot be recorded";
      return recorded;
    }
    // Truncating division leaves a negative remainder for moments before 1970. Borrowing a second
    // keeps tv_nsec in range: -1500 ms becomes -2 s plus 500 ms.
    int64_t seconds = unixMilliseconds / 1000;
    int64_t ms = unixMilliseconds % 1000;
    if (ms < 0) {
      ms += 1000;
      --seconds;
    }
    const timespec when{static_cast<time_t>(seconds), static_cast<long>(ms * 1000000)};
    if (clock_settime(CLOCK_REALTIME, &when) == 0) return true;
    // errno still holds the reason clock_settime failed.
    if (error != nullptr) *error = std::strerror(errno);
    return false;
  }
};

}  // namespace

WallClock& HostWallClock() {
  static PosixWallClock clock;
  return clock;
}

}  // namespace korvana
