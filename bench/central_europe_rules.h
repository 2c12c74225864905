#pragma once
// Central European daylight-saving rules (last Sunday of March to last Sunday
// of October, one hour), so that every day of a benchmarked year asks for its
// daylight saving as on a PC in that zone.

#include <string>

#include "platform/windows_zone_rules.h"

namespace korvana {

class CentralEuropeRules : public TimeZoneRules {
 public:
  ZoneOnDate OnDate(int year, int month, int day) const override {
    const YearZoneInformation info = {-60, 0, -60, {0, 10, 0, 5, 3, 0}, {0, 3, 0, 5, 2, 0}};
    return EvaluateZoneOnDate(info, year, month, day);
  }
  int CurrentStandardOffsetMinutes() const override { return 60; }
  std::string Name() const override { return "W. Europe Standard Time"; }
};

}  // namespace korvana
