// The authorities' methods: the values each sets, the timings they give
// against a reference worked from the published rules, the console's
// --method against the dialog, and the tag in the INI file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "dialogs/calc_params_dialog.h"
#include "engine/astro_state.h"
#include "engine/prayer_times.h"
#include "settings/calc_methods.h"
#include "temp_folder.h"

namespace korvana {
namespace {

using korvana::testing::TempFolder;

// Each method's values, from the authorities' published rules: angles in
// hundredths of a degree, the mode that expresses them (2: the angles with
// margins and the three-hour guard; 5: Isha after Maghrib) and the margins.
TEST(CalcMethods, EachSetsItsAnglesModeAndMargins) {
  // margins holds ten minute offsets in the dialog's order, and {} means all zero; only the mode-5
  // rows carry a nonzero Isha entry, 90. hijri is the hijriCalendar value the method carries, and
  // every row here but umm-al-qura expects -1.
  const struct {
    const char* tag;
    int fajr, isha, mode;
    int16_t margins[10];
    AsrShadow asr;
    int hijri;
  } cases[] = {
      {"mwl", -1800, -1700, 2, {}, AsrShadow::kAsItIs, -1},
      {"isna", -1500, -1500, 2, {}, AsrShadow::kAsItIs, -1},
      {"egypt", -1950, -1750, 2, {}, AsrShadow::kAsItIs, -1},
      {"umm-al-qura", -1850, 0, 5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 90}, AsrShadow::kAsItIs,
       kHijriUmmAlQura},
      {"karachi", -1800, -1800, 2, {}, AsrShadow::kSecond, -1},
      {"diyanet", -1800, -1700, 2, {-2, -7, 10, 0, 5, 5, 5, 0, 7, 2}, AsrShadow::kAsItIs, -1},
      {"jakim", -1800, -1800, 2, {}, AsrShadow::kAsItIs, -1},
      {"kemenag", -2000, -1800, 2, {0, -2, 0, 0, 2, 2, 2, 0, 2, 2}, AsrShadow::kAsItIs, -1},
      {"muis", -2000, -1800, 2, {}, AsrShadow::kAsItIs, -1},
      {"kuwait", -1800, -1750, 2, {}, AsrShadow::kAsItIs, -1},
      {"qatar", -1800, 0, 5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 90}, AsrShadow::kAsItIs, -1},
      {"gulf", -1950, 0, 5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 90}, AsrShadow::kAsItIs, -1},
  };
  // Twelve rows plus the custom method, which sets nothing and is tested on its own below; a
  // method added to the table of methods without a row here makes this count fail.
  ASSERT_EQ(CalcMethodCount(), static_cast<int>(std::size(cases)) + 1) << "a method untested";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    // Comparing the tag found with the row's tag makes a misspelt row fail here rather than
    // quietly test some other method.
    const CalcMethod& method = FindCalcMethod(c.tag);
    ASSERT_STREQ(method.tag, c.tag);
    CalcParams p;
    // A starting Isha angle that no row expects, so a mode-2 method that left the angle alone
    // would fail the comparison below instead of passing on a default.
    p.ishaAngle = -12.0f;
    ApplyCalcMethod(method, p);
    EXPECT_EQ(p.method, c.tag);
    // AngleHundredths turns the float angle into whole hundredths, so -18.0f compares as -1800
    // without float equality.
    EXPECT_EQ(AngleHundredths(p.fajrAngle), c.fajr);
    // In mode 5 the Isha time comes from the last margin, so the angle the method leaves is no
    // part of its rule and the table's 0 is not checked.
    if (c.mode != 5) {
      EXPECT_EQ(AngleHundredths(p.ishaAngle), c.isha);
    }
    EXPECT_EQ(p.calcMode, c.mode);
    EXPECT_TRUE(std::equal(c.margins, c.margins + 10, p.margins));
    EXPECT_EQ(method.asr, c.asr);
    EXPECT_EQ(method.hijriCalendar, c.hijri);
    EXPECT_STRNE(method.source, "");
    // ParamsFollowMethod must accept the very values ApplyCalcMethod just wrote.
    EXPECT_TRUE(ParamsFollowMethod(method, p));
    // The dialog accepts every value a method sets.
    CalcParamsFields fields = BuildCalcParamsView(CalcParams{}, true, {}, false).fields;
    FillMethodFields(c.tag, fields);
    CalcParams checked;
    LocalDateTime now;
    EXPECT_TRUE(CheckCalcParamsFields(fields, checked, true, now, {}).passed);
    EXPECT_EQ(checked.method, c.tag);
  }
}

