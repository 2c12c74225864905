/*
 * Checks the quick maths functions against the standard library, sweeping each over a range and
 * holding the worst error to 2^-48, absolute or relative. It then tests when Store reports a
 * double-to-float rounding as sure. Last, it checks that the quick sun path stores bit for bit the
 * same positions as SunPositionExact, over days -40000 to 40000. The worst errors are printed as
 * well as asserted, so the margin shows even when tests pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>

#include "engine/float_maths.h"
#include "engine/sun.h"

namespace korvana {
namespace {

// 2^-48. The quick functions are meant to come within a few ulp (2^-52) of
// the true value; QuickMaths' store margin (2^-40 of the scale) relies on
// their error staying far below it.
constexpr double kQuickErrorBound = 3.552713678800501e-15;

// One function under test with its library reference, the inclusive range swept, and whether the
// error is measured relative to the result.
struct QuickCase {
  const char* name;
  std::function<double(double)> quick, reference;
  double first, last;  // arguments swept
  bool relative;       // error relative to the result, else absolute
};

// These wrappers let the sweep treat Sin and SinCos like any one-argument function. SinCos returns
// both values through pointers, so QuickCos keeps only the cosine.
double QuickSin(double x) { return QuickMaths::Sin(x); }
double QuickCos(double x) {
  double sine, cosine;
  QuickMaths::SinCos(x, &sine, &cosine);
  return cosine;
}

TEST(QuickMaths, WithinAFewUlpOfTheLibrary) {
  const QuickCase cases[] = {
      {"sine", QuickSin, [](double x) { return std::sin(x); }, -800, 800, false},
      {"cosine", QuickCos, [](double x) { return std::cos(x); }, -800, 800, false},
      {"tangent", [](double x) { return QuickMaths::Tan(x); },
       [](double x) { return std::tan(x); }, -1.55, 1.55, true},
      // atan2 around the whole circle, at radius 0.8.
      {"arc tangent of y, x",
       [](double a) { return QuickMaths::Atan2(0.8 * std::sin(a), 0.8 * std::cos(a)); },
       [](double a) { return std::atan2(0.8 * std::sin(a), 0.8 * std::cos(a)); }, -3.14159,
       3.14159, true},
      {"arc tangent of 1, -u", [](double u) { return QuickMaths::Atan2(1.0, -u); },
       [](double u) { return std::atan2(1.0, -u); }, 1, 1e6, true},
      // The solver's arguments are floats.
      {"arc cosine", [](double z) { return QuickMaths::Acos(static_cast<float>(z)); },
       [](double z) { return std::acos(static_cast<double>(static_cast<float>(z))); }, -1, 1,
       true},
      {"arc sine", [](double z) { return QuickMaths::Asin(z); },
       [](double z) { return std::asin(z); }, -0.5, 0.5, true},
  };
  constexpr int kSteps = 200000;
  for (const QuickCase& c : cases) {
    double worst = 0, worstAt = c.first;
    for (int i = 0; i <= kSteps; ++i) {
      // There are 200001 evenly spaced arguments, both ends included.
      const double x = c.first + (c.last - c.first) * i / kSteps;
      const double quick = c.quick(x), reference = c.reference(x);
      ASSERT_TRUE(std::isfinite(quick)) << c.name << " at " << x;
      const double error =
          std::fabs(quick - reference) / (c.relative && reference != 0 ? std::fabs(reference) : 1);
      if (error > worst) worst = error, worstAt = x;
    }
    // The error is shown in units of 2^-52.
    std::printf("%-22s worst error %.2f ulp at %.17g\n", c.name, worst / 0x1p-52, worstAt);
    EXPECT_LE(worst, kQuickErrorBound) << c.name << " at " << worstAt;
  }
}

TEST(QuickMaths, ExactEnds) {
  EXPECT_EQ(QuickMaths::Acos(1.0), 0.0);
  EXPECT_EQ(QuickMaths::Acos(-1.0), std::acos(-1.0));
  EXPECT_EQ(QuickMaths::Acos(0.0), std::acos(0.0));
  EXPECT_EQ(QuickMaths::Asin(0.0), 0.0);
  // Asin must keep the sign of a negative zero, which == alone could not tell apart.
  EXPECT_TRUE(std::signbit(QuickMaths::Asin(-0.0)));
  EXPECT_EQ(QuickMaths::Atan2(0.0, -1.0), std::atan2(0.0, -1.0));
  EXPECT_EQ(QuickMaths::Atan2(-1.0, 0.0), std::atan2(-1.0, 0.0));
}

TEST(QuickMaths, StoreIsSureOnlyFarFromWhereRoundingTurns) {
  struct Row {
    const char* name;
    double value, scale;
    bool sure;
    float stored;  // when sure
  };
  // Near the halfway point, a tiny error could flip which float the value rounds to, so Store must
  // not be sure within 2^-40 of the scale. An offset of 2^-42 lies inside that margin. An offset
  // of 2^-38 lies outside it, and rounds up to 1 + 2^-23. With a scale of 1000, the margin grows
  // to about 2^-30, so the same 2^-38 offset falls inside it.
  const double kHalfway = 1 + 0x1p-24;  // between the floats 1 and 1 + 2^-23
  const Row rows[] = {
      {"well inside a float's interval", 1 + 0x1p-26, 1, true, 1.0f},
      {"on the halfway point", kHalfway, 1, false, 0},
      {"within the margin below it", kHalfway - 0x1p-42, 1, false, 0},
      {"within the margin above it", kHalfway + 0x1p-42, 1, false, 0},
      {"beyond the margin above it", kHalfway + 0x1p-38, 1, true, 1 + 0x1p-23f},
      {"within a margin scaled up", kHalfway + 0x1p-38, 1000, false, 0},
      {"an exact zero", 0, 0, true, 0.0f},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), 1, false, 0},
  };
  for (const Row& r : rows) {
    // Each row starts from a new object, so no earlier row bears on its flag.
    QuickMaths quick;
    const float stored = quick.Store(r.value, r.scale);
    EXPECT_EQ(quick.sure, r.sure) << r.name;
    if (r.sure) {
      EXPECT_EQ(stored, r.stored) << r.name;
    }
  }
}

// memcmp compares raw bytes, so it tells apart -0 and +0, which == would not.
bool SameBits(const SunPosition& a, const SunPosition& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The quick sun, directly and near a day's base position, stores exactly the
// floats the library's arithmetic stores, over two centuries.
TEST(QuickMaths, SunIsTheExactSun) {
  const float kOffsetsMinutes[] = {-790, -432.25f, 28.8f, 576.125f, 864.5f};
  double worstTrig = 0;
  // Stepping by 7 visits 11429 days.
  for (int32_t dayNumber = -40000; dayNumber <= 40000; dayNumber += 7) {
    // C++ remainder keeps the dividend's sign, so the base shifts by -1.1, -0.8, -0.5, -0.2 or
    // +0.1 days. For example, day 4 gives 3.8 and day -4 gives -4.8.
    const double base = dayNumber - 0.5 + 0.3 * (dayNumber % 3);
    // The base's angles computed on the way, or afterwards.
    SunAngles angles;
    // Odd days take the angles as SunPositionAt's output. Even days compute them afterwards with
    // SunAnglesOf. Both ways must lead to the same near positions.
    const SunPosition at = dayNumber % 2 ? SunPositionAt(base, &angles) : SunPositionAt(base);
    ASSERT_TRUE(SameBits(at, SunPositionExact(base))) << "days " << base;
    if (dayNumber % 2 == 0) angles = SunAnglesOf(at);
    for (const float offset : kOffsetsMinutes) {
      const SunMoment moment{dayNumber, offset, 720.5f, -33.25f};
      DeclinationTrig trig;
      SunPosition near;
      SunPositionNear(moment, angles, near, &trig);
      // The same four values build the moment and go to DaysSinceJ2000, so both sides describe one
      // instant.
      ASSERT_TRUE(SameBits(near, SunPositionExact(DaysSinceJ2000(dayNumber, offset, 720.5f,
                                                                  -33.25f))))
          << "day " << dayNumber << ", " << offset << " minutes";
      const double dec = near.declination;
      // The declination's sine and cosine from the quick path are held to the same bound as the
      // functions above.
      worstTrig = std::fmax(worstTrig, std::fabs(trig.sine - std::sin(dec)));
      worstTrig = std::fmax(worstTrig, std::fabs(trig.cosine - std::cos(dec)));
    }
  }
  std::printf("declination's sine and cosine: worst error %.2f ulp\n", worstTrig / 0x1p-52);
  EXPECT_LE(worstTrig, kQuickErrorBound);
}

}  // namespace
}  // namespace korvana
