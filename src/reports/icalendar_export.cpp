// The iCalendar form of the calendar export (RFC 5545).

#include <cstdio>
#include <cstdlib>

#include "platform/local_clock.h"
#include "reports/calendar_export.h"
#include "settings/text_encoding.h"

namespace korvana {
namespace {

constexpr size_t kMaxLineOctets = 75;  // RFC 5545 3.1, the line break excluded
constexpr int64_t kTicksPerMinute = 600000000;  // 100-ns units
// Seconds from 1601-01-01 (the file-time epoch) to 1970-01-01, both UTC.
constexpr int64_t kFileTimeTo1970Seconds = 11644473600;
constexpr int64_t kTicksPerSecond = 10000000;

// The events of a day besides the holy day: the prayers and sunrise. `key`
// names the kind in the UID; the ASR's key is the same for ASR-I and
// ASR-II, so switching `Use Asr-II` updates the events.
struct EventKind {
  int kind;
  const char* key;
};

// Octets of the UTF-8 sequence that starts with `lead` (1 for a stray
// continuation byte, so that folding always moves on).
size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// "YYYYMMDDTHHMMSSZ" of a UTC moment given as a file time.
std::string UtcStamp(int64_t fileTime) {
  const LocalDateTime t = FromLocalFileTime(fileTime);
  char text[40];
  std::snprintf(text, sizeof text, "%04u%02u%02uT%02u%02u%02uZ", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

std::string DateValue(int year, int month, int day) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
  return text;
}

// The day after a civil date, as "YYYYMMDD".
std::string NextDateValue(const CalendarDay& d) {
  LocalDateTime t;
  t.year = static_cast<uint16_t>(d.year);
  t.month = static_cast<uint16_t>(d.month);
  t.day = static_cast<uint16_t>(d.day);
  const LocalDateTime next = FromLocalFileTime(LocalFileTime(t) + 1440 * kTicksPerMinute);
  return DateValue(next.year, next.month, next.day);
}

// The timing's moment in UTC. A timing the engine gives on the far side of
// midnight (an ISHA after it, a FAJR before it, at high latitudes) belongs
// to the neighbouring date: ZUHR, always near noon, tells which side.
std::string TimingStamp(const CalendarDay& d, int kind) {
  int minutes = d.minutes[kind - 1];
  const int zuhr = d.minutes[kZuhr - 1];
  if (kind > kZuhr && minutes < zuhr) minutes += kMinutesPerDay;
  if (kind < kZuhr && minutes > zuhr) minutes -= kMinutesPerDay;
  LocalDateTime t;
  t.year = static_cast<uint16_t>(d.year);
  t.month = static_cast<uint16_t>(d.month);
  t.day = static_cast<uint16_t>(d.day);
  return UtcStamp(LocalFileTime(t) + (minutes - d.utcOffsetMinutes) * kTicksPerMinute);
}

// "41.01N-28.97E": the place in the UIDs, to the hundredth of a degree.
std::string PlaceKey(const CalcParams& p) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%02d%c-%d.%02d%c", std::abs(p.latitude) / 100,
                std::abs(p.latitude) % 100, p.latitude >= 0 ? 'N' : 'S',
                std::abs(p.longitude) / 100, std::abs(p.longitude) % 100,
                p.longitude >= 0 ? 'E' : 'W');
  return text;
}

void AddLine(std::string& out, std::string_view line) { out += FoldICalendarLine(line); }

}  // namespace

std::string FoldICalendarLine(std::string_view line) {
  std::string out;
  out.reserve(line.size() + line.size() / kMaxLineOctets * 3 + 2);
  size_t width = 0;
  for (size_t i = 0; i < line.size();) {
    size_t length = Utf8SequenceLength(static_cast<unsigned char>(line[i]));
    if (length > line.size() - i) length = line.size() - i;
    if (width + length > kMaxLineOctets) {
      out += "\r\n ";
      width = 1;
    }
    out.append(line.substr(i, length));
    width += length;
    i += length;
  }
  out += "\r\n";
  return out;
}

std::string EscapeICalendarText(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' || c == ';' || c == ',') {
      out += '\\';
      out += c;
    } else if (c == '\r' || c == '\n') {
      out += "\\n";
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::string FormatICalendar(const std::vector<CalendarDay>& days, const CalendarExportJob& job) {
  const CalcParams& p = *job.params;
  const EventKind kinds[] = {{kFajr, "fajr"},       {kSunrise, "sunrise"}, {kZuhr, "zuhr"},
                             {job.asr, "asr"},      {kSunset, "maghrib"}, {kIsha, "isha"}};
  const std::string place = PlaceKey(p);
  const std::string location =
      EscapeICalendarText(TextAsUtf8(p.cityName + " / " + p.countryName));
  const std::string stamp =
      "DTSTAMP:" + UtcStamp((job.stampUnixSeconds + kFileTimeTo1970Seconds) * kTicksPerSecond);

  std::string out;
  out.reserve(days.size() * 1600);
  AddLine(out, "BEGIN:VCALENDAR");
  AddLine(out, "VERSION:2.0");
  AddLine(out, "PRODID:-//Korvana//Prayer Times//EN");
  AddLine(out, "CALSCALE:GREGORIAN");
  AddLine(out, "METHOD:PUBLISH");
  AddLine(out, "X-WR-CALNAME:Prayer Times " + location);
  for (const CalendarDay& d : days) {
    const std::string date = DateValue(d.year, d.month, d.day);
    for (const EventKind& k : kinds) {
      AddLine(out, "BEGIN:VEVENT");
      AddLine(out, "UID:" + date + "-" + k.key + "-" + place + "@korvana.org");
      AddLine(out, stamp);
      AddLine(out, "DTSTART:" + TimingStamp(d, k.kind));
      if (job.eventMinutes > 0) AddLine(out, "DURATION:PT" + std::to_string(job.eventMinutes) + "M");
      AddLine(out, std::string("SUMMARY:") + TimingNames[k.kind - 1]);
      AddLine(out, "LOCATION:" + location);
      AddLine(out, "TRANSP:TRANSPARENT");
      AddLine(out, "END:VEVENT");
    }
    if (d.holyDay.empty()) continue;
    AddLine(out, "BEGIN:VEVENT");
    AddLine(out, "UID:" + date + "-holyday-" + place + "@korvana.org");
    AddLine(out, stamp);
    AddLine(out, "DTSTART;VALUE=DATE:" + date);
    AddLine(out, "DTEND;VALUE=DATE:" + NextDateValue(d));
    AddLine(out, "SUMMARY:" + EscapeICalendarText(TextAsUtf8(d.holyDay)));
    AddLine(out, "TRANSP:TRANSPARENT");
    AddLine(out, "END:VEVENT");
  }
  AddLine(out, "END:VCALENDAR");
  return out;
}

}  // namespace korvana
