/*
 * Turns the engine's and the program's values into the Timing dialog's texts: the title, the ten
 * HH:MM values, the calendar lines and the astronomical rows. BuildTimingDialogTexts gathers
 * everything for one refresh by calling the formatters below in turn. The degree sign follows the
 * encoding passed in. Place names and translated words are copied in as given.
 */
#include "dialogs/timing_dialog.h"

#include <cstdio>
#include <cstdlib>

#include "engine/hijri.h"
#include "text/translate.h"

namespace korvana {

// Index 0 is the fallback for a weekday outside 1..7.
const char* const WeekdayShortName[8] = {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

namespace {

constexpr DialogUnitsSize kFullSize = {254, 301};
constexpr DialogUnitsSize kCompactSize = {117, 230};

// Any weekday outside 1..7 gets index 0's entry.
const char* ShortWeekday(int16_t weekday) {
  return weekday >= 1 && weekday <= 7 ? WeekdayShortName[weekday] : WeekdayShortName[0];
}

}  // namespace

DialogUnitsSize TimingDialogSize(bool expanded) { return expanded ? kFullSize : kCompactSize; }

const char* TimingViewButtonText(bool expanded) { return expanded ? "<<" : ">>"; }

std::string FormatTimingTitle(const std::string& cityName, const std::string& countryName,
                              int latitudeHundredths, int longitudeHundredths, int zoneMinutes,
                              TimingTextEncoding encoding) {
  // One byte in Windows-1252, two in UTF-8.
  const char* degree = encoding == TimingTextEncoding::kUtf8 ? "\xC2\xB0" : "\260";
  char text[160];
  // Example: latitude -3345, longitude 15120 and zone 600 give "(33.45°S, 151.20°E, +10.00)".
  // %5.2f pads to five characters, so 5.5 shows as " 5.50".
  std::snprintf(text, sizeof text, "%s / %s  (%5.2f%s%c, %5.2f%s%c, %+5.2f)", cityName.c_str(),
                countryName.c_str(), std::abs(latitudeHundredths) / 100.0, degree,
                latitudeHundredths < 0 ? 'S' : 'N', std::abs(longitudeHundredths) / 100.0, degree,
                longitudeHundredths < 0 ? 'W' : 'E', zoneMinutes / 60.0);
  return text;
}

std::string CompactTimingTitle(const std::string& cityName, const std::string& countryName,
                               const std::function<bool(const std::string&)>& fits) {
  const std::string place = cityName + " / " + countryName;
  if (fits(place)) return place;
  // Cut before a space, dropping the separators a cut leaves at the end.
  std::string best;
  // Each space marks a possible cut and the candidates only grow. For "Rio de Janeiro / Brazil"
  // they are "Rio...", "Rio de...", then "Rio de Janeiro..." three times, because the separators
  // before each later space are trimmed.
  for (size_t space = place.find(' '); space != std::string::npos;
       space = place.find(' ', space + 1)) {
    const size_t end = place.find_last_not_of(" /,", space);
    // A space with only separators before it gives no candidate.
    if (end == std::string::npos) continue;
    const std::string candidate = place.substr(0, end + 1) + "...";
    // The first candidate that does not fit ends the search, since every later one is longer.
    if (!fits(candidate)) break;
    best = candidate;
  }
  if (!best.empty()) return best;
  // Not even the first word fits: it is still the best hint of the place.
  return place.substr(0, place.find(' ')) + "...";
}

std::array<TimingLabel, 2> TimingAsrLabels(bool useAsr2) {
  if (useAsr2) return {{{Tr("asr-i    ="), false}, {Tr("ASR-II   ="), true}}};
  return {{{Tr("ASR-I    ="), true}, {Tr("asr-ii   ="), false}}};
}

// Example: 754 gives "12:34".
std::string FormatTimingValue(int minuteOfDay) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minuteOfDay / 60),
                static_cast<int>(minuteOfDay % 60));
  return text;
}

std::string FormatTimingCalendar(const LocalDateTime& current, const CalendarFacts& facts) {
  char text[480];  // room for names in scripts of two or three bytes a letter
  // An empty holy day puts an extra "\n" before the Hijri date, moving it to the third line.
  // snprintf cuts output longer than the buffer.
  std::snprintf(text, sizeof text, "%u %s %4u %s %02u:%02u\n%s%u %s %4u\n%s",
                unsigned{current.day}, Tr(MonthName(static_cast<int16_t>(current.month))),
                unsigned{current.year}, Tr(ShortWeekday(facts.weekday)), unsigned{current.hour},
                unsigned{current.minute}, facts.holyDay.empty() ? "\n" : "",
                static_cast<unsigned>(facts.hijriDay), Tr(HijriMonthName(facts.hijriMonth)),
                static_cast<unsigned>(facts.hijriYear), Tr(facts.holyDay.c_str()));
  return text;
}

CalendarFacts ReadCalendarFacts(AstroState& s) {
  CalendarFacts facts;
  facts.holyDay = GetHolyDayName(s);
  facts.hijriYear = GetHijriYear(s);
  facts.hijriMonth = GetHijriMonth(s);
  facts.hijriDay = GetHijriDay(s);
  facts.weekday = GetWeekday(s);
  return facts;
}

TimingDialogTexts BuildTimingDialogTexts(ProgramState& state, TimingTextEncoding encoding) {
  AstroState& s = state.astro;
  TimingDialogTexts texts;
  texts.title = FormatTimingTitle(state.calc.cityName, state.calc.countryName,
                                  state.calc.latitude, state.calc.longitude, s.timeZone,
                                  encoding);
  // TodayTimings holds minutes of the day; the ten go to the ten value fields in order.
  for (int i = 0; i < 10; ++i) texts.timings[i] = FormatTimingValue(state.TodayTimings[i]);
  texts.calendar = FormatTimingCalendar(state.CurrentDateTime, ReadCalendarFacts(s));
  texts.astro = FormatTimingAstroData(s, s.crescentVisibility, s.sightAltitude, encoding);
  return texts;
}

}  // namespace korvana
