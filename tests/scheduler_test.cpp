// The scheduler's named cases: when full checks run, which alert falls in
// which minute, the tip, the progress bar, the wake-up time, the holy-day
// warning, and the requests of the rest of the program.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/prayer_times.h"
#include "settings/schema.h"
#include "shell/scheduler.h"
#include "shell_fakes.h"
#include "temp_folder.h"

namespace korvana {
namespace {

using testing::FakeShell;
using testing::TempFolder;
using Log = std::vector<std::string>;
using Timings = std::array<int16_t, 10>;

// Converts a clock time to a minute of the day, the unit every timing and alert moment in these
// tests uses; for example Hm(12, 35) is 12 * 60 + 35 = 755.
constexpr int Hm(int hour, int minute) { return hour * 60 + minute; }

// A plain day: FAJR 05:00, SUNRISE 06:10, ISHRAQ 06:55, MID-DAY 12:30,
// ZUHR 12:35, ASR-I 15:50, ASR-II 16:40, FADING 18:05, SUNSET 18:55, ISHA 20:20.
constexpr Timings kDay = {Hm(5, 0),   Hm(6, 10),  Hm(6, 55),  Hm(12, 30), Hm(12, 35),
                          Hm(15, 50), Hm(16, 40), Hm(18, 5),  Hm(18, 55), Hm(20, 20)};

// Istanbul, standard time UTC+2, no daylight saving.
constexpr int kLatitude = 4101;
// Latitude and longitude are in hundredths of a degree, so 4101 is 41.01 and 2898 is 28.98.
constexpr int kLongitude = 2898;
// The zone is minutes east of UTC: 120 is UTC+2, and 180 further down is UTC+3.
constexpr int kZone = 120;

// Each test gets its own temporary folder for the ini file, a fresh ProgramState and a shell whose
// clock, log and answers the test sets. The scheduler is driven only through Tick and the On… and
// request calls.
class SchedulerTest : public ::testing::Test {
 protected:
  // io is built from shell's services in the initializer list, so shell must be declared before
  // io, as it is below. Swapping the member order would hand io the services of an object not yet
  // constructed.
  SchedulerTest() : io(shell.Services()) {
    state.iniPath = folder.File("korvana.ini");
    state.calc.latitude = kLatitude;
    state.calc.longitude = kLongitude;
    state.calc.timeZone = kZone;
    state.MessageMode = kMessagesBalloon;
    // Weekdays count from Sunday as 0, so Monday is 1 and Friday is 5.
    SetDay(2014, 3, 10, 1);  // a Monday; the 11th is no holy day
  }

  // Only the date fields of the shell clock change; the hour, minute and second stay as the last
  // SetClock left them.
  void SetDay(int year, int month, int day, int weekday) {
    shell.now.year = static_cast<uint16_t>(year);
    shell.now.month = static_cast<uint16_t>(month);
    shell.now.day = static_cast<uint16_t>(day);
    shell.now.weekday = static_cast<uint16_t>(weekday);
  }

  // Splits a minute of the day into hour and minute and sets the second; for example 755 and 40
  // give 12:35:40.
  void SetClock(int minuteOfDay, int second) {
    shell.now.hour = static_cast<uint16_t>(minuteOfDay / 60);
    shell.now.minute = static_cast<uint16_t>(minuteOfDay % 60);
    shell.now.second = static_cast<uint16_t>(second);
  }

  // A full check at second 1 of the minute (as the countdown brings it).
  void FullCheckAt(int minuteOfDay, int second = 1) {
    SetClock(minuteOfDay, second);
    // Zeroing the countdown makes this Tick a full check whatever the second is. Every helper
    // below relies on this instead of ticking through a whole minute.
    state.TickCountdown = 0;
    Tick(state, io);
  }

  // The first full check of the day, then `timings` in place of the computed
  // ones (a later check recomputes only when the date, zone or settings
  // change), and an empty log.
  void UseTimings(const Timings& timings, int firstMinute = Hm(0, 0)) {
    // The first check runs at second 30, mid-minute, as a program started then would. It must come
    // before the timings are replaced, or the check would recompute them over the test's values.
    FullCheckAt(firstMinute, 30);
    testing::UseTimingsEveryDay(state, timings.data());
    // Clearing the log lets each test see only the lines of the checks it runs itself.
    shell.log.clear();
  }

  // Full checks for every minute from `first` to `last`; returns the alert
  // lines, each prefixed with "HH:MM ".
  Log AlertsBetween(int first, int last) {
    // Each minute gets its own log, so a line is stamped with the minute whose check wrote it.
    Log alerts;
    for (int m = first; m <= last; ++m) {
      shell.log.clear();
      FullCheckAt(m);
      for (const std::string& line : shell.log) {
        // rfind(prefix, 0) == 0 is a starts-with test. Tips, progress lines, wake-up lines and
        // "close" are dropped because they come with every check and are not alerts.
        if (line.rfind("tip:", 0) == 0 || line.rfind("progress:", 0) == 0 ||
            line.rfind("wake", 0) == 0 || line == "close")
          continue;
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%02d:%02d ", m / 60, m % 60);
        alerts.push_back(stamp + line);
      }
    }
    return alerts;
  }

  // Computes the expected timings on an AstroState of its own, apart from the scheduler's state,
  // so a test can compare what the scheduler computed with what the engine gives. GetPrayerTime
  // takes kinds from 1, while the array counts from 0, hence i + 1 here and t[kind - 1] in the
  // tests.
  Timings EngineTimings(int zone, int year, int month, int day, int latitude = kLatitude) const {
    AstroState s;
    SetLocation(s, static_cast<int16_t>(latitude), kLongitude, static_cast<int16_t>(zone));
    SetDate(s, static_cast<int16_t>(day), static_cast<int16_t>(month),
            static_cast<int16_t>(year));
    Timings t;
    for (int i = 0; i < 10; ++i) t[i] = GetPrayerTime(s, i + 1);
    return t;
  }

  // Copies the scheduler's first ten timings into an array so they can be compared with
  // EngineTimings or kDay in one EXPECT_EQ.
  Timings Today() const {
    Timings t;
    for (int i = 0; i < 10; ++i) t[i] = state.TodayTimings[i];
    return t;
  }

