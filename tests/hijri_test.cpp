#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/hijri.h"
#include "engine/moon.h"
#include "engine/umm_al_qura.h"

namespace korvana {
namespace {

struct Place {
  const char* name;
  int16_t lat, lon, tz;  // hundredths of a degree; minutes east of UT
};

const Place kPlaces[] = {
    {"istanbul", 4101, 2897, 180},
    {"new_york", 4071, -7401, -300},
    {"sydney", -3387, 15120, 600},
    {"greenwich", 0, 0, 0},
};

struct HijriCase {
  const char* name;
  int16_t day, month, year;
  int16_t hijriDay, hijriMonth, hijriYear;
};

const HijriCase kHijriCases[] = {
    {"last_of_shaaban", 27, 6, 2014, 29, 8, 1435},
    {"first_of_ramadhan", 28, 6, 2014, 1, 9, 1435},
    {"thirtieth_of_ramadhan", 27, 7, 2014, 30, 9, 1435},
    {"first_of_shawwal", 28, 7, 2014, 1, 10, 1435},
};

TEST(Hijri, DatesOfRamadhan2014AtEveryPlace) {
  for (const Place& p : kPlaces) {
    for (const HijriCase& c : kHijriCases) {
      SCOPED_TRACE(std::string(p.name) + " " + c.name);
      AstroState s;
      SetLocation(s, p.lat, p.lon, p.tz);
      SetDate(s, c.day, c.month, c.year);
      EXPECT_EQ(GetHijriDay(s), c.hijriDay);
      EXPECT_EQ(GetHijriMonth(s), c.hijriMonth);
      EXPECT_EQ(GetHijriYear(s), c.hijriYear);
      EXPECT_EQ(s.day, c.day) << "the search must restore the date";
    }
  }
}

// Every named date of 2014, keyed by (month, day).
const std::map<std::pair<int, int>, std::string> kHolyDays2014 = {
    {{1, 12}, "Mawlid-al Nabi"},
    {{4, 30}, "Start of Holy Months"},
    {{5, 1}, "Lailatul-Raghaib"},
    {{5, 25}, "Lailatul-Me'rac"},
    {{6, 12}, "Nisfu-Sha'aban"},
    {{6, 28}, "1. Day of Ramadhan"},
    {{7, 19}, "Lailatul-Qadr(Sharani)"},
    {{7, 23}, "Lailatul-Qadr (R.27)"},
    {{7, 28}, "1. Day of Eid-al-Fitr"},
    {{7, 29}, "2. Day of Eid-al-Fitr"},
    {{7, 30}, "3. Day of Eid-al-Fitr"},
    {{10, 3}, "A'rafa"},
    {{10, 4}, "1. Day of Eid-al-Adha"},
    {{10, 5}, "2. Day of Eid-al-Adha"},
    {{10, 6}, "3. Day of Eid-al-Adha"},
    {{10, 7}, "4. Day of Eid-al-Adha"},
    {{10, 25}, "Hijri New Year"},
    {{11, 3}, "Day of Ashura"},
};

TEST(Hijri, HolyDaysOf2014AndNoOthers) {
  static const int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (const Place& p : {kPlaces[0], kPlaces[1]}) {
    AstroState s;
    SetLocation(s, p.lat, p.lon, p.tz);
    int named = 0;
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= kDaysInMonth[month - 1]; ++day) {
        SetDate(s, static_cast<int16_t>(day), static_cast<int16_t>(month), 2014);
        const auto found = kHolyDays2014.find({month, day});
        const std::string expected = found == kHolyDays2014.end() ? "" : found->second;
        EXPECT_EQ(GetHolyDayName(s), expected) << p.name << " 2014-" << month << "-" << day;
        if (!expected.empty()) ++named;
      }
    }
    EXPECT_EQ(named, static_cast<int>(kHolyDays2014.size()));
  }
}

// Lailatul-Raghaib: a Thursday whose next day is Rajab 2..7, at both ends of
// that week. Umm al-Qura month starts (tests/data/umm_al_qura_month_starts.txt):
// Rajab 1440 began on Friday 8 March 2019, Rajab 1445 on Saturday 13 January
// 2024, and Rajab 1448 begins on Thursday 10 December 2026.
TEST(Hijri, RaghaibOnTheThursdaysBeforeRajabTwoToSeven) {
  const struct {
    int16_t day, month, year;
    const char* expected;
  } cases[] = {
      {10, 12, 2026, "Lailatul-Raghaib"},  // Rajab 1 (before Start of Holy Months)
      {18, 1, 2024, "Lailatul-Raghaib"},   // Rajab 6
      {14, 3, 2019, ""},                   // Rajab 7: its Friday is Rajab 8
  };
  for (const auto& c : cases) {
    AstroState s;
    SetHijriCalendar(s, kHijriUmmAlQura, 0);
    SetDate(s, c.day, c.month, c.year);
    EXPECT_STREQ(GetHolyDayName(s), c.expected) << c.year << "-" << c.month << "-" << c.day;
  }
}

