/*
 * The Calculation Parameters dialog's logic, kept apart from Win32. BuildCalcParamsView turns the
 * stored CalcParams and the current date and time into field texts and enable states.
 * CheckCalcParamsFields parses the typed texts back in the dialog's order. It writes each passing
 * value into the caller's params at once and stops at the first failure, naming the field to focus
 * and the reason. The method helpers compare margins, angles and mode with a chosen method to
 * decide whether "Method" shows it or Custom, fill the fields from a method, and propose a
 * country's method for a new place. The wheel helpers step the row number, latitude, longitude,
 * date or time, and date steps stay within 1901 to 2099.
 */
#include "dialogs/calc_params_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "dialogs/dialog_text.h"
#include "engine/astro_state.h"
#include "resources/dialog_ids.h"
#include "settings/calc_methods.h"
#include "text/translate.h"
#include "settings/text_encoding.h"

namespace korvana {

namespace {

constexpr int kMaxCityRow = 30000;
constexpr int kMaxLatitude = 9000;     // hundredths of a degree
constexpr int kMaxLongitude = 18000;   // hundredths of a degree
constexpr int kMaxZoneMinutes = 720;   // 12 hours
constexpr int32_t kHundredthsPerDegree = 100;
constexpr int32_t kMinutesPerHour = 60;
constexpr size_t kNameLength = 15;     // City Name, Country Name: 16-byte buffers
constexpr double kFajrAngleMin = -20.0, kFajrAngleMax = -15.0;  // degrees
constexpr double kIshaAngleMin = -20.0, kIshaAngleMax = -10.0;  // degrees
constexpr int kFirstYear = 1901;  // the engine's calendar range
constexpr int kLastYear = 2099;
constexpr int kDefaultCalcMode = 4;
constexpr float kDefaultFajrAngle = -18.0f;
constexpr float kDefaultIshaAngle = -17.0f;

// Margin ranges in minutes, FAJR .. ISHA; ISHA widens to 60..120 in mode 5.
struct MarginRange {
  int min;
  int max;
};
// Indexed like the margin fields, IDC_MARGIN_FIRST + k. Index 9 is ISHA, the only entry that
// kIshaMarginInMode5 replaces.
constexpr MarginRange kMarginRanges[10] = {
    {-30, 0}, {-30, 0}, {0, 30}, {-30, 0}, {0, 30},
    {0, 30},  {0, 30},  {-30, 0}, {0, 30}, {0, 30}};
constexpr MarginRange kIshaMarginInMode5 = {60, 120};
constexpr int kIshaSinceSunsetMode = 5;

// Formats one double with a printf format into a 48-byte buffer; snprintf cuts any longer output.
std::string Format(const char* format, double value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::string FormatInt(int value) { return std::to_string(value); }

// SetDlgItemInt without sign: a negative value shows as its 32-bit pattern.
std::string FormatUnsigned(int value) { return std::to_string(static_cast<uint32_t>(value)); }

// Used by StepDate to find the last day of the year when it crosses a year end.
int DaysInYear(int year) { return IsLeapYear(year) ? 366 : 365; }

// Keeps the record's weekday (0 = Sunday, as the platform's) in step with a
// date set by hand.
void SetDate(LocalDateTime& t, int day, int month, int year) {
  t.day = static_cast<uint16_t>(day);
  t.month = static_cast<uint16_t>(month);
  t.year = static_cast<uint16_t>(year);
  // A temporary AstroState carries only the date so that GetWeekday can compute the weekday; the
  // result is taken modulo 7 to fit 0..6.
  AstroState calendar;
  calendar.day = static_cast<int16_t>(day);
  calendar.month = static_cast<int16_t>(month);
  calendar.year = static_cast<int16_t>(year);
  t.weekday = static_cast<uint16_t>(GetWeekday(calendar) % 7);
}

}  // namespace

// For example, 3125 hundredths gives "31.25" and -7400 gives "-74.00".
std::string FormatDegreesField(int hundredths) {
  return Format("%5.2f", hundredths / static_cast<double>(kHundredthsPerDegree));
}

// For example, 330 minutes gives " 5.50", padded to five characters, and -90 gives "-1.50".
std::string FormatHoursField(int minutes) {
  return Format("%5.2f", minutes / static_cast<double>(kMinutesPerHour));
}

// For example, -18.0 gives "-18.0".
std::string FormatAngleField(float degrees) { return Format("%4.1f", degrees); }

// Day first and zero-padded, the same order CheckCalcParamsFields scans back with '/' as
// separator.
std::string FormatDateField(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%02u/%02u/%04u", unsigned{t.day}, unsigned{t.month},
                unsigned{t.year});
  return text;
}

std::string FormatTimeField(const LocalDateTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02u:%02u", unsigned{t.hour}, unsigned{t.minute});
  return text;
}

// Every flag is derived from the stored settings alone, so the view can be rebuilt at any time
// from the program's values.
CalcParamsView BuildCalcParamsView(const CalcParams& params, bool realTimeMode,
                                   const LocalDateTime& current, bool cityListExists) {
  CalcParamsView view;
  CalcParamsFields& f = view.fields;
  for (int k = 0; k < 10; ++k) f.margins[k] = FormatInt(params.margins[k]);
  view.marginsEnabled = params.calcMode != 0;
  view.openListEnabled = cityListExists;
  view.useListChecked = params.useList != 0;
  view.rowNumberEnabled = params.useList != 0;
  view.placeEnabled = params.useList == 0;
  view.timeZoneEnabled = params.useList == 0 && params.windowsTimeZone == 0;
  f.rowNumber = FormatUnsigned(params.cityNumber);
  f.city = params.cityName;
  f.country = params.countryName;
  f.latitude = FormatDegreesField(params.latitude);
  f.longitude = FormatDegreesField(params.longitude);
  f.timeZone = FormatHoursField(params.timeZone);
  view.windowsTimeZoneChecked = params.windowsTimeZone != 0;
  f.fajrAngle = FormatAngleField(params.fajrAngle);
  f.ishaAngle = FormatAngleField(params.ishaAngle);
  f.calcMode = FormatInt(params.calcMode);
  f.method = FindCalcMethod(params.method).tag;
  view.methodIndex = CalcMethodIndex(params.method);
  view.realTimeChecked = realTimeMode;
  view.dateTimeEnabled = !realTimeMode;
  f.date = FormatDateField(current);
  f.time = FormatTimeField(current);
  view.windowsDaylightChecked = params.windowsDaylightSaving != 0;
  view.daylightEnabled = params.windowsDaylightSaving == 0;
  view.daylightChecked = params.daylightSaving != 0;
  return view;
}

namespace {

// What a margin field accepts, for the refusal's balloon.
const char* MarginReason(const MarginRange& range) {
  // Mode 5's ISHA range is recognised by its minimum alone. 60 is the minimum of no entry in
  // kMarginRanges, whose minimums are -30 and 0.
  if (range.min == kIshaMarginInMode5.min) return Tr("Between +60 and +120 in calculation mode 5");
  return range.min < 0 ? Tr("Between -30 and 0") : Tr("Between 0 and +30");
}

// The margins, angles and mode the fields hold, read as Apply reads them;
// false when one of them is no number.
bool ReadMethodValues(const CalcParamsFields& fields, CalcParams* values) {
  // Parses like CheckCalcParamsFields but without its range checks, so a method can be compared
  // against values still being typed. Margins must still fit int16_t because they are stored as
  // int16_t.
  int32_t value = 0;
  if (!ReadFieldInteger(fields.calcMode, true, &value)) return false;
  values->calcMode = value;
  for (int k = 0; k < 10; ++k) {
    if (!ReadFieldInteger(fields.margins[k], true, &value) || value < INT16_MIN ||
        value > INT16_MAX)
      return false;
    values->margins[k] = static_cast<int16_t>(value);
  }
  // The angles are not checked here; whatever ReadLeadingDecimal returns is stored as it is.
  values->fajrAngle = static_cast<float>(ReadLeadingDecimal(fields.fajrAngle));
  values->ishaAngle = static_cast<float>(ReadLeadingDecimal(fields.ishaAngle));
  return true;
}

}  // namespace

// Mode is read first because the ISHA margin range depends on it. Values that pass stay written
// when a later field fails. For example, a bad latitude is refused after mode, margins, row and
// names are already in params.
FieldCheck CheckCalcParamsFields(const CalcParamsFields& fields, CalcParams& params,
                                 bool realTimeMode, LocalDateTime& current,
                                 const CityRowReader& readCityRow) {
  FieldCheck check;
  // fail records the field to focus and the reason, then returns the check without setting passed.
  const auto fail = [&](int id, const char* reason) {
    check.focusId = id;
    check.reason = reason;
    return check;
  };
  int32_t value = 0;

  if (!ReadFieldInteger(fields.calcMode, true, &value) || value < 0 || value > 5)
    return fail(IDC_CALC_MODE, Tr("Between 0 and 5"));
  params.calcMode = value;

  for (int k = 0; k < 10; ++k) {
    const int id = IDC_MARGIN_FIRST + k;
    MarginRange range = kMarginRanges[k];
    // For example, in mode 5 ISHA accepts 60..120 and refuses 30; in any other mode it accepts
    // 0..30.
    if (k == 9 && params.calcMode == kIshaSinceSunsetMode) range = kIshaMarginInMode5;
    if (!ReadFieldInteger(fields.margins[k], true, &value) || value < range.min ||
        value > range.max)
      return fail(id, MarginReason(range));
    params.margins[k] = static_cast<int16_t>(value);
  }

  // The row number is checked even when the list is off, so an invalid row blocks Apply in either
  // case.
  if (!ReadFieldInteger(fields.rowNumber, false, &value) || value < 1 || value > kMaxCityRow)
    return fail(IDC_ROW_NUMBER, Tr("Between 1 and 30000"));
  params.cityNumber = value;

  if (params.useList != 0) {
    // Without a reader, the stored location stays as it was.
    if (readCityRow) readCityRow(params);
  } else {
    // The names are taken as typed, cut to their buffers; they get no focus.
    params.cityName = CutToCharacters(fields.city, kNameLength);
    params.countryName = CutToCharacters(fields.country, kNameLength);
    // The text is scaled to hundredths, so "31.25" becomes 3125, and 90.01 (9001) is over
    // kMaxLatitude and refused.
    if (!ReadLeadingDecimalUnits(fields.latitude, kHundredthsPerDegree, &value) ||
        std::abs(value) > kMaxLatitude)
      return fail(IDC_LATITUDE, Tr("Between -90 and +90"));
    params.latitude = value;
    if (!ReadLeadingDecimalUnits(fields.longitude, kHundredthsPerDegree, &value) ||
        std::abs(value) > kMaxLongitude)
      return fail(IDC_LONGITUDE, Tr("Between -180 and +180"));
    params.longitude = value;
    // The time zone is read in minutes: "5.5" becomes 330, and anything beyond 720 minutes (12
    // hours) is refused.
    if (!ReadLeadingDecimalUnits(fields.timeZone, kMinutesPerHour, &value) ||
        std::abs(value) > kMaxZoneMinutes)
      return fail(IDC_TIME_ZONE, Tr("Between -12 and +12"));
    // A zone typed by hand replaces the rules of the place's own zone.
    if (value != params.timeZone) params.timeZoneName.clear();
    params.timeZone = value;
  }

  // Written as "not inside" so that a value that is no number fails too.
  const double fajr = ReadLeadingDecimal(fields.fajrAngle);
  // For example, -16.5 passes, while -14.9 and -21 fail; both bounds are inclusive.
  if (!(fajr >= kFajrAngleMin && fajr <= kFajrAngleMax))
    return fail(IDC_FAJR_ANGLE, Tr("Between -20 and -15"));
  params.fajrAngle = static_cast<float>(fajr);
  const double isha = ReadLeadingDecimal(fields.ishaAngle);
  if (!(isha >= kIshaAngleMin && isha <= kIshaAngleMax))
    return fail(IDC_ISHA_ANGLE, Tr("Between -20 and -10"));
  params.ishaAngle = static_cast<float>(isha);
  // After a pass, the caller focuses the ISHA angle field, or the time field when date and time
  // were checked too.
  check.focusId = IDC_ISHA_ANGLE;

  if (!realTimeMode) {
    int32_t date[3] = {};
    // All three parts must scan. Day, month and year are each range-checked on their own, and
    // nothing goes into current until the time has passed as well.
    if (ScanSeparatedIntegers(fields.date, '/', 3, date) != 3 || date[0] < 1 || date[0] > 31 ||
        date[1] < 1 || date[1] > 12 || date[2] < kFirstYear || date[2] > kLastYear)
      return fail(IDC_DATE, Tr("DD/MM/YYYY, a year from 1901 to 2099"));
    int32_t time[2] = {};
    if (ScanSeparatedIntegers(fields.time, ':', 2, time) != 2 || time[0] < 0 || time[0] > 23 ||
        time[1] < 0 || time[1] > 59)
      return fail(IDC_TIME, Tr("HH:MM, from 00:00 to 23:59"));
    // SetDate also recomputes the weekday for the new date.
    SetDate(current, date[0], date[1], date[2]);
    current.hour = static_cast<uint16_t>(time[0]);
    current.minute = static_cast<uint16_t>(time[1]);
    check.focusId = IDC_TIME;
  }
  // The method chosen holds only while the values are still its own.
  const CalcMethod& method = FindCalcMethod(fields.method);
  // For example, a method chosen in the list whose ISHA angle was then edited is stored as
  // kCustomMethodTag.
  params.method = ParamsFollowMethod(method, params) ? method.tag : kCustomMethodTag;
  check.passed = true;
  return check;
}

// Unreadable margins or mode make "Method" show Custom rather than keep the chosen method.
std::string MethodShownForFields(const CalcParamsFields& fields) {
  const CalcMethod& method = FindCalcMethod(fields.method);
  CalcParams values;
  if (!ReadMethodValues(fields, &values) || !ParamsFollowMethod(method, values))
    return kCustomMethodTag;
  return method.tag;
}

// A method with a negative calcMode changes only the method tag. Otherwise ApplyCalcMethod fills a
// fresh CalcParams, and its values are formatted exactly as BuildCalcParamsView would show them.
void FillMethodFields(std::string_view tag, CalcParamsFields& fields) {
  const CalcMethod& method = FindCalcMethod(tag);
  fields.method = method.tag;
  if (method.calcMode < 0) return;
  CalcParams values;
  ApplyCalcMethod(method, values);
  for (int k = 0; k < 10; ++k) fields.margins[k] = FormatInt(values.margins[k]);
  fields.fajrAngle = FormatAngleField(values.fajrAngle);
  fields.ishaAngle = FormatAngleField(values.ishaAngle);
  fields.calcMode = FormatInt(values.calcMode);
}

bool TakeMethodOptions(std::string_view methodBefore, const CalcParams& params,
                       Options& options) {
  // An unchanged method tag never touches the options, even when they differ from that method's.
  if (params.method == methodBefore) return false;
  return ApplyMethodOptions(FindCalcMethod(params.method), options);
}

bool MethodChosenByHand(const CalcParams& before, bool editedInDialog) {
  if (editedInDialog) return true;
  if (IsCustomMethod(before.method)) {
    // Untouched defaults are no choice; values of one's own are.
    const CalcParams defaults;
    // Angles are compared through AngleHundredths rather than as raw floats.
    return AngleHundredths(before.fajrAngle) != AngleHundredths(defaults.fajrAngle) ||
           AngleHundredths(before.ishaAngle) != AngleHundredths(defaults.ishaAngle) ||
           before.calcMode != defaults.calcMode ||
           !std::equal(before.margins, before.margins + 10, defaults.margins);
  }
  // A method other than the one the place's country suggests was picked.
  return CountryMethod(before.countryName) != &FindCalcMethod(before.method);
}

MethodSuggestion SuggestMethodForPlace(const std::string& country, std::string_view shownTag,
                                       bool chosenByHand) {
  MethodSuggestion suggestion;
  const CalcMethod* method = CountryMethod(country);
  // Nothing is proposed when the country has no known method or "Method" already shows it; the
  // suggestion's tag stays empty.
  if (method == nullptr || shownTag == method->tag) return suggestion;
  suggestion.tag = method->tag;
  suggestion.select = !chosenByHand;
  // A text longer than 512 bytes is cut by snprintf.
  char text[512];
  if (!suggestion.select) {
    std::snprintf(text, sizeof text, Tr("The authority of %s uses the method of %s. Choose it here to use it."),
                  country.c_str(), method->name());
  } else if (method->hijriCalendar == kHijriUmmAlQura) {
    std::snprintf(text, sizeof text,
                  Tr("%s uses the method of %s and the Umm al-Qura Hijri calendar. Apply or Save "
                     "takes both."),
                  country.c_str(), method->name());
  } else {
    std::snprintf(text, sizeof text,
                  Tr("%s uses the method of %s. Apply or Save takes it."), country.c_str(),
                  method->name());
  }
  suggestion.text = text;
  return suggestion;
}

std::string FormatCityMatch(const CitySearchEntry& entry) {
  char text[160];
  std::snprintf(text, sizeof text, Tr("%s, %s (row %d)"), entry.city.c_str(),
                entry.country.c_str(), entry.row);
  return text;
}

void ResetMargins(CalcParams& params) {
  // Only the 10 margins are reset; mode and angles keep their values.
  std::copy(DefaultMargins, DefaultMargins + 10, params.margins);
}

void ResetAngles(CalcParams& params) {
  params.fajrAngle = kDefaultFajrAngle;
  params.ishaAngle = kDefaultIshaAngle;
  params.calcMode = kDefaultCalcMode;
}

void StepDate(LocalDateTime& t, bool up) {
  int year = t.year;
  // The month is clamped to 1..12 before indexing CumulativeDays. In a leap year, any date after
  // February gets one day more.
  int dayOfYear = CumulativeDays[std::clamp<int>(t.month, 1, 12) - 1] + t.day;
  if (IsLeapYear(year) && t.month > 2) ++dayOfYear;
  if (up) {
    if (++dayOfYear > DaysInYear(year)) {
      // At either end of the range the date is left unchanged.
      if (year == kLastYear) return;
      ++year;
      dayOfYear = 1;
    }
  } else {
    if (--dayOfYear < 1) {
      if (year == kFirstYear) return;
      --year;
      dayOfYear = DaysInYear(year);
    }
  }
  AstroState calendar;
  calendar.year = static_cast<int16_t>(year);
  int16_t month = 0;
  int16_t day = 0;
  // Only the year is set on calendar; MonthFromDayOfYear turns the day of the year back into month
  // and day.
  MonthFromDayOfYear(calendar, static_cast<int16_t>(dayOfYear), &month, &day);
  SetDate(t, day, month, year);
}

void StepTime(LocalDateTime& t, bool up) {
  // The minute of the day is split as minutes / 60 and minutes % 60, so it must already be within
  // the day after WrapMinutes.
  const int minutes = WrapMinutes(static_cast<int16_t>(t.hour * 60 + t.minute + (up ? 1 : -1)));
  t.hour = static_cast<uint16_t>(minutes / 60);
  t.minute = static_cast<uint16_t>(minutes % 60);
}

WheelEffect StepCalcParamsField(int focusedId, bool forward, CalcParams& params,
                                LocalDateTime& current) {
  // A forward turn steps the row, latitude and longitude down by one. Date and time receive
  // !forward, so a forward turn moves them back.
  const int step = forward ? -1 : 1;
  switch (focusedId) {
    case IDC_ROW_NUMBER:
      // The row never goes below 1, and an upward step at int's maximum is skipped rather than
      // overflowing.
      if (step < 0 || params.cityNumber < std::numeric_limits<int>::max())
        params.cityNumber = std::max(1, params.cityNumber + step);
      return WheelEffect::kCityRow;
    case IDC_LATITUDE:
      // One step is 0.01 degree; for example, latitude 9000 stepped up stays 9000.
      params.latitude = std::clamp(params.latitude + step, -kMaxLatitude, kMaxLatitude);
      return WheelEffect::kLocation;
    case IDC_LONGITUDE:
      params.longitude = std::clamp(params.longitude + step, -kMaxLongitude, kMaxLongitude);
      return WheelEffect::kLocation;
    case IDC_DATE:
      StepDate(current, !forward);
      return WheelEffect::kDateTime;
    case IDC_TIME:
      StepTime(current, !forward);
      return WheelEffect::kDateTime;
    default:
      return WheelEffect::kNone;
  }
}

}  // namespace korvana
