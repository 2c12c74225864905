/*
 * These tests check the text reports: the monthly and yearly prayer timetables built by
 * FormatTimetableReport from a TimetableReportJob, and the holy days list. They also cover the
 * per-day choice of zone and daylight saving, Windows-style transition rules and, off Windows, the
 * tz database read through TZ and opening a file with xdg-open. Helpers split a report's CR LF
 * bytes into lines, then into tables of day rows, and pull out the HH:MM times. Those times are
 * compared with the engine's own prayer times at a fixed zone, so the layout is checked against
 * the engine rather than against copied numbers. FixedRules stands in for the system's zone with
 * one year's rule reused for every year, so results never depend on the host.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/moon.h"
#include "engine/prayer_times.h"
#include "engine/sun.h"
#include "platform/open_document.h"
#include "platform/windows_zone_rules.h"
#include "reports/holy_days_report.h"
#include "reports/timetable_report.h"
#include "temp_folder.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace korvana {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

// Rules given as Windows gives them for one year, the same for every year.
class FixedRules : public TimeZoneRules {
 public:
  // Keeps its own copies of the name and the one-year rule; every query below reads only these two
  // fields.
  FixedRules(const char* name, YearZoneInformation info) : name_(name), info_(info) {}
  // Whole-day answer: the same transition rule is applied to whatever year is asked.
  ZoneOnDate OnDate(int year, int month, int day) const override {
    return EvaluateZoneOnDate(info_, year, month, day);
  }
  // Turns a UTC moment into the standard clock by subtracting bias plus standardBias, because a
  // Windows bias counts minutes west. For central Europe, 01:00 UTC on 30 March 2025 becomes 02:00
  // standard, which the rule already counts as daylight time, giving 120.
  int OffsetAtMoment(int64_t unixMinutes) const override {
    return EvaluateOffsetAtStandardTime(
        info_, CivilFromUnixMinutes(unixMinutes - (info_.bias + info_.standardBias)));
  }
  // Negated for the same reason: a bias of 300 for US Eastern gives -300, and -60 for central
  // Europe gives +60.
  int CurrentStandardOffsetMinutes() const override { return -(info_.bias + info_.standardBias); }
  std::string Name() const override { return name_; }

 private:
  std::string name_;
  YearZoneInformation info_;
};

// ZoneTransition: year, month, weekday (0 Sunday), week (5 last) or day, hour.
const YearZoneInformation kCentralEurope = {-60, 0, -60, {0, 10, 0, 5, 3, 0}, {0, 3, 0, 5, 2, 0}};
// The fields run: bias, standardBias, the daylight shift, then the change back to standard (the
// first Sunday of November at 02:00), then the start of daylight time (the second Sunday of March
// at 02:00).
const YearZoneInformation kUsEastern = {300, 0, -60, {0, 11, 0, 1, 2, 0}, {0, 3, 0, 2, 2, 0}};
// The return to standard time falls in April and the start of daylight time in October, so the
// daylight period spans the turn of the year; 15 January counts as summer.
const YearZoneInformation kAustraliaEastern = {-600, 0, -60, {0, 4, 0, 1, 3, 0},
                                               {0, 10, 0, 1, 2, 0}};
// Turkey in 2014: the change was put off to Monday 31 March for an election.
const YearZoneInformation kTurkey2014 = {-120, 0, -60, {0, 10, 0, 5, 4, 0}, {0, 3, 1, 5, 3, 0}};
// Turkey since 2016: UTC+3 all year.
const YearZoneInformation kTurkeyNow = {-180, 0, -60, {}, {}};

// The report's lines, parted at CR LF (the last one, a form feed's, ends
// the file without one).
std::vector<std::string> Lines(const std::string& bytes) {
  // Splits the bytes only at CR LF, never at a lone LF. For example "a\r\nb\f" gives "a" and
  // "b\f".
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t stop = bytes.find("\r\n", start);
    // With no CR LF left, the rest is the last line. Its stop of size() pushes start past the end
    // and ends the loop.
    if (stop == std::string::npos) stop = bytes.size();
    lines.push_back(bytes.substr(start, stop - start));
    // Skips both bytes of the separator. A report ending in CR LF therefore yields no empty last
    // line, because start then equals size().
    start = stop + 2;
  }
  return lines;
}

// Accepts only the start of a day row: a blank, a one- or two-digit day right aligned, a dot and a
// blank, as in "  1. " or " 21. ", with more text after. Header lines such as " DAY" and dash
// rules such as " ---" fail the digit test.
bool IsRow(const std::string& line) {
  return line.size() > 5 && line[0] == ' ' && line[3] == '.' && line[4] == ' ' &&
         (line[1] == ' ' || (line[1] >= '0' && line[1] <= '9')) && line[2] >= '0' &&
         line[2] <= '9';
}

// The rows of each table in order (a form feed ends the last row of a table).
std::vector<std::vector<std::string>> Tables(const std::string& bytes) {
  // Starts with one open table. Each line ending in a form feed closes the current table and opens
  // the next.
  std::vector<std::vector<std::string>> tables(1);
  for (std::string line : Lines(bytes)) {
    // The form feed is stripped before the row test, since it sits at the end of the last row's
    // text.
    const bool last = !line.empty() && line.back() == '\f';
    if (last) line.pop_back();
    if (IsRow(line)) tables.back().push_back(line);
    if (last) tables.emplace_back();
  }
  // Drops the empty table opened after the final form feed. A report that did not end in a form
  // feed would lose its last table here.
  tables.pop_back();
  return tables;
}

// Minutes of the day as zero-padded HH:MM; 330 gives "05:30".
std::string Clock(int minutes) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
  return text;
}

// The ten times of a row, in order.
std::vector<std::string> RowTimes(const std::string& row) {
  // Takes each 5-character run whose third character is a colon and whose first is not a blank. It
  // then jumps 4 more characters, the loop's increment adding the fifth, so a time is never
  // matched twice.
  std::vector<std::string> times;
  for (size_t i = 0; i + 5 <= row.size(); ++i)
    if (row[i + 2] == ':' && row[i] != ' ') {
      times.push_back(row.substr(i, 5));
      i += 4;
    }
  return times;
}

// The ten timings of a day computed at a fixed zone, as `times` would.
std::vector<std::string> TimingsAt(const CalcParams& p, int year, int month, int day,
                                   int zoneMinutes) {
  // Uses a fresh engine with the zone given outright, so the expected times ignore every daylight
  // rule; the caller picks the zone for the day. Latitude and longitude are in hundredths of a
  // degree, to match SetLocation's 16-bit arguments.
  AstroState s;
  SetLocation(s, static_cast<int16_t>(p.latitude), static_cast<int16_t>(p.longitude),
              static_cast<int16_t>(zoneMinutes));
  SetDate(s, static_cast<int16_t>(day), static_cast<int16_t>(month), static_cast<int16_t>(year));
  std::vector<std::string> times;
  // Steps through every kind value from kFajr to kIsha, the order of the timetable's columns.
  for (int kind = kFajr; kind <= kIsha; ++kind) times.push_back(Clock(GetPrayerTime(s, kind)));
  return times;
}

// Positions in hundredths of a degree (4101 prints as 41.01) and the zone in minutes east (180
// prints as +3.00).
CalcParams Istanbul() {
  CalcParams p;
  p.latitude = 4101;
  p.longitude = 2897;
  p.timeZone = 180;
  p.cityName = "Istanbul";
  p.countryName = "Turkey";
  return p;
}

// Formats into a string with a fresh engine. Daylight rules reach the report only through
// systemZone.
std::string Report(const CalcParams& p, const TimeZoneRules& rules, int year, int month,
                   bool yearly) {
  AstroState engine;
  TimetableReportJob job;
  job.yearly = yearly;
  job.year = year;
  job.month = month;
  job.params = &p;
  job.systemZone = &rules;
  return FormatTimetableReport(engine, job);
}

// Turkey's present rule has no transitions, so every date gives 180 minutes standard and no
// daylight saving.
const FixedRules kNoRules("none", kTurkeyNow);

// June 2014 has 30 days and yields three tables: the timetable, the sun's azimuths and the moon's.
TEST(TimetableReport, MonthlyLayout) {
  const CalcParams p = Istanbul();
  const std::string bytes = Report(p, kNoRules, 2014, 6, false);
  // No bare line feed or carriage return anywhere.
  size_t crlf = 0;
  // Every LF must follow a CR and every CR must precede an LF.
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      ASSERT_GT(i, 0u);
      EXPECT_EQ(bytes[i - 1], '\r');
      ++crlf;
    } else if (bytes[i] == '\r') {
      ASSERT_LT(i + 1, bytes.size());
      EXPECT_EQ(bytes[i + 1], '\n');
    }
  }
  // Guards against a report so short that the loop above would prove little.
  EXPECT_GT(crlf, 100u);
  const std::string header =
      "\r\n\r\n\r\n\r\n\r\n\t\t\tCITY\t\t: Istanbul / Turkey\r\n\r\n"
      "\t\t\tLATITUDE\t: 41.01\xB0 NORTH\r\n"
      "\t\t\tLONGITUDE\t: 28.97\xB0 EAST\r\n"
      "\t\t\tTIME ZONE\t: +3.00\r\n"
      "\t\t\tDATE\t\t: June 2014\r\n"
      "\t\t\tDAYLIGHT SAVING\t: No\r\n\r\n"
      "\t\t\tQIBLA ANGLE\t: 151.6\xB0\r\n"
      "\t\t\tCOMPASS DRIFT\t:   5.0\xB0\r\n\r\n\r\n"
      " DAY   FAJR  SUNRISE ISHRAQ MID-DAY  ZUHR   ASR-I  ASR-II  FADING MAGHRIB  ISHA\r\n"
      " ---   -----  -----   -----  -----   -----  -----   -----  -----   -----  -----\r\n"
      "\r\n  1.   ";
  EXPECT_EQ(bytes.substr(0, header.size()), header);
  EXPECT_NE(bytes.find("\f\r\n\r\n\r\n\t\t\t\tSUN AZIMUTH ANGLE\r\n\r\n\r\n"
                       " DAY     04:00   06:00   08:00   10:00   12:00   14:00   16:00   18:00   20:00\r\n"
                       " ---     -----   -----   -----   -----   -----   -----   -----   -----   -----\r\n"
                       "\r\n  1.      "),
            std::string::npos);
  EXPECT_NE(bytes.find("\f\r\n\r\n\r\n\t\t\t\tMOON AZIMUTH ANGLE\r\n\r\n\r\n"
                       " DAY     00:00   02:00   04:00   06:00   08:00   16:00   18:00   20:00   22:00\r\n"
                       " ---     -----   -----   -----   -----   -----   -----   -----   -----   -----\r\n"),
            std::string::npos);
  // The report must end in a form feed, or Tables would lose the moon table.
  EXPECT_EQ(bytes.back(), '\f');

  const auto tables = Tables(bytes);
  ASSERT_EQ(tables.size(), 3u);
  for (size_t t = 0; t < 3; ++t) {
    ASSERT_EQ(tables[t].size(), 30u) << t;
    for (size_t d = 0; d < 30; ++d) {
      // Timetable rows are 79 characters, the width of the dash rule below. Azimuth rows are 5 + 9
      // × 8 = 77: the day field, then nine cells of 8.
      EXPECT_EQ(tables[t][d].size(), t == 0 ? 79u : 77u) << tables[t][d];
      char day[8];
      std::snprintf(day, sizeof day, " %2zu. ", d + 1);
      EXPECT_EQ(tables[t][d].substr(0, 5), day);
    }
  }
  // Each time stands under the five dashes of its column.
  const std::string rule =
      " ---   -----  -----   -----  -----   -----  -----   -----  -----   -----  -----";
  // Row 10 is chosen because its two-digit day fills every dash of the " ---" field. Row 1's blank
  // tens digit would fail at index 1.
  for (size_t i = 0; i < rule.size(); ++i) EXPECT_EQ(rule[i] == '-', tables[0][9][i] != ' ') << i;
  // Each day's ten times must equal the engine's at the fixed 180 minutes.
  for (int day = 1; day <= 30; ++day)
    EXPECT_EQ(RowTimes(tables[0][day - 1]), TimingsAt(p, 2014, 6, day, 180)) << day;
}

// Each cell is five blanks plus whole degrees in three zero-padded digits. The engine gives
// tenths, and integer division drops them: 1237 tenths prints as "123", not "124".
TEST(TimetableReport, AzimuthsAreWholeDegreesCutTowardZero) {
  const CalcParams p = Istanbul();
  const auto tables = Tables(Report(p, kNoRules, 2014, 6, false));
  ASSERT_EQ(tables.size(), 3u);
  const int kMoonHours[9] = {0, 2, 4, 6, 8, 16, 18, 20, 22};
  int cutUp = 0;  // cells whose tenths would have rounded up
  for (int day = 1; day <= 30; ++day) {
    AstroState s;
    SetLocation(s, 4101, 2897, 180);
    SetDate(s, static_cast<int16_t>(day), 6, 2014);
    for (int i = 0; i < 9; ++i) {
      SetTime(s, static_cast<int16_t>(kMoonHours[i]), 0);
      const int tenths = GetMoonAzimuth(s);
      char cell[16];
      std::snprintf(cell, sizeof cell, "     %03d", tenths / 10);
      EXPECT_EQ(tables[2][day - 1].substr(5 + 8 * i, 8), cell) << day << " " << i;
      if (tenths % 10 >= 5) ++cutUp;
    }
  }
  // At least one cell must have tenths of 5 or more, or rounding and cutting would look alike.
  EXPECT_GT(cutUp, 0);  // the table really does cut, not round
}

TEST(TimetableReport, SunAzimuthsOfTheSolstice) {
  // Istanbul, 21 June 2014, each column's hour of clock time (UT + 3), as
  // tools/solar_reference.py gives them (`sun 2014-06-21T01:00 41.01 28.97`):
  // 40.6, 61.9, 79.9, 99.8, 136.8, 217.0, 257.8, 278.4, 296.3 degrees.
  const double reference[9] = {40.642, 61.860, 79.885, 99.777, 136.831,
                               216.959, 257.815, 278.361, 296.295};
  const auto tables = Tables(Report(Istanbul(), kNoRules, 2014, 6, false));
  ASSERT_EQ(tables.size(), 3u);
  // Index 20 is the 21st, the solstice.
  const std::string& row = tables[1][20];
  ASSERT_EQ(row.substr(0, 5), " 21. ");
  for (int i = 0; i < 9; ++i) {
    // std::stoi skips the cell's leading blanks.
    const int degrees = std::stoi(row.substr(5 + 8 * i, 8));
    EXPECT_NEAR(degrees, std::floor(reference[i]), 1) << "column " << i;
  }
}

TEST(TimetableReport, HeaderLinesOfOtherPlaces) {
  const struct {
    const char* name;
    int latitude, longitude, timeZone, dls;
    const char* expected;
    // City, year and month have defaults, so most cases leave them out.
    const char* city = "";
    int year = 2014, month = 6;
  } cases[] = {
      {"south_and_west", -3352, -7037, -300, 0,
       "\t\t\tLATITUDE\t: 33.52\xB0 SOUTH\r\n\t\t\tLONGITUDE\t: 70.37\xB0 WEST\r\n"
       "\t\t\tTIME ZONE\t: -5.00\r\n"},
      {"short_longitude_right_aligned", 500, 705, 330, 0,
       "\t\t\tLATITUDE\t:  5.00\xB0 NORTH\r\n\t\t\tLONGITUDE\t:  7.05\xB0 EAST\r\n"
       "\t\t\tTIME ZONE\t: +5.50\r\n"},
      {"daylight_saving_yes", 0, 0, 0, 1,
       "\t\t\tDAYLIGHT SAVING\t: Yes\r\n"},
      {"equator_and_greenwich_count_as_north_and_east", 0, 0, 0, 0,
       "\t\t\tLATITUDE\t:  0.00\xB0 NORTH\r\n\t\t\tLONGITUDE\t:  0.00\xB0 EAST\r\n"},
      // A name typed under the UTF-8 code page and one from an older
      // settings file both come out as Windows-1252.
      {"utf8_city_name_in_windows_1252", 0, 0, 0, 0, "\t\t\tCITY\t\t: K\xF6ln / \r\n",
       "K\xC3\xB6ln"},
      {"windows_1252_city_name_kept", 0, 0, 0, 0, "\t\t\tCITY\t\t: K\xF6ln / \r\n", "K\xF6ln"},
      // Compass drifts of more than ten degrees, from tools/igrf_reference.py
      // on the 1st of the month: Cape Town -26.4877, Anchorage 14.3354.
      {"cape_town_drift_west", -3392, 1842, 120, 0, "\t\t\tCOMPASS DRIFT\t: -26.5\xB0\r\n", "", 2025, 7},
      {"anchorage_drift_east", 6122, -14990, -540, 0, "\t\t\tCOMPASS DRIFT\t:  14.3\xB0\r\n", "", 2025, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CalcParams p;
    p.latitude = c.latitude;
    p.longitude = c.longitude;
    p.timeZone = c.timeZone;
    p.daylightSaving = c.dls;
    p.cityName = c.city;
    p.countryName = "";
    // Uses the yearly report and only searches for the expected lines, so their place in the
    // header does not matter.
    EXPECT_NE(Report(p, kNoRules, c.year, c.month, true).find(c.expected), std::string::npos);
  }
}

TEST(TimetableReport, MonthLengths) {
  const struct {
    const char* name;
    int year, month;
    size_t rows;
  } cases[] = {{"december_ends_on_the_31st", 2014, 12, 31},
               {"leap_february", 2024, 2, 29},
               {"common_february", 2023, 2, 28},
               {"april", 2014, 4, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All three tables of a month must have one row per day of that month.
    const auto tables = Tables(Report(Istanbul(), kNoRules, c.year, c.month, false));
    ASSERT_EQ(tables.size(), 3u);
    for (const auto& table : tables) EXPECT_EQ(table.size(), c.rows);
  }
}

TEST(TimetableReport, YearlyHasTwelveBlocksAndNoAzimuths) {
  const std::string bytes = Report(Istanbul(), kNoRules, 2014, 6, true);
  const auto tables = Tables(bytes);
  // Yearly means twelve timetables, each closed by its own form feed (hence 12 feeds), and no
  // azimuth tables.
  ASSERT_EQ(tables.size(), 12u);
  const size_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (size_t m = 0; m < 12; ++m) {
    EXPECT_EQ(tables[m].size(), kDays[m]) << m;
    for (const std::string& row : tables[m]) EXPECT_EQ(row.size(), 79u);
  }
  EXPECT_EQ(bytes.find("AZIMUTH"), std::string::npos);
  EXPECT_NE(bytes.find("\t\t\tDATE\t\t: January 2014\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\t\t\tDATE\t\t: December 2014\r\n"), std::string::npos);
  size_t feeds = 0;
  for (const char c : bytes) feeds += c == '\f';
  EXPECT_EQ(feeds, 12u);
}

// With `Windows DLS` the system's rules decide, day by day, in the timetable
// and both azimuth tables alike.
TEST(TimetableReport, DaylightSavingFollowsTheSystemsRules) {
  const struct {
    const char* name;
    const char* zone;
    YearZoneInformation info;
    int latitude, longitude, timeZone;
    int year, month;
    int firstChangedDay;  // 0: no change in the month
    int before, after;    // zone minutes, daylight saving included
  } cases[] = {
      {"europe_last_sunday_of_march", "W. Europe Standard Time", kCentralEurope, 5252, 1340, 60,
       2014, 3, 30, 60, 120},
      {"turkey_2014_put_off_to_monday", "Turkey Standard Time", kTurkey2014, 4101, 2897, 120,
       2014, 3, 31, 120, 180},
      {"turkey_2017_no_daylight_saving", "Turkey Standard Time", kTurkeyNow, 4101, 2897, 180,
       2017, 7, 0, 180, 180},
      {"new_york_second_sunday_of_march", "Eastern Standard Time", kUsEastern, 4071, -7401,
       -300, 2014, 3, 9, -300, -240},
      {"new_york_first_sunday_of_november", "Eastern Standard Time", kUsEastern, 4071, -7401,
       -300, 2014, 11, 2, -240, -300},
      {"sydney_first_sunday_of_april", "AUS Eastern Standard Time", kAustraliaEastern, -3387,
       15121, 600, 2014, 4, 6, 660, 600},
      {"sydney_first_sunday_of_october", "AUS Eastern Standard Time", kAustraliaEastern, -3387,
       15121, 600, 2014, 10, 5, 600, 660},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FixedRules rules(c.zone, c.info);
    CalcParams p;
    p.latitude = c.latitude;
    p.longitude = c.longitude;
    p.timeZone = c.timeZone;
    // Only the system's rules may add the hour here, since the report's own daylight flag is off.
    // The header then names the rules' zone.
    p.windowsDaylightSaving = 1;
    p.daylightSaving = 0;
    const std::string bytes = Report(p, rules, c.year, c.month, false);
    EXPECT_NE(bytes.find(std::string("\t\t\tDAYLIGHT SAVING\t: System (") + c.zone + ")\r\n"),
              std::string::npos);
    const auto tables = Tables(bytes);
    ASSERT_EQ(tables.size(), 3u);
    for (size_t d = 0; d < tables[0].size(); ++d) {
      const int day = static_cast<int>(d) + 1;
      // From firstChangedDay on, every day uses the new zone. In Europe in March 2014, days 1–29
      // use 60 and days 30–31 use 120.
      const bool changed = c.firstChangedDay != 0 && day >= c.firstChangedDay;
      const int zone = changed ? c.after : c.before;
      EXPECT_EQ(RowTimes(tables[0][d]), TimingsAt(p, c.year, c.month, day, zone)) << day;
      AstroState s;
      SetLocation(s, static_cast<int16_t>(p.latitude), static_cast<int16_t>(p.longitude),
                  static_cast<int16_t>(zone));
      SetDate(s, static_cast<int16_t>(day), static_cast<int16_t>(c.month),
              static_cast<int16_t>(c.year));
      // The last column of each azimuth table must follow the same day's zone as the timetable.
      SetTime(s, 20, 0);  // the last column of the sun table
      char cell[16];
      std::snprintf(cell, sizeof cell, "     %03d", GetSunAzimuth(s) / 10);
      EXPECT_EQ(tables[1][d].substr(5 + 8 * 8, 8), cell) << day;
      SetTime(s, 22, 0);  // the last column of the moon table
      std::snprintf(cell, sizeof cell, "     %03d", GetMoonAzimuth(s) / 10);
      EXPECT_EQ(tables[2][d].substr(5 + 8 * 8, 8), cell) << day;
    }
  }
}

// On the day daylight saving begins (Tromso, 30 March 2025, at 01:00 UTC)
// the day's zone is the one at noon, UTC+2; a timing before the change
// shows the clock of its moment, UTC+1, an hour less. The day before keeps
// UTC+1 throughout.
TEST(TimetableReport, TimingsBeforeADaylightSavingChangeShowTheirOwnClock) {
  CalcParams p;
  p.latitude = 6965;
  p.longitude = 1896;
  p.timeZone = 60;
  p.windowsDaylightSaving = 1;
  const FixedRules rules("W. Europe Standard Time", kCentralEurope);
  const auto tables = Tables(Report(p, rules, 2025, 3, false));
  ASSERT_EQ(tables.size(), 3u);
  // Starts from the engine's times at UTC+2. Any time whose UTC (minutes − 120) falls before 01:00
  // is shown one hour less. For example, 02:40 at UTC+2 is 00:40 UTC and is expected as 01:40.
  std::vector<std::string> expected = TimingsAt(p, 2025, 3, 30, 120);
  int before = 0;
  for (std::string& clock : expected) {
    const int minutes = std::stoi(clock.substr(0, 2)) * 60 + std::stoi(clock.substr(3, 2));
    if (minutes - 120 < 60) {  // before 01:00 UTC
      clock = Clock(minutes - 60);
      ++before;
    }
  }
  // Guards against a case in which no time falls before the change.
  EXPECT_GT(before, 0) << "no timing before the change: the case shows nothing";
  // Row 29 is the 30th, the day of the change; row 28 is the 29th, all at UTC+1.
  EXPECT_EQ(RowTimes(tables[0][29]), expected);
  EXPECT_EQ(RowTimes(tables[0][28]), TimingsAt(p, 2025, 3, 29, 60));
}

// windowsTz swaps the settings' 330 for the system's standard 60. The daylight flag alone adds 60
// in every month. windowsDls takes daylight from the system's rules date by date and overrides the
// flag, so January gives 0 even with the flag set.
TEST(TimetableReport, ZoneOfADay) {
  const FixedRules europe("W. Europe Standard Time", kCentralEurope);
  const struct {
    const char* name;
    int timeZone, windowsTz, dls, windowsDls;
    int month, day;
    int standard, daylight;
  } cases[] = {
      {"settings_only", 330, 0, 0, 0, 7, 1, 330, 0},
      {"dls_all_year", 330, 0, 1, 0, 1, 1, 330, 60},
      {"system_standard_offset", 330, 1, 0, 0, 7, 1, 60, 0},
      {"system_standard_with_dls", 330, 1, 1, 0, 1, 1, 60, 60},
      {"system_rules_in_summer", 330, 0, 0, 1, 7, 1, 330, 60},
      {"system_rules_in_winter_ignore_dls", 330, 0, 1, 1, 1, 1, 330, 0},
      {"system_zone_and_rules", 330, 1, 0, 1, 7, 1, 60, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CalcParams p;
    p.timeZone = c.timeZone;
    p.windowsTimeZone = c.windowsTz;
    p.daylightSaving = c.dls;
    p.windowsDaylightSaving = c.windowsDls;
    const ReportDayZone zone = ReportZoneOnDate(p, europe, 2014, c.month, c.day);
    EXPECT_EQ(zone.standardOffsetMinutes, c.standard);
    EXPECT_EQ(zone.daylightMinutes, c.daylight);
  }
}

// The place's own zone (`Time Zone Name`) in Sydney, the system's in
// central Europe: 15 January is summer in Sydney, 1 July in Europe.
TEST(TimetableReport, ZoneOfADayByThePlacesRules) {
  const FixedRules europe("W. Europe Standard Time", kCentralEurope);
  const FixedRules sydney("Australia/Sydney", kAustraliaEastern);
  const struct {
    const char* name;
    bool place;
    int windowsTz, dls, windowsDls;
    int month, day;
    int standard, daylight;
  } cases[] = {
      {"place_summer", true, 0, 1, 0, 1, 15, 600, 60},
      {"place_winter", true, 0, 1, 0, 7, 1, 600, 0},
      {"place_without_dls", true, 0, 0, 0, 1, 15, 600, 0},
      {"system_daylight_over_place", true, 0, 1, 1, 7, 1, 600, 60},
      {"system_standard_place_daylight", true, 1, 1, 0, 1, 15, 60, 60},
      {"no_place_as_before", false, 0, 1, 0, 7, 1, 330, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CalcParams p;
    p.timeZone = 330;
    p.timeZoneName = "Australia/Sydney";
    p.windowsTimeZone = c.windowsTz;
    p.daylightSaving = c.dls;
    p.windowsDaylightSaving = c.windowsDls;
    // The place's rules are optional; a null pointer falls back to the settings and system as
    // above. With them, the flag uses the place's daylight per date. windowsDls still takes the
    // system's daylight. windowsTz still takes the system's standard offset but keeps the place's
    // daylight.
    const ReportDayZone zone =
        ReportZoneOnDate(p, europe, 2014, c.month, c.day, c.place ? &sydney : nullptr);
    EXPECT_EQ(zone.standardOffsetMinutes, c.standard);
    EXPECT_EQ(zone.daylightMinutes, c.daylight);
  }
}

// TransitionDay resolves the rule within the year: week 5 means the last such weekday. Turkey's
// weekday 1 gives Monday 31 March 2014. The day before gives no daylight and the day itself a full
// hour.
TEST(TimetableReport, WindowsTransitionRules) {
  const struct {
    const char* name;
    YearZoneInformation info;
    int year, month;
    int transition;  // the day of the daylight-saving start in that month
  } cases[] = {
      {"europe_2014", kCentralEurope, 2014, 3, 30},
      {"europe_2015", kCentralEurope, 2015, 3, 29},
      {"europe_2016_leap", kCentralEurope, 2016, 3, 27},
      {"us_2014", kUsEastern, 2014, 3, 9},
      {"us_2021", kUsEastern, 2021, 3, 14},
      {"australia_2014", kAustraliaEastern, 2014, 10, 5},
      {"turkey_2014_last_monday", kTurkey2014, 2014, 3, 31},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TransitionDay(c.info.daylightDate, c.year), c.transition);
    EXPECT_EQ(EvaluateZoneOnDate(c.info, c.year, c.month, c.transition - 1).daylightMinutes, 0);
    EXPECT_EQ(EvaluateZoneOnDate(c.info, c.year, c.month, c.transition).daylightMinutes, 60);
  }
  EXPECT_EQ(EvaluateZoneOnDate(kAustraliaEastern, 2014, 1, 15).daylightMinutes, 60);
  EXPECT_EQ(EvaluateZoneOnDate(kAustraliaEastern, 2014, 7, 15).daylightMinutes, 0);
  EXPECT_EQ(EvaluateZoneOnDate(kTurkeyNow, 2017, 7, 15).daylightMinutes, 0);
  EXPECT_EQ(EvaluateZoneOnDate(kTurkeyNow, 2017, 7, 15).standardOffsetMinutes, 180);
  // The offset at a moment on the standard clock: in Europe daylight time
  // begins at 02:00 standard time and ends at 03:00 daylight time (02:00
  // standard); in eastern Australia it begins at 02:00 and ends at 03:00
  // daylight time (02:00 standard) in April.
  const struct {
    const char* name;
    YearZoneInformation info;
    CivilMinute standard;
    int offset;
  } moments[] = {
      {"europe_before_the_start", kCentralEurope, {2025, 3, 30, 119}, 60},
      {"europe_at_the_start", kCentralEurope, {2025, 3, 30, 120}, 120},
      {"europe_before_the_end", kCentralEurope, {2025, 10, 26, 119}, 120},
      {"europe_at_the_end", kCentralEurope, {2025, 10, 26, 120}, 60},
      {"europe_summer", kCentralEurope, {2025, 7, 1, 0}, 120},
      {"australia_summer_across_the_year", kAustraliaEastern, {2025, 1, 1, 0}, 660},
      {"australia_before_the_end", kAustraliaEastern, {2025, 4, 6, 119}, 660},
      {"australia_at_the_end", kAustraliaEastern, {2025, 4, 6, 120}, 600},
      {"turkey_all_year", kTurkeyNow, {2025, 3, 30, 60}, 180},
  };
  // 119 against 120 minutes into the day checks the 02:00 standard-clock boundary on both sides of
  // each change.
  for (const auto& m : moments)
    EXPECT_EQ(EvaluateOffsetAtStandardTime(m.info, m.standard), m.offset) << m.name;
  // Minutes since 1970 and civil dates, both ways.
  EXPECT_EQ(UnixMinutesFromCivil(2025, 3, 30, 60), 1743296400 / 60);  // 2025-03-30 01:00 UTC
  const CivilMinute back = CivilFromUnixMinutes(1743296400 / 60 - 1);
  EXPECT_EQ(back.year * 10000 + back.month * 100 + back.day, 20250330);
  EXPECT_EQ(back.minuteOfDay, 59);
  // One minute before 1970 must land in 1969, so negative minutes are floored, not cut toward
  // zero.
  EXPECT_EQ(CivilFromUnixMinutes(-1).year, 1969);
  // The same rules for code that asks only whether daylight saving applies.
  const FixedRules europe("W. Europe Standard Time", kCentralEurope);
  // The same rule wrapped as a date-only question. 26 October, the day daylight time ends, already
  // counts as standard.
  const DaylightSavingOnDate daylight = DaylightSavingOf(europe);
  EXPECT_FALSE(daylight(2014, 3, 29));
  EXPECT_TRUE(daylight(2014, 3, 30));
  EXPECT_FALSE(daylight(2014, 10, 26));
}

TEST(TimetableReport, UnwritableFolderWritesNothing) {
  TempFolder folder;
  const CalcParams p = Istanbul();
  AstroState engine;
  TimetableReportJob job;
  job.year = 2014;
  job.month = 6;
  job.params = &p;
  job.systemZone = &kNoRules;
  int32_t countdown = -1;
  const std::string inMissingFolder = folder.File("no-folder/korvana.txt");
  // A failed write must leave no file behind and still reset the countdown from -1 to 0.
  EXPECT_FALSE(WriteTimetableReport(inMissingFolder, engine, job, &countdown));
  EXPECT_FALSE(std::filesystem::exists(inMissingFolder));
  EXPECT_EQ(countdown, 0);  // the next tick puts the engine back all the same
  EXPECT_FALSE(WriteHolyDaysReport(inMissingFolder, engine, 2014, &countdown));
  EXPECT_EQ(countdown, 0);

  const std::string path = folder.File("korvana.txt");
  // The older file is longer than the new report, so an exact match below shows it was replaced
  // whole, not overwritten in part.
  folder.Write("korvana.txt", "an older, longer report that must be replaced whole");
  countdown = 3;
  ASSERT_TRUE(WriteTimetableReport(path, engine, job, &countdown));
  EXPECT_EQ(countdown, 0);
  EXPECT_EQ(ReadBytes(path), Report(p, kNoRules, 2014, 6, false));
}

TEST(HolyDaysReport, Year2014) {
  AstroState engine;
  SetLocation(engine, 4101, 2897, 180);
  const std::string expected =
      "\r\n\t\t  Holy Days of Year 2014\r\n\t\t--------------------------\r\n\r\n"
      "\t 12 January    Sunday      Mawlid-al Nabi\r\n"
      "\t 30 April      Wednesday   Start of Holy Months\r\n"
      "\t  1 May        Thursday    Lailatul-Raghaib\r\n"
      "\t 25 May        Sunday      Lailatul-Me'rac\r\n"
      "\t 12 June       Thursday    Nisfu-Sha'aban\r\n"
      "\t 28 June       Saturday    1. Day of Ramadhan\r\n"
      "\t 19 July       Saturday    Lailatul-Qadr(Sharani)\r\n"
      "\t 23 July       Wednesday   Lailatul-Qadr (R.27)\r\n"
      "\t 28 July       Monday      1. Day of Eid-al-Fitr\r\n"
      "\t 29 July       Tuesday     2. Day of Eid-al-Fitr\r\n"
      "\t 30 July       Wednesday   3. Day of Eid-al-Fitr\r\n"
      "\t  3 October    Friday      A'rafa\r\n"
      "\t  4 October    Saturday    1. Day of Eid-al-Adha\r\n"
      "\t  5 October    Sunday      2. Day of Eid-al-Adha\r\n"
      "\t  6 October    Monday      3. Day of Eid-al-Adha\r\n"
      "\t  7 October    Tuesday     4. Day of Eid-al-Adha\r\n"
      "\t 25 October    Saturday    Hijri New Year\r\n"
      "\t  3 November   Monday      Day of Ashura\r\n";
  // The whole text is compared, including the CR LF endings and the blank-padded day and weekday
  // columns.
  EXPECT_EQ(FormatHolyDaysReport(engine, 2014), expected);
  // The report leaves the engine on the year's last day, counted on from
  // January as the walk sets it.
  EXPECT_EQ(DayOfYear(engine), 365);
  EXPECT_EQ((std::vector<int>{engine.day, engine.month, engine.year}),
            (std::vector<int>{365, 1, 2014}));

  TempFolder folder;
  int32_t countdown = -1;
  // Writing produces the same bytes as formatting and resets the countdown.
  ASSERT_TRUE(WriteHolyDaysReport(folder.File("h.txt"), engine, 2014, &countdown));
  EXPECT_EQ(countdown, 0);
  EXPECT_EQ(ReadBytes(folder.File("h.txt")), expected);
}

TEST(HolyDaysReport, FollowsTheHijriCalendar) {
  // Umm al-Qura began Ramadhan 1445 on 11 March 2024 and Shawwal on 10 April;
  // the day of Arafa was 15 June. With -1 every holy day comes a day later.
  const struct {
    const char* name;
    int16_t adjustment;
    const char* lines[3];
  } cases[] = {
      {"umm_al_qura",
       0,
       {"\t 11 March      Monday      1. Day of Ramadhan\r\n",
        "\t 10 April      Wednesday   1. Day of Eid-al-Fitr\r\n",
        "\t 15 June       Saturday    A'rafa\r\n"}},
      {"umm_al_qura_minus_one",
       -1,
       {"\t 12 March      Tuesday     1. Day of Ramadhan\r\n",
        "\t 11 April      Thursday    1. Day of Eid-al-Fitr\r\n",
        "\t 16 June       Sunday      A'rafa\r\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AstroState engine;
    // Each case uses a fresh engine, so one case's adjustment cannot carry into the next.
    SetHijriCalendar(engine, kHijriUmmAlQura, c.adjustment);
    const std::string report = FormatHolyDaysReport(engine, 2024);
    for (const char* line : c.lines) EXPECT_NE(report.find(line), std::string::npos) << line;
  }
}

TEST(HolyDaysReport, YearBeginningInsideAFeast) {
  // Umm al-Qura began Dhil-Hijja 1427 on 22 December 2006: the first day of
  // Eid-al-Adha was Sunday 31 December, which belongs to the year before;
  // Muharram 1428 began on 20 January.
  AstroState engine;
  SetHijriCalendar(engine, kHijriUmmAlQura, 0);
  const std::string report = FormatHolyDaysReport(engine, 2007);
  const std::string start =
      "\r\n\t\t  Holy Days of Year 2007\r\n\t\t--------------------------\r\n\r\n"
      "\t  1 January    Monday      2. Day of Eid-al-Adha\r\n"
      "\t  2 January    Tuesday     3. Day of Eid-al-Adha\r\n"
      "\t  3 January    Wednesday   4. Day of Eid-al-Adha\r\n"
      "\t 20 January    Saturday    Hijri New Year\r\n";
  // A year that opens inside a feast lists the feast's remaining days from 1 January.
  EXPECT_EQ(report.substr(0, start.size()), start);
}

TEST(HolyDaysReport, LeapYearsWalk366Days) {
  // The engine's plain rule: every year divisible by 4, 2100 included.
  for (const int year : {2012, 2016, 2100}) {
    SCOPED_TRACE(year);
    AstroState engine;
    FormatHolyDaysReport(engine, year);
    // Once the report has walked the whole year, the engine's day of the year is the year's
    // length.
    EXPECT_EQ(DayOfYear(engine), 366);
  }
  AstroState engine;
  FormatHolyDaysReport(engine, 2014);
  EXPECT_EQ(DayOfYear(engine), 365);
}

#ifndef _WIN32
// The tz database's rules through TZ, as the console front end and the tests
// see this computer's zone.
class ScopedTimeZone {
 public:
  // Remembers whether TZ was set at all, since unset and empty differ. tzset makes the C library
  // reread the new zone.
  explicit ScopedTimeZone(const char* zone) {
    const char* old = std::getenv("TZ");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  // Restores the old TZ, or removes it when there was none, so the next case starts as before.
  ~ScopedTimeZone() {
    if (had_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool had_ = false;
  std::string old_;
};

// The report is handed to xdg-open where it is installed, else left alone.
TEST(OpenDocument, HandsTheFileToXdgOpen) {
  TempFolder folder;
  const std::string log = folder.File("opened.txt");
  const std::string opener = folder.Write(
      "xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + log + "'\n");
  // Owner execute permission is needed for the script to run.
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", folder.path().c_str(), 1);
  const bool opened = OpenDocument("/tmp/a report.txt");
  // A PATH naming a folder that does not exist leaves no opener, and OpenDocument must report
  // failure.
  setenv("PATH", folder.File("empty").c_str(), 1);
  const bool withoutOpener = OpenDocument("/tmp/a report.txt");
  // PATH is restored before the checks, so a failed check cannot leave it changed.
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(withoutOpener);
  // The opener runs detached; give it a moment to leave its trace.
  for (int i = 0; i < 200 && ReadBytes(log).empty(); ++i) usleep(10000);
  EXPECT_EQ(ReadBytes(log), "/tmp/a report.txt");
}

TEST(HostTimeZoneRules, TzDatabaseZones) {
  const struct {
    const char* zone;
    int year, month, day;
    int standard, daylight;
  } cases[] = {
      {"Europe/Berlin", 2014, 3, 29, 60, 0},
      {"Europe/Berlin", 2014, 3, 30, 60, 60},
      {"Europe/Berlin", 2014, 10, 26, 60, 0},
      {"Europe/Istanbul", 2014, 3, 30, 120, 0},
      {"Europe/Istanbul", 2014, 3, 31, 120, 60},
      {"Europe/Istanbul", 2017, 7, 1, 180, 0},
      {"America/New_York", 2014, 3, 8, -300, 0},
      {"America/New_York", 2014, 3, 9, -300, 60},
      {"America/New_York", 2014, 11, 2, -300, 0},
      {"Australia/Sydney", 2014, 4, 5, 600, 60},
      {"Australia/Sydney", 2014, 4, 6, 600, 0},
      {"Australia/Sydney", 2014, 10, 5, 600, 60},
      // Written with a winter "negative" daylight saving in the tz database.
      {"Europe/Dublin", 2014, 1, 15, 0, 0},
      {"Europe/Dublin", 2014, 7, 15, 0, 60},
      {"Asia/Kathmandu", 2014, 7, 1, 345, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.year) + "-" +
                 std::to_string(c.month) + "-" + std::to_string(c.day));
    ScopedTimeZone zone(c.zone);
    // Dublin's tz entry expresses daylight saving as a negative shift in winter. It must still
    // come out as standard 0 in winter and a 60-minute daylight shift in summer.
    const ZoneOnDate found = HostTimeZoneRules().OnDate(c.year, c.month, c.day);
    EXPECT_EQ(found.standardOffsetMinutes, c.standard);
    EXPECT_EQ(found.daylightMinutes, c.daylight);
    // Name reports the TZ value in use.
    EXPECT_EQ(HostTimeZoneRules().Name(), c.zone);
  }
}

// A whole report with the real rules: Istanbul's March 2014 gains its hour
// on Monday the 31st, where the European rule would have put it on Sunday.
TEST(HostTimeZoneRules, TurkishMarch2014Report) {
  // Standard UTC+2, as Turkey kept in 2014, with daylight taken from the tz rules.
  ScopedTimeZone zone("Europe/Istanbul");
  CalcParams p = Istanbul();
  p.timeZone = 120;
  p.windowsDaylightSaving = 1;
  const std::string bytes = Report(p, HostTimeZoneRules(), 2014, 3, false);
  EXPECT_NE(bytes.find("\t\t\tDAYLIGHT SAVING\t: System (Europe/Istanbul)\r\n"),
            std::string::npos);
  const auto tables = Tables(bytes);
  ASSERT_EQ(tables.size(), 3u);
  // Row 29 is Sunday 30 March, still at 120; row 30 is Monday 31 March, at 180.
  EXPECT_EQ(RowTimes(tables[0][29]), TimingsAt(p, 2014, 3, 30, 120));
  EXPECT_EQ(RowTimes(tables[0][30]), TimingsAt(p, 2014, 3, 31, 180));
}
#endif

}  // namespace
}  // namespace korvana