// Lailatul-Qadr (Sharani): a Saturday whose next day is an odd day of
// Ramadhan from the 17th on. Ramadhan 1433 began on Friday 20 July 2012
// (Umm al-Qura), so Saturday 4 August, Ramadhan 16, is the eve of the 17th.
TEST(Hijri, SharaniFromTheEveOfTheSeventeenth) {
  AstroState s;
  SetHijriCalendar(s, kHijriUmmAlQura, 0);
  SetDate(s, 4, 8, 2012);
  EXPECT_STREQ(GetHolyDayName(s), "Lailatul-Qadr(Sharani)");
}

TEST(Hijri, DaysFollowEachOtherInEveryCalendarAndAdjustment) {
  // Each civil day is the next Hijri day, or day 1 of the next month after
  // day 29 or 30: every civil day has one Hijri day and no Hijri day is
  // skipped.
  const struct {
    int16_t calendar, adjustment;
    int firstYear, lastYear;
  } cases[] = {
      {kHijriAstronomical, 0, 2000, 2029},  {kHijriAstronomical, -2, 2010, 2019},
      {kHijriAstronomical, -1, 2010, 2019}, {kHijriAstronomical, 1, 2010, 2019},
      {kHijriAstronomical, 2, 2010, 2019},  {kHijriUmmAlQura, 0, 1901, 2099},
      {kHijriUmmAlQura, -2, 1901, 2099},    {kHijriUmmAlQura, -1, 1901, 2099},
      {kHijriUmmAlQura, 1, 1901, 2099},     {kHijriUmmAlQura, 2, 1901, 2099},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "calendar " << c.calendar << " adjustment " << c.adjustment);
    AstroState s;
    SetLocation(s, 4101, 2897, 180);
    SetHijriCalendar(s, c.calendar, c.adjustment);
    int previousDay = 0, previousMonth = 0, previousYear = 0;
    for (int year = c.firstYear; year <= c.lastYear; ++year) {
      const int days = (year & 3) == 0 ? 366 : 365;
      for (int dayOfYear = 1; dayOfYear <= days; ++dayOfYear) {
        SetDate(s, static_cast<int16_t>(dayOfYear), 1, static_cast<int16_t>(year));
        const int day = GetHijriDay(s), month = GetHijriMonth(s), hijriYear = GetHijriYear(s);
        if (previousDay != 0) {
          const bool sameMonth = day == previousDay + 1 && month == previousMonth &&
                                 hijriYear == previousYear;
          const bool nextMonth =
              day == 1 && (previousDay == 29 || previousDay == 30) &&
              ((month == previousMonth + 1 && hijriYear == previousYear) ||
               (month == 1 && previousMonth == 12 && hijriYear == previousYear + 1));
          ASSERT_TRUE(sameMonth || nextMonth)
              << year << " day " << dayOfYear << ": " << day << "/" << month << "/" << hijriYear
              << " after " << previousDay << "/" << previousMonth << "/" << previousYear;
        }
        ASSERT_LE(day, 30);
        previousDay = day;
        previousMonth = month;
        previousYear = hijriYear;
      }
    }
  }
}

TEST(Hijri, UmmAlQuraDatesAsPublished) {
  // Month starts of the Umm al-Qura calendar as Saudi Arabia announced them,
  // and the first and last day of the engine's years as ICU gives them.
  const HijriCase cases[] = {
      {"first_of_shawwal_1444", 21, 4, 2023, 1, 10, 1444},
      {"first_of_ramadhan_1445", 11, 3, 2024, 1, 9, 1445},
      {"day_of_arafa_1445", 15, 6, 2024, 9, 12, 1445},
      {"first_of_muharram_1446", 7, 7, 2024, 1, 1, 1446},
      {"first_day_of_the_engines_years", 1, 1, 1901, 10, 9, 1318},
      {"last_day_of_the_engines_years", 31, 12, 2099, 19, 10, 1523},
  };
  for (const HijriCase& c : cases) {
    SCOPED_TRACE(c.name);
    AstroState s;
    SetHijriCalendar(s, kHijriUmmAlQura, 0);
    SetDate(s, c.day, c.month, c.year);
    EXPECT_EQ(GetHijriDay(s), c.hijriDay);
    EXPECT_EQ(GetHijriMonth(s), c.hijriMonth);
    EXPECT_EQ(GetHijriYear(s), c.hijriYear);
  }
}

