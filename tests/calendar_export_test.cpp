// The calendar export: iCalendar and CSV text rules, the days of a range,
// and events on the UTC time line. Expected values are worked by hand from
// RFC 5545 and RFC 4180; korvana-cli's files are checked against a real
// iCalendar parser and `korvana-cli times` by tests/reports/calendar_export_test.sh.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "reports/calendar_export.h"
#include "reports/timetable_report.h"
#include "temp_folder.h"
#include "text/language.h"

namespace korvana {
namespace {

// A zone of fixed standard offset whose daylight saving (an hour) runs from
// one date (inclusive) to another (exclusive).
class DaylightBetween final : public TimeZoneRules {
 public:
  DaylightBetween(int standardMinutes, int from, int until)  // dates as YYYYMMDD
      : standard_(standardMinutes), from_(from), until_(until) {}
  ZoneOnDate OnDate(int year, int month, int day) const override {
    const int date = year * 10000 + month * 100 + day;
    return {standard_, date >= from_ && date < until_ ? 60 : 0};
  }
  int CurrentStandardOffsetMinutes() const override { return standard_; }
  std::string Name() const override { return "test"; }

 private:
  int standard_, from_, until_;
};

CalcParams Berlin() {
  CalcParams p;
  p.latitude = 5252;
  p.longitude = 1340;
  p.timeZone = 60;
  p.windowsDaylightSaving = 1;
  p.cityName = "Berlin";
  p.countryName = "Germany";
  return p;
}

CalendarExportJob Job(const CalcParams& p, const TimeZoneRules& rules, int year, int month,
                      int months) {
  CalendarExportJob job;
  job.year = year;
  job.month = month;
  job.months = months;
  job.params = &p;
  job.systemZone = &rules;
  job.stampUnixSeconds = 1704067200;  // 2024-01-01 00:00:00 UTC
  return job;
}

// The lines of a file parted at CR LF, folded lines joined again.
std::vector<std::string> UnfoldedLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t stop = text.find("\r\n", start);
    const std::string line = text.substr(start, stop - start);
    if (!line.empty() && line[0] == ' ' && !lines.empty()) {
      lines.back() += line.substr(1);
    } else {
      lines.push_back(line);
    }
    if (stop == std::string::npos) break;
    start = stop + 2;
  }
  return lines;
}

// The value of `name` in the event whose UID is `uid`; empty when missing.
std::string EventValue(const std::string& ics, const std::string& uid, const std::string& name) {
  bool inside = false;
  for (const std::string& line : UnfoldedLines(ics)) {
    if (line == "UID:" + uid) inside = true;
    if (line == "END:VEVENT") inside = false;
    if (inside && line.rfind(name, 0) == 0) return line.substr(name.size());
  }
  return "";
}

