#include "engine/sun.h"

#include <cmath>
#include <cstdlib>

#include "engine/float_maths.h"
#include "engine/units.h"

namespace korvana {

double DaysSinceJ2000(const AstroState& s) {
  return DaysSinceJ2000(DayNumber(s), s.workValue, s.transit, s.longitudeMinutes);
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

// The sine and cosine of an angle; where found near a base angle, also
// those of the difference from it.
struct AngleTrig {
  double sine, cosine;
  bool near;
  double sinDifference, cosDifference;
};

// The trigonometry of `angle` (rad, a float's value): near a base angle
// whose sine and cosine are known, by the sum formulas with the short series
// of the difference, which is exact (two nearby floats); else directly.
template <class Maths>
AngleTrig TrigNear(Maths& maths, double angle, const SunAngles::Trig* base) {
  AngleTrig t{};
  if constexpr (Maths::kQuick) {
    const double d = base ? angle - base->angle : 1.0;
    // Within 0.02 rad the series' next terms, d^7/5040 and d^8/40320, lie
    // below 2^-52; the result is within a few ulp of 1, like a direct one.
    if (std::fabs(d) <= 0.02) {
      const double d2 = d * d;
      t.near = true;
      t.sinDifference = d + d * d2 * (-1.0 / 6 + d2 * (1.0 / 120));
      t.cosDifference = 1 - d2 * (0.5 - d2 * (1.0 / 24 - d2 * (1.0 / 720)));
      t.sine = base->sine * t.cosDifference + base->cosine * t.sinDifference;
      t.cosine = base->cosine * t.cosDifference - base->sine * t.sinDifference;
      return t;
    }
  }
  maths.SinCos(angle, &t.sine, &t.cosine);
  return t;
}

// The sun's right ascension (rad, -pi..pi, as atan2 gives it) and
// declination (rad) for its ecliptic longitude and the obliquity.
// The quick arithmetic also gives the sine and cosine of the declination
// (sinCosDec, where asked for).
template <class Maths>
void EquatorialWith(Maths& maths, const AngleTrig& longitude, const ObliquityTrig& obliquity,
                    const SunAngles* near, double* rightAscension, double* declination,
                    double sinCosDec[2]) {
  if constexpr (Maths::kQuick) {
    if (longitude.near && near->obliquity == obliquity.obliquity) {
      // tan(a - a0) = cos e sin(l - l0) / (cos(l - l0) - sin^2 e sin l sin l0),
      // a quotient below 0.025 whose arctangent's series ends below 2^-53.
      const double q =
          obliquity.cosine * longitude.sinDifference /
          (longitude.cosDifference -
           obliquity.sine * obliquity.sine * longitude.sine * near->longitude.sine);
      const double q2 = q * q;
      double a = near->rightAscension +
                 q * (1 - q2 * (1.0 / 3 - q2 * (1.0 / 5 - q2 * (1.0 / 7 - q2 * (1.0 / 9)))));
      if (a > kPi) a -= kTwoPi;
      if (a < -kPi) a += kTwoPi;
      // So near the turn that atan2 could give the other end: not sure.
      if (kPi - std::fabs(a) < 1e-9) maths.sure = false;
      *rightAscension = a;
      // sin(d - d0) = sin d cos d0 - cos d sin d0, below 0.01, and its arc
      // sine's series ends below 2^-53.
      const double sinDec = obliquity.sine * longitude.sine;
      const double cosDec = std::sqrt(1 - sinDec * sinDec);
      const double u = sinDec * near->cosDeclination - cosDec * near->sinDeclination;
      const double u2 = u * u;
      *declination = near->declination +
                     u * (1 + u2 * (1.0 / 6 + u2 * (3.0 / 40 + u2 * (5.0 / 112))));
      if (sinCosDec) sinCosDec[0] = sinDec, sinCosDec[1] = cosDec;
      return;
    }
  }
  *rightAscension = maths.Atan2(longitude.sine * obliquity.cosine, longitude.cosine);
  *declination = maths.Asin(obliquity.sine * longitude.sine);
  if (Maths::kQuick && sinCosDec) {
    sinCosDec[0] = obliquity.sine * longitude.sine;
    sinCosDec[1] = std::sqrt(1 - sinCosDec[0] * sinCosDec[0]);
  }
}

// The sun at `daysF` days since J2000 with the arithmetic of `Maths`, the
// quick one starting from `near` where given, into p (in place: a copy read
// back whole right after its fields were written would wait on them);
// maths.sure tells whether QuickMaths was sure of every store.
// The quick arithmetic also gives the angles of the position (anglesOut,
// where asked for), as SunAnglesOf would.
template <class Maths>
void SunPositionWith(Maths& maths, float daysF, const SunAngles* near,
                     DeclinationTrig* declinationTrig, SunPosition& p,
                     SunAngles* anglesOut = nullptr) {
  const double days = daysF;
  p.sunMeanAnomaly = static_cast<float>(357.528 * kRadPerDeg + 0.98560028 * kRadPerDeg * days);
  const float meanLongitudeF =
      static_cast<float>(280.461 * kRadPerDeg + 0.98564737 * kRadPerDeg * days);
  p.obliquity = static_cast<float>(23.4393 * kRadPerDeg - 0.0000003562 * kRadPerDeg * days);
  const double meanAnomaly = p.sunMeanAnomaly;
  const double meanLongitude = meanLongitudeF;
  double sinMeanAnomaly, sinTwiceMeanAnomaly;
  AngleTrig m{};
  if constexpr (Maths::kQuick) {
    m = TrigNear(maths, meanAnomaly, near ? &near->meanAnomaly : nullptr);
    sinMeanAnomaly = m.sine;
    sinTwiceMeanAnomaly = 2 * m.sine * m.cosine;
  } else {
    sinMeanAnomaly = std::sin(meanAnomaly);
    sinTwiceMeanAnomaly = std::sin(2 * meanAnomaly);
  }
  p.sunLongitude = maths.Store(meanLongitude + 1.914 * kRadPerDeg * sinMeanAnomaly +
                                   0.02 * kRadPerDeg * sinTwiceMeanAnomaly,
                               std::fabs(meanLongitude) + 1);
  const AngleTrig longitude =
      TrigNear(maths, p.sunLongitude, near ? &near->longitude : nullptr);
  double rightAscension, declination, sinCosDec[2];
  EquatorialWith(maths, longitude, TrigOfObliquity(p.obliquity), near, &rightAscension,
                 &declination, declinationTrig || anglesOut ? sinCosDec : nullptr);
  float transit = maths.Store(rightAscension, kPi);
  // 666.5 keeps the turn count positive over the supported dates and adds
  // half a day, so the fraction is 720 minus the equation of time.
  if constexpr (Maths::kQuick) {
    // By the inverse of 2 pi, an ulp or two from the quotient.
    const double turns = (transit - meanLongitude) * (1 / kTwoPi);
    transit = maths.Store(turns + 666.5, std::fabs(turns) + 666.5);
  } else {
    transit = static_cast<float>((transit - meanLongitude) / kTwoPi + 666.5);
  }
  p.transit = static_cast<float>((static_cast<double>(transit) - TruncatedTowardZero(transit)) *
                                 kMinutesPerDay);
  p.declination = maths.Store(declination, 1);
  if (declinationTrig) {
    if constexpr (Maths::kQuick) {
      // The stored declination lies within 2^-24 of the one computed: the
      // sum formulas with two terms of each series.
      const double e = p.declination - declination;
      const double e2 = e * e;
      declinationTrig->sine = sinCosDec[0] * (1 - e2 / 2) + sinCosDec[1] * e;
      declinationTrig->cosine = sinCosDec[1] * (1 - e2 / 2) - sinCosDec[0] * e;
    } else {
      declinationTrig->sine = std::sin(static_cast<double>(p.declination));
      declinationTrig->cosine = std::cos(static_cast<double>(p.declination));
    }
  }
  if (Maths::kQuick && anglesOut) {
    *anglesOut = {{meanAnomaly, m.sine, m.cosine},
                  {p.sunLongitude, longitude.sine, longitude.cosine},
                  p.obliquity,
                  rightAscension,
                  declination,
                  sinCosDec[0],
                  sinCosDec[1]};
  }
}

// Apart, so the quick path's registers are not spent on it.
[[gnu::noinline]] void ExactSunPositionAt(double daysSinceJ2000, DeclinationTrig* declinationTrig,
                                          SunPosition& p) {
  ExactMaths exact;
  SunPositionWith(exact, static_cast<float>(daysSinceJ2000), nullptr, declinationTrig, p);
}

SunAngles::Trig TrigOf(float angle) {
  SunAngles::Trig t;
  t.angle = angle;
  QuickMaths::SinCos(angle, &t.sine, &t.cosine);
  return t;
}

}  // namespace

SunPosition SunPositionExact(double daysSinceJ2000) {
  SunPosition p;
  ExactSunPositionAt(daysSinceJ2000, nullptr, p);
  return p;
}

SunPosition SunPositionAt(double daysSinceJ2000) {
  QuickMaths quick;
  SunPosition p;
  SunPositionWith(quick, static_cast<float>(daysSinceJ2000), nullptr, nullptr, p);
  if (!quick.sure) ExactSunPositionAt(daysSinceJ2000, nullptr, p);
  return p;
}

SunPosition SunPositionAt(double daysSinceJ2000, SunAngles* angles) {
  QuickMaths quick;
  SunPosition p;
  SunPositionWith(quick, static_cast<float>(daysSinceJ2000), nullptr, nullptr, p, angles);
  if (!quick.sure) {
    ExactSunPositionAt(daysSinceJ2000, nullptr, p);
    *angles = SunAnglesOf(p);
  }
  return p;
}

SunAngles SunAnglesOf(const SunPosition& p) {
  SunAngles a;
  a.meanAnomaly = TrigOf(p.sunMeanAnomaly);
  a.longitude = TrigOf(p.sunLongitude);
  a.obliquity = p.obliquity;
  const ObliquityTrig& obliquity = TrigOfObliquity(p.obliquity);
  a.rightAscension =
      QuickMaths::Atan2(a.longitude.sine * obliquity.cosine, a.longitude.cosine);
  a.sinDeclination = obliquity.sine * a.longitude.sine;
  a.cosDeclination = std::sqrt(1 - a.sinDeclination * a.sinDeclination);
  a.declination = QuickMaths::Asin(a.sinDeclination);
  return a;
}

void SunPositionNear(const SunMoment& moment, const SunAngles& near, SunPosition& p,
                     DeclinationTrig* declinationTrig) {
  QuickMaths quick;
  // DaysSinceJ2000 by the inverse of a day's minutes, an ulp from the
  // quotient, and rounded to float only where that is sure.
  const double sinceNoonMinutes = static_cast<double>(moment.hourAngleMinutes) +
                                  moment.transit - moment.longitudeMinutes;
  const float days = quick.Store(moment.dayNumber - 0.5 + sinceNoonMinutes * (1.0 / kMinutesPerDay),
                                 std::abs(moment.dayNumber) + 1 + std::fabs(sinceNoonMinutes));
  SunPositionWith(quick, days, &near, declinationTrig, p);
  if (!quick.sure) {
    ExactSunPositionAt(DaysSinceJ2000(moment.dayNumber, moment.hourAngleMinutes, moment.transit,
                                      moment.longitudeMinutes),
                       declinationTrig, p);
  }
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