  // Destroyed last among the members, so the ini file stays in place for as long as state and
  // shell exist.
  TempFolder folder;
  ProgramState state;
  FakeShell shell;
  ShellServices io;
};

// Each pass of the loop is one second. From 12:00:30, 180 seconds reach 12:03:29, so the expected
// checks are the one at start and then one at second 1 of 12:01, 12:02 and 12:03.
TEST_F(SchedulerTest, StartedMidMinuteChecksAtOnceThenAtSecondOne) {
  SetClock(Hm(12, 0), 30);
  std::vector<std::string> checks;
  uint32_t seen = 0;
  for (int tick = 0; tick < 3 * 60; ++tick) {
    Tick(state, io);
    // fullCheckCount rises once for each full check. Only ticks that raise it are recorded, with
    // the clock time at which they ran.
    if (state.fullCheckCount != seen) {
      seen = state.fullCheckCount;
      char stamp[40];
      std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d", shell.now.hour, shell.now.minute,
                    shell.now.second);
      checks.push_back(stamp);
    }
    // Advances the clock by one second through seconds of the day. For example, 12:00:59 gives s =
    // 43260, which is minute 721, second 0, that is 12:01:00.
    const int s = Hm(shell.now.hour, shell.now.minute) * 60 + shell.now.second + 1;
    SetClock(s / 60, s % 60);
  }
  EXPECT_EQ(checks, (std::vector<std::string>{"12:00:30", "12:01:01", "12:02:01", "12:03:01"}));
}

TEST_F(SchedulerTest, FirstFullCheckFiresTheAlertOfTheStartMinute) {
  const Timings t = EngineTimings(kZone, 2014, 3, 10);
  // Starting inside the ZUHR minute proves the first check at second 30 still fires that minute's
  // adhan and computes today's timings from the settings.
  SetClock(t[kZuhr - 1], 30);
  Tick(state, io);
  EXPECT_EQ(shell.Lines("balloon:1:"), (Log{"balloon:1:ZUHR:Adhan Time..."}));
  EXPECT_EQ(Today(), t);
}

// A Save in Calculation Parameters runs another full check in the minute
// whose adhan has just come: the adhan comes once.
TEST_F(SchedulerTest, ASaveInTheAdhanMinuteDoesNotRepeatIt) {
  const Timings t = EngineTimings(kZone, 2014, 3, 10);
  FullCheckAt(t[kZuhr - 1]);
  ASSERT_EQ(shell.Lines("balloon:1:"), (Log{"balloon:1:ZUHR:Adhan Time..."}));
  shell.log.clear();
  // true asks for a recomputation, as a Save with new parameters does. The check at second 40 of
  // the same minute must not fire the adhan again.
  SchedulerRequestFor(state).fullCheck(true);  // as Save asks
  FullCheckAt(t[kZuhr - 1], 40);
  SchedulerRequestFor(state).fullCheck(false);  // as Save asks with no new timings
  FullCheckAt(t[kZuhr - 1], 50);
  // Three checks ran, at seconds 1, 40 and 50, and the log cleared before the second holds no
  // balloon from the last two.
  EXPECT_EQ(state.fullCheckCount, 3u);
  EXPECT_TRUE(shell.Lines("balloon:1:").empty());
  // The same minute of the next day is another minute.
  SetDay(2014, 3, 11, 2);
  // Same minute of day but a new date, so the ZUHR adhan fires again.
  FullCheckAt(EngineTimings(kZone, 2014, 3, 11)[kZuhr - 1]);
  EXPECT_EQ(shell.Lines("balloon:1:"), (Log{"balloon:1:ZUHR:Adhan Time..."}));
}

TEST_F(SchedulerTest, TipNamesTheTimingOfItsMinuteThenTheNext) {
  state.options.showAllRemainingTimes = true;
  UseTimings(kDay);
  FullCheckAt(Hm(12, 35));
  // ZUHR is named with 0:00 in its own minute, not skipped for ASR-I.
  EXPECT_EQ(shell.tip, "Time remained to ZUHR =  0:00");
  FullCheckAt(Hm(12, 36));
  // One minute later the tip counts to ASR-I at 15:50: 12:36 to 15:50 is 194 minutes, shown as
  // 3:14.
  EXPECT_EQ(shell.tip, "Time remained to ASR-I =  3:14");
}

// now is a minute of the day, showAll picks the tip that names every timing, and asr is the ASR
// kind in use. The tip is the exact text FormatTip must return for kDay.
struct TipCase {
  const char* name;
  int now;
  bool showAll;
  PrayerKind asr;
  const char* tip;
};

class FormatTipTest : public ::testing::TestWithParam<TipCase> {};

TEST_P(FormatTipTest, NamesTheRightTiming) {
  const TipCase& c = GetParam();
  EXPECT_EQ(FormatTip(kDay.data(), c.now, c.showAll, c.asr), c.tip);
}

// Worked on kDay. The short tip skips ISHRAQ and MID-DAY: 06:30 to ZUHR 12:35 is 6:05. It skips
// the unused ASR and FADING, naming SUNSET as MAGHRIB: 17:00 to 18:55 is 1:55. After ISHA it
// counts across midnight: 23:50 to FAJR 05:00 is 310 minutes, shown as 5:10.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTipTest,
    ::testing::Values(
        TipCase{"at_the_timing_minute", Hm(12, 35), true, kAsr1, "Time remained to ZUHR =  0:00"},
        TipCase{"ishraq_next_short_tip_names_zuhr", Hm(6, 30), false, kAsr1,
                "Time remained to ZUHR =  6:05"},
        TipCase{"ishraq_next_full_tip", Hm(6, 30), true, kAsr1, "Time remained to ISHRAQ =  0:25"},
        TipCase{"mid_day_next_short_tip_names_zuhr", Hm(12, 0), false, kAsr1,
                "Time remained to ZUHR =  0:35"},
        TipCase{"asr2_next_with_asr1_in_use_names_maghrib", Hm(16, 0), false, kAsr1,
                "Time remained to MAGHRIB =  2:55"},
        TipCase{"asr1_next_with_asr2_in_use_names_asr2", Hm(15, 0), false, kAsr2,
                "Time remained to ASR-II =  1:40"},
        TipCase{"asr2_next_with_asr2_in_use", Hm(16, 0), false, kAsr2,
                "Time remained to ASR-II =  0:40"},
        TipCase{"fading_next_names_maghrib", Hm(17, 0), false, kAsr1,
                "Time remained to MAGHRIB =  1:55"},
        TipCase{"after_isha_counts_to_fajr_across_midnight", Hm(23, 50), false, kAsr1,
                "Time remained to FAJR =  5:10"},
        TipCase{"sunrise_in_its_own_minute", Hm(6, 10), false, kAsr1,
                "Time remained to SUNRISE =  0:00"}),
    [](const ::testing::TestParamInfo<TipCase>& info) { return std::string(info.param.name); });

TEST(FormatTip, TieKeepsTheLowerIndex) {
  Timings t = kDay;
  // FADING and SUNSET both become 18:55. From 18:00 the tip must name FADING, the lower index,
  // with 55 minutes.
  t[kFading - 1] = t[kSunset - 1];
  EXPECT_EQ(FormatTip(t.data(), Hm(18, 0), true, kAsr1), "Time remained to FADING =  0:55");
}

// now is a minute of the day; span and passed are the length of the current day or night and the
// minutes of it gone by.
struct ProgressCase {
  const char* name;
  int now;
  int span;
  int passed;
};

