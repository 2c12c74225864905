#pragma once
// The Umm al-Qura calendar from its table of month starts.

#include <cstdint>

namespace korvana {

struct HijriDate {
  int16_t year, month, day;  // e.g. 1445, 1..12, 1..30
};

// The Umm al-Qura date of a day number (days from 2000-01-01); false outside
// the table, which covers the Hijri years 1318..1523 (1900-04-30 to
// 2100-03-11): every date from 1901 to 2099 with two days to spare either
// way.
bool UmmAlQuraDate(int32_t dayNumber, HijriDate* date);

// Day numbers of the table's first and last day.
int32_t UmmAlQuraFirstDay();
int32_t UmmAlQuraLastDay();

}  // namespace korvana
