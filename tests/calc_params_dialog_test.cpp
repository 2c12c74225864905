// The Calculation Parameters dialog's decisions, without a window: how the
// fields' texts are read, the checks of Apply and Save in their order, the
// enabling rules and the wheel steps.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "dialogs/calc_params_dialog.h"
#include "dialogs/dialog_text.h"
#include "resources/dialog_ids.h"

namespace korvana {
namespace {

// ReadLeadingDecimalUnits reads the number at the start of the text, scales it by the given factor
// and rounds it to the nearest whole unit, with ties going away from zero. It returns false when
// the result would not fit: 1e10 degrees is 1e12 hundredths, beyond int32. A text with no number
// at all still succeeds with 0.
TEST(DialogText, LeadingDecimalInHundredths) {
  const struct {
    const char* name;
    const char* text;
    bool ok;
    int32_t units;
  } cases[] = {
      {"point_rounds_to_nearest", "41.01", true, 4101},
      {"second_example", "28.97", true, 2897},
      {"comma_stops_the_number", "41,01", true, 4100},
      {"negative", "-41.01", true, -4101},
      {"plus_sign", "+12.5", true, 1250},
      {"leading_blanks_and_trailing_text", "  41.01xyz", true, 4101},
      {"tie_rounds_away_from_zero", "41.005", true, 4101},
      {"negative_tie_rounds_away_from_zero", "-0.005", true, -1},
      {"below_half_rounds_down", "0.004", true, 0},
      {"many_decimals", "41.0149999999999999999", true, 4101},
      {"point_first", ".5", true, 50},
      {"point_last", "5.", true, 500},
      {"exponent", "4.101e1", true, 4101},
      {"exponent_with_plus", "4.101e+1", true, 4101},
      {"exponent_with_minus", "4101e-2", true, 4101},
      {"exponent_of_two_digits", "0.000000004101e10", true, 4101},
      {"letter_e_without_digits", "41e", true, 4100},
      {"no_number_reads_zero", "abc", true, 0},
      {"empty_reads_zero", "", true, 0},
      {"sign_alone_reads_zero", "-", true, 0},
      {"too_large", "99999999999999999999", false, 0},
      {"exponent_too_large", "1e10", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A sentinel, so a success that forgot to write its result is caught.
    int32_t units = -12345;
    // Worked cases: 41.005 is 4100.5 hundredths and rounds to 4101; -0.005 is -0.5 and rounds to
    // -1; 0.004 is 0.4 and rounds to 0. A comma, or an e with no digits after it, ends the number,
    // so 41,01 and 41e both give 4100.
    EXPECT_EQ(ReadLeadingDecimalUnits(c.text, 100, &units), c.ok);
    if (c.ok) {
      EXPECT_EQ(units, c.units);
    }
  }
  // A view ends the number where the view ends, though its text goes on.
  const struct {
    const char* text;
    size_t length;
    int32_t units;
  } views[] = {{"4.101e12", 7, 4101}, {"41.019", 5, 4101}, {"4101", 2, 4100}};
  // Length 7 cuts 4.101e12 to 4.101e1, which is 41.01 and so 4101; length 5 cuts 41.019 to 41.01;
  // length 2 leaves 41 of 4101, giving 4100.
  for (const auto& v : views) {
    SCOPED_TRACE(v.text);
    int32_t units = -12345;
    EXPECT_TRUE(ReadLeadingDecimalUnits(std::string_view(v.text, v.length), 100, &units));
    EXPECT_EQ(units, v.units);
  }
}

TEST(DialogText, LeadingDecimalInMinutes) {
  const struct {
    const char* text;
    int32_t minutes;
  } cases[] = {{"5.5", 330}, {"3", 180}, {"-3.5", -210}, {"5.75", 345}, {"12.01", 721},
               {"0.0083", 0}, {"0.0084", 1}, {"5,5", 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    int32_t minutes = -1;
    // ASSERT, because every text here must read; only the scaling and rounding are under test.
    ASSERT_TRUE(ReadLeadingDecimalUnits(c.text, 60, &minutes));
    EXPECT_EQ(minutes, c.minutes);
  }
}

// ReadLeadingDecimal follows the same leading-number rules but returns the value itself: trailing
// text and a comma end the number, an exponent is read so -2e1 is -20, and a text with no number
// gives 0.0.
TEST(DialogText, LeadingDecimalAsReal) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"-18.5", -18.5}, {"-17", -17.0}, {" -15xyz", -15.0}, {"-17,3", -17.0},
               {"abc", 0.0},     {"", 0.0},      {"-2e1", -20.0}};
  for (const auto& c : cases) EXPECT_EQ(ReadLeadingDecimal(c.text), c.value) << c.text;
}

// ReadFieldInteger, unlike the decimal readers, takes the whole text. Blanks around the number are
// allowed. Trailing letters, a decimal point, an empty or blank text, or a minus sign when
// unsigned make it fail. 4294967296 is refused unsigned and 2147483648 signed, while INT32_MIN is
// accepted.
TEST(DialogText, WholeNumberFields) {
  const struct {
    const char* name;
    const char* text;
    bool isSigned;
    bool ok;
    int32_t value;
  } cases[] = {
      {"plain", "15", true, true, 15},
      {"negative_with_blanks", " -7 ", true, true, -7},
      {"plus_sign", "+5", true, true, 5},
      {"minus_without_sign", "-7", false, false, 0},
      {"unsigned_plain", "30000", false, true, 30000},
      {"empty", "", true, false, 0},
      {"blanks_only", "   ", true, false, 0},
      {"trailing_letters", "12abc", true, false, 0},
      {"decimal_point", "1.5", true, false, 0},
      {"beyond_32_bits", "4294967296", false, false, 0},
      {"beyond_signed_range", "2147483648", true, false, 0},
      {"signed_minimum", "-2147483648", true, true, INT32_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A sentinel, so a success that leaves the value unwritten is caught.
    int32_t value = -1;
    EXPECT_EQ(ReadFieldInteger(c.text, c.isSigned, &value), c.ok);
    if (c.ok) {
      EXPECT_EQ(value, c.value);
    }
  }
}

// ScanSeparatedIntegers returns how many integers it read and stops at the first mismatch, as
// scanf does with %d and a literal separator. %d skips blanks before a number, so 1/ 2 reads on,
// but the separator must follow the digits at once, so 1 /2 stops after one. A number too large to
// hold gives INT32_MAX.
TEST(DialogText, SeparatedIntegersAsScanfReadsThem) {
  const struct {
    const char* name;
    const char* text;
    char separator;
    int count;
    int read;
    int32_t first, second, third;
  } cases[] = {
      {"date", "31/02/2023", '/', 3, 3, 31, 2, 2023},
      {"blank_after_separator", "1/ 2/2024", '/', 3, 3, 1, 2, 2024},
      {"blank_before_separator", "1 /2/2024", '/', 3, 1, 1, 0, 0},
      {"trailing_text_ignored", "01/01/2025xyz", '/', 3, 3, 1, 1, 2025},
      {"two_of_three", "1/2", '/', 3, 2, 1, 2, 0},
      {"none", "a/b/c", '/', 3, 0, 0, 0, 0},
      {"time", "12:30", ':', 2, 2, 12, 30, 0},
      {"seconds_not_read", "12:30:45", ':', 2, 2, 12, 30, 0},
      {"wrong_separator", "12.30", ':', 2, 1, 12, 0, 0},
      {"signed", "-1:+5", ':', 2, 2, -1, 5, 0},
      {"huge_number_saturates", "99999999999:1", ':', 2, 2, INT32_MAX, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Zeroed first, since slots past the count read are not written and the table expects 0 there.
    int32_t values[3] = {};
    // The return is the count read, as scanf gives it, not a success flag.
    EXPECT_EQ(ScanSeparatedIntegers(c.text, c.separator, c.count, values), c.read);
    EXPECT_EQ(values[0], c.first);
    EXPECT_EQ(values[1], c.second);
    EXPECT_EQ(values[2], c.third);
  }
  // A view ends the text where the view ends, though its text goes on.
  int32_t values[3] = {};
  // The view holds 1/2/, so the third number is never reached and two are read.
  EXPECT_EQ(ScanSeparatedIntegers(std::string_view("1/2/3", 4), '/', 3, values), 2);
  EXPECT_EQ(values[1], 2);
}

// A form as the dialog shows the default settings, which passes every check.
CalcParamsFields ValidFields() {
  // The margins equal those ResetMargins restores and the angles those ResetAngles restores, with
  // mode 4, row 1 and a location and zone within range; every check case edits from here.
  CalcParamsFields f;
  f.calcMode = "4";
  const char* margins[10] = {"-2", "-7", "10", "0", "5", "5", "5", "0", "7", "2"};
  for (int k = 0; k < 10; ++k) f.margins[k] = margins[k];
  f.rowNumber = "1";
  f.city = "Istanbul";
  f.country = "Turkey";
  f.latitude = "41.01";
  f.longitude = "28.97";
  f.timeZone = "2";
  f.fajrAngle = "-18.0";
  f.ishaAngle = "-17.0";
  f.date = "21/06/2014";
  f.time = "12:30";
  return f;
}

// edit changes the valid form for one case, and realTime says whether the date and time fields are
// read. focusId is the field the check names; on a pass it is IDC_ISHA_ANGLE in real time and
// IDC_TIME otherwise.
struct CheckCase {
  const char* name;
  void (*edit)(CalcParamsFields&);
  bool realTime;
  bool passed;
  int focusId;
};

TEST(CalcParamsChecks, OrderRangesAndFocus) {
  // The rows pin these ranges, all inclusive: mode 0 to 5 and row 1 to 30000. Latitude is ±90 and
  // longitude ±180 after rounding to hundredths, so 90.004 (9000) passes and 180.005 (18001)
  // fails. The zone is ±12 hours, the Fajr angle -20 to -15 and the Isha angle -20 to -10. Dates
  // run from 1901 to 2099 in DD/MM/YYYY and times from 00:00 to 23:59. The first field to fail is
  // the one focused.
  const CheckCase cases[] = {
      {"defaults_pass_in_real_time", [](CalcParamsFields&) {}, true, true, IDC_ISHA_ANGLE},
      {"defaults_pass_with_date", [](CalcParamsFields&) {}, false, true, IDC_TIME},
      {"mode_6", [](CalcParamsFields& f) { f.calcMode = "6"; }, true, false, IDC_CALC_MODE},
      {"mode_negative", [](CalcParamsFields& f) { f.calcMode = "-1"; }, true, false,
       IDC_CALC_MODE},
      {"mode_not_a_number", [](CalcParamsFields& f) { f.calcMode = "x"; }, true, false,
       IDC_CALC_MODE},
      {"mode_5_isha_90",
       [](CalcParamsFields& f) { f.calcMode = "5", f.margins[9] = "90"; }, true, true,
       IDC_ISHA_ANGLE},
      {"mode_5_isha_60", [](CalcParamsFields& f) { f.calcMode = "5", f.margins[9] = "60"; },
       true, true, IDC_ISHA_ANGLE},
      {"mode_5_isha_121", [](CalcParamsFields& f) { f.calcMode = "5", f.margins[9] = "121"; },
       true, false, IDC_MARGIN_ISHA},
      {"mode_4_isha_90", [](CalcParamsFields& f) { f.margins[9] = "90"; }, true, false,
       IDC_MARGIN_ISHA},
      {"mode_5_isha_30", [](CalcParamsFields& f) { f.calcMode = "5", f.margins[9] = "30"; },
       true, false, IDC_MARGIN_ISHA},
      {"fajr_positive", [](CalcParamsFields& f) { f.margins[0] = "1"; }, true, false,
       IDC_MARGIN_FAJR},
      {"sunrise_minus_31", [](CalcParamsFields& f) { f.margins[1] = "-31"; }, true, false,
       IDC_MARGIN_SUNRISE},
      {"sunrise_minus_30", [](CalcParamsFields& f) { f.margins[1] = "-30"; }, true, true,
       IDC_ISHA_ANGLE},
      {"ishraq_negative", [](CalcParamsFields& f) { f.margins[2] = "-1"; }, true, false,
       IDC_MARGIN_ISHRAQ},
      {"midday_positive", [](CalcParamsFields& f) { f.margins[3] = "1"; }, true, false,
       IDC_MARGIN_MIDDAY},
      {"zuhr_31", [](CalcParamsFields& f) { f.margins[4] = "31"; }, true, false,
       IDC_MARGIN_ZUHR},
      {"asr2_empty", [](CalcParamsFields& f) { f.margins[6] = ""; }, true, false,
       IDC_MARGIN_ASR2},
      {"fading_positive", [](CalcParamsFields& f) { f.margins[7] = "5"; }, true, false,
       IDC_MARGIN_FADING},
      {"sunset_30", [](CalcParamsFields& f) { f.margins[8] = "30"; }, true, true,
       IDC_ISHA_ANGLE},
      {"first_failure_wins", [](CalcParamsFields& f) { f.margins[0] = "9", f.margins[8] = "99"; },
       true, false, IDC_MARGIN_FAJR},
      {"row_0", [](CalcParamsFields& f) { f.rowNumber = "0"; }, true, false, IDC_ROW_NUMBER},
      {"row_30001", [](CalcParamsFields& f) { f.rowNumber = "30001"; }, true, false,
       IDC_ROW_NUMBER},
      {"row_30000", [](CalcParamsFields& f) { f.rowNumber = "30000"; }, true, true,
       IDC_ISHA_ANGLE},
      {"row_negative", [](CalcParamsFields& f) { f.rowNumber = "-1"; }, true, false,
       IDC_ROW_NUMBER},
      {"latitude_90_01", [](CalcParamsFields& f) { f.latitude = "90.01"; }, true, false,
       IDC_LATITUDE},
      {"latitude_minus_90", [](CalcParamsFields& f) { f.latitude = "-90"; }, true, true,
       IDC_ISHA_ANGLE},
      {"latitude_rounds_into_range", [](CalcParamsFields& f) { f.latitude = "90.004"; }, true,
       true, IDC_ISHA_ANGLE},
      {"longitude_180_005", [](CalcParamsFields& f) { f.longitude = "180.005"; }, true, false,
       IDC_LONGITUDE},
      {"longitude_minus_180", [](CalcParamsFields& f) { f.longitude = "-180"; }, true, true,
       IDC_ISHA_ANGLE},
      {"zone_12_01_hours", [](CalcParamsFields& f) { f.timeZone = "12.01"; }, true, false,
       IDC_TIME_ZONE},
      {"zone_minus_12", [](CalcParamsFields& f) { f.timeZone = "-12"; }, true, true,
       IDC_ISHA_ANGLE},
      {"fajr_angle_minus_14_9", [](CalcParamsFields& f) { f.fajrAngle = "-14.9"; }, true, false,
       IDC_FAJR_ANGLE},
      {"fajr_angle_minus_20", [](CalcParamsFields& f) { f.fajrAngle = "-20"; }, true, true,
       IDC_ISHA_ANGLE},
      {"fajr_angle_minus_20_1", [](CalcParamsFields& f) { f.fajrAngle = "-20.1"; }, true, false,
       IDC_FAJR_ANGLE},
      {"fajr_angle_text", [](CalcParamsFields& f) { f.fajrAngle = "abc"; }, true, false,
       IDC_FAJR_ANGLE},
      {"isha_angle_minus_10", [](CalcParamsFields& f) { f.ishaAngle = "-10"; }, true, true,
       IDC_ISHA_ANGLE},
      {"isha_angle_minus_9_9", [](CalcParamsFields& f) { f.ishaAngle = "-9.9"; }, true, false,
       IDC_ISHA_ANGLE},
      {"bad_date_ignored_in_real_time", [](CalcParamsFields& f) { f.date = "x"; }, true, true,
       IDC_ISHA_ANGLE},
      {"day_32", [](CalcParamsFields& f) { f.date = "32/01/2024"; }, false, false, IDC_DATE},
      {"day_0", [](CalcParamsFields& f) { f.date = "0/01/2024"; }, false, false, IDC_DATE},
      {"month_13", [](CalcParamsFields& f) { f.date = "01/13/2024"; }, false, false, IDC_DATE},
      {"year_1900", [](CalcParamsFields& f) { f.date = "31/12/1900"; }, false, false, IDC_DATE},
      {"year_2100", [](CalcParamsFields& f) { f.date = "01/01/2100"; }, false, false, IDC_DATE},
      {"year_1901", [](CalcParamsFields& f) { f.date = "01/01/1901"; }, false, true, IDC_TIME},
      {"date_two_numbers", [](CalcParamsFields& f) { f.date = "01/01"; }, false, false,
       IDC_DATE},
      {"date_with_dots", [](CalcParamsFields& f) { f.date = "01.01.2024"; }, false, false,
       IDC_DATE},
      {"hour_24", [](CalcParamsFields& f) { f.time = "24:00"; }, false, false, IDC_TIME},
      {"minute_60", [](CalcParamsFields& f) { f.time = "12:60"; }, false, false, IDC_TIME},
      {"time_one_number", [](CalcParamsFields& f) { f.time = "12"; }, false, false, IDC_TIME},
      {"time_23_59", [](CalcParamsFields& f) { f.time = "23:59"; }, false, true, IDC_TIME},
      // Every bound is inclusive.
      {"margins_at_their_lower_bounds",
       [](CalcParamsFields& f) {
         // Margins by index: Fajr, Sunrise, Ishraq, Midday, Zuhr, Asr1, Asr2, Fading, Sunset,
         // Isha. Sunrise, Midday and Fading run from -30 to 0 as Fajr does, and the others from 0
         // to 30.
         const char* low[10] = {"-30", "-30", "0", "-30", "0", "0", "0", "-30", "0", "0"};
         for (int k = 0; k < 10; ++k) f.margins[k] = low[k];
       },
       true, true, IDC_ISHA_ANGLE},
      {"margins_at_their_upper_bounds",
       [](CalcParamsFields& f) {
         // Each margin's other end; Isha's 30 is its limit outside mode 5.
         const char* high[10] = {"0", "0", "30", "0", "30", "30", "30", "0", "30", "30"};
         for (int k = 0; k < 10; ++k) f.margins[k] = high[k];
       },
       true, true, IDC_ISHA_ANGLE},
      // One minute beyond either end of each margin's range.
      {"fajr_minus_31", [](CalcParamsFields& f) { f.margins[0] = "-31"; }, true, false,
       IDC_MARGIN_FAJR},
      {"sunrise_1", [](CalcParamsFields& f) { f.margins[1] = "1"; }, true, false,
       IDC_MARGIN_SUNRISE},
      {"ishraq_31", [](CalcParamsFields& f) { f.margins[2] = "31"; }, true, false,
       IDC_MARGIN_ISHRAQ},
      {"midday_minus_31", [](CalcParamsFields& f) { f.margins[3] = "-31"; }, true, false,
       IDC_MARGIN_MIDDAY},
      {"zuhr_negative", [](CalcParamsFields& f) { f.margins[4] = "-1"; }, true, false,
       IDC_MARGIN_ZUHR},
      {"asr1_negative", [](CalcParamsFields& f) { f.margins[5] = "-1"; }, true, false,
       IDC_MARGIN_ASR1},
      {"asr1_31", [](CalcParamsFields& f) { f.margins[5] = "31"; }, true, false, IDC_MARGIN_ASR1},
      {"asr2_negative", [](CalcParamsFields& f) { f.margins[6] = "-1"; }, true, false,
       IDC_MARGIN_ASR2},
      {"asr2_31", [](CalcParamsFields& f) { f.margins[6] = "31"; }, true, false, IDC_MARGIN_ASR2},
      {"fading_minus_31", [](CalcParamsFields& f) { f.margins[7] = "-31"; }, true, false,
       IDC_MARGIN_FADING},
      {"sunset_negative", [](CalcParamsFields& f) { f.margins[8] = "-1"; }, true, false,
       IDC_MARGIN_SUNSET},
      {"sunset_31", [](CalcParamsFields& f) { f.margins[8] = "31"; }, true, false,
       IDC_MARGIN_SUNSET},
      {"isha_negative", [](CalcParamsFields& f) { f.margins[9] = "-1"; }, true, false,
       IDC_MARGIN_ISHA},
      {"isha_31", [](CalcParamsFields& f) { f.margins[9] = "31"; }, true, false, IDC_MARGIN_ISHA},
      {"mode_5_isha_120", [](CalcParamsFields& f) { f.calcMode = "5", f.margins[9] = "120"; },
       true, true, IDC_ISHA_ANGLE},
      {"mode_5_isha_59", [](CalcParamsFields& f) { f.calcMode = "5", f.margins[9] = "59"; },
       true, false, IDC_MARGIN_ISHA},
      {"mode_0", [](CalcParamsFields& f) { f.calcMode = "0"; }, true, true, IDC_ISHA_ANGLE},
      {"latitude_90", [](CalcParamsFields& f) { f.latitude = "90"; }, true, true, IDC_ISHA_ANGLE},
      {"latitude_minus_90_01", [](CalcParamsFields& f) { f.latitude = "-90.01"; }, true, false,
       IDC_LATITUDE},
      {"longitude_180", [](CalcParamsFields& f) { f.longitude = "180"; }, true, true,
       IDC_ISHA_ANGLE},
      {"longitude_minus_180_01", [](CalcParamsFields& f) { f.longitude = "-180.01"; }, true,
       false, IDC_LONGITUDE},
      {"zone_12", [](CalcParamsFields& f) { f.timeZone = "12"; }, true, true, IDC_ISHA_ANGLE},
      {"zone_minus_12_01_hours", [](CalcParamsFields& f) { f.timeZone = "-12.01"; }, true, false,
       IDC_TIME_ZONE},
      {"fajr_angle_minus_15", [](CalcParamsFields& f) { f.fajrAngle = "-15"; }, true, true,
       IDC_ISHA_ANGLE},
      {"isha_angle_minus_20", [](CalcParamsFields& f) { f.ishaAngle = "-20"; }, true, true,
       IDC_ISHA_ANGLE},
      {"isha_angle_minus_20_1", [](CalcParamsFields& f) { f.ishaAngle = "-20.1"; }, true, false,
       IDC_ISHA_ANGLE},
      {"day_31_month_12_year_2099", [](CalcParamsFields& f) { f.date = "31/12/2099"; }, false,
       true, IDC_TIME},
      {"day_1_month_1", [](CalcParamsFields& f) { f.date = "1/1/2024"; }, false, true, IDC_TIME},
      {"month_0", [](CalcParamsFields& f) { f.date = "01/00/2024"; }, false, false, IDC_DATE},
      {"time_00_00", [](CalcParamsFields& f) { f.time = "00:00"; }, false, true, IDC_TIME},
      {"hour_negative", [](CalcParamsFields& f) { f.time = "-1:00"; }, false, false, IDC_TIME},
      {"minute_negative", [](CalcParamsFields& f) { f.time = "12:-1"; }, false, false, IDC_TIME},
      {"date_reads_three_numbers_only", [](CalcParamsFields& f) { f.date = "21/06/2014/9"; },
       false, true, IDC_TIME},
      {"time_reads_two_numbers_only", [](CalcParamsFields& f) { f.time = "12:30:45"; }, false,
       true, IDC_TIME},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the valid form, so only its own edit can make it fail.
    CalcParamsFields fields = ValidFields();
    c.edit(fields);
    CalcParams params;
    // With realTime false, a passing date and time are written into this value.
    LocalDateTime current{2020, 5, 5, 5, 5, 5, 0, 0};
    const FieldCheck check = CheckCalcParamsFields(fields, params, c.realTime, current, nullptr);
    EXPECT_EQ(check.passed, c.passed);
    EXPECT_EQ(check.focusId, c.focusId);
  }
}

// A refusal's balloon says what the field accepts.
TEST(CalcParamsChecks, RefusalSaysWhatTheFieldAccepts) {
  // reason is the balloon text for the refused field; the Isha margin in mode 5 names its own
  // range of 60 to 120, since the form's 2 falls outside it.
  const struct {
    const char* name;
    void (*edit)(CalcParamsFields&);
    int focusId;
    const char* reason;
  } cases[] = {
      {"mode", [](CalcParamsFields& f) { f.calcMode = "7"; }, IDC_CALC_MODE, "Between 0 and 5"},
      {"fajr_margin", [](CalcParamsFields& f) { f.margins[0] = "1"; }, IDC_MARGIN_FAJR,
       "Between -30 and 0"},
      {"zuhr_margin", [](CalcParamsFields& f) { f.margins[4] = "-1"; }, IDC_MARGIN_ZUHR,
       "Between 0 and +30"},
      {"isha_margin_mode_5", [](CalcParamsFields& f) { f.calcMode = "5"; }, IDC_MARGIN_ISHA,
       "Between +60 and +120 in calculation mode 5"},
      {"isha_margin_mode_4", [](CalcParamsFields& f) { f.margins[9] = "90"; }, IDC_MARGIN_ISHA,
       "Between 0 and +30"},
      {"row", [](CalcParamsFields& f) { f.rowNumber = "0"; }, IDC_ROW_NUMBER,
       "Between 1 and 30000"},
      {"latitude", [](CalcParamsFields& f) { f.latitude = "91"; }, IDC_LATITUDE,
       "Between -90 and +90"},
      {"longitude", [](CalcParamsFields& f) { f.longitude = "-181"; }, IDC_LONGITUDE,
       "Between -180 and +180"},
      {"time_zone", [](CalcParamsFields& f) { f.timeZone = "13"; }, IDC_TIME_ZONE,
       "Between -12 and +12"},
      {"fajr_angle", [](CalcParamsFields& f) { f.fajrAngle = "-25"; }, IDC_FAJR_ANGLE,
       "Between -20 and -15"},
      {"isha_angle", [](CalcParamsFields& f) { f.ishaAngle = "-9"; }, IDC_ISHA_ANGLE,
       "Between -20 and -10"},
      {"date", [](CalcParamsFields& f) { f.date = "2014-06-21"; }, IDC_DATE,
       "DD/MM/YYYY, a year from 1901 to 2099"},
      {"time", [](CalcParamsFields& f) { f.time = "24:00"; }, IDC_TIME,
       "HH:MM, from 00:00 to 23:59"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CalcParamsFields fields = ValidFields();
    c.edit(fields);
    CalcParams params;
    LocalDateTime current{2020, 5, 5, 5, 5, 5, 0, 0};
    // realTime is false, so the date and time fields are read and can be refused too.
    const FieldCheck check = CheckCalcParamsFields(fields, params, false, current, nullptr);
    EXPECT_FALSE(check.passed);
    EXPECT_EQ(check.focusId, c.focusId);
    ASSERT_NE(check.reason, nullptr);
    EXPECT_STREQ(check.reason, c.reason);
  }
  CalcParams params;
  LocalDateTime current;
  // A passing form carries no reason at all, a null pointer rather than an empty text.
  EXPECT_EQ(CheckCalcParamsFields(ValidFields(), params, true, current, nullptr).reason, nullptr);
}

// The Method choice follows the fields: a method holds while its values do.
TEST(CalcParamsMethod, ShownMethodFollowsTheFields) {
  // A valid form with a method's values written in by FillMethodFields, which also sets the form's
  // method.
  const auto methodFields = [](const char* tag) {
    CalcParamsFields f = ValidFields();
    FillMethodFields(tag, f);
    return f;
  };
  // A method stays shown while the values read from the fields still equal its own, and any
  // difference makes the form custom.
  const struct {
    const char* name;
    CalcParamsFields fields;
    void (*edit)(CalcParamsFields&);
    const char* shown;
  } cases[] = {
      {"method_as_filled", methodFields("mwl"), [](CalcParamsFields&) {}, "mwl"},
      {"fajr_angle_edited", methodFields("mwl"), [](CalcParamsFields& f) { f.fajrAngle = "-18.5"; },
       "custom"},
      {"same_angle_written_otherwise", methodFields("mwl"),
       [](CalcParamsFields& f) { f.fajrAngle = "-18"; }, "mwl"},
      {"margin_edited", methodFields("diyanet"),
       [](CalcParamsFields& f) { f.margins[8] = "6"; }, "custom"},
      {"mode_edited", methodFields("egypt"), [](CalcParamsFields& f) { f.calcMode = "4"; },
       "custom"},
      {"isha_angle_plays_no_part_in_mode_5", methodFields("umm-al-qura"),
       [](CalcParamsFields& f) { f.ishaAngle = "-12"; }, "umm-al-qura"},
      {"isha_minutes_edited", methodFields("qatar"),
       [](CalcParamsFields& f) { f.margins[9] = "120"; }, "custom"},
      {"margin_not_a_number", methodFields("isna"), [](CalcParamsFields& f) { f.margins[0] = "x"; },
       "custom"},
      {"custom_stays_custom", methodFields("mwl"),
       [](CalcParamsFields& f) { f.method = "custom"; }, "custom"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CalcParamsFields fields = c.fields;
    c.edit(fields);
    // Values are compared, not texts: -18 reads as the -18.0 mwl filled, and in mode 5 the Isha
    // angle takes no part. A margin that does not read as a number makes the form custom, and a
    // form already marked custom stays custom even when its values equal mwl's.
    EXPECT_EQ(MethodShownForFields(fields), c.shown);
    // Apply takes the same verdict into the settings.
    CalcParams params;
    LocalDateTime current;
    // The non-number margin case fails this check, so its verdict is compared only through
    // MethodShownForFields.
    if (CheckCalcParamsFields(fields, params, true, current, nullptr).passed) {
      EXPECT_EQ(params.method, c.shown);
    }
  }
  CalcParamsFields kept = ValidFields();
  FillMethodFields("custom", kept);
  EXPECT_EQ(kept.fajrAngle, "-18.0") << "custom leaves the fields as they are";
  EXPECT_EQ(kept.method, "custom");
}

// TakeMethodOptions compares the former method with params.method and returns whether options
// changed. A newly taken method brings its own settings: umm-al-qura sets the Umm al-Qura calendar
// and karachi the second Asr shadow, while mwl leaves useAsr2 as it was. Taking the same method
// again changes nothing, so the calendar stays at its starting kHijriAstronomical.
TEST(CalcParamsMethod, NewlyTakenMethodCarriesAsrAndHijriCalendar) {
  const struct {
    const char* name;
    const char* before;
    const char* after;
    bool asr2Before;
    bool changed;
    bool asr2;
    int hijri;
  } cases[] = {
      {"umm_al_qura_sets_its_calendar", "custom", "umm-al-qura", false, true, false,
       kHijriUmmAlQura},
      {"karachi_sets_the_second_shadow", "mwl", "karachi", false, true, true, kHijriAstronomical},
      {"mwl_leaves_asr_as_chosen", "karachi", "mwl", true, false, true, kHijriAstronomical},
      {"same_method_again_changes_nothing", "umm-al-qura", "umm-al-qura", false, false, false,
       kHijriAstronomical},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CalcParams params;
    params.method = c.after;
    Options options;
    options.useAsr2 = c.asr2Before;
    // The former method is passed apart from params.method, since the change between the two is
    // what carries the options.
    EXPECT_EQ(TakeMethodOptions(c.before, params, options), c.changed);
    EXPECT_EQ(options.useAsr2, c.asr2);
    EXPECT_EQ(options.hijriCalendar, c.hijri);
  }
}

// MethodChosenByHand counts an edit in the dialog, custom values unlike the defaults such as a
// Fajr of -16, or a method other than the country's authority's as the user's own choice. Fresh
// defaults and the country's own method do not count.
TEST(CalcParamsMethod, CountrySuggestsItsAuthoritysMethod) {
  CalcParams fresh;  // custom, the program's defaults: no choice made
  CalcParams ownValues;
  ownValues.fajrAngle = -16.0f;
  CalcParams turkishDiyanet;
  turkishDiyanet.method = "diyanet";
  turkishDiyanet.countryName = "Turkiye";
  CalcParams turkishIsna = turkishDiyanet;
  turkishIsna.method = "isna";
  const struct {
    const char* name;
    const CalcParams& before;
    bool edited;
    bool byHand;
  } hands[] = {
      {"fresh_defaults", fresh, false, false},
      {"edited_in_the_dialog", fresh, true, true},
      {"custom_values_of_ones_own", ownValues, false, true},
      {"the_former_countrys_method", turkishDiyanet, false, false},
      {"another_method_than_the_countrys", turkishIsna, false, true},
  };
  for (const auto& c : hands) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MethodChosenByHand(c.before, c.edited), c.byHand);
  }

  // SuggestMethodForPlace takes the country, the method shown and whether it was chosen by hand.
  // If it was not chosen by hand, the suggestion selects the country's method and says Apply or
  // Save takes it, and for Saudi Arabia the Hijri calendar as well. If it was, the suggestion only
  // names the method. A country whose method is already shown, or with no known authority, gives
  // an empty tag and text.
  const struct {
    const char* name;
    const char* country;
    const char* shown;
    bool byHand;
    const char* tag;
    bool select;
    const char* text;
  } cases[] = {
      {"saudi_arabia_selected_with_calendar", "Saudi Arabia", "custom", false, "umm-al-qura", true,
       "Saudi Arabia uses the method of Umm al-Qura University, Makkah and the Umm al-Qura Hijri "
       "calendar. Apply or Save takes both."},
      {"turkiye_selected", "Turkiye", "custom", false, "diyanet", true,
       "Turkiye uses the method of Presidency of Religious Affairs, Turkiye. Apply or Save takes "
       "it."},
      {"accented_name", "T\xC3\xBCrkiye", "custom", false, "diyanet", true, nullptr},
      {"chosen_by_hand_only_told", "Egypt", "mwl", true, "egypt", false,
       "The authority of Egypt uses the method of Egyptian General Authority of Survey. Choose it "
       "here to use it."},
      {"shown_already", "Pakistan", "karachi", false, "", false, ""},
      {"no_known_authority", "Germany", "custom", false, "", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The plain and accented spellings of Turkiye both lead to diyanet; the accented case's text
    // is not compared.
    const MethodSuggestion s = SuggestMethodForPlace(c.country, c.shown, c.byHand);
    EXPECT_EQ(s.tag, c.tag);
    EXPECT_EQ(s.select, c.select);
    if (c.text != nullptr) {
      EXPECT_EQ(s.text, c.text);
    }
  }
}

// Typed fields are stored in the engine's units: -41.01 as -4101 hundredths and 5.5 hours as 330
// minutes. The city is cut to its first 15 characters, "A city name of " with its trailing blank.
// Margins not edited keep the form's values, so margins[0] is -2.
TEST(CalcParamsChecks, StoresTypedValues) {
  CalcParamsFields fields = ValidFields();
  fields.calcMode = "5";
  fields.margins[9] = "90";
  fields.rowNumber = "17";
  fields.city = "A city name of more than fifteen";
  fields.country = "Turkey";
  fields.latitude = "-41.01";
  fields.longitude = "28.97";
  fields.timeZone = "5.5";
  fields.fajrAngle = "-18.5";
  fields.ishaAngle = "-15";
  CalcParams params;
  LocalDateTime current{};
  // Real time, so the date and time fields are not read.
  ASSERT_TRUE(CheckCalcParamsFields(fields, params, true, current, nullptr).passed);
  EXPECT_EQ(params.calcMode, 5);
  EXPECT_EQ(params.margins[0], -2);
  EXPECT_EQ(params.margins[9], 90);
  EXPECT_EQ(params.cityNumber, 17);
  EXPECT_EQ(params.cityName, "A city name of ");
  EXPECT_EQ(params.countryName, "Turkey");
  EXPECT_EQ(params.latitude, -4101);
  EXPECT_EQ(params.longitude, 2897);
  EXPECT_EQ(params.timeZone, 330);
  EXPECT_EQ(params.fajrAngle, -18.5f);
  EXPECT_EQ(params.ishaAngle, -15.0f);
}

// A location typed in keeps the place's own zone while its Time Zone field
// still shows that zone's offset; another offset typed in replaces it.
TEST(CalcParamsChecks, TypedZoneReplacesThePlacesZone) {
  const struct {
    const char* name;
    const char* typed;
    const char* zoneAfter;
  } cases[] = {
      {"same_offset_keeps_the_zone", " 0.00", "Europe/London"},
      {"other_offset_drops_it", "1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CalcParamsFields fields = ValidFields();
    // " 0.00" reads as 0 minutes, the stored zone's offset, so the zone name stays; "1" reads as
    // 60 minutes and the name is cleared.
    fields.timeZone = c.typed;
    CalcParams params;
    params.timeZone = 0;
    params.timeZoneName = "Europe/London";
    LocalDateTime current{};
    ASSERT_TRUE(CheckCalcParamsFields(fields, params, true, current, nullptr).passed);
    EXPECT_EQ(params.timeZoneName, c.zoneAfter);
  }
}

// Typed names are kept to 15 letters, never cut inside one: "Şanlıurfa
// Merkez" has 16 letters, two of them of two bytes; a cut at 15 bytes would
// keep "Şanlıurfa Mer" and "Türkiye Cumhur".
TEST(CalcParamsChecks, NamesAreCutToFifteenLetters) {
  const struct {
    const char *typed, *kept;
  } names[] = {
      {"\xC5\x9E" "anl\xC4\xB1" "urfa Merkez", "\xC5\x9E" "anl\xC4\xB1" "urfa Merke"},
      {"T\xC3\xBCrkiye Cumhuriyeti", "T\xC3\xBCrkiye Cumhuri"},
  };
  for (const auto& n : names) {
    CalcParamsFields fields = ValidFields();
    // City and country are cut by the same rule: Türkiye Cumhuriyeti, 19 letters in 20 bytes,
    // keeps 15 letters in 16 bytes.
    fields.city = std::string(n.typed);
    fields.country = std::string(n.typed);
    CalcParams params;
    LocalDateTime current{};
    ASSERT_TRUE(CheckCalcParamsFields(fields, params, true, current, nullptr).passed);
    EXPECT_EQ(params.cityName, n.kept);
    EXPECT_EQ(params.countryName, n.kept);
  }
}

// The latitude reader stops at the comma, so 41,01 is taken as 41 degrees, 4100, and the form
// still passes.
TEST(CalcParamsChecks, LatitudeWithCommaStopsAtTheComma) {
  CalcParamsFields fields = ValidFields();
  fields.latitude = "41,01";
  CalcParams params;
  LocalDateTime current{};
  ASSERT_TRUE(CheckCalcParamsFields(fields, params, true, current, nullptr).passed);
  EXPECT_EQ(params.latitude, 4100);
}

// The check writes each value into params as soon as it passes and stops at the first failure.
// Mode 0 and the Fajr margin -9 are stored; the failing Sunrise margin keeps its default -7;
// latitude, never reached, keeps 0. A caller that needs the old settings after a failure must keep
// its own copy.
TEST(CalcParamsChecks, ValuesBeforeTheFailureStayStored) {
  CalcParamsFields fields = ValidFields();
  fields.calcMode = "0";
  fields.margins[0] = "-9";
  fields.margins[1] = "5";  // fails
  CalcParams params;
  params.calcMode = 4;
  LocalDateTime current{};
  ASSERT_FALSE(CheckCalcParamsFields(fields, params, true, current, nullptr).passed);
  EXPECT_EQ(params.calcMode, 0);
  EXPECT_EQ(params.margins[0], -9);
  EXPECT_EQ(params.margins[1], -7);  // unchanged default
  EXPECT_EQ(params.latitude, 0);     // not reached
}

// The date and time reach current only when both pass; if either fails, current keeps every field
// as it was.
TEST(CalcParamsChecks, DateAndTimeStoredOnlyTogether) {
  const struct {
    const char* name;
    const char* date;
    const char* time;
    LocalDateTime expected;
  } cases[] = {
      // 31/02/2023 passes and is taken unchanged; the weekday follows the date
      // as the engine counts it on (3 March 2023, a Friday).
      {"february_31_taken_unchanged", "31/02/2023", "06:07", {2023, 2, 5, 31, 6, 7, 5, 0}},
      {"time_fails_date_kept", "01/01/2024", "25:00", {2020, 5, 2, 5, 5, 5, 5, 0}},
      {"date_fails_time_kept", "01/13/2024", "06:07", {2020, 5, 2, 5, 5, 5, 5, 0}},
      {"blank_after_slash", "1/ 2/2024", "7:8", {2024, 2, 4, 1, 7, 8, 5, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CalcParamsFields fields = ValidFields();
    fields.date = c.date;
    fields.time = c.time;
    CalcParams params;
    // Fields here are year, month, weekday, day, hour, minute and second, with weekday counted
    // from Sunday as 0, so 1 February 2024, a Thursday, gives 4. A typed time leaves the seconds,
    // 5, as they were.
    LocalDateTime current{2020, 5, 2, 5, 5, 5, 5, 0};
    // The verdict is not used; only what reached current matters.
    CheckCalcParamsFields(fields, params, false, current, nullptr);
    EXPECT_EQ(current.year, c.expected.year);
    EXPECT_EQ(current.month, c.expected.month);
    EXPECT_EQ(current.weekday, c.expected.weekday);
    EXPECT_EQ(current.day, c.expected.day);
    EXPECT_EQ(current.hour, c.expected.hour);
    EXPECT_EQ(current.minute, c.expected.minute);
    EXPECT_EQ(current.second, c.expected.second);
  }
}

TEST(CalcParamsChecks, ListRowReplacesTheTypedLocation) {
  // With the list in use, the row's place comes from the city list and the
  // typed names and coordinates are not read at all.
  CalcParamsFields fields = ValidFields();
  fields.rowNumber = "5";
  fields.city = "Typed";
  // A latitude that would fail the check if it were read, so a pass shows the typed coordinates
  // were skipped.
  fields.latitude = "not a number and out of range 999";
  CalcParams params;
  // With the list in use, the check passes params to the reader with the row number 5 taken from
  // the field.
  params.useList = 1;
  int rowRead = 0;
  // The reader records the row number it finds in params and writes Mecca's place in engine units.
  const CityRowReader reader = [&](CalcParams& p) {
    rowRead = p.cityNumber;
    p.cityName = "Mecca";
    p.countryName = "Saudi Arabia";
    p.latitude = 2142;
    p.longitude = 3983;
    p.timeZone = 180;
  };
  LocalDateTime current{};
  const FieldCheck check = CheckCalcParamsFields(fields, params, true, current, reader);
  ASSERT_TRUE(check.passed);
  EXPECT_EQ(rowRead, 5);
  // The form shown after Apply carries the row's place.
  const CalcParamsView view = BuildCalcParamsView(params, true, current, true);
  EXPECT_EQ(view.fields.rowNumber, "5");
  EXPECT_EQ(view.fields.city, "Mecca");
  EXPECT_EQ(view.fields.country, "Saudi Arabia");
  EXPECT_EQ(view.fields.latitude, "21.42");
  EXPECT_EQ(view.fields.longitude, "39.83");
  EXPECT_EQ(view.fields.timeZone, " 3.00");
}

// The table pins these rules. Margins are greyed in mode 0, and Open List needs the city list to
// exist. The row field is enabled only with the list in use, and the typed place then is not. The
// zone field is off with the list or the system zone. Date and time are editable only outside real
// time, and the daylight box is off under the system daylight rule.
TEST(CalcParamsView, EnablingRules) {
  const struct {
    const char* name;
    int calcMode, useList, windowsTz, windowsDls;
    bool realTime, listExists;
    bool margins, openList, row, place, zone, dateTime, dls;
  } cases[] = {
      {"defaults", 4, 0, 0, 0, true, true, true, true, false, true, true, false, true},
      {"mode_0_greys_margins", 0, 0, 0, 0, true, true, false, true, false, true, true, false,
       true},
      {"list_in_use", 4, 1, 0, 0, true, true, true, true, true, false, false, false, true},
      {"system_zone", 4, 0, 1, 0, true, true, true, true, false, true, false, false, true},
      {"system_daylight_rule", 4, 0, 0, 1, true, true, true, true, false, true, true, false,
       false},
      {"entered_date", 4, 0, 0, 0, false, true, true, true, false, true, true, true, true},
      {"no_city_list", 4, 0, 0, 0, true, false, true, false, false, true, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CalcParams params;
    params.calcMode = c.calcMode;
    params.useList = c.useList;
    params.windowsTimeZone = c.windowsTz;
    params.windowsDaylightSaving = c.windowsDls;
    // The checked boxes mirror the stored flags, and realTimeChecked mirrors the realTime
    // argument.
    const CalcParamsView view = BuildCalcParamsView(params, c.realTime, {}, c.listExists);
    EXPECT_EQ(view.marginsEnabled, c.margins);
    EXPECT_EQ(view.openListEnabled, c.openList);
    EXPECT_EQ(view.useListChecked, c.useList != 0);
    EXPECT_EQ(view.rowNumberEnabled, c.row);
    EXPECT_EQ(view.placeEnabled, c.place);
    EXPECT_EQ(view.timeZoneEnabled, c.zone);
    EXPECT_EQ(view.windowsTimeZoneChecked, c.windowsTz != 0);
    EXPECT_EQ(view.realTimeChecked, c.realTime);
    EXPECT_EQ(view.dateTimeEnabled, c.dateTime);
    EXPECT_EQ(view.windowsDaylightChecked, c.windowsDls != 0);
    EXPECT_EQ(view.daylightEnabled, c.dls);
  }
}

TEST(CalcParamsView, FieldTexts) {
  CalcParams params;
  params.latitude = -4101;
  params.longitude = 2897;
  params.timeZone = 330;
  params.cityNumber = 12;
  params.fajrAngle = -18.5f;
  params.calcMode = 5;
  params.margins[9] = 90;
  params.daylightSaving = 1;
  const CalcParamsView view =
      BuildCalcParamsView(params, false, {2024, 3, 5, 5, 7, 9, 0, 0}, true);
  EXPECT_EQ(view.fields.latitude, "-41.01");
  EXPECT_EQ(view.fields.longitude, "28.97");
  EXPECT_EQ(view.fields.timeZone, " 5.50");
  EXPECT_EQ(view.fields.rowNumber, "12");
  EXPECT_EQ(view.fields.fajrAngle, "-18.5");
  EXPECT_EQ(view.fields.ishaAngle, "-17.0");
  EXPECT_EQ(view.fields.calcMode, "5");
  EXPECT_EQ(view.fields.margins[0], "-2");
  EXPECT_EQ(view.fields.margins[9], "90");
  EXPECT_EQ(view.fields.city, "???");
  EXPECT_EQ(view.fields.date, "05/03/2024");
  EXPECT_EQ(view.fields.time, "07:09");
  EXPECT_TRUE(view.daylightChecked);
  // Zero keeps the blank sign column, and -210 minutes is -3.50 hours.
  EXPECT_EQ(FormatDegreesField(0), " 0.00");
  EXPECT_EQ(FormatHoursField(-210), "-3.50");
}

TEST(CalcParamsDefaults, MarginsAndAngles) {
  CalcParams params;
  // Every margin is set to 30 first, so each restored default shows.
  for (auto& m : params.margins) m = 30;
  params.fajrAngle = -15.0f;
  params.ishaAngle = -20.0f;
  params.calcMode = 0;
  ResetMargins(params);
  const int16_t expected[10] = {-2, -7, 10, 0, 5, 5, 5, 0, 7, 2};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(params.margins[k], expected[k]) << k;
  EXPECT_EQ(params.calcMode, 0);  // the margins' button leaves the mode
  // ResetAngles restores Fajr -18 and Isha -17 and also puts the mode back to 4.
  ResetAngles(params);
  EXPECT_EQ(params.fajrAngle, -18.0f);
  EXPECT_EQ(params.ishaAngle, -17.0f);
  EXPECT_EQ(params.calcMode, 4);
}

// before and after use LocalDateTime's order of year, month, weekday, day, hour, minute and
// second.
struct DateStep {
  const char* name;
  LocalDateTime before;
  bool forward;  // a turn away from the user steps back
  LocalDateTime after;
};

// A wheel step on the date moves one day. It rolls over months and years, counts leap days, keeps
// the weekday in step and leaves the hour alone. It stops at 1 January 1901 and 31 December 2099.
// An out-of-range day counts on: 31 February 2023 is 3 March, so a step up gives 4 March, a
// Saturday (6).
TEST(CalcParamsWheel, DateAndTimeSteps) {
  const DateStep dateCases[] = {
      {"year_end_up", {2024, 12, 2, 31, 10, 0, 0, 0}, false, {2025, 1, 3, 1, 10, 0, 0, 0}},
      {"leap_day_down", {2024, 3, 5, 1, 10, 0, 0, 0}, true, {2024, 2, 4, 29, 10, 0, 0, 0}},
      {"common_year_march_down", {2023, 3, 3, 1, 0, 0, 0, 0}, true, {2023, 2, 2, 28, 0, 0, 0, 0}},
      {"new_year_down", {2024, 1, 1, 1, 0, 0, 0, 0}, true, {2023, 12, 0, 31, 0, 0, 0, 0}},
      {"into_leap_year_end", {2025, 1, 3, 1, 0, 0, 0, 0}, true, {2024, 12, 2, 31, 0, 0, 0, 0}},
      {"first_year_stops", {1901, 1, 2, 1, 0, 0, 0, 0}, true, {1901, 1, 2, 1, 0, 0, 0, 0}},
      {"last_year_stops", {2099, 12, 4, 31, 0, 0, 0, 0}, false, {2099, 12, 4, 31, 0, 0, 0, 0}},
      {"last_year_inside_steps", {2099, 12, 3, 30, 0, 0, 0, 0}, false,
       {2099, 12, 4, 31, 0, 0, 0, 0}},
      {"february_31_counts_on", {2023, 2, 0, 31, 0, 0, 0, 0}, false, {2023, 3, 6, 4, 0, 0, 0, 0}},
  };
  for (const auto& c : dateCases) {
    SCOPED_TRACE(c.name);
    CalcParams params;
    LocalDateTime t = c.before;
    // Every date step reports kDateTime, even where a limit leaves the date as it was.
    EXPECT_EQ(StepCalcParamsField(IDC_DATE, c.forward, params, t), WheelEffect::kDateTime);
    EXPECT_EQ(t.year, c.after.year);
    EXPECT_EQ(t.month, c.after.month);
    EXPECT_EQ(t.day, c.after.day);
    EXPECT_EQ(t.weekday, c.after.weekday);
    EXPECT_EQ(t.hour, c.after.hour);
  }
  // Time steps move one minute and wrap within the day: 00:00 stepped down gives 23:59 of the same
  // day, not of the day before.
  const DateStep timeCases[] = {
      {"midnight_down_wraps", {2024, 5, 3, 1, 0, 0, 0, 0}, true, {2024, 5, 3, 1, 23, 59, 0, 0}},
      {"last_minute_up_wraps", {2024, 5, 3, 1, 23, 59, 0, 0}, false, {2024, 5, 3, 1, 0, 0, 0, 0}},
      {"carry_into_hour", {2024, 5, 3, 1, 12, 59, 0, 0}, false, {2024, 5, 3, 1, 13, 0, 0, 0}},
      {"minute_down", {2024, 5, 3, 1, 12, 30, 0, 0}, true, {2024, 5, 3, 1, 12, 29, 0, 0}},
  };
  for (const auto& c : timeCases) {
    SCOPED_TRACE(c.name);
    CalcParams params;
    LocalDateTime t = c.before;
    EXPECT_EQ(StepCalcParamsField(IDC_TIME, c.forward, params, t), WheelEffect::kDateTime);
    EXPECT_EQ(t.day, c.after.day);
    EXPECT_EQ(t.hour, c.after.hour);
    EXPECT_EQ(t.minute, c.after.minute);
  }
}

// Row steps go by one and stop at 1 but not at 30000, though the check refuses 30001. Latitude and
// longitude step by one hundredth and stop at ±9000 and ±18000. The city and time zone fields
// leave the value alone and return kNone.
TEST(CalcParamsWheel, RowAndCoordinateSteps) {
  const struct {
    const char* name;
    int field;
    bool forward;
    int before;
    int after;
    WheelEffect effect;
  } cases[] = {
      {"row_up", IDC_ROW_NUMBER, false, 5, 6, WheelEffect::kCityRow},
      {"row_down", IDC_ROW_NUMBER, true, 5, 4, WheelEffect::kCityRow},
      {"row_not_below_1", IDC_ROW_NUMBER, true, 1, 1, WheelEffect::kCityRow},
      {"row_no_upper_limit", IDC_ROW_NUMBER, false, 30000, 30001, WheelEffect::kCityRow},
      {"latitude_down", IDC_LATITUDE, true, 4101, 4100, WheelEffect::kLocation},
      {"latitude_not_above_9000", IDC_LATITUDE, false, 9000, 9000, WheelEffect::kLocation},
      {"latitude_not_below_minus_9000", IDC_LATITUDE, true, -9000, -9000, WheelEffect::kLocation},
      {"longitude_up", IDC_LONGITUDE, false, 2897, 2898, WheelEffect::kLocation},
      {"longitude_not_above_18000", IDC_LONGITUDE, false, 18000, 18000, WheelEffect::kLocation},
      {"longitude_not_below", IDC_LONGITUDE, true, -18000, -18000, WheelEffect::kLocation},
      {"city_field_does_nothing", IDC_CITY, false, 7, 7, WheelEffect::kNone},
      {"zone_field_does_nothing", IDC_TIME_ZONE, false, 7, 7, WheelEffect::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CalcParams params;
    // The value the case steps; the city and zone cases use timeZone, which must come through
    // unchanged.
    int& value = c.field == IDC_ROW_NUMBER ? params.cityNumber
                 : c.field == IDC_LONGITUDE ? params.longitude
                 : c.field == IDC_LATITUDE  ? params.latitude
                                            : params.timeZone;
    value = c.before;
    LocalDateTime t{2024, 5, 3, 1, 12, 0, 0, 0};
    EXPECT_EQ(StepCalcParamsField(c.field, c.forward, params, t), c.effect);
    EXPECT_EQ(value, c.after);
    // None of these fields touches the date or the time.
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.minute, 0);
  }
}

}  // namespace
}  // namespace korvana