class ComputeProgressTest : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ComputeProgressTest, ShowsThePassedPartOfDayOrNight) {
  // The noon case is traced as 12:00 − 05:00 = 420 of 835. Midnight is 18:55 to 24:00, 305 of the
  // 605-minute night.
  const ProgressPosition p = ComputeProgress(kDay.data(), GetParam().now);
  EXPECT_EQ(p.span, GetParam().span);
  EXPECT_EQ(p.passed, GetParam().passed);
}

// Day: FAJR 05:00 to SUNSET 18:55, 835 minutes; night: 605 minutes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputeProgressTest,
    ::testing::Values(ProgressCase{"noon", Hm(12, 0), 835, 420},
                      ProgressCase{"fajr_minute_ends_the_night", Hm(5, 0), 605, 605},
                      ProgressCase{"minute_after_fajr", Hm(5, 1), 835, 1},
                      ProgressCase{"sunset_minute_ends_the_day", Hm(18, 55), 835, 835},
                      ProgressCase{"minute_after_sunset", Hm(18, 56), 605, 1},
                      ProgressCase{"midnight", Hm(0, 0), 605, 305}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(SchedulerTest, ProgressBarFollowsTheFullCheck) {
  UseTimings(kDay);
  FullCheckAt(Hm(12, 0));
  // Progress is logged as passed/span, here the same 420 of 835 as the noon case above.
  EXPECT_EQ(shell.Lines("progress:"), (Log{"progress:420/835"}));
}

// adhanAtFajr puts the FAJR adhan at FAJR itself; otherwise it comes fajrAdhan minutes before
// sunrise. expectedMinute is the one minute where the adhan's sound and balloon must appear.
struct FajrCase {
  const char* name;
  bool adhanAtFajr;
  int fajrAdhan;
  int expectedMinute;
};

// Combines the scheduler fixture with a parameter, so each case gets a fresh ProgramState and
// shell.
class FajrRuleTest : public SchedulerTest, public ::testing::WithParamInterface<FajrCase> {};

TEST_P(FajrRuleTest, FajrAdhanFallsInItsMinuteOnly) {
  const FajrCase& c = GetParam();
  state.options.adhanAtFajr = c.adhanAtFajr;
  state.options.fajrAdhanMinutes = c.fajrAdhan;
  UseTimings(kDay);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02d:%02d ", c.expectedMinute / 60, c.expectedMinute % 60);
  // Over 04:30 to 06:30 exactly the sound and then the balloon must come, both in one minute. With
  // sunrise at 06:10, a 60-minute lead gives 05:10 and a 10-minute lead gives 06:00. adhanAtFajr
  // gives 05:00 even with a lead of 60.
  EXPECT_EQ(AlertsBetween(Hm(4, 30), Hm(6, 30)),
            (Log{std::string(stamp) + "wav:ezan.wav",
                 std::string(stamp) + "balloon:1:FAJR:Adhan Time..."}));
}

// Sunrise at 06:10.
INSTANTIATE_TEST_SUITE_P(
    Cases, FajrRuleTest,
    ::testing::Values(FajrCase{"an_hour_before_sunrise", false, 60, Hm(5, 10)},
                      FajrCase{"at_fajr", true, 60, Hm(5, 0)},
                      FajrCase{"ten_minutes_before_sunrise", false, 10, Hm(6, 0)}),
    [](const ::testing::TestParamInfo<FajrCase>& info) { return std::string(info.param.name); });

// Its moment, 90 minutes before a FAJR at 00:30, lies before its date's
// midnight: it comes at 23:00 the evening before, once.
TEST_F(SchedulerTest, PredawnSalawaatBeforeAnEarlyFajrFallsTheEveningBefore) {
  // The predawn moment is FAJR minus 90: 00:30 − 90 is −60, which is 23:00 of the day before.
  state.options.predawnSalawaat = true;
  state.options.predawnSalawaatAdvance = 90;
  Timings t = kDay;
  t[kFajr - 1] = Hm(0, 30);
  UseTimings(t);
  // Only one sound over 22:00 to 23:59, so the moment is neither missed nor repeated near
  // midnight.
  EXPECT_EQ(AlertsBetween(Hm(22, 0), Hm(23, 59)), (Log{"23:00 wav:sala.wav"}));
}

// MID-DAY at 13:10 plus twelve hours is 01:10; less the 20-minute advance, the reminder is due at
// 00:50.
TEST_F(SchedulerTest, MidnightReminderFallsTwelveHoursAfterMidDayLessTheAdvance) {
  state.options.remind = true;
  state.options.reminderAdvance = 20;
  Timings t = kDay;
  // ZUHR moves with MID-DAY so it stays five minutes after it, as in kDay.
  t[kMidDay - 1] = Hm(13, 10);
  t[kZuhr - 1] = Hm(13, 15);
  UseTimings(t);
  EXPECT_EQ(AlertsBetween(Hm(0, 30), Hm(1, 30)),
            (Log{"00:50 balloon:2:Reminder:20 minutes remained to midnight..."}));
}

// Istanbul (UTC+3) at the turn of 2027: MID-DAY is 12:19 on 1 and 2
// January and 12:20 on 3 and 4 January (korvana-cli times --lat 41.01
// --lon 28.95 --tz 3). With an advance of 20 minutes each date's midnight
// reminder falls at MID-DAY + 11:40: 23:59 on 1 and 2 January, then 00:00
// of the next day for 3 and 4 January. The night of 2 to 3 January has one
// reminder, not a second at 00:00 of 3 January.
TEST_F(SchedulerTest, MidnightReminderCrossingMidnightComesOncePerNight) {
  // These values give the place and zone of the comment above, so the engine's own MID-DAY of
  // 12:19 and 12:20 decides the reminder minutes.
  state.calc.longitude = 2895;
  state.calc.timeZone = 180;
  state.options.remind = true;
  state.options.reminderAdvance = 20;
  const std::string line = "balloon:2:Reminder:20 minutes remained to midnight...";
  Log reminders;  // "day HH:MM" of each
  for (int day = 1; day <= 5; ++day) {
    // Weekday counts from Sunday as 0: day 1 gives (1 + 4) % 7 = 5, Friday.
    SetDay(2027, 1, day, (day + 4) % 7);  // 1 January 2027 is a Friday
    for (int m = 0; m < 1440; ++m) {
      shell.log.clear();
      FullCheckAt(m);
      // Counts every matching line, not just whether one appears, so a reminder given twice in one
      // minute would show as two entries.
      for (size_t i = 0; i < shell.Lines(line).size(); ++i) {
        char stamp[40];
        std::snprintf(stamp, sizeof stamp, "%02d %02d:%02d", day, m / 60, m % 60);
        reminders.push_back(stamp);
      }
    }
  }
  // Day 3's reminder falls at 00:00 of the 4th, and day 4's at 00:00 of the 5th. The night of the
  // 2nd to the 3rd has only day 2's reminder at 23:59.
  EXPECT_EQ(reminders, (Log{"01 23:59", "02 23:59", "04 00:00", "05 00:00"}));
}

TEST_F(SchedulerTest, JumuahSalawaatOnFridaysOnly) {
  state.options.jumuahSalawaat = true;
  state.options.jumuahSalawaatAdvance = 60;
  state.WakeUpOn = true;
  // On a Monday the Friday salawaat must not come, even inside its hour.
  UseTimings(kDay);  // Monday
  EXPECT_EQ(AlertsBetween(Hm(11, 0), Hm(12, 0)), Log{});
  // Not examined on Monday: the wake-up time at 11:00 is ZUHR, 12:35 that day.
  FullCheckAt(Hm(11, 0));
  // armedFileTime holds the wake-up time the scheduler armed, read back as a local date and time.
  const LocalDateTime monday = FromLocalFileTime(shell.armedFileTime);
  EXPECT_EQ(monday.day, 10);
  EXPECT_EQ(Hm(monday.hour, monday.minute), Hm(12, 35));

  SetDay(2014, 3, 14, 5);  // Friday
  UseTimings(kDay);
  // On Friday it comes 60 minutes before ZUHR: 12:35 − 60 is 11:35. The wake-up is armed for that
  // moment rather than for ZUHR.
  EXPECT_EQ(AlertsBetween(Hm(11, 0), Hm(12, 0)), (Log{"11:35 wav:sala.wav"}));
  FullCheckAt(Hm(11, 0));
  const LocalDateTime due = FromLocalFileTime(shell.armedFileTime);
  EXPECT_EQ(Hm(due.hour, due.minute), Hm(11, 35));
}

// salawaatTimes has one character per salawaat moment, "1" selecting it. In the order of the
// expected lines those are 04:40, 05:50, 12:10, 15:25, 18:28 and 19:58. So "101011" selects the
// first, third, fifth and sixth.
struct ReminderDayCase {
  const char* name;
  bool remind;
  bool useSalawaat;
  bool useAsr2;
  int calcMode;
  const char* salawaatTimes;
  Log expected;
};

class ReminderDayTest : public SchedulerTest,
                        public ::testing::WithParamInterface<ReminderDayCase> {};

TEST_P(ReminderDayTest, RemindersOfAWholeDay) {
  const ReminderDayCase& c = GetParam();
  state.options.remind = c.remind;
  state.options.useSalawaat = c.useSalawaat;
  state.options.useAsr2 = c.useAsr2;
  state.options.salawaatTimes = c.salawaatTimes;
  state.options.reminderFile = "remind.wav";
  // Set directly on the engine state as the parameter push would, so that calcMode decides whether
  // the margins apply.
  state.astro.calcMode = static_cast<int16_t>(c.calcMode);  // as PushCalcParams leaves it
  UseTimings(kDay);
  Log alerts = AlertsBetween(Hm(0, 0), Hm(23, 59));
  // Only reminders here: leave out the adhans.
  Log reminders;
  for (const std::string& line : alerts) {
    // Drops the adhan balloons and the adhan sound so the expectation lists only reminders and
    // salawaat.
    if (line.find("Adhan Time") == std::string::npos && line.find("ezan.wav") == std::string::npos)
      reminders.push_back(line);
  }
  EXPECT_EQ(reminders, c.expected);
}

// Default margins FAJR -2, SUNRISE -7, ZUHR 5, ASR 5, FADING 0, MAGHRIB 7,
// ISHA 2 (minutes); advance 20.
const char kPerform[] = "balloon:2:Please perform your prayer...:20 minutes left for the ";
// Traced on kDay with an advance of 20. ISHA ends at FAJR: 05:00 − 20 = 04:40, the negative FAJR
// margin not added. ZUHR ends at ASR-I: 15:50 − 20 − 5 = 15:25, or 15:30 in mode 0. MAGHRIB ends
// at ISHA: 20:20 − 20 − 2 = 19:58. Makrouh is FADING 18:05 − 20 = 17:45. With ASR-II in use, ZUHR
// ends at 16:40 − 25 = 16:15.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReminderDayTest,
    ::testing::Values(
        ReminderDayCase{"reminders_and_selected_salawaat", true, true, false, 4, "101011",
                        {"00:10 balloon:2:Reminder:20 minutes remained to midnight...",
                         "04:40 wav:remind.wav", std::string("04:40 ") + kPerform + "ISHA prayer!",
                         std::string("05:50 ") + kPerform + "FAJR prayer!",
                         "12:10 wav:remind.wav",
                         std::string("15:25 ") + kPerform + "ZUHR prayer!",
                         "17:45 balloon:2:Reminder:20 min. remained to makrouh time...",
                         "18:28 wav:remind.wav", std::string("18:28 ") + kPerform + "ASR-I prayer!",
                         "19:58 wav:remind.wav",
                         std::string("19:58 ") + kPerform + "MAGHRIB prayer!"}},
        ReminderDayCase{"asr2_in_use", true, true, true, 4, "000100",
                        {"00:10 balloon:2:Reminder:20 minutes remained to midnight...",
                         std::string("04:40 ") + kPerform + "ISHA prayer!",
                         std::string("05:50 ") + kPerform + "FAJR prayer!",
                         "15:25 balloon:2:Reminder:20 min. remained to ASR-I time...",
                         "16:15 wav:remind.wav", std::string("16:15 ") + kPerform + "ZUHR prayer!",
                         "17:45 balloon:2:Reminder:20 min. remained to makrouh time...",
                         std::string("18:28 ") + kPerform + "ASR-I prayer!",
                         std::string("19:58 ") + kPerform + "MAGHRIB prayer!"}},
        ReminderDayCase{"mode_0_adds_no_margins", true, false, false, 0, "111111",
                        {"00:10 balloon:2:Reminder:20 minutes remained to midnight...",
                         std::string("04:40 ") + kPerform + "ISHA prayer!",
                         std::string("05:50 ") + kPerform + "FAJR prayer!",
                         std::string("15:30 ") + kPerform + "ZUHR prayer!",
                         "17:45 balloon:2:Reminder:20 min. remained to makrouh time...",
                         std::string("18:35 ") + kPerform + "ASR-I prayer!",
                         std::string("20:00 ") + kPerform + "MAGHRIB prayer!"}},
        ReminderDayCase{"salawaat_without_reminders", false, true, false, 4, "111111",
                        {"04:40 wav:remind.wav", "05:50 wav:remind.wav", "12:10 wav:remind.wav",
                         "15:25 wav:remind.wav", "18:28 wav:remind.wav", "19:58 wav:remind.wav"}}),
    [](const ::testing::TestParamInfo<ReminderDayCase>& info) {
      return std::string(info.param.name);
    });

