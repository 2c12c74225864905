#include "engine/sun.h"

#include <cmath>

#include "engine/float_maths.h"
#include "engine/units.h"

namespace korvana {

double DaysSinceJ2000(int32_t dayNumber, float hourAngleMinutes, float transit,
                      float longitudeMinutes) {
  return dayNumber - 0.5 +
         (static_cast<double>(hourAngleMinutes) + transit - longitudeMinutes) / kMinutesPerDay;
}

double DaysSinceJ2000(const AstroState& s) {
  return DaysSinceJ2000(DayNumber(s), s.workValue, s.transit, s.longitudeMinutes);
}

double TransitClockTime(const AstroState& s) {
  return static_cast<double>(s.timeZone) + s.transit - s.longitudeMinutes;
}

double HourAngleMinutes(const AstroState& s) {
  return s.evalMinutes - TransitClockTime(s);
}

namespace {

// The obliquity moves by one float step only every few days: the sine and
// cosine of the last value are kept (per thread), as computed before.
struct ObliquityTrig {
  bool valid;
  float obliquity;
  double sine, cosine;
};
thread_local ObliquityTrig lastObliquity;

// trunc(x) for a float: the conversion to a whole number where it fits.
double TruncatedTowardZero(float x) {
  return std::fabs(x) < 2e9f ? static_cast<double>(static_cast<int32_t>(x)) : std::trunc(x);
}

const ObliquityTrig& TrigOfObliquity(float obliquityRad) {
  ObliquityTrig& t = lastObliquity;
  if (!t.valid || t.obliquity != obliquityRad) {
    const double obliquity = obliquityRad;
    t.valid = true;
    t.obliquity = obliquityRad;
    t.sine = std::sin(obliquity);
    t.cosine = std::cos(obliquity);
  }
  return t;
}

// sin and cos of `angle` (rad, a float's value): near a base angle whose
// sine and cosine are known, by the sum formulas with the short series of
// the difference, which is exact (two nearby floats); else directly.
template <class Maths>
void SinCosNear(Maths& maths, double angle, const SunAngles::Trig* base, double* sine,
                double* cosine) {
  if constexpr (Maths::kQuick) {
    const double d = base ? angle - base->angle : 1.0;
    // Within 0.02 rad the series' next terms, d^7/5040 and d^8/40320, lie
    // below 2^-52; the result is within a few ulp of 1, like a direct one.
    if (std::fabs(d) <= 0.02) {
      const double d2 = d * d;
      const double sinD = d + d * d2 * (-1.0 / 6 + d2 * (1.0 / 120));
      const double cosD = 1 - d2 * (0.5 - d2 * (1.0 / 24 - d2 * (1.0 / 720)));
      *sine = base->sine * cosD + base->cosine * sinD;
      *cosine = base->cosine * cosD - base->sine * sinD;
      return;
    }
  }
  maths.SinCos(angle, sine, cosine);
}

// The sun at `daysSinceJ2000` (rounded to float first) with the arithmetic
// of `Maths`, the quick one starting from `near` where given; maths.sure
// tells whether QuickMaths was sure of every store.
template <class Maths>
SunPosition SunPositionWith(Maths& maths, double daysSinceJ2000, const SunAngles* near) {
  SunPosition p;
  const double days = static_cast<float>(daysSinceJ2000);
  p.sunMeanAnomaly = static_cast<float>(357.528 * kRadPerDeg + 0.98560028 * kRadPerDeg * days);
  const float meanLongitudeF =
      static_cast<float>(280.461 * kRadPerDeg + 0.98564737 * kRadPerDeg * days);
  p.obliquity = static_cast<float>(23.4393 * kRadPerDeg - 0.0000003562 * kRadPerDeg * days);
  const double meanAnomaly = p.sunMeanAnomaly;
  const double meanLongitude = meanLongitudeF;
  double sinMeanAnomaly, sinTwiceMeanAnomaly;
  if constexpr (Maths::kQuick) {
    double cosMeanAnomaly;
    SinCosNear(maths, meanAnomaly, near ? &near->meanAnomaly : nullptr, &sinMeanAnomaly,
               &cosMeanAnomaly);
    sinTwiceMeanAnomaly = 2 * sinMeanAnomaly * cosMeanAnomaly;
  } else {
    sinMeanAnomaly = std::sin(meanAnomaly);
    sinTwiceMeanAnomaly = std::sin(2 * meanAnomaly);
  }
  p.sunLongitude = maths.Store(meanLongitude + 1.914 * kRadPerDeg * sinMeanAnomaly +
                                   0.02 * kRadPerDeg * sinTwiceMeanAnomaly,
                               std::fabs(meanLongitude) + 1);
  const double longitude = p.sunLongitude;
  const ObliquityTrig& obliquity = TrigOfObliquity(p.obliquity);
  double sinLongitude, cosLongitude;
  SinCosNear(maths, longitude, near ? &near->longitude : nullptr, &sinLongitude, &cosLongitude);
  float transit = maths.Store(maths.Atan2(sinLongitude * obliquity.cosine, cosLongitude), kPi);
  // 666.5 keeps the turn count positive over the supported dates and adds
  // half a day, so the fraction is 720 minus the equation of time.
  transit = static_cast<float>((transit - meanLongitude) / kTwoPi + 666.5);
  p.transit =
      static_cast<float>((static_cast<double>(transit) - TruncatedTowardZero(transit)) * kMinutesPerDay);
  p.declination = maths.Store(maths.Asin(obliquity.sine * sinLongitude), 1);
  return p;
}

// Apart, so the quick path's registers are not spent on it.
[[gnu::noinline]] SunPosition ExactSunPositionAt(double daysSinceJ2000) {
  ExactMaths exact;
  return SunPositionWith(exact, daysSinceJ2000, nullptr);
}

SunAngles::Trig TrigOf(float angle) {
  SunAngles::Trig t;
  t.angle = angle;
  QuickMaths::SinCos(angle, &t.sine, &t.cosine);
  return t;
}

}  // namespace

SunPosition SunPositionAt(double daysSinceJ2000) {
  QuickMaths quick;
  const SunPosition p = SunPositionWith(quick, daysSinceJ2000, nullptr);
  return quick.sure ? p : ExactSunPositionAt(daysSinceJ2000);
}

SunAngles SunAnglesOf(const SunPosition& p) {
  return {TrigOf(p.sunMeanAnomaly), TrigOf(p.sunLongitude)};
}

SunPosition SunPositionNear(double daysSinceJ2000, const SunAngles& near) {
  QuickMaths quick;
  const SunPosition p = SunPositionWith(quick, daysSinceJ2000, &near);
  return quick.sure ? p : ExactSunPositionAt(daysSinceJ2000);
}

void StoreSunPosition(AstroState& s, const SunPosition& p) {
  s.sunMeanAnomaly = p.sunMeanAnomaly;
  s.obliquity = p.obliquity;
  s.sunLongitude = p.sunLongitude;
  s.transit = p.transit;
  s.declination = p.declination;
}

void ComputeSunPosition(AstroState& s) { StoreSunPosition(s, SunPositionAt(DaysSinceJ2000(s))); }

void UpdateSunAtTime(AstroState& s) {
  s.workValue = static_cast<float>(HourAngleMinutes(s));
  ComputeSunPosition(s);
  s.workValue = static_cast<float>(HourAngleMinutes(s) * kRadPerTimeMinute);
  s.sunElevation = static_cast<float>(ElevationFromHourAngle(s) * kDegPerRad);
}

double ElevationFromHourAngle(const AstroState& s) {
  const double dec = s.declination;
  const double lat = s.latitude;
  return std::asin(std::sin(dec) * std::sin(lat) +
                   std::cos(dec) * std::cos(lat) * std::cos(static_cast<double>(s.workValue)));
}

int16_t AzimuthFromHourAngle(const AstroState& s, float declinationRad) {
  const double hourAngle = s.workValue;
  const double lat = s.latitude;
  const double a = std::atan2(std::sin(hourAngle),
                              std::tan(static_cast<double>(declinationRad)) * std::cos(lat) -
                                  std::cos(hourAngle) * std::sin(lat)) *
                   -kTenthDegPerRad;
  int16_t azimuth = static_cast<int16_t>(a);
  if (azimuth < 0) azimuth = static_cast<int16_t>(azimuth + 3600);
  return azimuth;
}

int16_t GetSunAzimuth(AstroState& s) {
  s.evalMinutes = s.clockMinutes;
  UpdateSunAtTime(s);
  return AzimuthFromHourAngle(s, s.declination);
}

int16_t GetSunElevation(AstroState& s) {
  s.evalMinutes = s.clockMinutes;
  UpdateSunAtTime(s);
  return static_cast<int16_t>(static_cast<double>(s.sunElevation) * 10);
}

int16_t GetSunEclipticLongitude(AstroState& s) {
  s.evalMinutes = s.clockMinutes;
  UpdateSunAtTime(s);
  const double turns = s.sunLongitude / kTwoPi;
  const double fraction = turns - std::floor(turns);
  s.workValue = static_cast<float>(fraction);
  return static_cast<int16_t>(fraction * 3600);
}

int16_t GetSunDeclination(AstroState& s) {
  s.evalMinutes = s.clockMinutes;
  UpdateSunAtTime(s);
  return static_cast<int16_t>(s.declination * kTenthDegPerRad);
}

int16_t GetEquationOfTime(AstroState& s) {
  s.evalMinutes = s.clockMinutes;
  UpdateSunAtTime(s);
  return static_cast<int16_t>((720 - static_cast<double>(s.transit)) * 10);
}

int16_t GetQiblaAngle(AstroState& s) {
  s.workValue = static_cast<float>(s.longitudeMinutes * kRadPerTimeMinute - kKaabaLongitudeRad);
  return AzimuthFromHourAngle(s, kKaabaLatitudeRad);
}

}  // namespace korvana