TEST(CalcMethods, CustomSetsNothingAndUnknownTagsAreCustom) {
  CalcParams p;
  p.fajrAngle = -16.0f;
  p.calcMode = 3;
  p.method = "mwl";
  // Custom keeps the earlier values, Fajr -16 and mode 3, and only replaces the tag, here mwl.
  ApplyCalcMethod(FindCalcMethod("custom"), p);
  EXPECT_EQ(p.method, "custom");
  EXPECT_FLOAT_EQ(p.fajrAngle, -16.0f);
  EXPECT_EQ(p.calcMode, 3);
  // Empty, unknown and wrong-case tags all count as custom, so tags are matched exactly; "custom"
  // itself is custom too.
  for (const char* tag : {"", "tehran", "MWL", "custom"}) EXPECT_TRUE(IsCustomMethod(tag)) << tag;
}

// Expected moments from `python3 tools/method_reference.py table`: each
// method's published rule worked with textbook solar formulas (FAJR,
// MAGHRIB and ISHA in local clock minutes).
constexpr double kToleranceMinutes = 1.0;  // rounding to the minute plus the solar models
// Kemenag's ihtiyati adds 2 minutes to Subuh, which a FAJR margin (only ever
// earlier) cannot express: Korvana's Fajr for Kemenag is 2 minutes early.
constexpr double kKemenagFajrShortMinutes = 2.0;