// fajrMargin is written into the engine's margins; expectedMinute is where the ISHA reminder must
// fall before a FAJR of 05:00.
struct LeadCase {
  const char* name;
  int16_t fajrMargin;
  int reminderAdvance;
  int expectedMinute;
};

class ReminderLeadTest : public SchedulerTest, public ::testing::WithParamInterface<LeadCase> {};

TEST_P(ReminderLeadTest, ReminderBeforeFajrNamesIsha) {
  const LeadCase& c = GetParam();
  state.options.remind = true;
  state.options.reminderAdvance = c.reminderAdvance;
  // The margins array is indexed by the kind itself here, unlike the timing arrays, which take
  // kind − 1.
  state.astro.margins[kFajr] = c.fajrMargin;
  UseTimings(kDay);
  char line[120];
  std::snprintf(line, sizeof line,
                "%02d:%02d balloon:2:Please perform your prayer...:%d minutes left for the ISHA "
                "prayer!",
                c.expectedMinute / 60, c.expectedMinute % 60, c.reminderAdvance);
  // With margin 10 and advance 20, 05:00 − 30 is 04:30. A margin of −2 adds nothing, so 04:40. An
  // advance of 0 puts the reminder in the FAJR minute itself.
  EXPECT_EQ(AlertsBetween(Hm(4, 0), Hm(5, 0)), (Log{line}));
}

