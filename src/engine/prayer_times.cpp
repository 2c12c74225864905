#include "engine/prayer_times.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/float_maths.h"
#include "engine/sun.h"
#include "engine/units.h"

namespace korvana {

const char* const TimingNames[10] = {"FAJR",   "SUNRISE", "ISHRAQ", "MID-DAY",
                                     "ZUHR",   "ASR-I",   "ASR-II", "FADING",
                                     "MAGHRIB", "ISHA"};

const HourAngleLimit HighLatitudeLimits[4] = {
    {1.0f, -1.0f},                 // no limit beyond the physical one
    {0.793353021f, -0.991445005f},  // FAJR, ISHA: 150..690 minutes
    {0.923879981f, -0.923879981f},  // sun up and down at least 3 hours
    {0.980785012f, -0.793353021f},  // ASR: 45..570 minutes
};

namespace {

// Sun altitudes of the fixed events, as the solver's altitude argument.
constexpr float kMorningMinus1Deg = -0.017453292f;  // SUNRISE
constexpr float kMorningPlus5Deg = 0.08726646f;     // ISHRAQ
constexpr float kEveningMinus1Deg = 3.159046f;      // 181 degrees: SUNSET
constexpr float kEveningPlus5Deg = 3.0543263f;      // 175 degrees: FADING

constexpr int kZuhrMinutesAfterTransit = 2;
constexpr double kLargestMomentMinutes = 1e6;  // GetPrayerMoment's unreduced range

void ApplyNightLimitToIsha(AstroState& s) {
  const int share = s.calcMode - 1;  // half (mode 3) or a third (mode 4)
  const double sunset = s.sunsetHourAngle;
  // Night from sunset to FAJR of the next day, approximated by today's.
  s.sunsetHourAngle = static_cast<float>(
      sunset + (kMinutesPerDay + static_cast<double>(s.fajrHourAngle) - sunset) / share);
  if (s.workValue > s.sunsetHourAngle) s.workValue = s.sunsetHourAngle;
}

uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Every solve starts from the sun at local mean noon of the state's date, so
// its result never depends on the transit an earlier computation left behind.
// That start depends on the date and the longitude alone, and each solve from
// it on its altitude, the latitude and the limit row alone, so both are kept
// per thread, keyed by exactly those inputs: a year of ten daily timings
// computes the noon sun once a day instead of once a solve, and the answers
// stay the same whatever was computed before.
struct SolveResult {
  uint32_t altitudeBits;
  int16_t limitClass;
  float hourAngle;  // minutes
  SunPosition sun;  // after the second pass
};

struct DayStart {
  bool valid;
  int16_t day, month, year;  // as the state holds them
  int32_t dayNumber;
  uint32_t longitudeBits;
  uint32_t latitudeBits;
  float longitudeMinutes;
  float noonTransit;      // the transit of the sun at local mean noon
  SunAngles noonAngles;   // of that sun: every other evaluation of the day is near it
  SunPosition firstPass;  // the sun at the hour angle 0 of that transit
  bool latitudeKnown;     // sinLatitude and cosLatitude belong to latitudeBits
  double sinLatitude, cosLatitude, sinDeclination, cosDeclination;
  // 2.3 / |cos latitude|: above 2 / |cos latitude cos declination| for
  // every declination of the sun (below 25 degrees).
  double quotientScale;
  // 1 / (cos declination cos latitude) of the first pass, for the quick
  // arithmetic's quotient.
  double firstPassInverseDivisor;
  int solveCount;
  int nextSolve;  // the slot to overwrite when all are taken
  SolveResult solves[12];
};

thread_local DayStart cache;

// The sines of the altitudes that come back day after day (the fixed
// events', FAJR's and ISHA's), kept per thread.
struct AltitudeSine {
  uint32_t altitudeBits;
  double sine;
};
thread_local AltitudeSine altitudeSines[8];
thread_local int nextAltitudeSine;

double SineOfRecurringAltitude(float x) {
  const uint32_t bits = Bits(x);
  for (const AltitudeSine& a : altitudeSines) {
    if (a.altitudeBits == bits) return a.sine;  // (an empty slot holds sin 0 = 0)
  }
  const double sine = std::sin(static_cast<double>(x));
  altitudeSines[nextAltitudeSine] = {bits, sine};
  nextAltitudeSine = (nextAltitudeSine + 1) % static_cast<int>(std::size(altitudeSines));
  return sine;
}

void StartDay(const AstroState& s, DayStart& c);

inline const DayStart& StartOfDay(const AstroState& s) {
  DayStart& c = cache;
  if (!c.valid || c.day != s.day || c.month != s.month || c.year != s.year ||
      c.longitudeBits != Bits(s.longitudeMinutes) || c.latitudeBits != Bits(s.latitude)) {
    StartDay(s, c);
  }
  return c;
}

void StartDay(const AstroState& s, DayStart& c) {
  const int32_t dayNumber = DayNumber(s);
  c.day = s.day;
  c.month = s.month;
  c.year = s.year;
  if (c.latitudeBits != Bits(s.latitude)) c.latitudeKnown = false;
  c.valid = true;
  c.dayNumber = dayNumber;
  c.longitudeBits = Bits(s.longitudeMinutes);
  c.latitudeBits = Bits(s.latitude);
  c.longitudeMinutes = s.longitudeMinutes;
  c.noonTransit =
      SunPositionAt(DaysSinceJ2000(dayNumber, 0, kMinutesPerDay / 2, s.longitudeMinutes),
                    &c.noonAngles)
          .transit;
  SunPositionNear({dayNumber, 0, c.noonTransit, s.longitudeMinutes}, c.noonAngles, c.firstPass);
  if (!c.latitudeKnown) {
    const double lat = s.latitude;
    c.sinLatitude = std::sin(lat);
    c.cosLatitude = std::cos(lat);
    c.quotientScale = 2.3 / std::fabs(c.cosLatitude);
    c.latitudeKnown = true;
  }
  const double dec = c.firstPass.declination;
  c.sinDeclination = std::sin(dec);
  c.cosDeclination = std::cos(dec);
  c.firstPassInverseDivisor = 1 / (c.cosDeclination * c.cosLatitude);
  c.solveCount = 0;
  c.nextSolve = 0;
}

// One pass of the solve: the hour angle in minutes at which the sun of
// declination sin/cos dec reaches the altitude x (sinX its sine). The quick
// arithmetic may take the quotient by a known inverse of its divisor.
template <class Maths>
float HourAngleAt(Maths& maths, float x, double sinX, double sinDec, double cosDec,
                  const DayStart& day, int limitClass, const double* inverseDivisor = nullptr) {
  // The sines and cosines come within a few ulp of 1, so the quotient within
  // a few ulp of 2 / (its divisor) plus itself.
  const double dividend = sinX - sinDec * day.sinLatitude;
  const double c0 = Maths::kQuick && inverseDivisor ? dividend * *inverseDivisor
                                                    : dividend / (cosDec * day.cosLatitude);
  float c = maths.Store(c0, day.quotientScale + std::fabs(c0));
  const HourAngleLimit& limit = HighLatitudeLimits[limitClass];
  if (c > limit.largestCosine) c = limit.largestCosine;
  if (c < limit.smallestCosine) c = limit.smallestCosine;
  // The arc cosine comes within a few ulp of itself.
  const double angle = maths.Acos(static_cast<double>(c));
  float hourAngle = maths.Store(angle * kTimeMinutesPerRad, angle * kTimeMinutesPerRad);
  if (x < kHalfPi) hourAngle = -hourAngle;
  return hourAngle;
}

// Both passes of a solve from the day's start, into r (in place: a copy
// read back whole right after its fields were written would wait on them).
// The sun of the second pass is the exact one whatever the maths;
// maths.sure tells whether QuickMaths was sure of every store of the hour
// angles.
template <class Maths>
void SolveWith(Maths& maths, const DayStart& day, float x, int limitClass, bool recurring,
               SolveResult& r) {
  const double sinX = recurring ? SineOfRecurringAltitude(x) : maths.Sin(static_cast<double>(x));
  const float first = HourAngleAt(maths, x, sinX, day.sinDeclination, day.cosDeclination, day,
                                  limitClass, &day.firstPassInverseDivisor);
  r.altitudeBits = Bits(x);
  r.limitClass = static_cast<int16_t>(limitClass);
  DeclinationTrig dec;
  SunPositionNear({day.dayNumber, first, day.firstPass.transit, day.longitudeMinutes},
                  day.noonAngles, r.sun, Maths::kQuick ? &dec : nullptr);
  if constexpr (!Maths::kQuick) {
    dec.sine = std::sin(static_cast<double>(r.sun.declination));
    dec.cosine = std::cos(static_cast<double>(r.sun.declination));
  }
  r.hourAngle = HourAngleAt(maths, x, sinX, dec.sine, dec.cosine, day, limitClass);
}

// Apart, so the quick path's registers are not spent on it.
[[gnu::noinline]] void ExactSolve(const DayStart& day, float x, int limitClass, bool recurring,
                                  SolveResult& r) {
  ExactMaths exact;
  SolveWith(exact, day, x, limitClass, recurring, r);
}

// `recurring`: x is one of the altitudes solved for day after day, whose
// sines are kept.
const SolveResult& Solve(const AstroState& s, float x, int limitClass, bool recurring) {
  const DayStart& day = StartOfDay(s);
  const uint32_t altitudeBits = Bits(x);
  for (int i = 0; i < day.solveCount; ++i) {
    const SolveResult& r = day.solves[i];
    if (r.altitudeBits == altitudeBits && r.limitClass == limitClass) return r;
  }
  DayStart& c = cache;
  int slot = c.solveCount;
  if (slot < static_cast<int>(std::size(c.solves))) {
    ++c.solveCount;
  } else {
    slot = c.nextSolve;
    c.nextSolve = (slot + 1) % static_cast<int>(std::size(c.solves));
  }
  SolveResult& r = c.solves[slot];
  QuickMaths quick;
  SolveWith(quick, day, x, limitClass, recurring, r);
  if (!quick.sure) ExactSolve(day, x, limitClass, recurring, r);
  return r;
}

float SolveHourAngleOf(AstroState& s, float x, bool recurring) {
  if (s.calcMode < 2) s.limitClass = 0;
  const SolveResult& r = Solve(s, x, s.limitClass, recurring);
  StoreSunPosition(s, r.sun);
  s.workValue = r.hourAngle;
  return s.workValue;
}

// The state at local mean noon after the start of every solve: hour angle 0
// and the sun of the solve's first pass.
void StartAtLocalNoon(AstroState& s) {
  s.workValue = 0;
  StoreSunPosition(s, StartOfDay(s).firstPass);
}

// The FAJR and SUNSET hour angles that MID-DAY and ISHA build on, solved for
// the state's own date rather than taken from whatever solve ran last.
void SolveFajrHourAngle(AstroState& s) {
  s.limitClass = 1;
  SolveHourAngle(s, static_cast<float>(s.fajrAngle * kRadPerDeg));
  s.fajrHourAngle = s.workValue;
}

void SolveSunsetHourAngle(AstroState& s) {
  s.limitClass = 2;
  SolveHourAngle(s, kEveningMinus1Deg);
  s.sunsetHourAngle = s.workValue;
}

}  // namespace

float SolveHourAngle(AstroState& s, float x) { return SolveHourAngleOf(s, x, true); }

namespace {

// The altitude argument of ASR with shadow factor 1 or 2 for the noon sun's
// declination (rad) at latitude (rad).
template <class Maths>
float AsrAltitude(Maths& maths, float latitude, float declination, int shadowFactor) {
  const double noonShadow =
      std::fabs(maths.Tan(static_cast<double>(latitude) - declination));
  const double x0 = maths.Atan2(1.0, -(shadowFactor + noonShadow));
  // Empirical offsets of -0.0731 and -0.2621 degrees.
  const double x = shadowFactor == 1 ? x0 * 1.00065 - 0.0012758356832078548
                                     : x0 * 1.00191 - 0.004574507969477138;
  // x lies below 4, and its quick and exact values within a few ulp of 4
  // of the true one.
  return maths.Store(x, 4);
}

}  // namespace

float SolveAsr(AstroState& s, int shadowFactor) {
  s.limitClass = 3;
  StartAtLocalNoon(s);
  QuickMaths quick;
  float x = AsrAltitude(quick, s.latitude, s.declination, shadowFactor);
  if (!quick.sure) {
    ExactMaths exact;
    x = AsrAltitude(exact, s.latitude, s.declination, shadowFactor);
  }
  return SolveHourAngleOf(s, x, false);  // ASR's altitude moves from day to day
}

int32_t GetPrayerMoment(AstroState& s, int kind) {
  kind &= 0xFF;
  s.limitClass = 2;
  switch (kind) {
    case kFajr: {
      SolveFajrHourAngle(s);
      break;
    }
    case kSunrise: {
      SolveHourAngle(s, kMorningMinus1Deg);
      break;
    }
    case kIshraq: {
      SolveHourAngle(s, kMorningPlus5Deg);
      break;
    }
    case kMidDay: {
      SolveFajrHourAngle(s);
      s.limitClass = 2;
      SolveHourAngle(s, kEveningMinus1Deg);
      s.workValue = static_cast<float>((static_cast<double>(s.fajrHourAngle) + s.workValue) / 2);
      // The sun once more, to refresh the transit at the midpoint.
      const DayStart& day = StartOfDay(s);
      SunPosition sun;
      SunPositionNear({day.dayNumber, s.workValue, s.transit, s.longitudeMinutes}, day.noonAngles,
                      sun);
      StoreSunPosition(s, sun);
      break;
    }
    case kZuhr: {
      const DayStart& day = StartOfDay(s);
      s.workValue = kZuhrMinutesAfterTransit;
      SunPosition sun;
      SunPositionNear({day.dayNumber, s.workValue, day.noonTransit, day.longitudeMinutes},
                      day.noonAngles, sun);
      StoreSunPosition(s, sun);
      break;
    }
    case kAsr1: {
      SolveAsr(s, 1);
      break;
    }
    case kAsr2: {
      SolveAsr(s, 2);
      break;
    }
    case kFading: {
      SolveHourAngle(s, kEveningPlus5Deg);
      break;
    }
    case kSunset: {
      SolveSunsetHourAngle(s);
      break;
    }
    case kIsha: {
      if (s.calcMode == 5) {
        SolveSunsetHourAngle(s);
        s.workValue = static_cast<float>(s.margins[kSunset] + static_cast<double>(s.sunsetHourAngle));
      } else {
        if (s.calcMode == 3 || s.calcMode == 4) {
          SolveFajrHourAngle(s);
          SolveSunsetHourAngle(s);
        }
        s.limitClass = 1;
        SolveHourAngle(s, static_cast<float>((180 - static_cast<double>(s.ishaAngle)) * kRadPerDeg));
        if (s.calcMode == 3 || s.calcMode == 4) ApplyNightLimitToIsha(s);
      }
      break;
    }
    default:
      break;
  }
  const bool known = kind >= kFajr && kind <= kIsha;
  const int16_t margin = (s.calcMode != 0 && known) ? s.margins[kind] : 0;
  s.evalMinutes = margin;
  const double clock = TransitClockTime(s) + (margin + static_cast<double>(s.workValue)) + 0.5;
  if (!std::isfinite(clock)) return 0;
  // Zones and margins far beyond a day (settings files are not checked on
  // load) still give a minute of the day.
  if (std::fabs(clock) >= kLargestMomentMinutes) {
    return WrapMinutes(static_cast<int32_t>(std::fmod(clock, kMinutesPerDay)));
  }
  // Truncated toward zero like the reduced minute: clock and its remainder
  // modulo a day have the same sign, so both truncate to the same minute.
  return static_cast<int32_t>(clock);
}

int16_t GetPrayerTime(AstroState& s, int kind) {
  const int32_t moment = GetPrayerMoment(s, kind);
  // Most timings fall within their day: no division needed.
  if (moment >= 0 && moment < kMinutesPerDay) return static_cast<int16_t>(moment);
  return WrapMinutes(moment);
}

}  // namespace korvana
