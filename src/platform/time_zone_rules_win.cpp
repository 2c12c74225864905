// The Windows zone's rules for each year (dynamic daylight saving included).

#include <windows.h>

#include <memory>
#include <string>
#include <utility>

#include "platform/time_zone_rules.h"
#include "platform/windows_zone_names.h"
#include "platform/windows_zone_rules.h"

namespace korvana {
namespace {

// Seconds and milliseconds of the Windows time are dropped.
ZoneTransition FromSystemTime(const SYSTEMTIME& t) {
  ZoneTransition z;
  z.year = t.wYear;
  z.month = t.wMonth;
  z.dayOfWeek = t.wDayOfWeek;
  z.day = t.wDay;
  z.hour = t.wHour;
  z.minute = t.wMinute;
  return z;
}

YearZoneInformation FromZoneInformation(const TIME_ZONE_INFORMATION& info) {
  YearZoneInformation z;
  // The biases keep the Windows sign: minutes added to local time to reach UTC.
  z.bias = info.Bias;
  z.standardBias = info.StandardBias;
  z.daylightBias = info.DaylightBias;
  z.standardDate = FromSystemTime(info.StandardDate);
  z.daylightDate = FromSystemTime(info.DaylightDate);
  return z;
}

YearZoneInformation ForYear(int year) {
  TIME_ZONE_INFORMATION info = {};
  // When the rules for that year cannot be had, the zone information now in force is used instead.
  if (!GetTimeZoneInformationForYear(static_cast<USHORT>(year), nullptr, &info))
    GetTimeZoneInformation(&info);
  return FromZoneInformation(info);
}

std::string Narrow(const WCHAR* text) {
  char buffer[256];
  // The length returned counts the terminating NUL, so a result of 1, or 0 when conversion into
  // the 256-byte buffer fails, gives an empty string.
  const int length = WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, sizeof buffer, nullptr, nullptr);
  return length > 1 ? std::string(buffer, static_cast<size_t>(length - 1)) : std::string();
}

class WindowsZoneRules : public TimeZoneRules {
 public:
  ZoneOnDate OnDate(int year, int month, int day) const override {
    // The rules are fetched again on each call, so a change of zone or a year with different
    // dynamic rules is picked up.
    return EvaluateZoneOnDate(ForYear(year), year, month, day);
  }

  int OffsetAtMoment(int64_t unixMinutes) const override {
    const CivilMinute utc = CivilFromUnixMinutes(unixMinutes);
    YearZoneInformation info = ForYear(utc.year);
    // Subtracting bias + standardBias (Windows sign) turns UTC into the local standard clock.
    const CivilMinute standard =
        CivilFromUnixMinutes(unixMinutes - (info.bias + info.standardBias));
    // Near New Year the standard-clock moment can fall in another year than the UTC one, so that
    // year's rules are fetched in their place.
    if (standard.year != utc.year) info = ForYear(standard.year);
    return EvaluateOffsetAtStandardTime(info, standard);
  }

  int CurrentStandardOffsetMinutes() const override {
    TIME_ZONE_INFORMATION info = {};
    GetTimeZoneInformation(&info);
    // Windows counts bias in minutes west of UTC, so negating it gives minutes east: a Bias of
    // -180 with a StandardBias of 0 gives 180.
    return -(info.Bias + info.StandardBias);
  }

  std::string Name() const override {
    DYNAMIC_TIME_ZONE_INFORMATION info = {};
    if (GetDynamicTimeZoneInformation(&info) != TIME_ZONE_ID_INVALID) {
      // The registry key name is preferred because it is what IsHostTimeZone compares with
      // WindowsZoneOfTzName; the standard display name is only a fallback.
      std::string name = Narrow(info.TimeZoneKeyName);
      if (name.empty()) name = Narrow(info.StandardName);
      if (!name.empty()) return name;
    }
    return "local time";
  }
};

// A Windows zone of the registry by its key name, with its rules for each
// year (the zone's dynamic daylight saving included).
class RegistryZoneRules : public TimeZoneRules {
 public:
  // Only the key name of zone_ is filled in; GetTimeZoneInformationForYear looks the zone up by
  // that name.
  RegistryZoneRules(std::string tzName, const std::string& keyName) : tzName_(std::move(tzName)) {
    MultiByteToWideChar(CP_ACP, 0, keyName.c_str(), -1, zone_.TimeZoneKeyName,
                        sizeof zone_.TimeZoneKeyName / sizeof zone_.TimeZoneKeyName[0]);
  }

  // False when the registry has no such zone.
  bool Known() const {
    TIME_ZONE_INFORMATION info = {};
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    // A key name the registry does not hold makes the lookup for the current year fail.
    return YearInformation(now.wYear, &info);
  }

  ZoneOnDate OnDate(int year, int month, int day) const override {
    TIME_ZONE_INFORMATION info = {};
    // The result is not checked; info stays all zero when the year's rules cannot be read.
    YearInformation(year, &info);
    return EvaluateZoneOnDate(FromZoneInformation(info), year, month, day);
  }

  int CurrentStandardOffsetMinutes() const override {
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    // The date used is the local one, not the UTC one.
    return OnDate(now.wYear, now.wMonth, now.wDay).standardOffsetMinutes;
  }

  std::string Name() const override { return tzName_; }

 private:
  bool YearInformation(int year, TIME_ZONE_INFORMATION* info) const {
    // The copy is needed because the Windows call takes a non-const pointer and this method is
    // const.
    DYNAMIC_TIME_ZONE_INFORMATION zone = zone_;
    return GetTimeZoneInformationForYear(static_cast<USHORT>(year), &zone, info) != FALSE;
  }

  std::string tzName_;
  DYNAMIC_TIME_ZONE_INFORMATION zone_ = {};
};

}  // namespace

const TimeZoneRules& HostTimeZoneRules() {
  static WindowsZoneRules rules;
  return rules;
}

std::unique_ptr<TimeZoneRules> NamedTimeZoneRules(const std::string& tzName) {
  // A tz name with no Windows mapping, or whose Windows zone is absent from this registry, yields
  // nullptr.
  const char* keyName = WindowsZoneOfTzName(tzName);
  if (keyName == nullptr) return nullptr;
  auto rules = std::make_unique<RegistryZoneRules>(tzName, keyName);
  if (!rules->Known()) return nullptr;
  return rules;
}

bool IsHostTimeZone(const std::string& tzName) {
  const char* keyName = WindowsZoneOfTzName(tzName);
  // Compares with WindowsZoneRules::Name, which gives the registry key name when Windows reports
  // one.
  return keyName != nullptr && HostTimeZoneRules().Name() == keyName;
}

}  // namespace korvana