// FAJR is 05:00 as displayed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReminderLeadTest,
    ::testing::Values(LeadCase{"margin_10_adds_to_the_advance", 10, 20, Hm(4, 30)},
                      LeadCase{"negative_margin_is_not_added", -2, 20, Hm(4, 40)},
                      LeadCase{"advance_0_in_the_timing_minute", -2, 0, Hm(5, 0)}),
    [](const ::testing::TestParamInfo<LeadCase>& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, ZoneChangeWithAMinuteChangeRecomputesTheTimings) {
  UseTimings(kDay);
  // A zone change alone starts nothing; the next check, in a new minute, recomputes with UTC+3.
  state.calc.timeZone = kZone + 60;
  FullCheckAt(Hm(0, 1));
  EXPECT_EQ(Today(), EngineTimings(kZone + 60, 2014, 3, 10));
}

TEST_F(SchedulerTest, SettingsChangeWithAMinuteChangeRecomputesTheTimings) {
  UseTimings(kDay);
  // A pending request for recomputation is what makes the next minute's check replace the injected
  // timings.
  SchedulerRequestFor(state).fullCheck(true);  // as PushCalcParams asks
  FullCheckAt(Hm(0, 1));
  EXPECT_EQ(Today(), EngineTimings(kZone, 2014, 3, 10));
}

TEST_F(SchedulerTest, MinuteChangeAloneKeepsTheTimings) {
  UseTimings(kDay);
  FullCheckAt(Hm(0, 1));
  // Without a date, zone or settings change, the injected kDay survives a new minute's check.
  EXPECT_EQ(Today(), kDay);
}

// Rules with a standard offset and daylight saving from one date on.
class DaylightFrom final : public TimeZoneRules {
 public:
  // Dates are packed as yyyymmdd numbers so one integer comparison orders them; 10 March 2014 is
  // 20140310.
  DaylightFrom(int standard, int daylight, int year, int month, int day)
      : standard_(standard), daylight_(daylight), from_(year * 10000 + month * 100 + day) {}
  ZoneOnDate OnDate(int year, int month, int day) const override {
    return {standard_, year * 10000 + month * 100 + day >= from_ ? daylight_ : 0};
  }
  int CurrentStandardOffsetMinutes() const override { return standard_; }
  std::string Name() const override { return "Test/Zone"; }

 private:
  int standard_, daylight_, from_;
};

// The place's own zone decides on the day of the full check: the real-time
// clock's date, or the date the dialog set.
TEST_F(SchedulerTest, PlaceZoneRulesOfTheDay) {
  // 330 is UTC+5:30; with the 60 minutes of daylight the zone on the 10th is 390.
  const DaylightFrom rules(330, 60, 2014, 3, 10);  // shell.now is 2014-03-10
  shell.placeZoneName = "Test/Zone";
  shell.placeZone = &rules;
  // Zone 0 shows the place's rules stand in for the fixed zone while its name matches.
  state.calc.timeZone = 0;
  state.calc.timeZoneName = "Test/Zone";
  state.calc.daylightSaving = 1;
  FullCheckAt(Hm(0, 0));
  EXPECT_EQ(state.astro.timeZone, 390);
  EXPECT_EQ(Today(), EngineTimings(390, 2014, 3, 10));

  // Out of real-time mode the set date rules: on the 9th the rules give no daylight, so the zone
  // is the standard 330.
  state.RealTimeMode = false;  // a day before the rules' change
  state.CurrentDateTime.day = 9;
  state.TickCountdown = 0;
  Tick(state, io);
  EXPECT_EQ(state.astro.timeZone, 330);

  // The system's daylight flag is off now, yet the zone is 390, so the set date, the 11th, decides
  // under the place's rules.
  state.calc.windowsDaylightSaving = 1;  // the system's, judged on the date set
  state.CurrentDateTime.day = 11;
  shell.zone.daylightNow = false;
  state.TickCountdown = 0;
  Tick(state, io);
  EXPECT_EQ(state.astro.timeZone, 390);
  state.calc.windowsDaylightSaving = 0;

  // An unknown zone name falls back to the fixed zone 0 plus the one hour of daylightSaving,
  // giving 60.
  state.calc.timeZoneName = "Other/Zone";  // unknown: Time Zone and a fixed hour
  state.TickCountdown = 0;
  Tick(state, io);
  EXPECT_EQ(state.astro.timeZone, 60);
}

TEST_F(SchedulerTest, SystemZoneAndDaylightSavingWhenAskedFor) {
  state.calc.windowsTimeZone = 1;
  state.calc.windowsDaylightSaving = 1;
  // The bias counts minutes west of UTC, so −60 is UTC+1. With the system's daylight on, the zone
  // is 60 + 60 = 120.
  shell.zone.bias = -60;  // UTC+1
  shell.zone.daylightNow = true;
  FullCheckAt(Hm(0, 0));
  EXPECT_EQ(state.astro.timeZone, 120);
  EXPECT_EQ(Today(), EngineTimings(120, 2014, 3, 10));
}

// The fields mirror the settings and system zone inputs of EffectiveTimeZone; expected is its
// result in minutes east of UTC.
struct ZoneCase {
  const char* name;
  int windowsTz, timeZone, windowsDls, dls;
  int32_t bias, standardBias;
  bool daylightNow;
  int32_t expected;
};

