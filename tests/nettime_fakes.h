#pragma once
// Fakes for the clock correction: a clock that never touches the host's
// clock, and a user interface that records what it was asked to show.

#include <cstdint>
#include <string>
#include <vector>

#include "nettime/clock_correction.h"
#include "platform/time_zone_rules.h"
#include "platform/wall_clock.h"

namespace korvana::testing {

// Civil date and clock of a moment on UTC (proleptic Gregorian).
inline ClockFields UtcFields(int64_t unixSeconds) {
  int64_t minutes = unixSeconds / 60;
  int64_t second = unixSeconds % 60;
  if (second < 0) {
    second += 60;
    --minutes;
  }
  const CivilMinute c = CivilFromUnixMinutes(minutes);
  return {c.year, c.month, c.day, c.minuteOfDay / 60, c.minuteOfDay % 60, static_cast<int>(second)};
}

// A clock in milliseconds that moves `stepMs` forward at every reading, on
// UTC as its local clock. Setting it only records the value.
class FakeClock final : public WallClock {
 public:
  FakeClock(int64_t startMs, int64_t stepMs) : nowMs_(startMs), stepMs_(stepMs) {}

  int64_t NowMilliseconds() override {
    const int64_t now = nowMs_;
    readings.push_back(nowMs_);
    nowMs_ += stepMs_;
    return now;
  }
  ClockFields LocalFields(int64_t unixSeconds) override { return UtcFields(unixSeconds); }
  bool SetNowMilliseconds(int64_t unixMilliseconds, std::string* error) override {
    setToMs.push_back(unixMilliseconds);
    setAtMs.push_back(nowMs_ - stepMs_);  // the moment of the last reading
    if (!refuseSet) return true;
    if (error != nullptr) *error = "Operation not permitted";
    return false;
  }

  std::vector<int64_t> readings;  // every reading, in milliseconds
  std::vector<int64_t> setToMs;   // every value the clock was set to
  std::vector<int64_t> setAtMs;   // when, on the fake's own time line
  bool refuseSet = false;

 private:
  int64_t nowMs_;
  int64_t stepMs_;
};

// The system clock for reading; setting is recorded and never done.
class ReadOnlyHostClock final : public WallClock {
 public:
  int64_t NowMilliseconds() override { return HostWallClock().NowMilliseconds(); }
  ClockFields LocalFields(int64_t unixSeconds) override {
    return HostWallClock().LocalFields(unixSeconds);
  }
  bool SetNowMilliseconds(int64_t unixMilliseconds, std::string*) override {
    setToMs.push_back(unixMilliseconds);
    return true;
  }
  std::vector<int64_t> setToMs;
};

// Records every call as one line; answers the question with `answerYes`.
class RecordingUi final : public CorrectionUi {
 public:
  explicit RecordingUi(bool answerYes = false) : answerYes_(answerYes) {}

  void ShowSocketError() override { calls.push_back("socket-error"); }
  void ShowProgress() override { calls.push_back("progress"); }
  void ShowHost(const std::string& host) override { calls.push_back("host " + host); }
  bool AskToFix(const std::string& text, const std::string& caption) override {
    calls.push_back("ask");
    lastText = text;
    lastCaption = caption;
    return answerYes_;
  }
  void ShowNoCorrection(const std::string& text, const std::string& caption) override {
    calls.push_back("no-correction");
    lastText = text;
    lastCaption = caption;
  }
  void ShowSetFailure(const std::string& error) override { calls.push_back("set-failure " + error); }
  void ShowNoResponse() override { calls.push_back("no-response"); }
  void ShowRefused(const std::vector<RefusedAnswer>& refused) override {
    calls.push_back("refused " + FormatRefusedAnswers(refused, English));
  }
  void HideProgress() override { calls.push_back("hide"); }

  std::vector<std::string> calls;
  std::string lastText, lastCaption;

 private:
  bool answerYes_;
};

}  // namespace korvana::testing
