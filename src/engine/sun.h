#pragma once
// The sun's position for the state's date and a clock time, from a short
// low-precision theory, and the qibla bearing from the same azimuth formula.

#include "engine/astro_state.h"

namespace korvana {

// --- Internal operations, shared with the solver, the moon and the pictures ---

// Days from 2000-01-01 12:00 UT to the moment whose hour angle in minutes is
// workValue (with the transit currently held).
double DaysSinceJ2000(const AstroState& s);
// The same for a day number (DayNumber), hour angle, transit and longitude
// given apart from a state.
inline double DaysSinceJ2000(int32_t dayNumber, float hourAngleMinutes, float transit,
                             float longitudeMinutes) {
  return dayNumber - 0.5 +
         (static_cast<double>(hourAngleMinutes) + transit - longitudeMinutes) / kMinutesPerDay;
}
// Local clock minutes at which the sun crosses the meridian.
inline double TransitClockTime(const AstroState& s) {
  return static_cast<double>(s.timeZone) + s.transit - s.longitudeMinutes;
}
// The sun's hour angle in minutes of time at evalMinutes.
double HourAngleMinutes(const AstroState& s);
// Fills sunMeanAnomaly, obliquity, sunLongitude, transit and declination for
// the moment given by DaysSinceJ2000.
void ComputeSunPosition(AstroState& s);
// The five fields ComputeSunPosition fills, held apart from a state so a
// caller can keep and reuse them.
struct SunPosition {
  float sunMeanAnomaly;
  float obliquity;
  float sunLongitude;
  float transit;
  float declination;
};
// The sun at `days` since J2000 (rounded to float first, as ComputeSunPosition
// does), and the store of such a result into a state.
SunPosition SunPositionAt(double days);
// The same sun with the standard library's functions throughout: what
// SunPositionAt gives, more slowly.
SunPosition SunPositionExact(double days);
inline void StoreSunPosition(AstroState& s, const SunPosition& p) {
  s.sunMeanAnomaly = p.sunMeanAnomaly;
  s.obliquity = p.obliquity;
  s.sunLongitude = p.sunLongitude;
  s.transit = p.transit;
  s.declination = p.declination;
}
// A sun position's angles with their sines and cosines, in double
// precision, from which SunPositionNear evaluates the sun within about a
// day of it more quickly, with the same result as SunPositionAt.
struct SunAngles {
  struct Trig {
    double angle;  // rad, a float's value
    double sine, cosine;
  };
  Trig meanAnomaly, longitude;
  float obliquity;        // rad, the position's
  double rightAscension;  // rad, -pi..pi
  double declination, sinDeclination, cosDeclination;  // rad
};
SunAngles SunAnglesOf(const SunPosition& p);
// SunPositionAt with the angles of the position it gives, computed on the
// way (within a few ulp of SunAnglesOf's).
SunPosition SunPositionAt(double days, SunAngles* angles);
// The sine and cosine of a position's declination, within a few ulp of 1.
struct DeclinationTrig {
  double sine, cosine;
};
// A moment as DaysSinceJ2000 takes it apart.
struct SunMoment {
  int32_t dayNumber;        // DayNumber
  float hourAngleMinutes;   // after the transit held
  float transit;            // minutes, 0..1440
  float longitudeMinutes;   // east positive
};
// Into p, which is written in place (a copy read back whole right after
// its fields were written would wait on them).
void SunPositionNear(const SunMoment& moment, const SunAngles& near, SunPosition& p,
                     DeclinationTrig* declinationTrig = nullptr);
// Evaluates the sun at evalMinutes: workValue becomes the hour angle in
// radians, sunElevation the elevation in degrees.
void UpdateSunAtTime(AstroState& s);
// Elevation in radians for hour angle workValue (rad), declination and
// latitude of the state.
double ElevationFromHourAngle(const AstroState& s);
// Azimuth in tenths of a degree, 0..3599 clockwise from north, for hour angle
// workValue (rad), latitude and the given declination (rad).
int16_t AzimuthFromHourAngle(const AstroState& s, float declinationRad);

// --- Getters at clockMinutes (each sets evalMinutes = clockMinutes) ---

int16_t GetSunAzimuth(AstroState& s);            // tenths of a degree, 0..3599
int16_t GetSunElevation(AstroState& s);          // tenths of a degree, -900..900
int16_t GetSunEclipticLongitude(AstroState& s);  // tenths of a degree, 0..3599
int16_t GetSunDeclination(AstroState& s);        // tenths of a degree
int16_t GetEquationOfTime(AstroState& s);        // tenths of a minute
// Initial great-circle bearing to the Kaaba, tenths of a degree from north.
// Does not touch the sun; leaves the longitude difference in workValue.
int16_t GetQiblaAngle(AstroState& s);

}  // namespace korvana