class EffectiveTimeZoneTest : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(EffectiveTimeZoneTest, AddsDaylightSavingToTheChosenOffset) {
  const ZoneCase& c = GetParam();
  CalcParams calc;
  calc.windowsTimeZone = c.windowsTz;
  calc.timeZone = c.timeZone;
  calc.windowsDaylightSaving = c.windowsDls;
  calc.daylightSaving = c.dls;
  TimeZoneInfo zone;
  zone.bias = c.bias;
  zone.standardBias = c.standardBias;
  zone.daylightNow = c.daylightNow;
  EXPECT_EQ(EffectiveTimeZone(calc, zone), c.expected);
}

// A system zone uses −(bias + standardBias): 300 + 60 gives −360. When windowsDls is set, the
// system's daylight flag decides and dls is ignored, so the last of those cases keeps 60. Settings
// daylight adds 60 to the settings zone: −300 gives −240.
INSTANTIATE_TEST_SUITE_P(
    Cases, EffectiveTimeZoneTest,
    ::testing::Values(ZoneCase{"settings_only", 0, 180, 0, 0, -60, 0, true, 180},
                      ZoneCase{"settings_with_dls", 0, -300, 0, 1, 0, 0, false, -240},
                      ZoneCase{"system_zone", 1, 180, 0, 0, -330, 0, true, 330},
                      ZoneCase{"system_zone_with_standard_bias", 1, 0, 0, 0, 300, 60, false, -360},
                      ZoneCase{"system_daylight_on", 0, 60, 1, 0, 0, 0, true, 120},
                      ZoneCase{"system_daylight_off", 0, 60, 1, 1, 0, 0, false, 60},
                      // "DLS" is on or off: any value but 0 adds one hour.
                      ZoneCase{"dls_2_adds_one_hour", 0, 180, 0, 2, 0, 0, false, 240},
                      ZoneCase{"dls_minus_1_adds_one_hour", 0, 180, 0, -1, 0, 0, false, 240},
                      ZoneCase{"dls_far_beyond_adds_one_hour", 0, 180, 0, 99999999, 0, 0,
                               false, 240},
                      ZoneCase{"dls_lowest_int_adds_one_hour", 0, 180, 0, INT32_MIN, 0, 0,
                               false, 240}),
    [](const ::testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.name); });

// With the rules of the place's own zone for the day.
TEST(EffectiveTimeZone, PlaceRulesStandForTimeZoneAndDls) {
  // Each case sets the system switches, the settings daylight and the place's offsets for the day;
  // expected is the zone in minutes east.
  const struct {
    const char* name;
    int windowsTz, windowsDls, dls;
    bool systemDaylightNow;
    ZoneOnDate place;
    int32_t expected;
  } cases[] = {
      {"place_summer", 0, 0, 1, false, {0, 60}, 60},
      {"place_winter", 0, 0, 1, true, {0, 0}, 0},
      {"dls_off_keeps_standard", 0, 0, 0, false, {0, 60}, 0},
      {"half_hour_zone_with_daylight", 0, 0, 1, false, {570, 60}, 630},
      {"half_hour_daylight", 0, 0, 1, false, {630, 30}, 660},
      {"system_standard_place_daylight", 1, 0, 1, false, {0, 60}, 180},
      {"system_daylight_over_place", 0, 1, 1, false, {0, 60}, 0},
      {"system_daylight_on", 0, 1, 0, true, {600, 0}, 660},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CalcParams calc;
    calc.timeZone = -300;  // never used: the place's rules stand for it
    calc.windowsTimeZone = c.windowsTz;
    calc.windowsDaylightSaving = c.windowsDls;
    calc.daylightSaving = c.dls;
    TimeZoneInfo system;
    system.bias = -120;  // UTC+2
    system.daylightNow = c.systemDaylightNow;
    EXPECT_EQ(EffectiveTimeZone(calc, system, c.place), c.expected);
  }
}

TEST_F(SchedulerTest, WakeUpAimsAtTheNextSalawaatOrAdhan) {
  state.WakeUpOn = true;
  // A nonzero millisecond shows the armed time keeps the clock's second and millisecond, replacing
  // only the hour and minute.
  shell.now.millisecond = 250;
  UseTimings(kDay);
  FullCheckAt(Hm(12, 0));
  LocalDateTime due = shell.now;
  due.hour = 12;
  due.minute = 35;
  EXPECT_EQ(shell.armedFileTime, LocalFileTime(due));
  // NextAlertMinute records the moment aimed at, here ZUHR at 12:35, the first after 12:00 on
  // kDay.
  EXPECT_EQ(state.NextAlertMinute, Hm(12, 35));
}

TEST_F(SchedulerTest, WakeUpWithNoMomentLeftTodayAimsShortOfTomorrowsFirst) {
  state.WakeUpOn = true;
  // With the predawn salawaat on, 03:30 is the earliest moment of kDay, the target once nothing is
  // left today.
  state.options.predawnSalawaat = true;  // 03:30, the earliest moment
  UseTimings(kDay);
  FullCheckAt(Hm(21, 0));
  // 200 << 32 units of 100 ns is 85,899.34592 s: 500.65408 s short of a day.
  const LocalDateTime tomorrow = {2014, 3, 2, 11, 3, 30, 1, 0};
  // 24 hours is 864,000,000,000 units; less 200 << 32 = 858,993,459,200 this leaves 5,006,540,800.
  constexpr int64_t kShortOfADay = 5006540800;  // 100-ns units
  EXPECT_EQ(shell.armedFileTime, LocalFileTime(tomorrow) - kShortOfADay);
  // kNoAlertMinute marks that no moment remains today, while EarliestAlertMinute keeps 03:30 for
  // tomorrow.
  EXPECT_EQ(state.NextAlertMinute, kNoAlertMinute);
  EXPECT_EQ(state.EarliestAlertMinute, Hm(3, 30));
}

TEST_F(SchedulerTest, WakeUpIsCancelledWhenAnySwitchIsOff) {
  UseTimings(kDay);
  state.WakeUpOn = true;
  state.AdhanSalawaatOn = false;
  FullCheckAt(Hm(12, 0));
  state.AdhanSalawaatOn = true;
  state.WakeUpOn = false;
  FullCheckAt(Hm(12, 1));
  // Each switch turned off cancels the wake-up on its own, so both checks log a cancel.
  EXPECT_EQ(shell.Lines("wake"), (Log{"wake-cancel", "wake-cancel"}));
}

TEST_F(SchedulerTest, WakeUpNotSupportedGraysTheMenuItem) {
  state.WakeUpOn = true;
  shell.wakeUpAnswer = WakeUpResult::kNotSupported;
  UseTimings(kDay);
  FullCheckAt(Hm(12, 0));
  // Menu item 1149 is grayed when the wake-up answer is not supported, and the state remembers the
  // answer.
  EXPECT_EQ(shell.Lines("menu:"), (Log{"menu:1149:off"}));
  EXPECT_TRUE(state.wakeUpUnsupported);
}

