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

TEST(PrayerTimes, ZuhrIsTransitPlusTwoMinutes) {
  AstroState s = Istanbul(0);
  const int16_t zuhr = GetPrayerTime(s, kZuhr);
  EXPECT_EQ(zuhr, static_cast<int16_t>(TransitClockTime(s) + 2 + 0.5));
}

TEST(PrayerTimes, FajrWhereTheSunNeverReachesMinus18) {
  // London in June: the lower transit in mode 0, 690 minutes before the
  // transit plus the FAJR margin from mode 2 on.
  AstroState s;
  SetLocation(s, 5150, -12, 60);
  SetDate(s, 21, 6, 2014);
  s.calcMode = 0;
  const int16_t fajr0 = GetPrayerTime(s, kFajr);
  EXPECT_NEAR(s.fajrHourAngle, -720.0f, 0.01f);
  EXPECT_EQ(fajr0, WrapMinutes(static_cast<int16_t>(TransitClockTime(s) - 720 + 0.5)));
  s.calcMode = 2;
  const int16_t fajr2 = GetPrayerTime(s, kFajr);
  EXPECT_NEAR(s.fajrHourAngle, -690.0f, 0.01f);
  EXPECT_EQ(fajr2, WrapMinutes(static_cast<int16_t>(TransitClockTime(s) - 690 - 2 + 0.5)));
}

TEST(PrayerTimes, NoSunriseInTheArctic) {
  AstroState s;
  SetLocation(s, 7000, 2500, 120);
  SetDate(s, 21, 12, 2014);
  s.calcMode = 0;
  GetPrayerTime(s, kFajr);
  const int16_t sunrise = GetPrayerTime(s, kSunrise);
  const int16_t transit = static_cast<int16_t>(TransitClockTime(s) + 0.5);
  EXPECT_EQ(sunrise, transit);
  for (int kind = kIshraq; kind <= kFading; ++kind) GetPrayerTime(s, kind);
  EXPECT_EQ(GetPrayerTime(s, kSunset), transit);

  s.calcMode = 2;
  GetPrayerTime(s, kFajr);
  EXPECT_EQ(GetPrayerTime(s, kSunrise),
            static_cast<int16_t>(TransitClockTime(s) - 90 - 7 + 0.5));
  for (int kind = kIshraq; kind <= kFading; ++kind) GetPrayerTime(s, kind);
  EXPECT_EQ(GetPrayerTime(s, kSunset), static_cast<int16_t>(TransitClockTime(s) + 90 + 7 + 0.5));
}

TEST(PrayerTimes, IshaInModeThreeWithinHalfTheNight) {
  const int16_t lats[] = {0, 3000, 4500, 5150, 5800, 6300};
  for (int16_t lat : lats) {
    for (int16_t month = 1; month <= 12; ++month) {
      AstroState s;
      SetLocation(s, lat, 0, 0);
      SetDate(s, 15, month, 2014);
      s.calcMode = 3;
      float fajr = 0, sunset = 0;
      for (int kind = 1; kind <= 10; ++kind) {
        GetPrayerTime(s, kind);
        if (kind == kFajr) fajr = s.fajrHourAngle;
        if (kind == kSunset) sunset = s.workValue;
      }
      const float isha = s.workValue;
      EXPECT_LE(isha, sunset + (1440 + fajr - sunset) / 2 + 0.01f) << lat << " " << month;
    }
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
