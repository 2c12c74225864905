// korvana-cli report, and the settings every location-based command reads:
// --ini, --city, --city-row.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "temp_folder.h"

namespace korvana::cli {
namespace {

using korvana::testing::ReadBytes;
using korvana::testing::TempFolder;

struct Result {
  int status;
  std::string out, err;
};

// Runs any command with the shared signature and captures its status and both streams.
Result RunCli(int (*command)(const Args&, std::ostream&, std::ostream&), const Args& args) {
  std::ostringstream out, err;
  const int status = command(args, out, err);
  return {status, out.str(), err.str()};
}

// Takes the base arguments by value and appends to the copy, so shared argument lists stay
// unchanged.
Args With(Args args, std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

const Args kIstanbul = {"--lat", "41.01", "--lon", "28.97", "--tz", "3"};
// KORVANA_TEST_DATA_DIR comes from the build; the tests below rely on this list's rows: Istanbul
// at row 1, Santiago at rows 3 and 7, nothing at row 5, and Mumbai.
const std::string kSampleList = std::string(KORVANA_TEST_DATA_DIR) + "/settings/city_list_sample.csv";

// The format needs 10 characters plus the terminator for four-digit years, so 16 leaves room;
// snprintf cuts rather than overflows.
std::string DateText(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

// "HH:MM" of each line of `times`.
std::vector<std::string> TimesOf(const Result& r) {
  std::vector<std::string> times;
  std::istringstream lines(r.out);
  std::string name, clock;
  while (lines >> name >> clock) times.push_back(clock);
  return times;
}

// The month report has three blocks of one row per day; for June that is 90 rows, the first block
// 79 characters wide and the other two 77. For each day, the HH:MM values of the first block's row
// must equal, in order, what the times command prints for that date.
TEST(CliReport, MonthlyRowsCarryTheTimingsOfTimes) {
  TempFolder folder;
  const std::string path = folder.File("r.txt");
  const Result r = RunCli(RunReportCommand,
                       With(kIstanbul, {"month", "--date", "2014-06-01", "--out", path}));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, path + "\n");
  const std::string bytes = ReadBytes(path);
  std::vector<std::string> rows;
  size_t start = 0;
  // Splits on CRLF only, so a lone CR or LF inside a line fails the checks below; when the last
  // line has no CRLF, start passes the end and the loop stops.
  while (start < bytes.size()) {
    size_t stop = bytes.find("\r\n", start);
    if (stop == std::string::npos) stop = bytes.size();
    std::string line = bytes.substr(start, stop - start);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find('\r'), std::string::npos);
    // A form feed may end a line; it is stripped before the line is measured.
    if (!line.empty() && line.back() == '\f') line.pop_back();
    // Day rows start with a blank and have a dot at index 3, as in "  1. " and " 30. "; header and
    // rule lines are skipped.
    if (line.size() > 4 && line[3] == '.' && line[0] == ' ') rows.push_back(line);
    start = stop + 2;
  }
  ASSERT_EQ(rows.size(), 90u);
  for (int day = 1; day <= 30; ++day) {
    SCOPED_TRACE(day);
    const std::string& row = rows[day - 1];
    EXPECT_EQ(row.size(), 79u);
    EXPECT_EQ(rows[29 + day].size(), 77u);
    EXPECT_EQ(rows[59 + day].size(), 77u);
    const Result times = RunCli(RunTimesCommand, With(kIstanbul, {"--date", DateText(2014, 6, day)}));
    ASSERT_EQ(times.status, 0);
    std::vector<std::string> inRow;
    // Starts past the day prefix and takes five characters wherever a colon sits two places ahead;
    // i += 4 plus the loop's ++i jumps past the value, so its minutes are not scanned again.
    for (size_t i = 5; i + 5 <= row.size(); ++i)
      if (row[i + 2] == ':') {
        inRow.push_back(row.substr(i, 5));
        i += 4;
      }
    EXPECT_EQ(inRow, TimesOf(times));
  }
}

TEST(CliReport, HolyDaysOf2014) {
  TempFolder folder;
  const std::string path = folder.File("h.txt");
  // Without a place the report still runs; the holy days depend only on the year.
  const Result r = RunCli(RunReportCommand, {"holydays", "--date", "2014-01-01", "--out", path});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string bytes = ReadBytes(path);
  const char* kDays[] = {
      "12 January    Sunday      Mawlid-al Nabi", "30 April      Wednesday   Start of Holy Months",
      " 1 May        Thursday    Lailatul-Raghaib", "25 May        Sunday      Lailatul-Me'rac",
      "12 June       Thursday    Nisfu-Sha'aban", "28 June       Saturday    1. Day of Ramadhan",
      "19 July       Saturday    Lailatul-Qadr(Sharani)",
      "23 July       Wednesday   Lailatul-Qadr (R.27)",
      "28 July       Monday      1. Day of Eid-al-Fitr",
      "29 July       Tuesday     2. Day of Eid-al-Fitr",
      "30 July       Wednesday   3. Day of Eid-al-Fitr", " 3 October    Friday      A'rafa",
      " 4 October    Saturday    1. Day of Eid-al-Adha",
      " 5 October    Sunday      2. Day of Eid-al-Adha",
      " 6 October    Monday      3. Day of Eid-al-Adha",
      " 7 October    Tuesday     4. Day of Eid-al-Adha",
      "25 October    Saturday    Hijri New Year", " 3 November   Monday      Day of Ashura"};
  // The whole file is compared byte for byte: a blank line, a tabbed title and rule, a blank line,
  // then one tab-and-blank-led entry per holy day, all ending in CRLF.
  std::string expected = "\r\n\t\t  Holy Days of Year 2014\r\n\t\t--------------------------\r\n\r\n";
  for (const char* day : kDays) expected += std::string("\t ") + day + "\r\n";
  EXPECT_EQ(bytes, expected);
}

// Usage errors give status 2 and read or write failures give status 1; the message is matched as a
// substring, and standard output must stay empty.
TEST(CliReport, BadUse) {
  TempFolder folder;
  const struct {
    const char* name;
    Args args;
    int status;
    const char* message;
  } cases[] = {
      {"no_kind", {"--date", "2014-01-01"}, 2, "say which report"},
      {"unknown_kind", {"weekly"}, 2, "say which report"},
      {"unwritable_folder", {"month", "--out", folder.File("missing/r.txt")}, 1,
       "cannot write the report file"},
      {"missing_settings_file", {"year", "--ini", folder.File("none.ini")}, 1,
       "cannot read the settings file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = RunCli(RunReportCommand, c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// `times` computes from the settings file, with the command line on top.
TEST(CliSettings, TimesReadTheSettingsFile) {
  TempFolder folder;
  // Latitude and longitude are in hundredths of a degree (4101 is 41.01), and a zone of 120 with
  // DLS=1 must equal the +3 of the command line.
  const std::string plain = folder.Write(
      "plain.ini",
      "[Calculation Parameters]\r\nLatitude=4101\r\nLongitude=2897\r\nTime Zone=120\r\nDLS=1\r\n");
  const std::string margins = folder.Write(
      "margins.ini",
      "[Calculation Parameters]\r\nLatitude=4101\r\nLongitude=2897\r\nTime Zone=180\r\n"
      "FAJR Margin=-12\r\nISHA Margin=12\r\n");
  // A word, an empty value, a non-number mode and a 400-digit angle: the command must still
  // succeed and print all ten times.
  const std::string garbage = folder.Write(
      "garbage.ini",
      "[Calculation Parameters]\r\nLatitude=north\r\nLongitude=\r\nCalc. Mode=x\r\n"
      "Fajr Angle=" + std::string(400, '9') + "\r\n");
  const std::string date = "2014-06-21";
  const std::vector<std::string> reference =
      TimesOf(RunCli(RunTimesCommand, With(kIstanbul, {"--date", date})));
  ASSERT_EQ(reference.size(), 10u);

  // Standard time +2 with daylight saving is the +3 of the command line.
  EXPECT_EQ(TimesOf(RunCli(RunTimesCommand, {"--ini", plain, "--date", date})), reference);
  // Options override the file's location and zone (daylight saving too).
  const std::string empty = folder.Write("empty.ini", "");
  // An empty settings file with every place option at zero is the baseline; plain.ini with the
  // same options must give the same times, so its zone and its DLS=1 are both overridden.
  const std::vector<std::string> atZero =
      TimesOf(RunCli(RunTimesCommand, {"--ini", empty, "--lat", "0", "--lon", "0", "--tz", "0",
                                    "--date", date}));
  ASSERT_EQ(atZero.size(), 10u);
  EXPECT_EQ(TimesOf(RunCli(RunTimesCommand, {"--ini", plain, "--lat", "0", "--lon", "0", "--tz",
                                          "0", "--date", date})),
            atZero);
  // Margins of the file: FAJR 10 minutes earlier, ISHA 10 minutes later.
  const std::vector<std::string> withMargins =
      TimesOf(RunCli(RunTimesCommand, {"--ini", margins, "--date", date}));
  ASSERT_EQ(withMargins.size(), 10u);
  // Turns "HH:MM" into minutes since midnight, e.g. "04:25" to 265; it does not wrap across
  // midnight, so the checks rely on these times staying within the day.
  const auto minutes = [](const std::string& clock) {
    return std::stoi(clock.substr(0, 2)) * 60 + std::stoi(clock.substr(3));
  };
  EXPECT_EQ(minutes(reference[0]) - minutes(withMargins[0]), 10);
  EXPECT_EQ(minutes(withMargins[9]) - minutes(reference[9]), 10);
  // The eight times between FAJR and ISHA must be unchanged, which also shows that zone 180
  // without DLS equals the +3 of the reference.
  EXPECT_EQ(std::vector<std::string>(withMargins.begin() + 1, withMargins.end() - 1),
            std::vector<std::string>(reference.begin() + 1, reference.end() - 1));
  // --mode overrides the file's mode: mode 0 applies no margins.
  EXPECT_NE(TimesOf(RunCli(RunTimesCommand, {"--ini", margins, "--date", date, "--mode", "0"})),
            withMargins);
  // Garbage values read as numbers the way the profile functions read them.
  const Result g = RunCli(RunTimesCommand, {"--ini", garbage, "--date", date});
  EXPECT_EQ(g.status, 0) << g.err;
  EXPECT_EQ(TimesOf(g).size(), 10u);
}

// Numbers far outside their ranges: every time printed or written is a
// valid HH:MM, the progress stays within its span, and the report's header
// shows the latitude the timings were computed for (held to the pole).
TEST(CliSettings, OutOfRangeNumbersGiveValidTimes) {
  const struct {
    const char* name;
    const char* keys;
  } cases[] = {
      {"zone_99999", "Latitude=4101\r\nLongitude=2897\r\nTime Zone=99999\r\n"},
      {"zone_minus_99999", "Latitude=4101\r\nLongitude=2897\r\nTime Zone=-99999\r\n"},
      {"margins_32767",
       "Latitude=4101\r\nFAJR Margin=32767\r\nZUHR Margin=32767\r\nISHA Margin=32767\r\n"},
      {"margins_minus_32767",
       "Latitude=4101\r\nFAJR Margin=-32767\r\nZUHR Margin=-32768\r\nISHA Margin=-32767\r\n"},
      {"margins_beyond_16_bits", "Latitude=4101\r\nSUNRISE Margin=99999\r\nMAGHRIB Margin=-4294967295\r\n"},
      {"latitude_99999", "Latitude=99999\r\nLongitude=-99999\r\nTime Zone=180\r\n"},
  };
  TempFolder folder;
  // A valid clock is two digits, a colon and two digits, with hours below 24 and minutes below 60.
  const auto validClock = [](const std::string& clock) {
    return clock.size() == 5 && clock[2] == ':' && std::isdigit(clock[0]) &&
           std::isdigit(clock[1]) && std::isdigit(clock[3]) && std::isdigit(clock[4]) &&
           std::stoi(clock.substr(0, 2)) < 24 && std::stoi(clock.substr(3)) < 60;
  };
  // Each file goes through times, now and the month report, so all three must hold out-of-range
  // values to valid clocks.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string ini = folder.Write(std::string(c.name) + ".ini",
                                         std::string("[Calculation Parameters]\r\n") + c.keys);
    const Result times = RunCli(RunTimesCommand, {"--ini", ini, "--date", "2014-06-21"});
    ASSERT_EQ(times.status, 0) << times.err;
    const std::vector<std::string> clocks = TimesOf(times);
    ASSERT_EQ(clocks.size(), 10u);
    for (const std::string& clock : clocks) EXPECT_TRUE(validClock(clock)) << clock;

    const Result now =
        RunCli(RunNowCommand, {"--ini", ini, "--date", "2014-06-21", "--time", "12:00"});
    ASSERT_EQ(now.status, 0) << now.err;
    // Takes the last line, found as in the astro tests; stoi reads the number before the '/' and
    // the second stoi the span after it.
    const std::string progress = now.out.substr(now.out.rfind('\n', now.out.size() - 2) + 1);
    const int passed = std::stoi(progress);
    const int span = std::stoi(progress.substr(progress.find('/') + 1));
    EXPECT_GE(passed, 0) << progress;
    EXPECT_LE(passed, span) << progress;
    // ":-" or "-:" could appear only if a negative hour or minute were printed.
    EXPECT_EQ(now.out.find(":-"), std::string::npos) << now.out;

    const std::string report = folder.File(std::string(c.name) + ".txt");
    ASSERT_EQ(RunCli(RunReportCommand, {"month", "--ini", ini, "--date", "2014-06-01", "--out",
                                        report}).status, 0);
    const std::string text = ReadBytes(report);
    EXPECT_EQ(text.find(":-"), std::string::npos);
    EXPECT_EQ(text.find("-:"), std::string::npos);
    // Latitude 99999 shows as 90.00 and longitude -99999 as 180.00, so the header reports the
    // values the timings were computed with.
    if (std::string(c.name) == "latitude_99999") {
      EXPECT_NE(text.find("LATITUDE\t: 90.00"), std::string::npos);
      EXPECT_NE(text.find("LONGITUDE\t: 180.00"), std::string::npos);
    }
  }
}

TEST(CliSettings, AstroReadsTheSettingsFile) {
  TempFolder folder;
  const std::string ini = folder.Write(
      "k.ini",
      "[Calculation Parameters]\r\nLatitude=4101\r\nLongitude=2897\r\nTime Zone=120\r\nDLS=1\r\n");
  const Args moment = {"--date", "2014-07-05", "--time", "20:00"};
  const Result fromFile = RunCli(RunAstroCommand, With(moment, {"--ini", ini}));
  // The options run also gets a settings file, an empty one, so both runs read a file and differ
  // only in where the place comes from.
  const Result fromOptions = RunCli(RunAstroCommand, With(moment, {"--lat", "41.01", "--lon", "28.97", "--tz", "3", "--ini", folder.Write("empty.ini", "")}));
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  EXPECT_EQ(fromFile.out, fromOptions.out);
  EXPECT_NE(fromFile.out.find("QIBLA      = 151.6"), std::string::npos) << fromFile.out;
}

TEST(CliSettings, PlacesOfTheCityList) {
  TempFolder folder;
  const std::string date = "2014-06-21";
  // The list's Istanbul row must give the same times as Istanbul at zone +2, not the +3 used
  // elsewhere.
  const std::vector<std::string> istanbulAtTwo = TimesOf(
      RunCli(RunTimesCommand, {"--lat", "41.01", "--lon", "28.97", "--tz", "2", "--date", date}));
  const struct {
    const char* name;
    Args args;
    int status;
    const char* message;  // in err
  } cases[] = {
      {"by_name", {"--city", "istanbul"}, 0, ""},
      {"by_row", {"--city-row", "1"}, 0, ""},
      {"several_places", {"--city", "Santiago"}, 2, "2 places are named 'Santiago'"},
      {"unknown_place", {"--city", "Atlantis"}, 2, "no place named 'Atlantis'"},
      {"row_without_a_place", {"--city-row", "5"}, 1, "holds no place"},
      {"both_ways", {"--city", "Istanbul", "--city-row", "1"}, 2, "not both"},
      {"row_zero", {"--city-row", "0"}, 2, "bad value for --city-row"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result r = RunCli(RunTimesCommand,
                         With(c.args, {"--city-list", kSampleList, "--date", date}));
    EXPECT_EQ(r.status, c.status) << r.err;
    // For success cases the message is empty, and find("") returns 0, so this check passes without
    // constraining their error text.
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    if (c.status == 0) {
      EXPECT_EQ(TimesOf(r), istanbulAtTwo);
    }
  }
  // The name is matched without regard to case; the error lists each candidate with its row, city,
  // country, latitude and longitude so the user can pick with --city-row.
  const Result several =
      RunCli(RunTimesCommand, {"--city", "santiago", "--city-list", kSampleList, "--date", date});
  EXPECT_NE(several.err.find("row 3: Santiago / Chile, latitude -33.45, longitude -70.67"),
            std::string::npos)
      << several.err;
  EXPECT_NE(several.err.find("row 7: Santiago / Spain"), std::string::npos);

  // A list file that does not exist is a read failure, status 1, not a usage error.
  const Result missing =
      RunCli(RunTimesCommand, {"--city", "Istanbul", "--city-list", folder.File("none.csv")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot read the city list"), std::string::npos);

  // The report's header names the place of the list.
  const std::string path = folder.File("r.txt");
  ASSERT_EQ(RunCli(RunReportCommand, {"year", "--city", "Mumbai", "--city-list", kSampleList,
                                   "--date", "2014-01-01", "--out", path})
                .status,
            0);
  const std::string bytes = ReadBytes(path);
  // The header shows city and country as "city / country" and the zone signed, with two decimals.
  EXPECT_NE(bytes.find("\t\t\tCITY\t\t: Mumbai / India\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\t\t\tTIME ZONE\t: +5.50\r\n"), std::string::npos);
}

// A row naming its zone brings that zone's daylight saving: London's ZUHR
// of 1 July 2027 is 13:11 by the clock (12:11 in winter time), the same as
// with --tz 1 given by hand; in January the offset is 0.
TEST(CliSettings, ARowsZoneBringsItsDaylightSaving) {
  TempFolder folder;
  // Row 1 has a sixth field naming a time zone; row 2 has only five fields and so takes its
  // daylight saving from the settings.
  const std::string list = folder.Write(
      "zones.csv", "London;United Kingdom;0;51,51;-0,13;Europe/London\r\n"
                   "London;United Kingdom;0;51,51;-0,13\r\n");
  const std::string ini = folder.Write("empty.ini", "");
  // An empty settings file keeps daylight saving off, so the hand-given --tz alone decides the
  // offset.
  const Args london = {"--lat", "51.51", "--lon", "-0.13", "--ini", ini};
  const struct {
    const char* name;
    const char* row;
    const char* date;
    const char* tz;  // the zone that gives the same timings
  } cases[] = {
      {"summer", "1", "2027-07-01", "1"},
      {"winter", "1", "2027-01-15", "0"},
      {"five_fields_keep_the_settings", "2", "2027-07-01", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result byRow = RunCli(RunTimesCommand, {"--city-row", c.row, "--city-list", list,
                                                  "--ini", ini, "--date", c.date});
    ASSERT_EQ(byRow.status, 0) << byRow.err;
    // The whole output of the row run must equal the run with the hand-given zone for the same
    // date, not just ZUHR.
    EXPECT_EQ(byRow.out, RunCli(RunTimesCommand, With(london, {"--tz", c.tz, "--date", c.date})).out);
  }
  const Result july = RunCli(RunTimesCommand, {"--city-row", "1", "--city-list", list, "--ini",
                                               ini, "--date", "2027-07-01"});
  EXPECT_NE(july.out.find("ZUHR     13:11\n"), std::string::npos) << july.out;

  // The reports and the export follow the same rules.
  const std::string report = folder.File("r.txt");
  ASSERT_EQ(RunCli(RunReportCommand, {"month", "--city-row", "1", "--city-list", list, "--ini",
                                      ini, "--date", "2027-07-01", "--out", report})
                .status,
            0);
  const std::string bytes = ReadBytes(report);
  EXPECT_NE(bytes.find("\t\t\tDAYLIGHT SAVING\t: City (Europe/London)\r\n"), std::string::npos);
  // The first day row follows a CRLF and starts "  1. ", so the search lands on a row and not on a
  // header.
  const size_t dayOne = bytes.find("\r\n  1. ");
  ASSERT_NE(dayOne, std::string::npos);
  // The extract keeps the leading CRLF, which >> skips; the first token is "1." and the fifth time
  // after it is ZUHR.
  std::istringstream row(bytes.substr(dayOne, bytes.find("\r\n", dayOne + 2) - dayOne));
  std::string day, fajr, sunrise, ishraq, midDay, zuhr;
  row >> day >> fajr >> sunrise >> ishraq >> midDay >> zuhr;
  EXPECT_EQ(zuhr, "13:11");
  const std::string csv = folder.File("e.csv");
  // The export must apply the row's zone too: the 2027-07-01 line has to hold 13:11 as one of its
  // comma-separated fields.
  ASSERT_EQ(RunCli(RunExportCommand, {"csv", "--city-row", "1", "--city-list", list, "--ini", ini,
                                      "--date", "2027-07", "--months", "1", "--out", csv})
                .status,
            0);
  const std::string rows = ReadBytes(csv);
  const size_t first = rows.find("2027-07-01,");
  ASSERT_NE(first, std::string::npos) << rows;
  EXPECT_NE(rows.substr(first, rows.find("\r\n", first) - first).find(",13:11,"), std::string::npos)
      << rows.substr(first, 120);
}

}  // namespace
}  // namespace korvana::cli
