/*
 * Checks three text-to-integer parsers against tables of cases. ParseDecimalUnits and
 * ParseWholeNumber must take the whole view or fail, and on failure they leave the output
 * untouched. LeadingDecimalUnits reads only the number at the front and returns a value for every
 * text in its table. Every case names itself with SCOPED_TRACE, so a failure points to its row.
 */
#include "settings/decimal_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

namespace korvana {
namespace {

// Typed latitudes, longitudes and zones: the whole text must be a number,
// rounded to the nearest unit (half away from zero) and inside the range,
// both ends included.
TEST(DecimalText, WholeTextInUnitsWithinItsRange) {
  // One row per case: the text, how many units make one whole, the inclusive range, whether a
  // comma stands for the point, and the outcome. The expected value is read only when ok is true.
  // For example, "12.345" at 100 units is 1234.5, which rounds half away from zero to 1235.
  // "14.01" at 60 units is 840.6, which rounds to 841 and so falls past 840.
  const struct {
    const char* name;
    std::string_view text;
    int32_t unitsPerOne, min, max;
    bool decimalComma;
    bool ok;
    int32_t expected;
  } cases[] = {
      {"latitude", "41.01", 100, -9000, 9000, false, true, 4101},
      {"southern_latitude", "-33.52", 100, -9000, 9000, false, true, -3352},
      {"half_rounds_up", "12.345", 100, -9000, 9000, false, true, 1235},
      {"negative_half_rounds_away_from_zero", "-12.345", 100, -9000, 9000, false, true, -1235},
      {"plus_sign", "+5", 100, -9000, 9000, false, true, 500},
      {"point_first", ".5", 100, -9000, 9000, false, true, 50},
      {"point_last", "5.", 100, -9000, 9000, false, true, 500},
      {"zone_in_minutes", "5.5", 60, -840, 840, false, true, 330},
      {"upper_end_included", "90", 100, -9000, 9000, false, true, 9000},
      {"lower_end_included", "-90", 100, -9000, 9000, false, true, -9000},
      {"just_above_the_range", "90.01", 100, -9000, 9000, false, false, 0},
      {"just_below_the_range", "-90.01", 100, -9000, 9000, false, false, 0},
      {"zone_rounding_past_the_end", "14.01", 60, -840, 840, false, false, 0},
      {"negative_outside_a_positive_range", "-1", 100, 0, 9000, false, false, 0},
      {"comma_refused", "1,5", 100, -9000, 9000, false, false, 0},
      {"comma_as_point", "1,5", 100, -9000, 9000, true, true, 150},
      {"empty", "", 100, -9000, 9000, false, false, 0},
      {"sign_alone", "-", 100, -9000, 9000, false, false, 0},
      {"point_alone", ".", 100, -9000, 9000, false, false, 0},
      {"trailing_letter", "5x", 100, -9000, 9000, false, false, 0},
      {"leading_blank", " 5", 100, -9000, 9000, false, false, 0},
      {"twelve_digits", "000000000012", 1, -100, 100, false, true, 12},
      {"thirteen_digits", "0000000000012", 1, -100, 100, false, false, 0},
      // Only the view's own characters count, not what follows it in memory.
      {"view_ends_before_more_digits", std::string_view("123", 2), 1, -1000, 1000, false, true, 12},
      {"view_ends_inside_the_fraction", std::string_view("1.23", 3), 100, -9000, 9000, false, true,
       120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The sentinel is written before each call, so a failed parse can be shown to have left the
    // output as it was.
    int32_t out = -77;
    EXPECT_EQ(ParseDecimalUnits(c.text, c.unitsPerOne, c.min, c.max, &out, c.decimalComma), c.ok);
    // On success the output holds the expected units. On failure it must still hold the sentinel.
    EXPECT_EQ(out, c.ok ? c.expected : -77);
  }
}

// The billion rows show a limit of the parser's own: "1000000001" is refused although the range
// runs to 2147483647.
TEST(DecimalText, WholeNumbersWithinTheirRange) {
  const struct {
    const char* name;
    std::string_view text;
    int32_t min, max;
    bool ok;
    int32_t expected;
  } cases[] = {
      {"zero", "0", 0, 10, true, 0},
      {"negative", "-5", -10, 10, true, -5},
      {"plus_sign", "+7", -10, 10, true, 7},
      {"upper_end_included", "10", -10, 10, true, 10},
      {"lower_end_included", "-10", -10, 10, true, -10},
      {"above", "11", -10, 10, false, 0},
      {"below", "-11", -10, 10, false, 0},
      {"billion", "1000000000", 0, 2147483647, true, 1000000000},
      {"beyond_a_billion", "1000000001", 0, 2147483647, false, 0},
      {"empty", "", -10, 10, false, 0},
      {"sign_alone", "-", -10, 10, false, 0},
      {"letter", "5a", -10, 10, false, 0},
      {"decimal_point", "5.0", -10, 10, false, 0},
      // An empty view of "-5" holds nothing, however its memory goes on.
      {"empty_view_before_a_sign", std::string_view("-5", 0), -10, 10, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same sentinel check as above: a refused text must not touch the output.
    int32_t out = -77;
    EXPECT_EQ(ParseWholeNumber(c.text, c.min, c.max, &out), c.ok);
    EXPECT_EQ(out, c.ok ? c.expected : -77);
  }
}

// The leading number may follow blanks and may be followed by any text. A text with no number
// gives 0. Results are held at plus or minus 2147483647, so "-99999999999999" gives -2147483647.
// An exponent with no digits is ignored, so "1e" reads as 1, giving 100. "41,01" stops at the
// comma, giving 4100. "123456789012e-10" is 12.3456789012, which at 100 units is 1234.57 and
// rounds to 1235.
TEST(DecimalText, LeadingNumberRoundedToTheNearestUnit) {
  const struct {
    const char* text;
    int32_t unitsPerOne;
    int32_t expected;
  } cases[] = {
      {"41.01", 100, 4101},  {"28.97", 100, 2897},   {"-33.52", 100, -3352},
      {"5.5", 60, 330},      {"-3.5", 60, -210},      {"5.75", 60, 345},
      {"41", 100, 4100},     {"41.005", 100, 4101},   {"-41.005", 100, -4101},
      {"41.0049", 100, 4100}, {"  +2", 60, 120},      {"1.5abc", 60, 90},
      {"abc", 100, 0},       {"", 100, 0},            {"-", 100, 0},
      {".5", 100, 50},       {"41,01", 100, 4100},    {"99999999999999", 100, 2147483647},
      {"-99999999999999", 100, -2147483647},
      {"4.1e1", 100, 4100},  {"41e-1", 100, 410},     {"2.5E+1", 60, 1500},
      {"1e", 100, 100},      {"1e+", 100, 100},       {"-1e-9", 100, 0},
      {"1e99", 100, 2147483647}, {".5e1", 100, 500},  {"e5", 100, 0},
      {"123456789012e-10", 100, 1235},  // a two-digit exponent
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The text itself serves as the trace, since these rows carry no name.
    EXPECT_EQ(LeadingDecimalUnits(c.text, c.unitsPerOne), c.expected);
  }
  // Only the view's own characters count, not what follows it in memory.
  EXPECT_EQ(LeadingDecimalUnits(std::string_view("12345", 2), 100), 1200);
}

}  // namespace
}  // namespace korvana