TEST(CalcMethods, TimingsMatchThePublishedRules) {
  // Examples of the units: London is 5151, -13 and zone 0, while New York's -300 is five hours
  // west. The expected times are fractional minutes after local midnight, so 261.39 is 04:21 and
  // 39 hundredths of a minute.
  const struct {
    const char* tag;
    const char* place;
    int latitude, longitude, zone;  // hundredths of a degree; minutes east
    int day, month, year;
    double fajr, maghrib, isha;     // local clock minutes
  } cases[] = {
      {"mwl", "London", 5151, -13, 0, 15, 3, 2024, 261.39, 1086.92, 1191.71},
      {"mwl", "Cairo", 3006, 3125, 120, 15, 9, 2024, 259.23, 1080.79, 1155.57},
      {"isna", "New York", 4071, -7401, -300, 15, 3, 2024, 291.71, 1084.26, 1158.60},
      {"isna", "Toronto", 4365, -7938, -240, 15, 9, 2024, 337.27, 1167.65, 1246.70},
      {"egypt", "Cairo", 3006, 3125, 120, 15, 3, 2024, 278.01, 1084.24, 1160.76},
      {"egypt", "Alexandria", 3120, 2992, 180, 15, 9, 2024, 315.88, 1146.45, 1224.59},
      {"umm-al-qura", "Riyadh", 2469, 4672, 180, 15, 3, 2024, 284.09, 1082.96, 1172.96},
      {"umm-al-qura", "Jeddah", 2154, 3917, 180, 15, 9, 2024, 293.77, 1106.85, 1196.85},
      {"karachi", "Karachi", 2486, 6701, 300, 15, 3, 2024, 325.12, 1121.76, 1196.86},
      {"karachi", "Lahore", 3155, 7434, 300, 15, 9, 2024, 264.95, 1089.03, 1169.93},
      {"diyanet", "Istanbul", 4101, 2895, 180, 15, 3, 2024, 341.81, 1159.07, 1239.59},
      {"diyanet", "Ankara", 3993, 3286, 180, 15, 9, 2024, 295.90, 1144.70, 1224.93},
      {"jakim", "Kuala Lumpur", 314, 10169, 480, 15, 3, 2024, 370.46, 1165.60, 1233.71},
      {"jakim", "Kota Bharu", 613, 10224, 480, 15, 9, 2024, 352.44, 1151.31, 1219.84},
      {"kemenag", "Jakarta", -621, 10685, 420, 15, 3, 2024, 282.01, 1088.19, 1156.66},
      {"kemenag", "Makassar", -515, 11943, 480, 15, 9, 2024, 280.26, 1082.39, 1150.70},
      {"muis", "Singapore", 129, 10385, 480, 15, 3, 2024, 353.63, 1157.19, 1225.23},
      {"muis", "Jurong West", 134, 10370, 480, 15, 9, 2024, 340.04, 1144.53, 1212.63},
      {"kuwait", "Kuwait City", 2937, 4798, 180, 15, 3, 2024, 278.62, 1077.37, 1153.35},
      {"kuwait", "Al Jahra", 2934, 4766, 180, 15, 9, 2024, 254.40, 1074.99, 1151.56},
      {"qatar", "Doha", 2529, 5153, 180, 15, 3, 2024, 266.78, 1063.65, 1153.65},
      {"qatar", "Al Khor", 2568, 5150, 180, 15, 9, 2024, 242.93, 1058.63, 1148.63},
      {"gulf", "Dubai", 2520, 5527, 240, 15, 3, 2024, 305.20, 1108.69, 1198.69},
      {"gulf", "Abu Dhabi", 2445, 5438, 240, 15, 9, 2024, 285.83, 1106.79, 1196.79},
  };
  // The largest difference seen over all rows, printed at the end to show how much of the
  // tolerance is left.
  double worst = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " " + c.place);
    CalcParams p;
    ApplyCalcMethod(FindCalcMethod(c.tag), p);
    AstroState s;
    // Location and method parameters go in before the date, the same order TimesLines uses; every
    // row's values fit int16_t, the largest magnitude being 11943.
    SetLocation(s, static_cast<int16_t>(c.latitude), static_cast<int16_t>(c.longitude),
                static_cast<int16_t>(c.zone));
    PushCalcParams(p, s, {});
    SetDate(s, static_cast<int16_t>(c.day), static_cast<int16_t>(c.month),
            static_cast<int16_t>(c.year));
    // GetPrayerTime returns whole minutes, and got is indexed by the kind constants themselves, so
    // only the slots from kFajr to kIsha are filled.
    int got[11] = {};
    for (int kind = kFajr; kind <= kIsha; ++kind) got[kind] = GetPrayerTime(s, kind);
    const double shortfall = std::string(c.tag) == "kemenag" ? kKemenagFajrShortMinutes : 0;
    // Kemenag's reference Fajr is lowered by the 2-minute shortfall before the 1-minute tolerance
    // applies, so Jakarta's 282.01 becomes 280.01.
    const double expected[] = {c.fajr - shortfall, c.maghrib, c.isha};
    // Maghrib is read as the engine's kSunset time.
    const int actual[] = {got[kFajr], got[kSunset], got[kIsha]};
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(std::isfinite(expected[i]));
      // A whole-minute result against a fractional reference: a Fajr of 261 against London's
      // 261.39 is off by 0.39.
      const double error = std::fabs(actual[i] - expected[i]);
      worst = std::max(worst, error);
      EXPECT_LE(error, kToleranceMinutes) << "timing " << i << ": " << actual[i];
    }
  }
  std::printf("worst difference from the published rules: %.2f minutes\n", worst);
}

// status stays -1 unless the command ran and returned.
struct CliResult {
  int status = -1;
  std::string out;
};

// Only standard output is kept; whatever the command writes to err is dropped, so the tests
// compare the printed times and the exit status alone.
CliResult RunTimes(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  CliResult r;
  r.status = cli::RunTimesCommand(args, out, err);
  r.out = out.str();
  return r;
}

