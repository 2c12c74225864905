/*
 * Turns a day number into an Umm al-Qura Hijri date. A binary search over a compiled-in table of
 * year starts finds the year, then the day is walked through that year's month lengths, which come
 * from a bitmask. The first and last table days bound which day numbers are accepted.
 */
#include "engine/umm_al_qura.h"

#include <algorithm>
#include <iterator>

namespace korvana {

namespace {

struct UmmAlQuraYear {
  int16_t year;
  int32_t firstDay;     // day number of 1 Muharram
  uint16_t longMonths;  // bit m - 1 set when month m has 30 days
};

const UmmAlQuraYear kYears[] = {
#include "engine/umm_al_qura_table.inc"
};

// For example, longMonths 0b101 gives month 1 thirty days (bit 0), month 2 twenty-nine (bit 1
// clear) and month 3 thirty.
constexpr int MonthLength(const UmmAlQuraYear& y, int month) {
  return (y.longMonths >> (month - 1)) & 1 ? 30 : 29;
}

constexpr int YearLength(const UmmAlQuraYear& y) {
  int days = 0;
  for (int month = 1; month <= 12; ++month) days += MonthLength(y, month);
  return days;
}

}  // namespace

int32_t UmmAlQuraFirstDay() { return kYears[0].firstDay; }

int32_t UmmAlQuraLastDay() {
  const UmmAlQuraYear& last = kYears[std::size(kYears) - 1];
  return last.firstDay + YearLength(last) - 1;
}

bool UmmAlQuraDate(int32_t dayNumber, HijriDate* date) {
  if (dayNumber < UmmAlQuraFirstDay() || dayNumber > UmmAlQuraLastDay()) return false;
  // The last year that starts on or before the day.
  const UmmAlQuraYear* year =
      std::upper_bound(std::begin(kYears), std::end(kYears), dayNumber,
                       [](int32_t day, const UmmAlQuraYear& y) { return day < y.firstDay; }) -
      1;
  int32_t dayOfYear = dayNumber - year->firstDay;
  int month = 1;
  while (dayOfYear >= MonthLength(*year, month)) dayOfYear -= MonthLength(*year, month++);
  date->year = year->year;
  date->month = static_cast<int16_t>(month);
  date->day = static_cast<int16_t>(dayOfYear + 1);
  return true;
}

}  // namespace korvana
