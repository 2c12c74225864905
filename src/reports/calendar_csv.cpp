// The CSV form of the calendar export (RFC 4180).

#include <cstdio>

#include "reports/calendar_export.h"
#include "settings/text_encoding.h"
#include "text/translate.h"

namespace korvana {

std::string CsvField(std::string_view text) {
  // Text without comma, quote or line break goes out as is; otherwise it is wrapped in quotes with
  // each inner quote doubled, so a"b becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string FormatCalendarCsv(const std::vector<CalendarDay>& days) {
  std::string out = "DATE";
  for (const char* name : TimingNames) {
    out += ',';
    out += CsvField(name);
  }
  out += ",HOLY DAY,HELD\r\n";
  for (const CalendarDay& d : days) {
    char field[16];
    std::snprintf(field, sizeof field, "%04d-%02d-%02d", d.year, d.month, d.day);
    out += field;
    for (const int16_t minutes : d.minutes) {
      // Minutes are 0..1439 per CalendarDay, so the hour stays 00..23; 1125 prints 18:45.
      std::snprintf(field, sizeof field, ",%02d:%02d", minutes / 60, minutes % 60);
      out += field;
    }
    out += ',';
    // The holy day is translated and converted to UTF-8 before quoting.
    out += CsvField(TextAsUtf8(Tr(d.holyDay.c_str())));
    out += ',';
    bool first = true;
    // Held timings as their untranslated names, blank-separated, with no blank before the first.
    for (int i = 0; i < 10; ++i) {
      if (!d.held[i]) continue;
      if (!first) out += ' ';
      out += TimingNames[i];
      first = false;
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace korvana