TEST(CalendarExport, LineFolding) {
  const std::string a74(74, 'a'), a75(75, 'a');
  struct Case {
    const char* name;
    std::string line, folded;
  };
  const Case cases[] = {
      {"short", "VERSION:2.0", "VERSION:2.0\r\n"},
      {"exactly_75_octets", a75, a75 + "\r\n"},
      {"76_octets", a75 + "b", a75 + "\r\n b\r\n"},
      {"second_line_holds_74_after_the_space", a75 + a74 + "cd",
       a75 + "\r\n " + a74 + "\r\n cd\r\n"},
      {"two_octet_letter_not_split", a74 + "\xC3\xA9", a74 + "\r\n \xC3\xA9\r\n"},
      {"three_octet_letter_not_split", a74 + "\xE2\x82\xAC", a74 + "\r\n \xE2\x82\xAC\r\n"},
      // U+0915 (Devanagari KA) starts with the smallest three-octet lead.
      {"three_octets_from_lead_e0_not_split", a74.substr(1) + "\xE0\xA4\x95",
       a74.substr(1) + "\r\n \xE0\xA4\x95\r\n"},
      {"three_octets_end_the_line_at_75", a74.substr(2) + "\xE0\xA4\x95",
       a74.substr(2) + "\xE0\xA4\x95\r\n"},
      {"empty", "", "\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(FoldICalendarLine(c.line), c.folded) << c.name;
}

TEST(CalendarExport, TextEscapesAndEncodings) {
  struct Case {
    const char* name;
    const char *text, *escaped;
  };
  const Case cases[] = {
      {"plain", "Istanbul / Turkey", "Istanbul / Turkey"},
      {"comma_semicolon", "A, B; C", "A\\, B\\; C"},
      {"backslash", "C:\\x", "C:\\\\x"},
      {"line_breaks", "a\r\nb\nc", "a\\nb\\nc"},
      {"quote_stays", "Lailatul-Me'rac", "Lailatul-Me'rac"},
      // RFC 5545 forbids control characters in TEXT: dropped.
      {"controls_dropped", "Ko\x01l\tn\x7F\x1B", "Koln"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeICalendarText(c.text), c.escaped) << c.name;

}

TEST(CalendarExport, CsvFieldQuoting) {
  struct Case {
    const char *name, *text, *field;
  };
  const Case cases[] = {
      {"plain", "04:12", "04:12"},       {"empty", "", ""},
      {"comma", "a,b", "\"a,b\""},       {"quote", "say \"hi\"", "\"say \"\"hi\"\"\""},
      {"line_break", "a\r\nb", "\"a\r\nb\""}, {"apostrophe", "A'rafa", "A'rafa"},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.name;
}

TEST(CalendarExport, CsvRows) {
  CalendarDay d;
  d.year = 2024;
  d.month = 4;
  d.day = 9;
  const int16_t minutes[10] = {250, 380, 420, 752, 780, 965, 1030, 1165, 1182, 1330};
  std::copy(minutes, minutes + 10, d.minutes);
  d.holyDay = "1. Day of Eid-al-Fitr";
  CalendarDay plain = d;
  plain.day = 10;
  plain.holyDay = "Odd, \"quoted\"";
  CalendarDay polar = plain;
  polar.day = 11;
  polar.holyDay = "";
  polar.held[kSunrise - 1] = polar.held[kMidDay - 1] = polar.held[kSunset - 1] = true;
  EXPECT_EQ(FormatCalendarCsv({d, plain, polar}),
            "DATE,FAJR,SUNRISE,ISHRAQ,MID-DAY,ZUHR,ASR-I,ASR-II,FADING,MAGHRIB,ISHA,HOLY DAY,"
            "HELD\r\n"
            "2024-04-09,04:10,06:20,07:00,12:32,13:00,16:05,17:10,19:25,19:42,22:10,"
            "1. Day of Eid-al-Fitr,\r\n"
            "2024-04-10,04:10,06:20,07:00,12:32,13:00,16:05,17:10,19:25,19:42,22:10,"
            "\"Odd, \"\"quoted\"\"\",\r\n"
            "2024-04-11,04:10,06:20,07:00,12:32,13:00,16:05,17:10,19:25,19:42,22:10,,"
            "SUNRISE MID-DAY MAGHRIB\r\n");
}

TEST(CalendarExport, EventsOnTheUtcTimeLine) {
  const CalcParams p = Berlin();
  const DaylightBetween rules(60, 0, 0);
  CalendarExportJob job = Job(p, rules, 2024, 2, 1);
  job.asr = kAsr2;
  CalendarDay d;
  d.year = 2024;
  d.month = 2;
  d.day = 29;  // a leap day: the all-day event ends on 1 March
  d.utcOffsetMinutes = 180;
  const int16_t minutes[10] = {61, 420, 480, 720, 725, 900, 960, 1000, 1010, 15};
  std::copy(minutes, minutes + 10, d.minutes);
  // ISHA at 00:15 after midnight, as the solver put it.
  const int32_t dayMinutes[10] = {61, 420, 480, 720, 725, 900, 960, 1000, 1010, 1455};
  std::copy(dayMinutes, dayMinutes + 10, d.dayMinutes);
  d.holyDay = "Lailatul-Qadr (R.27)";
  const std::string ics = FormatICalendar({d}, job);

  // FNV-1a of "Berlin / Germany", worked out by a separate implementation.
  const std::string place = "0f5b83cd@korvana.org";
  struct Case {
    const char *kind, *start, *summary;
  };
  const Case cases[] = {
      {"fajr", "20240228T220100Z", "FAJR"},        // 01:01 at UTC+3 is the day before in UTC
      {"sunrise", "20240229T040000Z", "SUNRISE"},
      {"zuhr", "20240229T090500Z", "ZUHR"},
      {"asr", "20240229T130000Z", "ASR-II"},       // the ASR in use, under the one key
      {"maghrib", "20240229T135000Z", "MAGHRIB"},
      {"isha", "20240229T211500Z", "ISHA"},        // 00:15 after midnight: 1 March local
  };
  for (const Case& c : cases) {
    const std::string uid = std::string("20240229-") + c.kind + "-" + place;
    EXPECT_EQ(EventValue(ics, uid, "DTSTART:"), c.start) << c.kind;
    EXPECT_EQ(EventValue(ics, uid, "SUMMARY:"), c.summary) << c.kind;
    EXPECT_EQ(EventValue(ics, uid, "DTSTAMP:"), "20240101T000000Z") << c.kind;
    // 2000-01-01 to 2024-01-01: 8766 days of 1440 minutes.
    EXPECT_EQ(EventValue(ics, uid, "SEQUENCE:"), "12623040") << c.kind;
    EXPECT_EQ(EventValue(ics, uid, "DESCRIPTION:"), "") << c.kind;
    EXPECT_EQ(EventValue(ics, uid, "LOCATION:"), "Berlin / Germany") << c.kind;
    // A short event, so that calendars show a span, not "06:40 -> 06:40".
    EXPECT_EQ(EventValue(ics, uid, "DURATION:"), "PT10M") << c.kind;
  }
  CalendarExportJob moments = job;
  moments.eventMinutes = 0;
  EXPECT_EQ(FormatICalendar({d}, moments).find("DURATION"), std::string::npos);
  // A FAJR the solver put before midnight (23:50) belongs to the evening
  // before: 28 February 23:50 at UTC+3. A held timing says so.
  CalendarDay early = d;
  early.minutes[0] = 1430;
  early.dayMinutes[0] = -10;
  early.held[0] = true;
  const std::string earlyIcs = FormatICalendar({early}, job);
  EXPECT_EQ(EventValue(earlyIcs, "20240229-fajr-" + place, "DTSTART:"), "20240228T205000Z");
  EXPECT_EQ(EventValue(earlyIcs, "20240229-fajr-" + place, "SUMMARY:"), "FAJR (held)");
  EXPECT_EQ(EventValue(earlyIcs, "20240229-fajr-" + place, "DESCRIPTION:").substr(0, 45),
            "The sun does not reach this timing's altitude");
  // The place moved by a hundredth of a degree is the same calendar.
  CalcParams moved = p;
  moved.latitude += 1;
  moved.longitude -= 1;
  CalendarExportJob movedJob = job;
  movedJob.params = &moved;
  EXPECT_EQ(EventValue(FormatICalendar({d}, movedJob), "20240229-zuhr-" + place, "DTSTART:"),
            "20240229T090500Z");

  const std::string holy = "20240229-holyday-" + place;
  EXPECT_EQ(EventValue(ics, holy, "DTSTART;VALUE=DATE:"), "20240229");
  EXPECT_EQ(EventValue(ics, holy, "DTEND;VALUE=DATE:"), "20240301");
  EXPECT_EQ(EventValue(ics, holy, "SUMMARY:"), "Lailatul-Qadr (R.27)");
  EXPECT_EQ(EventValue(ics, holy, "STATUS:"), "");
  // Where another Hijri calendar would have a holy day, its event is
  // cancelled; a day with none in any calendar has no holy-day event.
  CalendarDay gone = d;
  gone.holyDay = "";
  gone.holyDayElsewhere = true;
  const std::string goneIcs = FormatICalendar({gone}, job);
  EXPECT_EQ(EventValue(goneIcs, holy, "STATUS:"), "CANCELLED");
  EXPECT_EQ(EventValue(goneIcs, holy, "DTSTART;VALUE=DATE:"), "20240229");
  gone.holyDayElsewhere = false;
  EXPECT_EQ(FormatICalendar({gone}, job).find("holyday"), std::string::npos);

  // The place's name in UTF-8 whether the settings hold it in UTF-8 (the
  // Windows program's code page) or in Windows-1252 (older settings files),
  // each name converted on its own, control characters dropped.
  struct NameCase {
    const char *name, *city, *country, *location;
  };
  const NameCase names[] = {
      {"utf8", "K\xC3\xB6ln", "Germany", "K\xC3\xB6ln / Germany"},
      {"windows_1252", "K\xF6ln", "Germany", "K\xC3\xB6ln / Germany"},
      {"utf8_city_1252_country", "K\xC3\xB6ln", "\xD6sterreich", "K\xC3\xB6ln / \xC3\x96sterreich"},
      {"controls", "K\x01\xC3\xB6ln\r\n", "Ger\tmany\x7F", "K\xC3\xB6ln / Germany"},
  };
  for (const NameCase& c : names) {
    CalcParams named = p;
    named.cityName = c.city;
    named.countryName = c.country;
    CalendarExportJob namedJob = job;
    namedJob.params = &named;
    const std::string namedIcs = FormatICalendar({d}, namedJob);
    const std::string uid = "20240229-fajr-" + CalendarIdentity(named) + "@korvana.org";
    EXPECT_EQ(EventValue(namedIcs, uid, "LOCATION:"), c.location) << c.name;
    EXPECT_EQ(UnfoldedLines(namedIcs)[5], std::string("X-WR-CALNAME:Prayer Times ") + c.location)
        << c.name;
  }

  const std::vector<std::string> lines = UnfoldedLines(ics);
  EXPECT_EQ(lines.front(), "BEGIN:VCALENDAR");
  EXPECT_EQ(lines[1], "VERSION:2.0");
  EXPECT_EQ(lines.back(), "END:VCALENDAR");
  EXPECT_EQ(ics.substr(ics.size() - 2), "\r\n");
  // Every physical line within 75 octets, and no bare line feed.
  size_t start = 0;
  for (size_t stop; (stop = ics.find("\r\n", start)) != std::string::npos; start = stop + 2) {
    EXPECT_LE(stop - start, 75u) << ics.substr(start, stop - start);
    EXPECT_EQ(ics.substr(start, stop - start).find('\n'), std::string::npos);
  }
}

TEST(CalendarExport, AHeldTimingIsMarkedInTheChosenLanguage) {
  struct EnglishAfterwards {
    ~EnglishAfterwards() { UseLanguage(English()); }
  } restore;
  const CalcParams p = Berlin();
  const DaylightBetween rules(60, 0, 0);
  const CalendarExportJob job = Job(p, rules, 2024, 6, 1);
  CalendarDay d;
  d.year = 2024;
  d.month = 6;
  d.day = 21;
  d.utcOffsetMinutes = 120;
  const int16_t minutes[10] = {100, 290, 330, 790, 795, 1050, 1140, 1260, 1290, 1420};
  std::copy(minutes, minutes + 10, d.minutes);
  std::copy(minutes, minutes + 10, d.dayMinutes);
  d.held[kFajr - 1] = true;
  const std::string fajr = "20240621-fajr-0f5b83cd@korvana.org";
  const std::string sunrise = "20240621-sunrise-0f5b83cd@korvana.org";

  // Turkish, as po/tr.po has it; the comma of the description escaped.
  UseLanguage(*FindLanguage("tr"));
  const std::string turkish = FormatICalendar({d}, job);
  EXPECT_EQ(EventValue(turkish, fajr, "SUMMARY:"), "İMSAK (sınır değer)");
  EXPECT_EQ(EventValue(turkish, fajr, "DESCRIPTION:"),
            "Güneş bu gün bu vaktin yüksekliğine ulaşmıyor: gösterilen saat\\, hesaplamanın "
            "vakti tuttuğu sınırdır.");
  EXPECT_EQ(EventValue(turkish, sunrise, "SUMMARY:"), "GÜNEŞ");
  EXPECT_EQ(EventValue(turkish, sunrise, "DESCRIPTION:"), "");
  // A holy day another Hijri calendar had here is cancelled by its name.
  CalendarDay gone = d;
  gone.holyDayElsewhere = true;
  EXPECT_EQ(EventValue(FormatICalendar({gone}, job), "20240621-holyday-0f5b83cd@korvana.org",
                       "SUMMARY:"),
            "Mübarek gün yok");

  // The console chooses no language: English.
  UseLanguage(English());
  const std::string english = FormatICalendar({d}, job);
  EXPECT_EQ(EventValue(english, fajr, "SUMMARY:"), "FAJR (held)");
  EXPECT_EQ(EventValue(FormatICalendar({gone}, job), "20240621-holyday-0f5b83cd@korvana.org",
                       "SUMMARY:"),
            "No holy day");
  EXPECT_EQ(EventValue(english, fajr, "DESCRIPTION:"),
            "The sun does not reach this timing's altitude on this day: the time is the limit "
            "the calculation holds it at.");
}

TEST(CalendarExport, DaysOfTheRange) {
  const CalcParams p = Berlin();
  const DaylightBetween rules(60, 0, 0);
  struct Case {
    const char* name;
    int year, month, months;
    size_t days;
    const char* last;  // YYYY-MM-DD
  };
  const Case cases[] = {
      {"leap_february", 2024, 2, 1, 29, "2024-02-29"},
      {"common_february", 2023, 2, 1, 28, "2023-02-28"},
      {"across_new_year", 2023, 12, 2, 62, "2024-01-31"},
      {"a_year_from_march", 2024, 3, 12, 365, "2025-02-28"},
      {"ends_with_2099", 2099, 11, 12, 61, "2099-12-31"},
  };
  for (const Case& c : cases) {
    AstroState engine;
    const std::vector<CalendarDay> days =
        CollectCalendarDays(engine, Job(p, rules, c.year, c.month, c.months));
    ASSERT_EQ(days.size(), c.days) << c.name;
    char last[16];
    std::snprintf(last, sizeof last, "%04d-%02d-%02d", days.back().year, days.back().month,
                  days.back().day);
    EXPECT_STREQ(last, c.last) << c.name;
  }
}

TEST(CalendarExport, DaylightSavingMovesTheClockNotTheMoment) {
  // Daylight saving from 31 March 2024: that day's timings are an hour later
  // on the local clock than without it, and at the same UTC moments.
  const CalcParams p = Berlin();
  const DaylightBetween summer(60, 20240331, 20241027);
  const DaylightBetween winter(60, 0, 0);
  AstroState a, b;
  const std::vector<CalendarDay> withDst = CollectCalendarDays(a, Job(p, summer, 2024, 3, 1));
  const std::vector<CalendarDay> without = CollectCalendarDays(b, Job(p, winter, 2024, 3, 1));
  ASSERT_EQ(withDst.size(), 31u);
  EXPECT_EQ(withDst[29].utcOffsetMinutes, 60);  // 30 March
  EXPECT_EQ(withDst[30].utcOffsetMinutes, 120);  // 31 March
  for (int kind = kFajr; kind <= kIsha; ++kind) {
    EXPECT_EQ(withDst[29].minutes[kind - 1], without[29].minutes[kind - 1]) << kind;
    EXPECT_EQ(withDst[30].minutes[kind - 1], without[30].minutes[kind - 1] + 60) << kind;
  }
  const std::string summerIcs = FormatICalendar(withDst, Job(p, summer, 2024, 3, 1));
  const std::string winterIcs = FormatICalendar(without, Job(p, winter, 2024, 3, 1));
  for (const char* kind : {"fajr", "sunrise", "zuhr", "asr", "maghrib", "isha"}) {
    const std::string uid = std::string("20240331-") + kind + "-0f5b83cd@korvana.org";
    EXPECT_FALSE(EventValue(summerIcs, uid, "DTSTART:").empty()) << kind;
    EXPECT_EQ(EventValue(summerIcs, uid, "DTSTART:"), EventValue(winterIcs, uid, "DTSTART:"))
        << kind;
  }
}

// The sun's upper transit on a date in UTC minutes after that date's
// midnight: 720 - 4 x longitude - the equation of time, by the NOAA series
// (Spencer's, within about a minute). A computation apart from the engine's.
double ReferenceTransitUtcMinutes(int year, int month, int day, double longitudeDegrees) {
  static const int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const int dayOfYear = kBefore[month - 1] + day + (month > 2 && year % 4 == 0 ? 1 : 0);
  const double pi = 3.141592653589793;
  const double g = 2 * pi / (year % 4 == 0 ? 366 : 365) * (dayOfYear - 1);
  const double equation = 229.18 * (0.000075 + 0.001868 * std::cos(g) - 0.032077 * std::sin(g) -
                                    0.014615 * std::cos(2 * g) - 0.040849 * std::sin(2 * g));
  return 720 - 4 * longitudeDegrees - equation;
}

// Days from 2000-01-01 to a civil date (proleptic Gregorian).
int DaysFrom2000(int year, int month, int day) {
  const int y = month <= 2 ? year - 1 : year;
  const int era = y / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 730425;
}

// Each event's DTSTART ("YYYYMMDDTHHMMSSZ") by UID.
std::map<std::string, std::string> StartsByUid(const std::string& ics) {
  std::map<std::string, std::string> starts;
  std::string uid;
  for (const std::string& line : UnfoldedLines(ics)) {
    if (line.rfind("UID:", 0) == 0) uid = line.substr(4);
    if (line.rfind("DTSTART:", 0) == 0) starts[uid] = line.substr(8);
  }
  return starts;
}

TEST(CalendarExport, PolarDaysOnTheirDates) {
  // A year at Tromso and at Longyearbyen, every mode: each event's UTC
  // moment shows `times`' minute on the day's clock, and lies on its side of
  // that day's transit: FAJR and SUNRISE within the 720 minutes before it,
  // ASR, MAGHRIB and ISHA within the 720 after it, ZUHR just after it. The
  // margin covers the margins (at most 10 minutes) and the reference's minute.
  constexpr double kMarginMinutes = 15;
  struct Place {
    const char* name;
    int latitude, longitude;
  };
  const Place places[] = {{"tromso", 6965, 1896}, {"longyearbyen", 7800, 1563}};
  const DaylightBetween rules(60, 0, 0);
  struct Kind {
    const char* key;
    int kind;
    double from, to;  // minutes from the reference transit
  };
  const Kind kinds[] = {{"fajr", kFajr, -720, 0},   {"sunrise", kSunrise, -720, 0},
                        {"zuhr", kZuhr, 0, 7},      {"asr", kAsr1, 0, 720},
                        {"maghrib", kSunset, 0, 720}, {"isha", kIsha, 0, 720}};
  for (const Place& place : places) {
    for (int16_t mode = 0; mode <= 5; ++mode) {
      CalcParams p = Berlin();
      p.latitude = place.latitude;
      p.longitude = place.longitude;
      p.windowsDaylightSaving = 0;
      p.calcMode = mode;
      AstroState engine;
      PushCalcParams(p, engine, {});
      const CalendarExportJob job = Job(p, rules, 2024, 1, 12);
      const std::vector<CalendarDay> days = CollectCalendarDays(engine, job);
      const std::map<std::string, std::string> starts = StartsByUid(FormatICalendar(days, job));
      const std::string identity = "-" + CalendarIdentity(p) + "@korvana.org";
      int wrong = 0;
      for (const CalendarDay& d : days) {
        AstroState times;  // a fresh engine, as `korvana-cli times` sets it up
        PushCalcParams(p, times, {});
        SetLocation(times, static_cast<int16_t>(p.latitude), static_cast<int16_t>(p.longitude), 60);
        SetDate(times, static_cast<int16_t>(d.day), static_cast<int16_t>(d.month),
                static_cast<int16_t>(d.year));
        const double transit =
            ReferenceTransitUtcMinutes(d.year, d.month, d.day, place.longitude / 100.0);
        char date[16];
        std::snprintf(date, sizeof date, "%04d%02d%02d", d.year, d.month, d.day);
        for (const Kind& k : kinds) {
          std::string uid = date;  // appended piece by piece: GCC 12 warns on a + chain here
          uid.append("-").append(k.key).append(identity);
          const auto found = starts.find(uid);
          ASSERT_NE(found, starts.end()) << date << k.key;
          const std::string& t = found->second;
          const int utc = (DaysFrom2000(std::stoi(t.substr(0, 4)), std::stoi(t.substr(4, 2)),
                                        std::stoi(t.substr(6, 2))) -
                           DaysFrom2000(d.year, d.month, d.day)) * 1440 +
                          std::stoi(t.substr(9, 2)) * 60 + std::stoi(t.substr(11, 2));
          const int label = ((utc + 60) % 1440 + 1440) % 1440;
          const bool onTimes = label == GetPrayerTime(times, k.kind);
          const bool onSide = utc >= transit + k.from - kMarginMinutes &&
                              utc <= transit + k.to + kMarginMinutes;
          if ((!onTimes || !onSide) && ++wrong <= 3) {
            ADD_FAILURE() << place.name << " mode " << mode << " " << date << " " << k.key
                          << ": " << t << ", times " << GetPrayerTime(times, k.kind)
                          << ", reference transit " << transit << " min UTC";
          }
        }
      }
      EXPECT_EQ(wrong, 0) << place.name << " mode " << mode;
    }
  }
}

TEST(CalendarExport, WrittenWholeOrNotAtAll) {
  testing::TempFolder folder;
  const CalcParams p = Berlin();
  const DaylightBetween rules(60, 0, 0);
  AstroState engine;
  int32_t countdown = 3;
  const std::string path = (folder.path() / "korvana.ics").string();
  ASSERT_TRUE(WriteCalendarExport(path, CalendarFormat::kICalendar, engine,
                                  Job(p, rules, 2024, 1, 1), &countdown));
  EXPECT_EQ(countdown, 0);
  EXPECT_EQ(testing::ReadBytes(path).substr(0, 17), "BEGIN:VCALENDAR\r\n");
  EXPECT_FALSE(WriteCalendarExport((folder.path() / "missing" / "korvana.csv").string(),
                                   CalendarFormat::kCsv, engine, Job(p, rules, 2024, 1, 1),
                                   nullptr));
}

TEST(CalendarExport, EventMinutesFromTheSettings) {
  struct Case {
    const char* name;
    const char* ini;
    int minutes;
  };
  const Case cases[] = {
      {"missing_key_is_ten", "[Options]\r\nmessages=2\r\n", 10},
      {"own_value", "[Options]\r\nCalendar Event Minutes=25\r\n", 25},
      {"zero_for_moments", "[Options]\r\nCalendar Event Minutes=0\r\n", 0},
      {"negative_held_at_zero", "[Options]\r\nCalendar Event Minutes=-5\r\n", 0},
      {"long_held_at_four_hours", "[Options]\r\nCalendar Event Minutes=1000\r\n", 240},
  };
  testing::TempFolder folder;
  for (const Case& c : cases) {
    EXPECT_EQ(ReadCalendarEventMinutes(folder.Write("k.ini", c.ini)), c.minutes) << c.name;
  }
}

}  // namespace
}  // namespace korvana
