#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "engine/hijri.h"
#include "engine/moon.h"
#include "engine/prayer_times.h"
#include "engine/sun.h"

namespace korvana {
namespace {

std::string Hhmm(int minutes) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
  return text;
}

struct WorkedRow {
  const char* name;
  int16_t lat, lon, tz, day, month, year, mode;
  const char* timings[10];
};

// Default angles and margins, kinds computed in order 1..10.
const WorkedRow kWorkedExample[] = {
    {"istanbul_mode0", 4101, 2897, 180, 21, 6, 2014, 0,
     {"03:24", "05:31", "06:08", "12:02", "13:08", "17:07", "18:21", "20:04", "20:41", "22:38"}},
    {"istanbul_mode1", 4101, 2897, 180, 21, 6, 2014, 1,
     {"03:22", "05:24", "06:18", "12:02", "13:13", "17:12", "18:26", "20:04", "20:48", "22:40"}},
    {"istanbul_mode2", 4101, 2897, 180, 21, 6, 2014, 2,
     {"03:22", "05:24", "06:18", "12:02", "13:13", "17:12", "18:26", "20:04", "20:48", "22:40"}},
    {"istanbul_mode3", 4101, 2897, 180, 21, 6, 2014, 3,
     {"03:22", "05:24", "06:18", "12:02", "13:13", "17:12", "18:26", "20:04", "20:48", "22:40"}},
    {"istanbul_mode4", 4101, 2897, 180, 21, 6, 2014, 4,
     {"03:22", "05:24", "06:18", "12:02", "13:13", "17:12", "18:26", "20:04", "20:48", "22:40"}},
    {"istanbul_mode5", 4101, 2897, 180, 21, 6, 2014, 5,
     {"03:22", "05:24", "06:18", "12:02", "13:13", "17:12", "18:26", "20:04", "20:48", "20:50"}},
    {"london_mode0", 5150, -12, 60, 21, 6, 2014, 0,
     {"01:02", "04:42", "05:30", "11:13", "13:04", "17:25", "18:40", "20:35", "21:23", "01:02"}},
    {"london_mode1", 5150, -12, 60, 21, 6, 2014, 1,
     {"01:00", "04:35", "05:40", "11:13", "13:09", "17:30", "18:45", "20:35", "21:30", "01:04"}},
    {"london_mode2", 5150, -12, 60, 21, 6, 2014, 2,
     {"01:30", "04:35", "05:40", "11:28", "13:09", "17:30", "18:45", "20:35", "21:30", "00:34"}},
    {"london_mode3", 5150, -12, 60, 21, 6, 2014, 3,
     {"01:30", "04:35", "05:40", "11:28", "13:09", "17:30", "18:45", "20:35", "21:30", "23:30"}},
    {"london_mode4", 5150, -12, 60, 21, 6, 2014, 4,
     {"01:30", "04:35", "05:40", "11:28", "13:09", "17:30", "18:45", "20:35", "21:30", "22:48"}},
    {"arctic_mode0", 7000, 2500, 120, 21, 12, 2014, 0,
     {"07:05", "12:18", "12:18", "09:42", "12:20", "12:18", "12:18", "12:18", "12:18", "17:18"}},
    {"arctic_mode2", 7000, 2500, 120, 21, 12, 2014, 2,
     {"07:03", "10:41", "10:58", "10:27", "12:25", "13:08", "13:08", "13:48", "13:55", "17:20"}},
};

TEST(PrayerTimes, WorkedExample) {
  for (const auto& row : kWorkedExample) {
    AstroState s;
    SetLocation(s, row.lat, row.lon, row.tz);
    SetDate(s, row.day, row.month, row.year);
    s.calcMode = row.mode;
    for (int kind = 1; kind <= 10; ++kind) {
      const int16_t minutes = GetPrayerTime(s, kind);
      EXPECT_EQ(Hhmm(minutes), row.timings[kind - 1])
          << row.name << " " << TimingNames[kind - 1];
    }
  }
}

AstroState Istanbul(int16_t mode) {
  AstroState s;
  SetLocation(s, 4101, 2897, 180);
  SetDate(s, 21, 6, 2014);
  s.calcMode = mode;
  return s;
}

TEST(PrayerTimes, ModeZeroIgnoresMargins) {
  AstroState s = Istanbul(0);
  for (int kind = 1; kind <= 10; ++kind) {
    GetPrayerTime(s, kind);
    EXPECT_EQ(s.evalMinutes, 0) << kind;
  }
  s.calcMode = 1;
  GetPrayerTime(s, kSunrise);
  EXPECT_EQ(s.evalMinutes, -7);
}

// Expected moments from tools/solar_reference.py (textbook solar formulas,
// independent of the engine), e.g. `solar_reference.py transit 41.01 28.97
// 180 2014-06-21`: the transit falls at 785.88 clock minutes.
struct TransitCase {
  const char* name;
  int16_t lat, lon, tz, day, month, year;
  double transit;  // reference clock minute of the upper transit
};

const TransitCase kTransits[] = {
    {"istanbul_june", 4101, 2897, 180, 21, 6, 2014, 785.88},
    {"london_june", 5150, -12, 60, 21, 6, 2014, 782.26},
    {"arctic_december", 7000, 2500, 120, 21, 12, 2014, 738.02},
    {"sydney_january", -3387, 15121, 600, 15, 1, 2014, 724.41},
};

TEST(PrayerTimes, ZuhrIsTransitPlusTwoMinutes) {
  for (const TransitCase& c : kTransits) {
    AstroState s;
    SetLocation(s, c.lat, c.lon, c.tz);
    SetDate(s, c.day, c.month, c.year);
    s.calcMode = 0;  // no margins
    EXPECT_EQ(GetPrayerTime(s, kZuhr), static_cast<int16_t>(c.transit + 2 + 0.5)) << c.name;
  }
}

TEST(PrayerTimes, FajrWhereTheSunNeverReachesMinus18) {
  // London in June: the lower transit in mode 0 (reference 62.15 clock
  // minutes, `solar_reference.py transit 51.50 -0.12 60 2014-06-21 --lower`),
  // 690 minutes before the transit (782.26) plus the FAJR margin of -2 from
  // mode 2 on.
  AstroState s;
  SetLocation(s, 5150, -12, 60);
  SetDate(s, 21, 6, 2014);
  s.calcMode = 0;
  EXPECT_EQ(GetPrayerTime(s, kFajr), 62);
  EXPECT_NEAR(s.fajrHourAngle, -720.0f, 0.01f);
  s.calcMode = 2;
  EXPECT_EQ(GetPrayerTime(s, kFajr), 90);  // 782.26 - 690 - 2
  EXPECT_NEAR(s.fajrHourAngle, -690.0f, 0.01f);
}

TEST(PrayerTimes, NoSunriseInTheArctic) {
  // 70 N 25 E on 21 December: the sun stays below -1 degree
  // (`solar_reference.py event 70 25 120 2014-12-21 -1 evening` says never);
  // the transit falls at 738.02 clock minutes.
  AstroState s;
  SetLocation(s, 7000, 2500, 120);
  SetDate(s, 21, 12, 2014);
  s.calcMode = 0;
  GetPrayerTime(s, kFajr);
  EXPECT_EQ(GetPrayerTime(s, kSunrise), 738);
  for (int kind = kIshraq; kind <= kFading; ++kind) GetPrayerTime(s, kind);
  EXPECT_EQ(GetPrayerTime(s, kSunset), 738);

  // Mode 2 holds them 90 minutes from the transit, plus margins -7 and 7.
  s.calcMode = 2;
  GetPrayerTime(s, kFajr);
  EXPECT_EQ(GetPrayerTime(s, kSunrise), 641);
  for (int kind = kIshraq; kind <= kFading; ++kind) GetPrayerTime(s, kind);
  EXPECT_EQ(GetPrayerTime(s, kSunset), 835);
}

// Mode 3: ISHA at -17 degrees, at latest half the night after sunset;
// expected from `solar_reference.py isha3 LAT 0 0 DATE`.
struct IshaModeThreeCase {
  const char* name;
  int16_t lat, day, month;
  const char* isha;
};

const IshaModeThreeCase kIshaModeThree[] = {
    {"equator_march_by_angle", 0, 15, 3, "19:19"},            // 1158.87
    {"lat30_march_by_angle", 3000, 15, 3, "19:25"},           // 1165.07
    {"lat45_june_by_angle", 4500, 15, 6, "22:10"},            // 1329.90
    {"lat63_march_by_angle", 6300, 15, 3, "20:32"},           // 1232.26
    {"lat55_june_half_the_night", 5500, 21, 6, "22:40"},      // 1360.23
    {"lat59_may_half_the_night", 5900, 15, 5, "22:28"},       // 1348.35
    {"lat62_june_half_the_night", 6200, 15, 6, "23:14"},      // 1394.29
};

TEST(PrayerTimes, IshaInModeThreeWithinHalfTheNight) {
  for (const IshaModeThreeCase& c : kIshaModeThree) {
    AstroState s;
    SetLocation(s, c.lat, 0, 0);
    SetDate(s, c.day, c.month, 2014);
    s.calcMode = 3;
    int16_t isha = 0;
    for (int kind = 1; kind <= 10; ++kind) isha = GetPrayerTime(s, kind);
    EXPECT_EQ(Hhmm(isha), c.isha) << c.name;
  }
}

TEST(PrayerTimes, IshaInModeFiveFollowsSunset) {
  for (int16_t month = 1; month <= 12; ++month) {
    AstroState s = Istanbul(5);
    SetDate(s, 1, month, 2014);
    int16_t timings[11] = {};
    for (int kind = 1; kind <= 10; ++kind) timings[kind] = GetPrayerTime(s, kind);
    EXPECT_EQ(WrapMinutes(static_cast<int16_t>(timings[kIsha] - timings[kSunset])), 2) << month;
  }
}

TEST(PrayerTimes, IshaAfterMidnightWraps) {
  AstroState s;
  SetLocation(s, 5150, -12, 60);
  SetDate(s, 21, 6, 2014);
  s.calcMode = 1;
  int16_t isha = 0;
  for (int kind = 1; kind <= 10; ++kind) isha = GetPrayerTime(s, kind);
  EXPECT_EQ(isha, 64);
}

// The unreduced count keeps a timing on its side of midnight; reduced into
// the day it is the timing's minute.
TEST(PrayerTimes, MomentKeepsTheSideOfMidnight) {
  const struct {
    const char* name;
    int16_t lat, lon, tz, mode;
    int kind;
    int32_t lowest, highest;  // minutes after the date's midnight
  } cases[] = {
      // The ISHA of the case above, 01:04 of the next day.
      {"isha_after_midnight", 5150, -12, 60, 1, kIsha, 1440 + 64, 1440 + 64},
      // Transit near 11:02 (15 degrees east of the zone's meridian, the
      // equation of time -1.6 minutes) and a sun that stays above -18
      // degrees: FAJR twelve hours earlier, near 23:02 of the day before.
      {"fajr_before_midnight", 6000, 4500, 120, 0, kFajr, -62, -54},
      // 13:13, as korvana-cli times prints it.
      {"zuhr_within_the_day", 4101, 2897, 180, 4, kZuhr, 793, 793},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AstroState s;
    SetLocation(s, c.lat, c.lon, c.tz);
    SetDate(s, 21, 6, 2014);
    s.calcMode = c.mode;
    const int32_t moment = GetPrayerMoment(s, c.kind);
    EXPECT_GE(moment, c.lowest);
    EXPECT_LE(moment, c.highest);
    EXPECT_EQ(WrapMinutes(moment), GetPrayerTime(s, c.kind));
  }
}

struct HighLatitudeDay {
  const char* name;
  int16_t lat, lon, tz, day, month, year, mode;
};

void Prepare(AstroState& s, const HighLatitudeDay& d) {
  SetLocation(s, d.lat, d.lon, d.tz);
  SetDate(s, d.day, d.month, d.year);
  s.calcMode = d.mode;
}

TEST(PrayerTimes, SameTimingWhateverCameBefore) {
  const HighLatitudeDay days[] = {
      {"labrador_mode0", 5500, -6000, -240, 5, 8, 2014, 0},
      {"helsinki_midsummer_mode0", 6017, 2494, 180, 21, 6, 2014, 0},
      {"oslo_mode1", 5991, 1075, 120, 10, 5, 2014, 1},
      {"ushuaia_midsummer_mode3", -5480, -6830, -180, 21, 12, 2014, 3},
      {"edinburgh_mode4", 5595, -319, 60, 1, 6, 2014, 4},
      {"london_mode5", 5150, -12, 60, 21, 6, 2014, 5},
  };
  const struct {
    const char* name;
    std::function<void(AstroState&, const HighLatitudeDay&)> call;
  } before[] = {
      {"nothing", [](AstroState&, const HighLatitudeDay&) {}},
      {"sun_azimuth_at_midnight",
       [](AstroState& s, const HighLatitudeDay&) {
         SetTime(s, 0, 0);
         GetSunAzimuth(s);
       }},
      {"sun_azimuth_at_noon",
       [](AstroState& s, const HighLatitudeDay&) {
         SetTime(s, 12, 0);
         GetSunAzimuth(s);
       }},
      {"moon_phase",
       [](AstroState& s, const HighLatitudeDay&) {
         SetTime(s, 22, 0);
         GetMoonPhase(s);
       }},
      {"hijri_date", [](AstroState& s, const HighLatitudeDay&) { GetHolyDayName(s); }},
      {"isha_twice",
       [](AstroState& s, const HighLatitudeDay&) {
         GetPrayerTime(s, kIsha);
         GetPrayerTime(s, kIsha);
       }},
      {"another_date_backwards",
       [](AstroState& s, const HighLatitudeDay& d) {
         SetDate(s, static_cast<int16_t>(d.day + 120), d.month, d.year);
         for (int kind = kIsha; kind >= kFajr; --kind) GetPrayerTime(s, kind);
         SetDate(s, d.day, d.month, d.year);
       }},
  };
  for (const HighLatitudeDay& d : days) {
    AstroState inOrder;
    Prepare(inOrder, d);
    int16_t expected[11] = {};
    for (int kind = kFajr; kind <= kIsha; ++kind) expected[kind] = GetPrayerTime(inOrder, kind);
    for (const auto& b : before) {
      for (int kind = kFajr; kind <= kIsha; ++kind) {
        AstroState s;
        Prepare(s, d);
        b.call(s, d);
        EXPECT_EQ(Hhmm(GetPrayerTime(s, kind)), Hhmm(expected[kind]))
            << d.name << " after " << b.name << ": " << TimingNames[kind - 1];
      }
    }
  }
  // The example that showed the fault: 00:06 straight after setting the
  // date, 00:09 after a sun azimuth. Solving FAJR again and again from the
  // transit the solve before left settles at 00:09.
  AstroState s;
  Prepare(s, days[0]);
  EXPECT_EQ(Hhmm(GetPrayerTime(s, kFajr)), "00:09");
  EXPECT_EQ(Hhmm(GetPrayerTime(s, kMidDay)), "10:03");
}

}  // namespace
}  // namespace korvana
