// The tz database through the C library: the process's TZ, or the system's
// local time when TZ is not set; a named zone by setting TZ for the length
// of one question (the console program and the tests are single-threaded).

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <utility>

#include "platform/time_zone_rules.h"

namespace korvana {
namespace {

// Sets TZ to a zone for its lifetime and puts the former value back after.
// An empty name leaves TZ alone.
class ScopedZone {
 public:
  explicit ScopedZone(const std::string& tzName) : active_(!tzName.empty()) {
    if (!active_) return;
    const char* former = std::getenv("TZ");
    hadFormer_ = former != nullptr;
    if (hadFormer_) former_ = former;
    setenv("TZ", (":" + tzName).c_str(), 1);
    tzset();
  }
  ~ScopedZone() {
    if (!active_) return;
    if (hadFormer_) {
      setenv("TZ", former_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedZone(const ScopedZone&) = delete;
  ScopedZone& operator=(const ScopedZone&) = delete;

 private:
  bool active_ = false;
  bool hadFormer_ = false;
  std::string former_;
};

std::string ZoneDirectory() {
  const char* dir = std::getenv("TZDIR");
  return dir != nullptr && dir[0] != '\0' ? dir : "/usr/share/zoneinfo";
}

// A name the C library would read as a file of the tz database (and not
// fall back to UTC for silently).
bool IsZoneFile(const std::string& tzName) {
  if (tzName.empty() || tzName[0] == '/' || tzName.find("..") != std::string::npos) return false;
  struct stat info {};
  return stat((ZoneDirectory() + "/" + tzName).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

struct Sample {
  int offsetMinutes = 0;  // minutes east of UTC
  bool daylight = false;  // the C library's daylight-saving flag
};

Sample AtNoon(int year, int month, int day) {
  tzset();
  std::tm noon = {};
  noon.tm_year = year - 1900;
  noon.tm_mon = month - 1;
  noon.tm_mday = day;
  noon.tm_hour = 12;
  noon.tm_isdst = -1;
  const std::time_t moment = std::mktime(&noon);
  std::tm local = {};
  localtime_r(&moment, &local);
  return {static_cast<int>(local.tm_gmtoff / 60), local.tm_isdst > 0};
}

// The host's zone with an empty name, else the named zone.
class TzDatabaseRules : public TimeZoneRules {
 public:
  explicit TzDatabaseRules(std::string tzName = std::string()) : tzName_(std::move(tzName)) {}

  ZoneOnDate OnDate(int year, int month, int day) const override {
    const ScopedZone zone(tzName_);
    const Sample date = AtNoon(year, month, day);
    const Sample january = AtNoon(year, 1, 15);
    const Sample july = AtNoon(year, 7, 15);
    // Some zones (Europe/Dublin) are written with a "negative" daylight
    // saving in winter; their summer offset is the one that adds an hour.
    const bool inverted = (january.daylight && !july.daylight &&
                           january.offsetMinutes < july.offsetMinutes) ||
                          (july.daylight && !january.daylight &&
                           july.offsetMinutes < january.offsetMinutes);
    const auto isDaylight = [inverted](const Sample& s) { return s.daylight != inverted; };
    if (!isDaylight(date)) return {date.offsetMinutes, 0};
    int standard = date.offsetMinutes - 60;
    if (!isDaylight(january)) {
      standard = january.offsetMinutes;
    } else if (!isDaylight(july)) {
      standard = july.offsetMinutes;
    }
    return {standard, date.offsetMinutes - standard};
  }

  int OffsetAtMoment(int64_t unixMinutes) const override {
    tzset();
    const std::time_t moment = static_cast<std::time_t>(unixMinutes * 60);
    std::tm local = {};
    if (localtime_r(&moment, &local) == nullptr) return TimeZoneRules::OffsetAtMoment(unixMinutes);
    return static_cast<int>(local.tm_gmtoff / 60);
  }

  int CurrentStandardOffsetMinutes() const override {
    const ScopedZone zone(tzName_);
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    tzset();
    localtime_r(&now, &local);
    return OnDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).standardOffsetMinutes;
  }

  std::string Name() const override {
    if (!tzName_.empty()) return tzName_;
    const char* tz = std::getenv("TZ");
    if (tz != nullptr && tz[0] != '\0') return tz[0] == ':' ? tz + 1 : tz;
    char target[PATH_MAX];
    const ssize_t length = readlink("/etc/localtime", target, sizeof target - 1);
    if (length > 0) {
      const std::string path(target, static_cast<size_t>(length));
      const size_t at = path.find("zoneinfo/");
      if (at != std::string::npos) return path.substr(at + 9);
    }
    std::ifstream file("/etc/timezone");
    std::string name;
    if (std::getline(file, name) && !name.empty()) return name;
    return "local time";
  }

 private:
  std::string tzName_;
};

}  // namespace

const TimeZoneRules& HostTimeZoneRules() {
  static TzDatabaseRules rules;
  return rules;
}

std::unique_ptr<TimeZoneRules> NamedTimeZoneRules(const std::string& tzName) {
  if (!IsZoneFile(tzName)) return nullptr;
  return std::make_unique<TzDatabaseRules>(tzName);
}

bool IsHostTimeZone(const std::string& tzName) {
  return !tzName.empty() && HostTimeZoneRules().Name() == tzName;
}

}  // namespace korvana
