// The icon in the notification area while the tray refuses it: the program
// runs on, alerts in time, and adds the icon once the tray takes it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/resource_ids.h"
#include "shell/scheduler.h"
#include "shell/tray_presence.h"
#include "shell_fakes.h"
#include "temp_folder.h"

namespace korvana {
namespace {

using testing::FakeShell;
using testing::TempFolder;

// A tray that refuses the first `refusals` attempts, as the shell does at
// log-on before its notification area exists.
class RefusingTray final : public TrayIcon {
 public:
  explicit RefusingTray(int refusals) : refusals_(refusals) {}
  bool Add() override {
    ++attempts;
    return attempts > refusals_;
  }
  int attempts = 0;

 private:
  int refusals_;
};

constexpr int Hm(int hour, int minute) { return hour * 60 + minute; }
constexpr int kRetrySeconds = kTrayRetryMs / 1000;
const std::string kRetryTimerStart = "timer:7:" + std::to_string(kTrayRetryMs);
const std::string kRetryTimerStop = "stop-timer:7";

class TrayPresenceTest : public ::testing::Test {
 protected:
  TrayPresenceTest() : io(shell.Services()) {
    state.iniPath = folder.File("korvana.ini");
    state.calc.latitude = 4101;
    state.calc.longitude = 2898;
    state.calc.timeZone = 120;
    state.MessageMode = kMessagesBalloon;
  }

  void SetClock(int second) {
    shell.now.hour = static_cast<uint16_t>(second / 3600);
    shell.now.minute = static_cast<uint16_t>(second / 60 % 60);
    shell.now.second = static_cast<uint16_t>(second % 60);
  }

  // Whether the last word about the retry timer started it.
  bool RetryTimerRuns() const {
    for (auto line = shell.log.rbegin(); line != shell.log.rend(); ++line) {
      if (*line == kRetryTimerStart) return true;
      if (*line == kRetryTimerStop) return false;
    }
    return false;
  }

  TempFolder folder;
  ProgramState state;
  FakeShell shell;
  ShellServices io;
};

TEST_F(TrayPresenceTest, RefusedIconLeavesTheProgramAlertingAndIsAddedOnceAccepted) {
  constexpr int kRefusals = 25;  // 75 seconds without a tray
  RefusingTray tray(kRefusals);
  const int start = Hm(12, 0) * 60 + 30;
  SetClock(start);
  AddTrayIconUntilAccepted(state, tray, io.window);  // start-up
  Tick(state, io);                                    // the first full check
  int16_t timings[10];
  for (int16_t& t : timings) t = static_cast<int16_t>(Hm(23, 0));
  timings[kZuhr - 1] = static_cast<int16_t>(Hm(12, 1));
  testing::UseTimingsEveryDay(state, timings);

  bool adhanWithoutIcon = false;
  int lastStart = start;
  for (int second = start + 1; second <= start + 120; ++second) {
    SetClock(second);
    const size_t before = shell.log.size();
    Tick(state, io);
    for (size_t i = before; i < shell.log.size(); ++i) {
      if (shell.log[i] == "wav:ezan.wav") adhanWithoutIcon = !state.trayIconShown;
    }
    if (RetryTimerRuns() && second - lastStart == kRetrySeconds) {
      lastStart = second;
      AddTrayIconUntilAccepted(state, tray, io.window);
    }
  }
  EXPECT_TRUE(adhanWithoutIcon) << "the ZUHR adhan at 12:01 plays while the tray refuses";
  EXPECT_EQ(shell.Lines("balloon:1:ZUHR").size(), 1u);
  EXPECT_EQ(tray.attempts, kRefusals + 1);
  EXPECT_TRUE(state.trayIconShown);
  EXPECT_FALSE(RetryTimerRuns());
  EXPECT_EQ(shell.Lines(kRetryTimerStart).size(), static_cast<size_t>(kRefusals));
}

TEST_F(TrayPresenceTest, NewTaskbarThatRefusesAtFirstGetsTheIconOnARetry) {
  RefusingTray tray(0);
  AddTrayIconUntilAccepted(state, tray, io.window);
  EXPECT_TRUE(state.trayIconShown);
  EXPECT_EQ(shell.log, (std::vector<std::string>{kRetryTimerStop}));

  RefusingTray restarted(2);  // the shell restarted and is not ready yet
  shell.log.clear();
  AddTrayIconUntilAccepted(state, restarted, io.window);  // "TaskbarCreated"
  EXPECT_FALSE(state.trayIconShown);
  AddTrayIconUntilAccepted(state, restarted, io.window);  // the retry timer
  AddTrayIconUntilAccepted(state, restarted, io.window);
  EXPECT_TRUE(state.trayIconShown);
  EXPECT_EQ(shell.log, (std::vector<std::string>{kRetryTimerStart, kRetryTimerStart,
                                                 kRetryTimerStop}));
}

}  // namespace
}  // namespace korvana