TEST(Hijri, UmmAlQuraTableEdges) {
  // The table runs from 1 Muharram 1318 (1900-04-30, day -36405) to
  // 29 Dhu al-Hijjah 1523 (2100-03-11, day 36594).
  EXPECT_EQ(UmmAlQuraFirstDay(), -36405);
  EXPECT_EQ(UmmAlQuraLastDay(), 36594);
  HijriDate date{};
  ASSERT_TRUE(UmmAlQuraDate(-36405, &date));
  EXPECT_EQ(date.year * 10000 + date.month * 100 + date.day, 13180101);
  ASSERT_TRUE(UmmAlQuraDate(36594, &date));
  EXPECT_EQ(date.year * 10000 + date.month * 100 + date.day, 15231229);
  EXPECT_FALSE(UmmAlQuraDate(-36406, &date));
  EXPECT_FALSE(UmmAlQuraDate(36595, &date));
}

struct MonthStart {
  int16_t day, month, year;  // civil date of day 1
  int16_t hijriMonth, hijriYear;
};

// tests/data/umm_al_qura_month_starts.txt, made by
// tools/make_umm_al_qura_reference.js from ICU: "2024-03-11 1445 9".
std::vector<MonthStart> ReadIcuMonthStarts() {
  std::ifstream in(std::string(KORVANA_TEST_DATA_DIR) + "/umm_al_qura_month_starts.txt");
  std::vector<MonthStart> starts;
  std::string line;
  while (std::getline(in, line)) {
    int year = 0, month = 0, day = 0, hijriYear = 0, hijriMonth = 0;
    if (std::sscanf(line.c_str(), "%d-%d-%d %d %d", &year, &month, &day, &hijriYear,
                    &hijriMonth) == 5) {
      starts.push_back({static_cast<int16_t>(day), static_cast<int16_t>(month),
                        static_cast<int16_t>(year), static_cast<int16_t>(hijriMonth),
                        static_cast<int16_t>(hijriYear)});
    }
  }
  return starts;
}

TEST(Hijri, UmmAlQuraEqualsIcuOnEveryDayFrom1901To2099) {
  const std::vector<MonthStart> starts = ReadIcuMonthStarts();
  ASSERT_GT(starts.size(), 2400u);
  AstroState s;
  SetDate(s, 1, 1, 1901);
  const int32_t first = DayNumber(s);
  SetDate(s, 31, 12, 2099);
  const int32_t last = DayNumber(s);
  SetHijriCalendar(s, kHijriUmmAlQura, 0);
  int checked = 0;
  for (size_t i = 0; i + 1 < starts.size(); ++i) {
    const MonthStart& m = starts[i];
    AstroState next;
    SetDate(next, starts[i + 1].day, starts[i + 1].month, starts[i + 1].year);
    for (int16_t k = 0;; ++k) {
      // A day beyond the month's end counts on into the next month.
      SetDate(s, static_cast<int16_t>(m.day + k), m.month, m.year);
      if (DayNumber(s) == DayNumber(next)) break;
      if (DayNumber(s) < first || DayNumber(s) > last) continue;
      const int16_t day = GetHijriDay(s);
      ASSERT_TRUE(day == k + 1 && GetHijriMonth(s) == m.hijriMonth &&
                  GetHijriYear(s) == m.hijriYear)
          << m.year << "-" << m.month << "-" << m.day << " + " << k << ": " << day << "/"
          << GetHijriMonth(s) << "/" << GetHijriYear(s);
      ++checked;
    }
  }
  EXPECT_EQ(checked, last - first + 1) << "every day of 1901..2099";
}

TEST(Hijri, UmmAlQuraFallsBackToTheRuleOutsideItsTable) {
  for (const int16_t year : {1900, 2100}) {
    SCOPED_TRACE(year);
    const int16_t month = year == 1900 ? 1 : 6;  // before the table, after it
    AstroState rule, ummAlQura;
    SetDate(rule, 15, month, year);
    SetHijriCalendar(ummAlQura, kHijriUmmAlQura, 0);
    SetDate(ummAlQura, 15, month, year);
    EXPECT_EQ(GetHijriDay(ummAlQura), GetHijriDay(rule));
    EXPECT_EQ(GetHijriMonth(ummAlQura), GetHijriMonth(rule));
    EXPECT_EQ(GetHijriYear(ummAlQura), GetHijriYear(rule));
  }
}

