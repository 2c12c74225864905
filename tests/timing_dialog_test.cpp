// The Timing dialog's texts without a window: title, timings, calendar and
// the two sizes. Texts are Windows-1252 ("\260" is the degree sign).

#include <gtest/gtest.h>

#include <string>

#include "dialogs/timing_dialog.h"
#include "resources/dialog_ids.h"
#include "text/language.h"

namespace korvana {
namespace {

// Latitude and longitude are given in hundredths of a degree and the zone in minutes. For example
// 4101 prints as "41.01", zone 180 as "+3.00" and -330 as "-5.50". A negative latitude turns N
// into S and a negative longitude turns E into W, and both are shown without their sign.
TEST(TimingDialog, Title) {
  const struct {
    const char* name;
    int latitude, longitude, zone;
    const char* title;
  } cases[] = {
      {"istanbul", 4101, 2897, 180, "Istanbul / Turkey  (41.01\260N, 28.97\260E, +3.00)"},
      {"south_west", -3387, -15123, -330, "Istanbul / Turkey  (33.87\260S, 151.23\260W, -5.50)"},
      {"zero", 0, 0, 0, "Istanbul / Turkey  ( 0.00\260N,  0.00\260E, +0.00)"},
      {"daylight_saving_included", 5150, -12, 60, "Istanbul / Turkey  (51.50\260N,  0.12\260W, +1.00)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without an encoding argument the title is Windows-1252, so the degree sign is one byte. The
    // "zero" case shows each coordinate padded to five places, as in " 0.00".
    EXPECT_EQ(FormatTimingTitle("Istanbul", "Turkey", c.latitude, c.longitude, c.zone), c.title);
  }
  // The UTF-8 code page: U+00B0 as two bytes; names pass as they are.
  EXPECT_EQ(FormatTimingTitle("\xC5\x9E\x61rk\xC3\xB6y", "Turkey", -3387, 2897, 180,
                              TimingTextEncoding::kUtf8),
            "\xC5\x9E\x61rk\xC3\xB6y / Turkey  (33.87\xC2\xB0S, 28.97\xC2\xB0\x45, +3.00)");
}

// The title bar holds `width` characters here.
TEST(TimingDialog, CompactTitleCutsAtAWord) {
  struct Case {
    const char* name;
    const char* city;
    const char* country;
    size_t width;
    const char* title;
  };
  // Traced through the cases: "Istanbul / Turkiye" is 18 long, so at width 17 the cut falls back
  // to the city alone, with the slash dropped. "London / United..." is 18 long and fits in 20. The
  // last case keeps the city whole with "..." even though nothing fits in 6.
  const Case cases[] = {
      {"fits_whole", "Istanbul", "Turkiye", 18, "Istanbul / Turkiye"},
      {"cut_after_city_without_slash", "Istanbul", "Turkiye", 17, "Istanbul..."},
      {"cut_inside_country", "London", "United Kingdom", 20, "London / United..."},
      {"cut_after_city", "London", "United Kingdom", 17, "London..."},
      {"city_of_two_words", "Bandar Seri", "Brunei", 15, "Bandar Seri..."},
      {"first_word_too_long", "Ouagadougou", "Burkina Faso", 6, "Ouagadougou..."},
  };
  for (const Case& c : cases) {
    // The predicate counts bytes with size(), so for these single-byte names `width` is a count of
    // characters. CompactTimingTitle learns what fits only through this callback.
    const auto fits = [&](const std::string& text) { return text.size() <= c.width; };
    EXPECT_EQ(CompactTimingTitle(c.city, c.country, fits), c.title) << c.name;
  }
}

// Only the Asr time in use is upper-case and enabled; the other is lower-case and disabled. Both
// are padded so that their "=" signs line up.
TEST(TimingDialog, AsrInUseShownAsAPrayerTime) {
  const auto asr1 = TimingAsrLabels(false);
  EXPECT_STREQ(asr1[0].text, "ASR-I    =");
  EXPECT_TRUE(asr1[0].enabled);
  EXPECT_STREQ(asr1[1].text, "asr-ii   =");
  EXPECT_FALSE(asr1[1].enabled);
  const auto asr2 = TimingAsrLabels(true);
  EXPECT_STREQ(asr2[0].text, "asr-i    =");
  EXPECT_FALSE(asr2[0].enabled);
  EXPECT_STREQ(asr2[1].text, "ASR-II   =");
  EXPECT_TRUE(asr2[1].enabled);
}

// The two labels are set from code, so they pass through the catalogue
// themselves (Turkish: the Timing window's "ikindi 1" / "ikindi 2").
TEST(TimingDialog, AsrLabelsInTheChosenLanguage) {
  const Language* turkish = FindLanguage("tr");
  ASSERT_NE(turkish, nullptr);
  // The language is global, so English is restored right after both label sets are built and
  // before any check runs, leaving later tests in English.
  UseLanguage(*turkish);
  const auto asr1 = TimingAsrLabels(false);
  const auto asr2 = TimingAsrLabels(true);
  UseLanguage(English());
  EXPECT_STREQ(asr1[0].text, "\xC4\xB0K\xC4\xB0ND\xC4\xB0 1 =");
  EXPECT_STREQ(asr1[1].text, "ikindi 2 =");
  EXPECT_STREQ(asr2[0].text, "ikindi 1 =");
  EXPECT_STREQ(asr2[1].text, "\xC4\xB0K\xC4\xB0ND\xC4\xB0 2 =");
}

TEST(TimingDialog, TimingValues) {
  // Values are minutes after midnight: 65 is one hour and five minutes, giving "01:05", and 1439
  // is the day's last minute.
  EXPECT_EQ(FormatTimingValue(0), "00:00");
  EXPECT_EQ(FormatTimingValue(65), "01:05");
  EXPECT_EQ(FormatTimingValue(1439), "23:59");
}

TEST(TimingDialog, SizesAndViewButton) {
  // false gives the compact size with ">>" to widen the dialog; true gives the larger size with
  // "<<" to go back.
  EXPECT_EQ(TimingDialogSize(false).width, 117);
  EXPECT_EQ(TimingDialogSize(false).height, 230);
  EXPECT_EQ(TimingDialogSize(true).width, 254);
  EXPECT_EQ(TimingDialogSize(true).height, 301);
  EXPECT_STREQ(TimingViewButtonText(false), ">>");
  EXPECT_STREQ(TimingViewButtonText(true), "<<");
}

TEST(TimingDialog, WeekdayShortNames) {
  // Index 0 is empty so that a weekday numbered 1 (Monday) to 7 (Sunday) indexes the table
  // directly.
  const char* expected[8] = {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  for (int i = 0; i < 8; ++i) EXPECT_STREQ(WeekdayShortName[i], expected[i]) << i;
}

TEST(TimingDialog, CalendarLines) {
  const LocalDateTime noon{2014, 7, 1, 28, 12, 5, 0, 0};
  CalendarFacts holy;
  holy.weekday = 1;
  holy.holyDay = "1. Day of Eid-al-Fitr";
  holy.hijriDay = 1;
  holy.hijriMonth = 10;
  holy.hijriYear = 1435;
  EXPECT_EQ(FormatTimingCalendar(noon, holy),
            "28 July 2014 Mon 12:05\n1 Shawwal 1435\n1. Day of Eid-al-Fitr");
  CalendarFacts ordinary = holy;
  ordinary.holyDay = "";
  // Without a holy day the layout changes rather than just losing a line: a blank line sits
  // between the two dates and a newline ends the text.
  EXPECT_EQ(FormatTimingCalendar(noon, ordinary), "28 July 2014 Mon 12:05\n\n1 Shawwal 1435\n");
  // The year takes four places at least.
  const LocalDateTime early{999, 1, 0, 2, 0, 0, 0, 0};
  CalendarFacts facts;
  facts.weekday = 7;
  facts.hijriDay = 5;
  facts.hijriMonth = 1;
  facts.hijriYear = 390;
  // Year 999 and Hijri year 390 are each padded to four places, hence the two spaces after the
  // month names; weekday 7 is Sun.
  EXPECT_EQ(FormatTimingCalendar(early, facts), "2 January  999 Sun 00:00\n\n5 Muharram  390\n");
  // A weekday outside 1..7 (the engine's weekday of a date before 1900 can
  // be 0 or less) leaves the weekday's place empty.
  for (const int16_t weekday : {0, -1, -5, 8, 9}) {
    SCOPED_TRACE(weekday);
    facts.weekday = weekday;
    // The spaces around the empty weekday remain, so two spaces separate the year from the time.
    EXPECT_EQ(FormatTimingCalendar(early, facts), "2 January  999  00:00\n\n5 Muharram  390\n");
  }
}

// A whole refresh for Istanbul from the engine: the Hijri dates and holy
// days agree with the published calendar of 2014.
TEST(TimingDialog, RefreshFromTheEngine) {
  const struct {
    const char* name;
    uint16_t day, month;
    const char* calendar;
  } cases[] = {
      {"eid_al_fitr", 28, 7, "28 July 2014 Mon 12:30\n1 Shawwal 1435\n1. Day of Eid-al-Fitr"},
      {"eid_al_adha", 4, 10, "4 October 2014 Sat 12:30\n10 Dhil-Hijja 1435\n1. Day of Eid-al-Adha"},
      {"ordinary_day", 21, 6, "21 June 2014 Sat 12:30\n\n23 Sha'aban 1435\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramState state;
    state.calc.cityName = "Istanbul";
    state.calc.countryName = "Turkey";
    state.calc.latitude = 4101;
    state.calc.longitude = 2897;
    state.calc.timeZone = 120;  // the engine's offset (daylight saving included) is shown
    // The title's zone, the weekday, the Hijri date and the holy day come from this engine state.
    // That is why zone 180 shows as "+3.00" despite the 120 above.
    SetLocation(state.astro, 4101, 2897, 180);
    SetDate(state.astro, c.day, c.month, 2014);
    SetTime(state.astro, 12, 30);
    state.CurrentDateTime = {2014, c.month, 0, c.day, 12, 30, 0, 0};
    // Timing i is 300 + 90·i minutes: index 0 is 300, giving "05:00", and index 9 is 1110, giving
    // "18:30".
    for (int i = 0; i < 10; ++i) state.TodayTimings[i] = static_cast<int16_t>(300 + 90 * i);
    const TimingDialogTexts texts = BuildTimingDialogTexts(state);
    EXPECT_EQ(texts.title, "Istanbul / Turkey  (41.01\260N, 28.97\260E, +3.00)");
    EXPECT_EQ(texts.timings[0], "05:00");
    EXPECT_EQ(texts.timings[9], "18:30");
    EXPECT_EQ(texts.calendar, c.calendar);
    EXPECT_EQ(texts.astro.rows[0].valueId, IDC_QIBLA);
  }
}

}  // namespace
}  // namespace korvana