TEST_F(SchedulerTest, WithoutRealTimeModeChecksRunOnlyOnRequest) {
  state.RealTimeMode = false;
  state.WakeUpOn = true;
  const Timings t = EngineTimings(kZone, 2014, 3, 10);
  // Fields run year, month, weekday, day, hour, minute, second, millisecond: Monday 10 March 2014
  // at ZUHR.
  state.CurrentDateTime = {2014, 3, 1, 10, static_cast<uint16_t>(t[kZuhr - 1] / 60),
                           static_cast<uint16_t>(t[kZuhr - 1] % 60), 0, 0};
  // The shell clock is set far from the set date; the engine year of 2014 at the end shows it was
  // not used.
  shell.now = {2020, 1, 3, 1, 7, 7, 7, 0};  // the real clock is not read
  Tick(state, io);
  // Out of real-time mode the countdown rests at −1, so no later tick runs a check by itself.
  EXPECT_EQ(state.TickCountdown, -1);
  for (int i = 0; i < 200; ++i) Tick(state, io);
  EXPECT_EQ(state.fullCheckCount, 1u);
  OnTimeChange(state);  // asks for a check; the minute was evaluated already
  Tick(state, io);
  EXPECT_EQ(state.fullCheckCount, 2u);
  EXPECT_EQ(shell.Lines("balloon:1:"), (Log{"balloon:1:ZUHR:Adhan Time..."}));
  // Only one wake-up line, a cancel, is expected in this mode.
  EXPECT_EQ(shell.Lines("wake"), (Log{"wake-cancel"}));
  EXPECT_EQ(state.astro.year, 2014);
}

TEST_F(SchedulerTest, DisplayChangeInTheAdhanMinuteEvaluatesItAgain) {
  UseTimings(kDay);
  FullCheckAt(Hm(12, 35), 1);
  SetClock(Hm(12, 35), 30);
  // A display change asks for the current minute to be evaluated again, so the adhan balloon comes
  // a second time.
  OnDisplayChange(state);
  Tick(state, io);
  EXPECT_EQ(shell.Lines("balloon:1:"),
            (Log{"balloon:1:ZUHR:Adhan Time...", "balloon:1:ZUHR:Adhan Time..."}));
}

TEST_F(SchedulerTest, TimeChangeInTheSameMinuteEvaluatesNothingAgain) {
  UseTimings(kDay);
  FullCheckAt(Hm(12, 35), 1);
  SetClock(Hm(12, 35), 40);
  OnTimeChange(state);
  Tick(state, io);
  EXPECT_EQ(shell.Lines("balloon:1:").size(), 1u);
  // Nothing is fired again, and the countdown is left at 20 from second 40.
  EXPECT_EQ(state.TickCountdown, 20);
}

TEST_F(SchedulerTest, DisplayChangeKeepsAPendingRecomputation) {
  UseTimings(kDay);
  // The recomputation is asked for before the display change; the later request must not replace
  // it.
  state.calc.latitude = -3387;  // the settings change, then the display
  SchedulerRequestFor(state).fullCheck(true);
  OnDisplayChange(state);
  SetClock(Hm(0, 0), 40);
  Tick(state, io);
  // Timings follow the new latitude, so the pending recomputation survived the display change.
  EXPECT_EQ(Today(), EngineTimings(kZone, 2014, 3, 10, -3387));
}

TEST_F(SchedulerTest, HolyDayWarningOncePerDateAlsoAcrossRestarts) {
  state.MessageMode = kMessagesBox;
  SetDay(2014, 1, 11, 6);  // the 12th is Mawlid-al Nabi
  // Two checks on the same date; the warning about the 12th must appear only once.
  FullCheckAt(Hm(0, 0), 1);
  FullCheckAt(Hm(0, 1), 1);
  const Log warning = {
      "box:Holy Day Warning:Tomorrow is  Mawlid-al Nabi !|unowned,warning"};
  EXPECT_EQ(shell.Lines("box:"), warning);
  // The date warned about is stored in the ini file as dd/mm/yyyy, the eve of the holy day.
  EXPECT_EQ(ReadLastHolyDay(state.iniPath), "11/01/2014");

  // A new ProgramState reading the same ini file: the stored date keeps it from warning again.
  ProgramState restarted;  // the program starts again the same day
  restarted.iniPath = state.iniPath;
  restarted.calc = state.calc;
  SetClock(Hm(10, 0), 30);
  Tick(restarted, io);
  // The log was never cleared, so equality with one line means no second box appeared.
  EXPECT_EQ(shell.Lines("box:"), warning);

  SetDay(2014, 1, 12, 7);  // the 13th is an ordinary day
  FullCheckAt(Hm(0, 0), 1);
  // The 13th is an ordinary day, so still only the first warning.
  EXPECT_EQ(shell.Lines("box:"), warning);
}

TEST_F(SchedulerTest, HolyDayWarningAsABalloon) {
  SetDay(2014, 6, 27, 5);  // the 28th is the first day of Ramadhan
  FullCheckAt(Hm(0, 0), 1);
  // In balloon mode the warning is a type-2 balloon with the same text as the box.
  EXPECT_EQ(shell.Lines("balloon:"),
            (Log{"balloon:2:Holy Day Warning:Tomorrow is  1. Day of Ramadhan !"}));
}

