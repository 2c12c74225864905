/*
 * Reads and sets the Windows system clock by converting between FILETIME ticks (100 ns since 1601)
 * and Unix milliseconds. Local breakdown goes through the C runtime's 64-bit localtime. After the
 * clock is set, or a request is recorded in the test file, WM_TIMECHANGE is posted to all
 * top-level windows so they see the change.
 */
#include <windows.h>

#include <ctime>

#include "platform/wall_clock.h"

namespace korvana {

namespace {

// Seconds from 1601-01-01 (the FILETIME epoch) to 1970-01-01.
constexpr int64_t kFileTimeEpochOffsetSeconds = 11644473600;
constexpr int64_t kFileTimeTicksPerMillisecond = 10000;  // 100-nanosecond ticks

std::string SystemErrorText(DWORD code) {
  char text[256] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, text, sizeof text, nullptr);
  // FormatMessageA returns 0 on failure, which leaves an empty string. System messages end in CR
  // LF, which is stripped.
  std::string result(text, length);
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r')) result.pop_back();
  return result;
}

class Win32WallClock final : public WallClock {
 public:
  int64_t NowMilliseconds() override {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // The two 32-bit halves are joined into one 64-bit tick count.
    const int64_t ticks =
        static_cast<int64_t>((static_cast<ULONGLONG>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
    // Ticks are cut to milliseconds first, and only then is the epoch shift subtracted in
    // milliseconds.
    return ticks / kFileTimeTicksPerMillisecond - kFileTimeEpochOffsetSeconds * 1000;
  }

  ClockFields LocalFields(int64_t unixSeconds) override {
    const __time64_t t = unixSeconds;
    struct tm local {};
    _localtime64_s(&local, &t);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
  }

  // The instant is set in universal time: a local time inside the hour that
  // repeats when daylight saving ends would be ambiguous.
  bool SetNowMilliseconds(int64_t unixMilliseconds, std::string* error) override {
    bool recorded = false;
    if (RecordClockRequestInstead(unixMilliseconds, &recorded)) {
      if (!recorded && error != nullptr) *error = "the clock request cannot be recorded";
      // The time-change broadcast is still sent when the request is only recorded, even though the
      // clock is untouched.
      if (recorded) PostMessageA(HWND_BROADCAST, WM_TIMECHANGE, 0, 0);
      return recorded;
    }
    // Milliseconds are moved to the 1601 epoch and scaled to ticks, then split into the two 32-bit
    // halves.
    const auto ticks = static_cast<ULONGLONG>(
        (unixMilliseconds + kFileTimeEpochOffsetSeconds * 1000) * kFileTimeTicksPerMillisecond);
    FILETIME fileTime;
    fileTime.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
    fileTime.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    SYSTEMTIME universal;
    // Either failure reports the text of GetLastError.
    if (!FileTimeToSystemTime(&fileTime, &universal) || !SetSystemTime(&universal)) {
      if (error != nullptr) *error = SystemErrorText(GetLastError());
      return false;
    }
    // PostMessageA queues the broadcast and does not wait for windows to handle it.
    PostMessageA(HWND_BROADCAST, WM_TIMECHANGE, 0, 0);
    return true;
  }
};

}  // namespace

WallClock& HostWallClock() {
  static Win32WallClock clock;
  return clock;
}

}  // namespace korvana