TEST(Hijri, AdjustmentMovesTheDateAndTheHolyDays) {
  // With +1 a civil date carries the Hijri date of the next civil date, so
  // every holy day comes one civil day earlier; -1 the other way.
  const struct {
    int16_t calendar, adjustment;
  } cases[] = {{kHijriAstronomical, 1}, {kHijriAstronomical, -1}, {kHijriUmmAlQura, 2},
               {kHijriUmmAlQura, -2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "calendar " << c.calendar << " adjustment " << c.adjustment);
    AstroState adjusted, plain;
    SetLocation(adjusted, 4101, 2897, 180);
    SetLocation(plain, 4101, 2897, 180);
    SetHijriCalendar(adjusted, c.calendar, c.adjustment);
    SetHijriCalendar(plain, c.calendar, 0);
    for (int16_t day = 1; day <= 365; day = static_cast<int16_t>(day + 3)) {
      SetDate(adjusted, day, 1, 2014);
      SetDate(plain, static_cast<int16_t>(day + c.adjustment), 1, 2014);
      EXPECT_EQ(GetHijriDay(adjusted), GetHijriDay(plain)) << day;
      EXPECT_EQ(GetHijriMonth(adjusted), GetHijriMonth(plain)) << day;
      EXPECT_EQ(GetHijriYear(adjusted), GetHijriYear(plain)) << day;
      EXPECT_EQ(adjusted.day, day) << "the civil date stays";
    }
  }
  // The first of Ramadhan 1435 is 28 June 2014 by the engine's rule; with +1
  // it is the 27th.
  AstroState s;
  SetLocation(s, 4101, 2897, 180);
  SetHijriCalendar(s, kHijriAstronomical, 1);
  SetDate(s, 27, 6, 2014);
  EXPECT_STREQ(GetHolyDayName(s), "1. Day of Ramadhan");
  SetDate(s, 28, 6, 2014);
  EXPECT_STREQ(GetHolyDayName(s), "");
}

TEST(Hijri, ChoosingACalendarClearsTheCachedDate) {
  AstroState s;
  SetDate(s, 11, 3, 2024);
  GetHijriDay(s);
  SetHijriCalendar(s, kHijriUmmAlQura, 0);
  EXPECT_EQ(s.HijriValid, 0);
  EXPECT_EQ(GetHijriMonth(s), 9);
}

TEST(Hijri, NewYearNamesTheNextYearOnlyAfterIt) {
  AstroState s;
  SetLocation(s, 4101, 2897, 180);
  SetDate(s, 25, 10, 2014);
  EXPECT_STREQ(GetHolyDayName(s), "Hijri New Year");
  EXPECT_EQ(GetHijriYear(s), 1436);
  EXPECT_EQ(GetHijriMonth(s), 1);
}

TEST(Hijri, SetTimeKeepsTheMonthCached) {
  AstroState s;
  SetLocation(s, 4101, 2897, 180);
  SetDate(s, 28, 6, 2014);
  ASSERT_EQ(GetHijriDay(s), 1);
  // A marker in the stored month shows whether a getter searched again.
  constexpr int16_t kMarker = 77;
  s.hijriMonth = kMarker;
  SetTime(s, 13, 5);
  EXPECT_EQ(GetHijriMonth(s), kMarker);
  SetDate(s, 28, 6, 2014);
  EXPECT_EQ(GetHijriMonth(s), 9);
  EXPECT_EQ(s.HijriValid, 1);
  s.hijriYear = kMarker;
  SetLocation(s, 4101, 2897, 120);
  EXPECT_EQ(GetHijriYear(s), 1435);
}

TEST(Hijri, HolyDayLeavesTheCurrentDatesMonthAndYear) {
  const struct {
    const char* name;
    int16_t day, month, year, hijriMonth, hijriYear;
  } cases[] = {
      {"eve_of_shawwal", 27, 7, 2014, 9, 1435},
      {"eve_of_new_year", 24, 10, 2014, 12, 1435},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AstroState s;
    SetLocation(s, 4101, 2897, 180);
    SetDate(s, c.day, c.month, c.year);
    GetHolyDayName(s);
    EXPECT_EQ(s.day, c.day);
    EXPECT_EQ(s.HijriValid, 1);
    EXPECT_EQ(GetHijriMonth(s), c.hijriMonth);
    EXPECT_EQ(GetHijriYear(s), c.hijriYear);
  }
}

TEST(Hijri, SearchLeavesTheMoonStale) {
  AstroState s;
  SetLocation(s, 4101, 2897, 180);
  SetDate(s, 5, 7, 2014);
  SetTime(s, 20, 0);
  GetMoonPhase(s);
  GetHijriDay(s);
  EXPECT_EQ(s.MoonValid, 0);
  // The next lunar getter computes for the clock time again.
  EXPECT_EQ(GetMoonAzimuth(s), 1974);
  EXPECT_EQ(GetMoonElevation(s), 397);
}

}  // namespace
}  // namespace korvana
