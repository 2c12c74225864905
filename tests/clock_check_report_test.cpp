// What the tray says after a silent clock correction: a drift beyond the
// silent limit, once a day, in the user's message mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/clock_check_report.h"
#include "shell_fakes.h"

namespace korvana {
namespace {

// Each case runs one correction outcome with a fixed -31536000 s drift through
// ReportSilentClockCorrection, then compares the fake shell's log and the stored report date. When
// the drift is beyond the limit, the date becomes today's even in the none mode, where nothing is
// shown. When today is already stored, nothing is shown. When the drift is within the limit, the
// date is left at 0.
TEST(ClockCheckReport, LargeDriftIsReportedOnceADayInTheMessageMode) {
  const std::string kText =
      "The time server ntp:a.example says this PC's clock is -31536000 seconds off.\n"
      "The automatic correction changes the clock by at most 1000 seconds: choose NetTime in "
      "the menu to check the time and correct it.";
  struct Case {
    const char* name;
    int32_t mode;
    bool beyondLimit;
    // The report date is compared with the shell's current date, so a stored 20140310 suppresses a
    // second report on 2014-03-10.
    int32_t reportedOn;  // yyyymmdd of the last report
    std::vector<std::string> log;
    // The expected report date after the call: today when the drift was past the limit, otherwise
    // the value it started with.
    int32_t reportedAfter;
  };
  const Case cases[] = {
      {"box", kMessagesBox, true, 0, {"box:NetTime:" + kText + "|owned,warning"}, 20140310},
      {"balloon", kMessagesBalloon, true, 20140309, {"balloon:2:NetTime:" + kText}, 20140310},
      {"none_shows_nothing", kMessagesNone, true, 0, {}, 20140310},
      {"already_reported_today", kMessagesBox, true, 20140310, {}, 20140310},
      {"within_the_limit", kMessagesBox, false, 0, {}, 0},
  };
  for (const Case& c : cases) {
    testing::FakeShell shell;
    ShellServices services = shell.Services();
    ProgramState state;
    // The fake shell's clock supplies the 20140310 that reportedAfter expects.
    state.CurrentDateTime = shell.now;  // 2014-03-10
    state.MessageMode = c.mode;
    state.largeDriftReportDate = c.reportedOn;
    CorrectionOutcome outcome;
    outcome.result = CorrectionResult::kAnswered;
    outcome.host.value = "ntp:a.example";
    // The same number appears in kText, so the message is expected to carry the signed drift as it
    // stands.
    outcome.driftSeconds = -31536000;
    outcome.beyondSilentLimit = c.beyondLimit;
    ReportSilentClockCorrection(state, services, outcome);
    EXPECT_EQ(shell.log, c.log) << c.name;
    EXPECT_EQ(state.largeDriftReportDate, c.reportedAfter) << c.name;
  }
}

}  // namespace
}  // namespace korvana
