/*
 * Setters that write the engine's AstroState and clear the caches their inputs affect, plus
 * calendar arithmetic on the state's civil date: day of year, days since 2000-01-01, weekday, and
 * the month and day for a day of the year. All of these rest on the cumulative month table.
 */
#include "engine/astro_state.h"

namespace korvana {

// The 999 sentinel at index 13 stops MonthFromDayOfYear for any day past the year's end.
const int16_t CumulativeDays[14] = {0,   31,  59,  90,  120, 151, 181,
                                    212, 243, 273, 304, 334, 365, 999};

namespace {

constexpr double kRadiansPerHundredthDegree = 0.00017453292519943294;  // pi/18000
constexpr double kTimeMinutesPerHundredthDegree = 0.04;  // 4 min per degree

const char* const kHijriMonthNames[13] = {
    "",         "Muharram", "Safar",          "Rabiul-Awwal", "Rabiul-Akhir",
    "Jamadiul-Awwal", "Jamadiul-Akhir", "Rajab",  "Sha'aban",
    "Ramadhan", "Shawwal",  "Dhil-Q'adah",    "Dhil-Hijja"};

const char* const kWeekdayNames[8] = {"",         "Monday", "Tuesday",
                                      "Wednesday", "Thursday", "Friday",
                                      "Saturday", "Sunday"};

const char* const kMonthNames[13] = {"",        "January",  "February",
                                     "March",   "April",    "May",
                                     "June",    "July",     "August",
                                     "September", "October", "November",
                                     "December"};

const char* LookUp(const char* const* table, int16_t index, int16_t last) {
  // An index out of range gives the empty string instead of a read outside the table.
  if (index < 0 || index > last) return "";
  return table[index];
}

}  // namespace

void SetLocation(AstroState& s, int16_t latitudeHundredths,
                 int16_t longitudeHundredths, int16_t timeZoneMinutes) {
  // For example, 4500 hundredths gives about 0.7854 radians, and a longitude of 1800 gives 72
  // minutes of time.
  s.latitude = static_cast<float>(latitudeHundredths * kRadiansPerHundredthDegree);
  s.longitudeMinutes =
      static_cast<float>(longitudeHundredths * kTimeMinutesPerHundredthDegree);
  s.timeZone = timeZoneMinutes;
  s.MagneticValid = 0;
  s.MoonValid = 0;
  s.HijriValid = 0;
}

void SetDate(AstroState& s, int16_t day, int16_t month, int16_t year) {
  s.day = day;
  s.month = month;
  s.year = year;
  s.MagneticValid = 0;
  s.MoonValid = 0;
  s.HijriValid = 0;
}

void SetTime(AstroState& s, int16_t hour, int16_t minute) {
  s.clockMinutes = static_cast<int16_t>(hour * 60 + minute);
  // The Hijri and geomagnetic caches stay valid, since only the lunar one is cleared here.
  s.MoonValid = 0;
}

void SetMargins(AstroState& s, const int16_t marginsByKind[10]) {
  // Entry k-1 of the argument goes to margins[k], and margins[0] is left untouched.
  for (int kind = 1; kind <= 10; ++kind) s.margins[kind] = marginsByKind[kind - 1];
}

void SetCalcParams(AstroState& s, int16_t fajrHundredths,
                   int16_t ishaHundredths, int16_t mode) {
  s.fajrAngle = static_cast<float>(fajrHundredths * 0.01);
  s.ishaAngle = static_cast<float>(ishaHundredths * 0.01);
  s.calcMode = mode;
}

void SetHijriCalendar(AstroState& s, int16_t calendar, int16_t adjustmentDays) {
  s.hijriCalendar = calendar;
  s.hijriAdjustment = adjustmentDays;
  s.HijriValid = 0;
}

bool IsLeapYear(int year) { return (year & 3) == 0; }

int16_t DayOfYear(const AstroState& s) {
  // For example, 1 March 2024 gives 59 + 1, plus 1 for the leap day: 61.
  int days = CumulativeDays[s.month - 1] + s.day;
  if (IsLeapYear(s.year) && s.month > 2) ++days;
  return static_cast<int16_t>(days);
}

int32_t DayNumber(const AstroState& s) {
  // The constant makes 2000-01-01 day 0: 1 + 730000 + 499 - 730500 = 0.
  return DayOfYear(s) + 365 * static_cast<int32_t>(s.year) + (s.year - 1) / 4 -
         730500;
}

int16_t GetWeekday(const AstroState& s) {
  // Day 0 gives (36524 % 7) + 1 = 6, so 2000-01-01 is a Saturday.
  return static_cast<int16_t>((DayNumber(s) + 36524) % 7 + 1);
}

int16_t MonthFromDayOfYear(const AstroState& s, int16_t dayOfYear,
                           int16_t* monthOut, int16_t* dayOut) {
  const bool leap = IsLeapYear(s.year);
  int month = 0;
  int before = 0;
  int end = 0;
  do {
    before = end;
    ++month;
    // The leap day counts from February on. Day 61 of a leap year stops at March (end 91, before
    // 60), which gives day 1 and returns 91. Day 370 of a common year runs on into month 13 with
    // day 5.
    end = CumulativeDays[month] + ((leap && month >= 2) ? 1 : 0);
  } while (end < dayOfYear && month < 13);
  *monthOut = static_cast<int16_t>(month);
  *dayOut = static_cast<int16_t>(dayOfYear - before);
  return static_cast<int16_t>(end);
}


const char* HijriMonthName(int16_t index) { return LookUp(kHijriMonthNames, index, 12); }
const char* WeekdayName(int16_t index) { return LookUp(kWeekdayNames, index, 7); }
const char* MonthName(int16_t index) { return LookUp(kMonthNames, index, 12); }

}  // namespace korvana
