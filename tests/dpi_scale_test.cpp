// Sizes at 96 DPI scaled to a screen's DPI.

#include <gtest/gtest.h>

#include <string>

#include "platform/dpi_scale.h"

namespace korvana {
namespace {

// One row: a size at 96 DPI, the screen's DPI, and the expected size.
struct ScaleCase {
  const char* name;
  int pixels;
  int dpi;
  int expected;
};

class ScaleToDpiTest : public ::testing::TestWithParam<ScaleCase> {};

// The expected size is pixels times dpi over 96, rounded half away from zero. For example, 333 at
// 120 DPI is 416.25, giving 416; 1 at 144 DPI is 1.5, giving 2, and -1 gives -2. A DPI of 0 is
// taken as 96.
TEST_P(ScaleToDpiTest, ScalesAndRoundsAsMulDiv) {
  const ScaleCase& c = GetParam();
  EXPECT_EQ(ScaleToDpi(c.pixels, c.dpi), c.expected);
}

// The lambda makes each row's name part of the test's name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleToDpiTest,
    ::testing::Values(ScaleCase{"strip_width_at_100", 300, 96, 300},
                      ScaleCase{"strip_width_at_150", 300, 144, 450},
                      ScaleCase{"strip_height_at_150", 60, 144, 90},
                      ScaleCase{"tip_width_at_125", 333, 120, 416},    // 416.25
                      ScaleCase{"tip_width_at_175", 333, 168, 583},    // 582.75
                      ScaleCase{"half_rounds_up", 1, 144, 2},          // 1.5
                      ScaleCase{"negative_half_away_from_zero", -1, 144, -2},
                      ScaleCase{"strip_width_at_200", 300, 192, 600},
                      ScaleCase{"unknown_dpi_is_96", 300, 0, 300}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvana
