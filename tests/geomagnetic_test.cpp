#include <gtest/gtest.h>

#include <cmath>

#include "engine/geomagnetic.h"

namespace korvana {
namespace {

// The reference values are quoted to 0.01 degree and 1 nT. The model gives
// -7.271 degrees for the declination at 0, 0 on 2000-01-01, quoted as -7.28
// (an independent double-precision synthesis of the same coefficients gives
// -7.2709 too), so angles are held to a hundredth of a degree.
constexpr double kAngleToleranceDeg = 0.01;
constexpr double kIntensityToleranceNt = 1.0;

struct FieldCase {
  const char* name;
  int16_t lat, lon;  // hundredths of a degree
  int16_t day, month, year;
  double declination, inclination, horizontal;  // degrees, degrees, nT
  int16_t declinationTenths, inclinationTenths, horizontalUnits;
};

// Dates between 2010 and 2015 interpolate towards the 2015 model, which
// IGRF-14 holds in its definitive form: at Istanbul H is 24748 nT where the
// provisional IGRF-12 model gave 24750 nT; the other quoted figures stay.
const FieldCase kFieldCases[] = {
    {"istanbul", 4101, 2897, 1, 7, 2014, 5.10, 58.55, 24748, 51, 585, 247},
    {"london", 5150, -12, 1, 7, 2014, -0.97, 66.46, 19447, -9, 664, 194},
    {"sydney", -3387, 15120, 1, 7, 2014, 12.53, -64.28, 24776, 125, -642, 247},
    {"null_island_2000", 0, 0, 1, 1, 2000, -7.28, -28.17, 27688, -72, -281, 276},
};

TEST(Geomagnetic, FieldAtReferencePlaces) {
  for (const FieldCase& c : kFieldCases) {
    SCOPED_TRACE(c.name);
    AstroState s;
    SetLocation(s, c.lat, c.lon, 0);
    SetDate(s, c.day, c.month, c.year);
    EXPECT_EQ(GetMagneticDeclination(s, 0), c.declinationTenths);
    EXPECT_EQ(GetMagneticInclination(s, 0), c.inclinationTenths);
    EXPECT_EQ(GetHorizontalIntensity(s, 0), c.horizontalUnits);
    ASSERT_TRUE(std::isfinite(s.magDeclination) && std::isfinite(s.magInclination) &&
                std::isfinite(s.magHorizontal));
    EXPECT_NEAR(s.magDeclination, c.declination, kAngleToleranceDeg);
    EXPECT_NEAR(s.magInclination, c.inclination, kAngleToleranceDeg);
    EXPECT_NEAR(s.magHorizontal, c.horizontal, kIntensityToleranceNt);
    EXPECT_EQ(s.MagneticDataValid, 1);
    EXPECT_EQ(s.MagneticValid, 1);
  }
}

// From tools/igrf_reference.py: an independent double-precision evaluation
// of the IGRF-14 coefficients as the program holds them (read from the
// published file, rounded to 0.1 nT), at altitude 0. Held to the tolerances
// above. (At full precision the 2020 values differ by up to 0.02 degree and
// 2 nT: that is the 0.1 nT rounding of the 2020 model, not the synthesis.)
struct ReferenceCase {
  const char* name;
  int16_t lat, lon;  // hundredths of a degree
  int16_t day, month, year;
  double declination, inclination, horizontal;  // degrees, degrees, nT
};

const ReferenceCase kThisDecadeCases[] = {
    {"istanbul_2020", 4101, 2897, 1, 1, 2020, 5.6825, 58.7518, 24768.2},
    {"istanbul_2025", 4101, 2897, 1, 7, 2025, 6.0098, 58.9242, 24806.8},
    {"istanbul_2029", 4101, 2897, 1, 7, 2029, 6.1873, 59.0070, 24851.1},
    {"reykjavik_2020", 6413, -2190, 1, 1, 2020, -13.0601, 75.4626, 13169.3},
    {"reykjavik_2025", 6413, -2190, 1, 7, 2025, -11.4334, 75.4201, 13229.2},
    {"reykjavik_2029", 6413, -2190, 1, 7, 2029, -10.2657, 75.3814, 13277.1},
    {"cape_town_2020", -3392, 1842, 1, 1, 2020, -25.3471, -65.4598, 10524.9},
    {"cape_town_2025", -3392, 1842, 1, 7, 2025, -26.4877, -64.7506, 10685.1},
    {"cape_town_2029", -3392, 1842, 1, 7, 2029, -27.3384, -64.2242, 10800.8},
    {"singapore_2020", 129, 10385, 1, 1, 2020, 0.1528, -13.6864, 40925.6},
    {"singapore_2025", 129, 10385, 1, 7, 2025, 0.2057, -13.0208, 41021.0},
    {"singapore_2029", 129, 10385, 1, 7, 2029, 0.3483, -12.6048, 41062.1},
    {"anchorage_2020", 6122, -14990, 1, 1, 2020, 15.7847, 74.1027, 15160.3},
    {"anchorage_2025", 6122, -14990, 1, 7, 2025, 14.3354, 73.9577, 15197.4},
    {"anchorage_2029", 6122, -14990, 1, 7, 2029, 13.2006, 73.8426, 15239.0},
    {"mcmurdo_2020", -7785, 16667, 1, 1, 2020, 141.4903, -80.3769, 10413.5},
    {"mcmurdo_2025", -7785, 16667, 1, 7, 2025, 140.3354, -80.1462, 10607.5},
    {"mcmurdo_2029", -7785, 16667, 1, 7, 2029, 139.5416, -79.9846, 10738.1},
};

TEST(Geomagnetic, ThisDecadeAgreesWithAnIndependentEvaluation) {
  for (const ReferenceCase& c : kThisDecadeCases) {
    SCOPED_TRACE(c.name);
    AstroState s;
    SetLocation(s, c.lat, c.lon, 0);
    SetDate(s, c.day, c.month, c.year);
    GetMagneticDeclination(s, 0);
    EXPECT_NEAR(s.magDeclination, c.declination, kAngleToleranceDeg);
    EXPECT_NEAR(s.magInclination, c.inclination, kAngleToleranceDeg);
    EXPECT_NEAR(s.magHorizontal, c.horizontal, kIntensityToleranceNt);
    EXPECT_EQ(s.MagneticDataValid, 1) << "the model runs to 2030";
  }
}

// The same evaluation high above the ellipsoid (tools/igrf_reference.py,
// its second list): the height enters the geodetic-to-geocentric step as
// well as the radius.
TEST(Geomagnetic, FieldHighAboveTheEllipsoid) {
  const struct {
    const char* name;
    int16_t lat, lon, metres;
    int16_t day, month, year;
    double declination, inclination, horizontal;
  } cases[] = {
      {"everest_summit", 2799, 8693, 8848, 1, 7, 2025, 0.2780, 44.4249, 35062.4},
      {"high_balloon_at_45n", 4500, 0, 32000, 1, 7, 2025, 1.2752, 60.5012, 22807.4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AstroState s;
    SetLocation(s, c.lat, c.lon, 0);
    SetDate(s, c.day, c.month, c.year);
    GetMagneticDeclination(s, c.metres);
    EXPECT_NEAR(s.magDeclination, c.declination, kAngleToleranceDeg);
    EXPECT_NEAR(s.magInclination, c.inclination, kAngleToleranceDeg);
    EXPECT_NEAR(s.magHorizontal, c.horizontal, kIntensityToleranceNt);
  }
}

TEST(Geomagnetic, CoefficientTable) {
  const struct {
    const char* name;
    bool isH;
    int n, m, epoch;
    float value;  // nT
  } cases[] = {
      {"g10_1900", false, 1, 0, 0, -31543.0f},
      {"g10_2015_definitive", false, 1, 0, 23, -29441.5f},  // published -29441.46
      {"g10_2020", false, 1, 0, 24, -29403.4f},
      {"g10_2025", false, 1, 0, 25, -29350.0f},
      {"g10_2030_from_rate", false, 1, 0, 26, -29287.0f},  // -29350.0 + 5 x 12.6
      {"h11_1900", true, 1, 1, 0, 5922.0f},
      {"h11_2015", true, 1, 1, 23, 4796.0f},
      {"h11_2025", true, 1, 1, 25, 4545.5f},
      {"h11_2030_from_rate", true, 1, 1, 26, 4438.0f},  // 4545.5 - 5 x 21.5
      {"g11_2005_rounded", false, 1, 1, 21, -1669.1f},  // published -1669.05
      {"g11_0_1995_degree_above_10", false, 11, 0, 19, 0.0f},
      {"h10_0_is_zero", true, 1, 0, 26, 0.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IgrfCoefficient(c.isH, c.n, c.m, c.epoch), c.value) << c.name;
  }
  EXPECT_NE(IgrfCoefficient(false, 11, 0, 20), 0.0f) << "2000 runs to degree 13";
  EXPECT_NE(IgrfCoefficient(true, 13, 13, 25), 0.0f) << "2025 runs to degree 13";
}

TEST(Geomagnetic, EpochAndYearsSinceIt) {
  AstroState s;
  const struct {
    const char* name;
    int16_t day, month, year;
    int epoch;
    double years;
  } cases[] = {
      {"start_of_2000_is_the_epoch_itself", 1, 1, 2000, 20, 0.0},
      {"mid_2014", 1, 7, 2014, 22, 4.5},
      {"start_of_1901", 1, 1, 1901, 0, 1.0},
      {"mid_2026_from_2025", 1, 7, 2026, 25, 1.5},
      {"2031_extrapolates_from_2025", 1, 1, 2031, 25, 6.0},
  };
  constexpr double kYearTolerance = 0.01;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetDate(s, c.day, c.month, c.year);
    float years = -1;
    EXPECT_EQ(IgrfEpochAt(DayNumber(s), &years), c.epoch);
    EXPECT_NEAR(years, c.years, kYearTolerance);
  }
  float years = -1;
  IgrfEpochAt(0, &years);
  EXPECT_EQ(years, 0.0f);
}

TEST(Geomagnetic, DataValidOnlyInDateAndAwayFromTheDipPole) {
  const struct {
    const char* name;
    int16_t lat, lon, year;
    int32_t valid;
  } cases[] = {
      {"istanbul_2014", 4101, 2897, 2014, 1},
      {"istanbul_2020", 4101, 2897, 2020, 1},
      {"istanbul_2029", 4101, 2897, 2029, 1},
      {"istanbul_2030_expired", 4101, 2897, 2030, 0},
      {"istanbul_2035_expired", 4101, 2897, 2035, 0},
      {"north_dip_pole_2014", 8600, -15000, 2014, 0},  // H about 70 nT
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AstroState s;
    SetLocation(s, c.lat, c.lon, 0);
    SetDate(s, 1, 7, c.year);
    GetMagneticDeclination(s, 0);
    EXPECT_EQ(s.MagneticDataValid, c.valid);
    if (c.lat == 4101) {
      EXPECT_GT(s.magHorizontal, 20000.0f) << "the date alone decides";
    }
  }
}

TEST(Geomagnetic, GeographicPoleGivesFiniteDeclination) {
  AstroState s;
  const int32_t day = 5295;  // 2014-07-01
  for (const float pole : {90.0f, -90.0f}) {
    SCOPED_TRACE(pole);
    ComputeGeomagneticField(s, day, pole, 0.0f, 0.0f);
    ASSERT_TRUE(std::isfinite(s.magDeclination) && std::isfinite(s.magEast));
    const double atZero = s.magDeclination;
    // At a pole north lies along the meridian of the given longitude, so
    // the declination turns with it.
    ComputeGeomagneticField(s, day, pole, 100.0f, 0.0f);
    ASSERT_TRUE(std::isfinite(s.magDeclination));
    const double turn = pole > 0 ? 100.0 : -100.0;
    EXPECT_NEAR(std::remainder(s.magDeclination - atZero - turn, 360.0), 0.0, kAngleToleranceDeg);
    // And it joins the field just off the pole.
    ComputeGeomagneticField(s, day, pole > 0 ? 89.9f : -89.9f, 0.0f, 0.0f);
    EXPECT_NEAR(s.magDeclination, atZero, 0.5);
  }
}

TEST(Geomagnetic, HeightAloneDoesNotRecompute) {
  AstroState s;
  SetLocation(s, 4101, 2897, 180);
  SetDate(s, 1, 7, 2014);
  const int16_t atGround = GetHorizontalIntensity(s, 0);
  const float groundValue = s.magHorizontal;
  EXPECT_EQ(GetHorizontalIntensity(s, 30000), atGround);
  EXPECT_EQ(GetMagneticDeclination(s, 30000), 51);
  EXPECT_EQ(s.magHorizontal, groundValue);
  // After a SetDate the height is used: 30 km up the field is weaker.
  SetDate(s, 1, 7, 2014);
  EXPECT_LT(GetHorizontalIntensity(s, 30000), atGround);
}

}  // namespace
}  // namespace korvana
