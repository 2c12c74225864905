// korvana-cli now: the tray tip and the progress bar, checked against the
// timings that korvana-cli times prints for the same place and date.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "cli/commands.h"
#include "temp_folder.h"

namespace korvana::cli {
namespace {

// Every test starts from these arguments, so `times` and `now` work on the same place, fixed UTC+3
// offset and date; `now` calls only append `--ini` and `--time`.
const Args kPlace = {"--lat", "41.01", "--lon", "28.97", "--tz", "3", "--date", "2014-06-21"};

// Timing name -> minute of the day, from `times`.
std::map<std::string, int> Timings() {
  // EXPECT rather than ASSERT, because a helper that returns a value cannot use ASSERT; a failed
  // `times` still yields whatever lines it printed.
  std::ostringstream out, err;
  EXPECT_EQ(RunTimesCommand(kPlace, out, err), 0);
  std::map<std::string, int> timings;
  // The output is read as whitespace-separated name and clock pairs; the clock's first two
  // characters are hours and the rest after the colon minutes, so "12:13" becomes 12 * 60 + 13 =
  // 733.
  std::istringstream lines(out.str());
  std::string name, clock;
  while (lines >> name >> clock) timings[name] = std::stoi(clock.substr(0, 2)) * 60 + std::stoi(clock.substr(3));
  return timings;
}

// Runs `now` at a minute of the day and returns only standard output; the exit status comes back
// through `status` when asked for.
std::string Now(int minute, int* status = nullptr, const std::string& ini = "") {
  Args args = kPlace;
  if (!ini.empty()) {
    args.push_back("--ini");
    args.push_back(ini);
  }
  char clock[32];
  // The minute becomes "HH:MM", e.g. 733 gives "12:13"; callers keep it below 1440.
  std::snprintf(clock, sizeof clock, "%02d:%02d", minute / 60, minute % 60);
  args.push_back("--time");
  args.push_back(clock);
  std::ostringstream out, err;
  const int result = RunNowCommand(args, out, err);
  if (status != nullptr) *status = result;
  return out.str();
}

// The two lines `now` prints: the tip, with two spaces after "=" and the remaining time as h:mm
// (75 gives "1:15"), then the progress bar as passed/span minutes.
std::string Expected(const std::string& name, int remaining, int passed, int span) {
  char text[80];
  std::snprintf(text, sizeof text, "Time remained to %s =  %d:%02d\n%d/%d\n", name.c_str(),
                remaining / 60, remaining % 60, passed, span);
  return text;
}

TEST(NowCommand, AtZuhrTheTipNamesZuhrWithNoTimeLeft) {
  auto t = Timings();
  // By day the bar runs from FAJR to MAGHRIB; at ZUHR itself nothing remains and the bar stands at
  // the minutes since FAJR.
  const int day = t["MAGHRIB"] - t["FAJR"];
  EXPECT_EQ(Now(t["ZUHR"]), Expected("ZUHR", 0, t["ZUHR"] - t["FAJR"], day));
}

TEST(NowCommand, AMinuteAfterZuhrTheTipCountsToAsr) {
  auto t = Timings();
  const int day = t["MAGHRIB"] - t["FAJR"];
  const int now = t["ZUHR"] + 1;
  // A minute past ZUHR, with default settings, the next timing named is ASR-I.
  EXPECT_EQ(Now(now), Expected("ASR-I", t["ASR-I"] - now, now - t["FAJR"], day));
}

TEST(NowCommand, ShortTipAfterSunriseNamesZuhr) {
  auto t = Timings();
  const int day = t["MAGHRIB"] - t["FAJR"];
  const int now = t["SUNRISE"] + 1;  // ISHRAQ is next
  EXPECT_EQ(Now(now), Expected("ZUHR", t["ZUHR"] - now, now - t["FAJR"], day));
}

TEST(NowCommand, LateEveningCountsTheNightToFajr) {
  auto t = Timings();
  // At night the bar runs from MAGHRIB to the next day's FAJR, hence the 1440 added to FAJR; at
  // 23:30 both the remaining time and the span cross midnight.
  const int night = t["FAJR"] + 1440 - t["MAGHRIB"];
  const int now = 23 * 60 + 30;
  EXPECT_EQ(Now(now), Expected("FAJR", t["FAJR"] + 1440 - now, now - t["MAGHRIB"], night));
}

struct IniTipCase {
  const char* name;
  const char* options;  // lines of the "Options" section
  const char* after;    // the tip a minute after this timing
  const char* names;    // names this timing
};

class NowCommandIniTest : public ::testing::TestWithParam<IniTipCase> {};

TEST_P(NowCommandIniTest, TipFollowsTheSettingsFile) {
  testing::TempFolder folder;
  const std::string ini = folder.Write(
      "korvana.ini", std::string("[Options]\r\n") + GetParam().options + "\r\n");
  auto t = Timings();
  const int now = t[GetParam().after] + 1;
  const std::string tip = Now(now, nullptr, ini);
  const int remaining = t[GetParam().names] - now;
  char line[80];
  std::snprintf(line, sizeof line, "Time remained to %s =  %d:%02d\n", GetParam().names,
                remaining / 60, remaining % 60);
  // Only the tip line, up to and including its newline, is compared; the progress line is left
  // out.
  EXPECT_EQ(tip.substr(0, tip.find('\n') + 1), line);
}

// Each case's `name` becomes the test's name; the last case expects "yes" in lower case to leave
// Asr-II off.
INSTANTIATE_TEST_SUITE_P(
    Cases, NowCommandIniTest,
    ::testing::Values(
        IniTipCase{"short_tip_skips_ishraq", "Show All Remaining Times=No", "SUNRISE", "ZUHR"},
        IniTipCase{"all_remaining_times_name_ishraq", "Show All Remaining Times=Yes", "SUNRISE",
                   "ISHRAQ"},
        IniTipCase{"asr1_in_use", "Use Asr-II=No", "ZUHR", "ASR-I"},
        IniTipCase{"asr2_in_use", "Use Asr-II=Yes", "ZUHR", "ASR-II"},
        IniTipCase{"lower_case_yes_is_not_set", "Use Asr-II=yes", "ZUHR", "ASR-I"}),
    [](const ::testing::TestParamInfo<IniTipCase>& info) { return std::string(info.param.name); });

// "DLS" is on or off, for the tip as for the timetable: any value but 0
// adds one hour to the settings' zone, UTC+3 here.
TEST(NowCommand, DaylightSavingSettingIsOnOrOffAsInTheTimetable) {
  const Args off = {"--lat", "41.01", "--lon", "28.97", "--tz", "3", "--date", "2014-06-21"};
  // The "on" reference is the same place with the offset one hour larger.
  const Args on = {"--lat", "41.01", "--lon", "28.97", "--tz", "4", "--date", "2014-06-21"};
  const struct {
    const char* dls;
    bool on;
  } cases[] = {{"0", false}, {"1", true}, {"2", true}, {"-1", true}, {"99999999", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("DLS=") + c.dls);
    testing::TempFolder folder;
    // The file describes the same place as the arguments, in hundredths of a degree, with the zone
    // in minutes (180 for UTC+3).
    const std::string ini = folder.Write(
        "korvana.ini", std::string("[Calculation Parameters]\r\nLatitude=4101\r\n"
                                   "Longitude=2897\r\nTime Zone=180\r\nDLS=") +
                           c.dls + "\r\n");
    std::ostringstream expected, timetable, tip, err;
    ASSERT_EQ(RunTimesCommand(c.on ? on : off, expected, err), 0);
    ASSERT_EQ(RunTimesCommand({"--ini", ini, "--date", "2014-06-21"}, timetable, err), 0);
    // The timetable from the file must match the argument-built one exactly, so DLS has moved
    // every timing by the same hour.
    EXPECT_EQ(timetable.str(), expected.str());
    const size_t zuhr = expected.str().find("ZUHR");
    ASSERT_NE(zuhr, std::string::npos);
    // ZUHR's clock is taken from the timetable: find the colon after the name, step back two
    // digits for the hour, and take the five characters "HH:MM".
    const std::string clock = expected.str().substr(expected.str().find(':', zuhr) - 2, 5);
    ASSERT_EQ(RunNowCommand({"--ini", ini, "--date", "2014-06-21", "--time", clock}, tip, err), 0);
    // Running `now` at that clock and getting 0:00 shows the tip uses the same zone as the
    // timetable.
    EXPECT_EQ(tip.str().substr(0, tip.str().find('\n')), "Time remained to ZUHR =  0:00");
  }
}

// A place with its own zone follows that zone's rules, for the tip as for the
// timetable: Istanbul has kept UTC+3 all year since 2016, so a "DLS" left on
// adds nothing in June 2024.
TEST(NowCommand, ThePlacesOwnZoneOverridesTheDaylightSavingSetting) {
  testing::TempFolder folder;
  const std::string ini = folder.Write(
      "korvana.ini",
      "[Calculation Parameters]\r\nLatitude=4101\r\nLongitude=2897\r\nTime Zone=180\r\n"
      "DLS=1\r\nTime Zone Name=Europe/Istanbul\r\n");
  // The reference is a fixed UTC+3 with no daylight hour, the zone the named zone is expected to
  // give.
  const Args utc3 = {"--lat", "41.01", "--lon", "28.97", "--tz", "3", "--date", "2024-06-21"};
  std::ostringstream expected, tip, err;
  ASSERT_EQ(RunTimesCommand(utc3, expected, err), 0);
  const size_t zuhr = expected.str().find("ZUHR");
  ASSERT_NE(zuhr, std::string::npos);
  const std::string clock = expected.str().substr(expected.str().find(':', zuhr) - 2, 5);
  // An hour before ZUHR on the clock of UTC+3.
  const std::string hourBefore =
      std::to_string(std::stoi(clock.substr(0, 2)) - 1) + clock.substr(2);
  ASSERT_EQ(RunNowCommand({"--ini", ini, "--date", "2024-06-21", "--time", hourBefore}, tip, err),
            0)
      << err.str();
  // Exactly one hour left means DLS=1 added nothing on top of the named zone.
  EXPECT_EQ(tip.str().substr(0, tip.str().find('\n')), "Time remained to ZUHR =  1:00");
}

TEST(NowCommand, BadTimeIsBadUsage) {
  std::ostringstream out, err;
  // "24:00" is out of range: exit code 2, nothing on standard output, and an error that names the
  // option.
  EXPECT_EQ(RunNowCommand({"--time", "24:00"}, out, err), 2);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("--time"), std::string::npos);
}

}  // namespace
}  // namespace korvana::cli
