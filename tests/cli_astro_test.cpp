/*
 * Runs the astro and hijri commands in process through RunCommand, which hands each command string
 * streams and returns its exit status with both outputs. The astro tests check fixed rows for
 * Istanbul, the one optional line after the fifteen rows, values taken from a settings file, and
 * the approximate mark on the compass drift. The hijri tests check the date line, the holy-day
 * line, the choice of calendar and the day adjustment, whether given as options or read from a
 * settings file. BadUsage checks that a usage error gives status 2, error text and nothing on
 * standard output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>

#include "cli/commands.h"
#include "dialogs/timing_rows.h"
#include "engine/astro_state.h"
#include "temp_folder.h"

namespace korvana::cli {
namespace {

struct Result {
  int status;
  std::string out, err;
};

// Takes any command with the shared signature, so astro and hijri cases can share one table; since
// the streams are string streams, nothing reaches the console.
Result RunCommand(int (*command)(const Args&, std::ostream&, std::ostream&), const Args& args) {
  std::ostringstream out, err;
  const int status = command(args, out, err);
  return {status, out.str(), err.str()};
}

// Istanbul with a fixed +3 offset; tests append a date and a time through With.
const Args kIstanbul = {"--lat", "41.01", "--lon", "28.97", "--tz", "3"};

// Takes the base arguments by value and appends to the copy, so kIstanbul is the same in every
// test.
Args With(Args args, std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

TEST(CliAstro, RowsAndMoonLine) {
  const Result r = RunCommand(RunAstroCommand, With(kIstanbul, {"--date", "2014-07-05", "--time", "20:00"}));
  ASSERT_EQ(r.status, 0) << r.err;
  const char* kLines[] = {
      "QIBLA      = 151.6\xC2\xB0\n",
      "Geomag. Flux   =  24.7 \xC2\xB5T\n",
      "Moon Phase     =  92.3\xC2\xB0\n",
      "Moon Illumin.  =  52.0 %\n",
      "Moon Elevation =  39.7\xC2\xB0\n",
      "Moon Azimuth   = 197.4\xC2\xB0\n",
  };
  for (const char* line : kLines) EXPECT_NE(r.out.find(line), std::string::npos) << line;
  // Fifteen rows, then the moon line last.
  EXPECT_EQ(r.out.rfind("QIBLA", 0), 0u);
  const std::string kMoonLine = ">> Moon visible from here\n";
  ASSERT_GE(r.out.size(), kMoonLine.size());
  EXPECT_EQ(r.out.substr(r.out.size() - kMoonLine.size()), kMoonLine);
  // Fifteen rows plus the moon line make sixteen newlines, which leaves no room for any other
  // line.
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 16);
}

// The line after the rows depends on the moment: a crescent too thin gives no line, so the
// fifteenth row (Time Equation) ends the output, and an eclipse line takes the place of the
// visibility line. No place is given, so these cases run on the command's default location.
TEST(CliAstro, MoonLineOnlyWhenNotEmpty) {
  const struct {
    const char* name;
    const char* date;
    const char* time;
    const char* lastLine;
    int lines;
  } cases[] = {
      {"too_thin_no_line", "2015-03-20", "06:00", "Time Equation  = ", 15},
      {"solar_eclipse", "2015-03-20", "09:46", ">>  SUN eclipse  %56  <<\n", 16},
      {"lunar_eclipse", "2014-04-15", "07:46", ">>  MOON eclipse  %95  <<\n", 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = RunCommand(RunAstroCommand, {"--date", c.date, "--time", c.time});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), c.lines);
    // Searching backward from size - 2 skips the final newline and finds the one before the last
    // line, and + 1 moves to that line's start; with a single line rfind gives npos, and npos + 1
    // wraps to 0.
    const size_t lastStart = r.out.rfind('\n', r.out.size() - 2) + 1;
    // Only the expected text's length is compared, so the Time Equation case can end at "= " and
    // leave the value unchecked.
    EXPECT_EQ(r.out.compare(lastStart, std::string(c.lastLine).size(), c.lastLine), 0)
        << r.out.substr(lastStart);
  }
}

// The Timing dialog shows the settings' crescent visibility and sight
// altitude; so does astro.
TEST(CliAstro, TakesCrescentVisibilityAndSightAltitudeFromTheSettings) {
  testing::TempFolder folder;
  const std::string ini = folder.Write(
      "k.ini", "[Options]\r\nCrescent Visibility=32000\r\nSight Altitude=20000\r\n");
  const Result r = RunCommand(RunAstroCommand, With(kIstanbul, {"--date", "2014-07-05", "--time",
                                                                "20:00", "--ini", ini}));
  ASSERT_EQ(r.status, 0) << r.err;
  // Builds the expected output by calling the Timing dialog's formatter directly with the same
  // inputs: 41.01 and 28.97 become 4101 and 2897, the +3 zone becomes 180, and SetDate takes day,
  // month, year. The command's output must match this row for row.
  AstroState state;
  SetLocation(state, 4101, 2897, 180);
  SetCalcParams(state, -1800, -1700, 4);
  SetDate(state, 5, 7, 2014);
  SetTime(state, 20, 0);
  const TimingAstroData expected =
      FormatTimingAstroData(state, 32000, 20000, TimingTextEncoding::kUtf8);
  std::string lines;
  // Each row is printed as label, one space, value, and the moon line is added only when the
  // formatter gives one.
  for (const TimingRow& row : expected.rows) lines += std::string(row.label) + " " + row.value + "\n";
  if (!expected.moonLine.empty()) lines += expected.moonLine + "\n";
  EXPECT_EQ(r.out, lines);
  // Not the defaults (50, ground level): the field 20 km up is weaker and
  // so steep a crescent limit hides the moon.
  EXPECT_EQ(r.out.find("Geomag. Flux   =  24.7"), std::string::npos);
  EXPECT_EQ(r.out.find(">> Moon visible from here"), std::string::npos);
}

TEST(CliHijri, DateAndHolyDay) {
  const struct {
    const char* name;
    const char* date;
    const char* out;
  } cases[] = {
      {"first_of_ramadhan", "2014-06-28", "1 Ramadhan 1435\n1. Day of Ramadhan\n"},
      {"plain_day", "2014-06-27", "29 Sha'aban 1435\n"},
      {"new_year", "2014-10-25", "1 Muharram 1436\nHijri New Year\n"},
      {"last_of_the_year", "2014-10-24", "30 Dhil-Hijja 1435\n"},
  };
  for (const auto& c : cases) {
    const Result r = RunCommand(RunHijriCommand, {"--date", c.date});
    EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.name;
  }
}

// 2029-12-31 is unmarked and 2030-01-01 is marked, so the model's last valid day is pinned to the
// end of 2029.
TEST(CliAstro, CompassDriftMarkedApproximateWhenTheModelHasRunOut) {
  const struct {
    const char* date;
    bool approximate;
  } cases[] = {{"2019-07-05", false}, {"2029-12-31", false}, {"2030-01-01", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date);
    const Result r =
        RunCommand(RunAstroCommand, With(kIstanbul, {"--date", c.date, "--time", "12:00"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const size_t start = r.out.find("Compass Drift  =");
    ASSERT_NE(start, std::string::npos);
    // Cuts at the next newline; if there is none, npos - start exceeds the remaining length and
    // substr takes the rest of the output.
    const std::string line = r.out.substr(start, r.out.find('\n', start) - start);
    const std::string mark = " (approx.)";
    // Checking the size first keeps compare from starting before the beginning of the line.
    const bool marked = line.size() > mark.size() &&
                        line.compare(line.size() - mark.size(), mark.size(), mark) == 0;
    EXPECT_EQ(marked, c.approximate) << line;
  }
}

TEST(CliHijri, CalendarAndAdjustment) {
  korvana::testing::TempFolder folder;
  // The settings file sets Umm al-Qura with an adjustment of 1; the last two cases check that the
  // file is read and that --calendar and --adjust override it.
  const std::string ummAlQuraPlusOne = folder.Write(
      "k.ini", "[Options]\r\nHijri Calendar=Umm al-Qura\r\nHijri Adjustment=1\r\n");
  const struct {
    const char* name;
    Args args;
    const char* out;
  } cases[] = {
      // Umm al-Qura began Ramadhan 1445 on 11 March 2024 and Shawwal on 10 April.
      {"umm_al_qura_ramadhan", {"--date", "2024-03-11", "--calendar", "umm-al-qura"},
       "1 Ramadhan 1445\n1. Day of Ramadhan\n"},
      {"umm_al_qura_eve", {"--date", "2024-03-10", "--calendar", "umm-al-qura"},
       "29 Sha'aban 1445\n"},
      {"umm_al_qura_eid", {"--date", "2024-04-10", "--calendar", "umm-al-qura"},
       "1 Shawwal 1445\n1. Day of Eid-al-Fitr\n"},
      // By the engine's rule Ramadhan 1435 began on 28 June 2014.
      {"astronomical_plus_one", {"--date", "2014-06-27", "--adjust", "1"},
       "1 Ramadhan 1435\n1. Day of Ramadhan\n"},
      {"astronomical_minus_one", {"--date", "2014-06-28", "--adjust", "-1"},
       "29 Sha'aban 1435\n"},
      {"explicit_defaults", {"--date", "2014-06-28", "--calendar", "astronomical", "--adjust", "0"},
       "1 Ramadhan 1435\n1. Day of Ramadhan\n"},
      {"from_the_settings_file", {"--date", "2024-03-10", "--ini", ummAlQuraPlusOne},
       "1 Ramadhan 1445\n1. Day of Ramadhan\n"},
      {"options_override_the_file",
       {"--date", "2014-06-28", "--ini", ummAlQuraPlusOne, "--calendar", "astronomical", "--adjust",
        "0"},
       "1 Ramadhan 1435\n1. Day of Ramadhan\n"},
  };
  for (const auto& c : cases) {
    const Result r = RunCommand(RunHijriCommand, c.args);
    EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.name;
  }
}

// Every case here is a usage error: status 2, text on the error stream and nothing on standard
// output. hijri takes no place option, rejects an impossible date, and rejects an adjustment of 3,
// -3 or a word.
TEST(CliAstroHijri, BadUsage) {
  const struct {
    const char* name;
    int (*command)(const Args&, std::ostream&, std::ostream&);
    Args args;
  } cases[] = {
      {"astro_bad_time", RunAstroCommand, {"--time", "24:00"}},
      {"astro_missing_value", RunAstroCommand, {"--time"}},
      {"astro_stray_word", RunAstroCommand, {"now"}},
      {"hijri_takes_no_place", RunHijriCommand, {"--lat", "41"}},
      {"hijri_bad_date", RunHijriCommand, {"--date", "2014-02-30"}},
      {"hijri_unknown_calendar", RunHijriCommand, {"--calendar", "civil"}},
      {"hijri_adjust_3", RunHijriCommand, {"--adjust", "3"}},
      {"hijri_adjust_minus_3", RunHijriCommand, {"--adjust", "-3"}},
      {"hijri_adjust_not_a_number", RunHijriCommand, {"--adjust", "one"}},
  };
  for (const auto& c : cases) {
    const Result r = RunCommand(c.command, c.args);
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_TRUE(r.out.empty()) << c.name;
    EXPECT_FALSE(r.err.empty()) << c.name;
  }
}

}  // namespace
}  // namespace korvana::cli