TEST_F(SchedulerTest, HolyDayWarningFollowsTheHijriCalendar) {
  const struct {
    const char* name;
    int16_t calendar, adjustment;
    int year, month, day, weekday;
  } cases[] = {
      // Umm al-Qura began Ramadhan 1445 on Monday 11 March 2024.
      {"umm_al_qura", kHijriUmmAlQura, 0, 2024, 3, 10, 0},
      // The engine's rule began Ramadhan 1435 on 28 June 2014; +1 a day before.
      {"astronomical_plus_one", kHijriAstronomical, 1, 2014, 6, 26, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shell.log.clear();
    // The calendar and its day adjustment decide which Gregorian eve warns of Ramadhan.
    SetHijriCalendar(state.astro, c.calendar, c.adjustment);
    SetDay(c.year, c.month, c.day, c.weekday);
    FullCheckAt(Hm(0, 0), 1);
    EXPECT_EQ(shell.Lines("balloon:"),
              (Log{"balloon:2:Holy Day Warning:Tomorrow is  1. Day of Ramadhan !"}));
  }
}

TEST_F(SchedulerTest, NestedChecksInsideAnAlertWindowFireEachMinuteOnce) {
  state.MessageMode = kMessagesBox;
  state.options.remind = true;
  state.options.showAllRemainingTimes = true;
  Timings t = kDay;
  // The makrouh reminder is due at FADING 12:56 − 20 = 12:36, inside the two minutes the adhan box
  // stays open.
  t[kFading - 1] = Hm(12, 56);  // makrouh reminder at 12:36
  t[kSunset - 1] = Hm(13, 0);
  UseTimings(t);
  // The adhan box stays open for two minutes; the timer keeps ticking.
  shell.whileModal = [&] {
    for (int i = 0; i < 120; ++i) {
      const int s = Hm(shell.now.hour, shell.now.minute) * 60 + shell.now.second + 1;
      SetClock(s / 60, s % 60);
      Tick(state, io);
    }
  };
  FullCheckAt(Hm(12, 35), 1);
  Log alerts;
  for (const std::string& line : shell.log) {
    // Keeps each box only up to the second line break, after position 14, so the expectation does
    // not depend on the rest of its text.
    if (line.rfind("box:", 0) == 0) alerts.push_back(line.substr(0, line.find('\n', 14)));
    if (line == "close" || line.rfind("wav:", 0) == 0 || line == "stop-wav")
      alerts.push_back(line);
  }
  // Order matters: the 12:36 reminder box opens inside the adhan box, and the adhan's closing
  // sound plays only after both.
  EXPECT_EQ(alerts, (Log{"close", "wav:ezan.wav", "box:Korvana:\n\tZUHR ADHAN TIME...", "close",
                         "box:Korvana:20 min. remained to makrouh time..."
                         "|unowned,system-modal,warning,closable",
                         "stop-wav", "wav:ezandua.wav"}));
  // The tip is the newest check's (12:37), not the outer one's.
  EXPECT_EQ(shell.tip, "Time remained to FADING =  0:19");
  EXPECT_EQ(shell.Lines("tip:").back(), "tip:Time remained to FADING =  0:19");
}

TEST_F(SchedulerTest, TimingDialogAndGraphicAreRefreshedByEachCheckWithWork) {
  // 77 is a window handle and 1031 a graphics command, checked only by being passed through.
  state.TimingDialogWindow = 77;
  state.LastGraphicsCommand = 1031;
  UseTimings(kDay);
  FullCheckAt(Hm(9, 0), 1);
  // A second check in the same minute finds nothing to do, so neither refresh repeats.
  FullCheckAt(Hm(9, 0), 30);  // same minute: nothing to do
  EXPECT_EQ(shell.Lines("timing-dialog:"), (Log{"timing-dialog:77"}));
  EXPECT_EQ(shell.Lines("post:"), (Log{"post:1031"}));
}

TEST_F(SchedulerTest, ClockCorrectionRunsAtTheFullHour) {
  state.options.automaticClockCorrection = true;
  UseTimings(kDay);
  const Log alerts = AlertsBetween(Hm(12, 58), Hm(13, 2));
  // At the full hour, menu item 1041 is turned off around the correction and on again, and only
  // then.
  EXPECT_EQ(alerts, (Log{"13:00 menu:1041:off", "13:00 clock-correction", "13:00 menu:1041:on"}));
}

// mode picks the wallpaper; period is the minutes between renders the callback asks for.
struct WallpaperCase {
  const char* name;
  int mode;
  int period;
};

class WallpaperTest : public SchedulerTest, public ::testing::WithParamInterface<WallpaperCase> {};

TEST_P(WallpaperTest, RefreshedEachPeriodAndAfterTheClockGoesBack) {
  state.WallpaperMode = GetParam().mode;
  shell.onWallpaper = [&] {
    // Each render moves the next refresh one period on, in universal minutes, as the renderer
    // would.
    state.NextWallpaperRefresh = UniversalMinuteCount(state.astro) + GetParam().period;
  };
  UseTimings(kDay, Hm(8, 0));
  state.NextWallpaperRefresh = UniversalMinuteCount(state.astro) + GetParam().period;
  std::vector<int> renders;
  for (int m = Hm(8, 1); m <= Hm(10, 0); ++m) {
    shell.log.clear();
    FullCheckAt(m);
    if (!shell.Lines("wallpaper").empty()) renders.push_back(m - Hm(8, 0));
  }
  ASSERT_FALSE(renders.empty());
  // Renders must come exactly at 1, 2, … periods after 08:00; none early, none missing.
  for (size_t i = 0; i < renders.size(); ++i)
    EXPECT_EQ(renders[i], GetParam().period * static_cast<int>(i + 1));
  shell.log.clear();
  // From 10:00 the clock goes back to 08:30, well before the next refresh. One render is still
  // expected.
  FullCheckAt(Hm(8, 30));  // set back by 90 minutes
  EXPECT_EQ(shell.Lines("wallpaper").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, WallpaperTest,
                         ::testing::Values(WallpaperCase{"moon_hourly", 1, 60},
                                           WallpaperCase{"earth_every_5_minutes", 2, 5},
                                           WallpaperCase{"globe_every_5_minutes", 3, 5}),
                         [](const ::testing::TestParamInfo<WallpaperCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(SchedulerTest, DisplayChangeRendersTheWallpaperAgain) {
  state.WallpaperMode = 1;
  shell.onWallpaper = [&] { state.NextWallpaperRefresh = UniversalMinuteCount(state.astro) + 60; };
  UseTimings(kDay, Hm(8, 0));
  state.NextWallpaperRefresh = UniversalMinuteCount(state.astro) + 60;
  // The next refresh is an hour away, yet a display change alone brings a render.
  OnDisplayChange(state);
  SetClock(Hm(8, 0), 45);
  Tick(state, io);
  EXPECT_EQ(shell.Lines("wallpaper").size(), 1u);
}

TEST_F(SchedulerTest, ReportsHoldTheChecksAndReleaseThem) {
  UseTimings(kDay);
  HoldFullChecks(state);
  // Holding pushes the countdown to at least 9, so no check runs while a report uses the engine.
  EXPECT_GE(state.TickCountdown, 9);
  SetDate(state.astro, 1, 1, 2015);  // a report walks the engine elsewhere
  ReleaseFullChecks(state);
  FullCheckAt(Hm(0, 1));
  // After release the next check puts the engine back on the current date and recomputes today's
  // timings.
  EXPECT_EQ(state.astro.year, 2014);
  EXPECT_EQ(state.astro.day, 10);
  EXPECT_EQ(Today(), EngineTimings(kZone, 2014, 3, 10));
}

TEST(CheckAlertMoment, RecordsEarliestAndNextAndTellsTheCurrentMinute) {
  AlertMoments m;
  // A moment after now only updates next, returning false: 700 first, then 650 replaces it.
  EXPECT_FALSE(CheckAlertMoment(m, 600, 700));
  EXPECT_TRUE(CheckAlertMoment(m, 600, 600));
  EXPECT_FALSE(CheckAlertMoment(m, 600, 650));
  // A moment of −60, 23:00 of the evening before, is neither the current minute nor recorded as
  // earliest.
  EXPECT_FALSE(CheckAlertMoment(m, 600, -60));  // 23:00
  // A moment one day on, 600 + 1440, also counts as the current minute.
  EXPECT_TRUE(CheckAlertMoment(m, 600, 600 + 1440));
  EXPECT_EQ(m.earliest, 600);
  EXPECT_EQ(m.next, 650);
}

}  // namespace
}  // namespace korvana