// The ten lines `times` prints, from the engine set up with `p`.
std::string TimesLines(const CalcParams& p, int latitude, int longitude, int zone) {
  // The same engine set-up as the timing test, always on 21 June 2024 to match the --date the
  // console runs are given.
  AstroState s;
  SetLocation(s, static_cast<int16_t>(latitude), static_cast<int16_t>(longitude),
              static_cast<int16_t>(zone));
  PushCalcParams(p, s, {});
  SetDate(s, 21, 6, 2024);
  std::string lines;
  for (int kind = kFajr; kind <= kIsha; ++kind) {
    const int minutes = GetPrayerTime(s, kind);
    char line[40];
    // Each line is the timing name left-aligned in eight columns followed by the clock time, so
    // 261 minutes prints as 04:21; TimingNames is read at kind - 1.
    std::snprintf(line, sizeof line, "%-8s %02d:%02d\n", TimingNames[kind - 1], minutes / 60,
                  minutes % 60);
    lines += line;
  }
  return lines;
}

// For every method, the console's --method gives what the dialog's Method
// choice and Apply give.
TEST(CalcMethods, ConsoleMethodMatchesTheDialog) {
  // An empty INI file given with --ini, so the console run starts from no stored settings.
  TempFolder folder;
  const std::string ini = folder.Write("empty.ini", "");
  for (int i = 0; i < CalcMethodCount(); ++i) {
    const CalcMethod& method = CalcMethodAt(i);
    SCOPED_TRACE(method.tag);
    CalcParams dialog;  // as a fresh program holds them
    CalcParamsFields fields = BuildCalcParamsView(dialog, true, {}, false).fields;
    FillMethodFields(method.tag, fields);
    LocalDateTime now;
    // Apply's check writes the method's values into dialog, and those values then set up the
    // engine for the expected lines.
    ASSERT_TRUE(CheckCalcParamsFields(fields, dialog, true, now, {}).passed);
    // Mecca's 21.42, 39.83 and zone 3 are the 2142, 3983 and 180 passed to TimesLines below.
    const CliResult cli = RunTimes({"--ini", ini, "--method", method.tag, "--lat", "21.42",
                                    "--lon", "39.83", "--tz", "3", "--date", "2024-06-21"});
    ASSERT_EQ(cli.status, 0);
    EXPECT_EQ(cli.out, TimesLines(dialog, 2142, 3983, 180));
  }
}

TEST(CalcMethods, ConsoleOptionsOverrideTheMethodAndUnknownTagsAreBadUsage) {
  TempFolder folder;
  const std::string ini = folder.Write("empty.ini", "");
  const std::vector<std::string> place = {"--ini", ini, "--lat", "41.01", "--lon", "28.97",
                                          "--tz", "3", "--date", "2024-06-21"};
  // Each run gets the Istanbul place options first, then the case's own options.
  const auto with = [&](std::vector<std::string> more) {
    more.insert(more.begin(), place.begin(), place.end());
    return RunTimes(more);
  };
  // The expected settings are ISNA's values with only the Fajr angle replaced by -18.
  CalcParams isnaWithAngle18;
  ApplyCalcMethod(FindCalcMethod("isna"), isnaWithAngle18);
  isnaWithAngle18.fajrAngle = -18.0f;
  const CliResult overridden = with({"--method", "isna", "--fajr-angle", "-18"});
  ASSERT_EQ(overridden.status, 0);
  // Istanbul's 41.01, 28.97 and zone 3, in the engine's units.
  EXPECT_EQ(overridden.out, TimesLines(isnaWithAngle18, 4101, 2897, 180));
  EXPECT_EQ(with({"--fajr-angle", "-18", "--method", "isna"}).out, overridden.out)
      << "the order on the command line does not matter";
  // An unknown, wrong-case or empty tag is a usage error: status 2 and nothing on standard output.
  for (const char* bad : {"tehran", "MWL", ""}) {
    SCOPED_TRACE(bad);
    const CliResult r = with({"--method", bad});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace korvana
