// The iCalendar form of the calendar export (RFC 5545).

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/local_clock.h"
#include "reports/calendar_export.h"
#include "settings/text_encoding.h"
#include "text/translate.h"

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

// The SUMMARY of a timing's event, escaped: its name in the chosen language
// (English in the console), marked when the timing is held.
std::string EventName(int kind, bool held) {
  const char* name = Tr(TimingNames[kind - 1]);
  if (!held) return EscapeICalendarText(name);
  char text[256];  // room for a name and the mark in any script
  std::snprintf(text, sizeof text, Tr("%s (held)"), name);
  return EscapeICalendarText(text);
}

// The DESCRIPTION of a held timing's event, escaped.
std::string HeldDescription() {
  return EscapeICalendarText(
      Tr("The sun does not reach this timing's altitude on this day: the time is the limit the "
         "calculation holds it at."));
}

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

// The timing's moment in UTC: the day's local midnight, the minutes the
// solver put it from there (on either side of midnight) and the day's zone.
std::string TimingStamp(const CalendarDay& d, int kind) {
  LocalDateTime t;
  t.year = static_cast<uint16_t>(d.year);
  t.month = static_cast<uint16_t>(d.month);
  t.day = static_cast<uint16_t>(d.day);
  return UtcStamp(LocalFileTime(t) +
                  (static_cast<int64_t>(d.dayMinutes[kind - 1]) - d.utcOffsetMinutes) *
                      kTicksPerMinute);
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::string WithoutControls(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (!IsControl(static_cast<unsigned char>(c))) out += c;
  return out;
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
    } else if (IsControl(static_cast<unsigned char>(c))) {
      // RFC 5545 allows no other control character in TEXT.
    } else {
      out += c;
    }
  }
  return out;
}

std::string CalendarPlaceName(const CalcParams& params) {
  // Each name on its own: a UTF-8 city beside a Windows-1252 country would
  // make the pair invalid UTF-8 and turn both into Windows-1252 letters.
  return WithoutControls(TextAsUtf8(params.cityName)) + " / " +
         WithoutControls(TextAsUtf8(params.countryName));
}

std::string CalendarIdentity(const CalcParams& params) {
  uint32_t hash = 2166136261u;  // FNV-1a, 32 bits
  for (const char c : CalendarPlaceName(params)) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash));
  return text;
}

int64_t CalendarSequence(int64_t stampUnixSeconds) {
  constexpr int64_t k2000UnixSeconds = 946684800;
  return stampUnixSeconds < k2000UnixSeconds ? 0 : (stampUnixSeconds - k2000UnixSeconds) / 60;
}

std::string FormatICalendar(const std::vector<CalendarDay>& days, const CalendarExportJob& job) {
  const CalcParams& p = *job.params;
  const EventKind kinds[] = {{kFajr, "fajr"},       {kSunrise, "sunrise"}, {kZuhr, "zuhr"},
                             {job.asr, "asr"},      {kSunset, "maghrib"}, {kIsha, "isha"}};
  // Appended piece by piece: "-" + std::string trips GCC 12's -Wrestrict at -O3.
  std::string identity = "-";
  identity += CalendarIdentity(p);
  identity += "@korvana.org";
  const std::string location = EscapeICalendarText(CalendarPlaceName(p));
  const std::string stamp =
      "DTSTAMP:" + UtcStamp((job.stampUnixSeconds + kFileTimeTo1970Seconds) * kTicksPerSecond);
  const std::string sequence = "SEQUENCE:" + std::to_string(CalendarSequence(job.stampUnixSeconds));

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
      const bool held = d.held[k.kind - 1];
      AddLine(out, "UID:" + date + "-" + k.key + identity);
      AddLine(out, stamp);
      AddLine(out, sequence);
      AddLine(out, "DTSTART:" + TimingStamp(d, k.kind));
      if (job.eventMinutes > 0) AddLine(out, "DURATION:PT" + std::to_string(job.eventMinutes) + "M");
      AddLine(out, "SUMMARY:" + EventName(k.kind, held));
      if (held) AddLine(out, "DESCRIPTION:" + HeldDescription());
      AddLine(out, "LOCATION:" + location);
      AddLine(out, "TRANSP:TRANSPARENT");
      AddLine(out, "END:VEVENT");
    }
    if (d.holyDay.empty() && !d.holyDayElsewhere) continue;
    AddLine(out, "BEGIN:VEVENT");
    AddLine(out, "UID:" + date + "-holyday" + identity);
    AddLine(out, stamp);
    AddLine(out, sequence);
    AddLine(out, "DTSTART;VALUE=DATE:" + date);
    AddLine(out, "DTEND;VALUE=DATE:" + NextDateValue(d));
    if (d.holyDay.empty()) {
      // A holy day an export with another Hijri calendar put here is gone.
      AddLine(out, "SUMMARY:" + EscapeICalendarText(TextAsUtf8(Tr("No holy day"))));
      AddLine(out, "STATUS:CANCELLED");
    } else {
      AddLine(out, "SUMMARY:" + EscapeICalendarText(TextAsUtf8(Tr(d.holyDay.c_str()))));
    }
    AddLine(out, "TRANSP:TRANSPARENT");
    AddLine(out, "END:VEVENT");
  }
  AddLine(out, "END:VCALENDAR");
  return out;
}

}  // namespace korvana
