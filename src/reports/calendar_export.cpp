/*
 * Builds the calendar export. CollectCalendarDays moves the engine to each date of the range as
 * the reports do and records that day's offset, timings and holy day; WriteCalendarExport formats
 * the list as iCalendar or CSV and replaces the file. The search for holy days in other Hijri
 * calendars switches the engine's calendar and restores it before the next day.
 */
#include "reports/calendar_export.h"

#include <algorithm>
#include <initializer_list>

#include "engine/hijri.h"
#include "reports/day_timings.h"
#include "platform/file_replace.h"
#include "reports/timetable_report.h"
#include "settings/ini_file.h"

namespace korvana {
namespace {

constexpr int kReportTickHold = 9;  // ticks the scheduler keeps off the engine
constexpr int kLastYear = 2099;     // the engine's calendar ends here

// Whether any Hijri calendar with any adjustment puts a holy day on the
// engine's date; the engine keeps its own calendar.
bool HolyDayInAnyCalendar(AstroState& engine) {
  const int16_t calendar = engine.hijriCalendar;
  const int16_t adjustment = engine.hijriAdjustment;
  bool found = false;
  for (const int16_t kind : {kHijriAstronomical, kHijriUmmAlQura}) {
    // Every adjustment in -kHijriAdjustmentLimit..kHijriAdjustmentLimit is tried for each kind;
    // once a holy day is found, every remaining inner loop ends at once.
    for (int days = -kHijriAdjustmentLimit; days <= kHijriAdjustmentLimit && !found; ++days) {
      SetHijriCalendar(engine, kind, static_cast<int16_t>(days));
      const char* name = GetHolyDayName(engine);
      found = name != nullptr && *name != '\0';
    }
  }
  // Needed because CollectCalendarDays goes on with the same engine and reads its holy day for
  // later dates.
  SetHijriCalendar(engine, calendar, adjustment);
  return found;
}

}  // namespace

std::vector<CalendarDay> CollectCalendarDays(AstroState& engine, const CalendarExportJob& job) {
  std::vector<CalendarDay> days;
  int year = job.year;
  int month = job.month;
  // Ends after job.months months or after December 2099, whichever comes first.
  for (int n = 0; n < job.months && year <= kLastYear; ++n) {
    const int length = ReportDaysInMonth(year, month);
    for (int day = 1; day <= length; ++day) {
      MoveToReportDay(engine, *job.params, *job.systemZone, year, month, day, job.placeZone);
      CalendarDay d;
      d.year = year;
      d.month = month;
      d.day = day;
      // The offset MoveToReportDay just set, daylight saving included; FormatICalendar turns
      // dayMinutes into UTC with it.
      d.utcOffsetMinutes = engine.timeZone;
      const DayTimings timings =
          SolveDayTimings(engine, *job.params, *job.systemZone, year, month, day);
      std::copy(timings.minutes, timings.minutes + 10, d.minutes);
      std::copy(timings.dayMinutes, timings.dayMinutes + 10, d.dayMinutes);
      std::copy(timings.held, timings.held + 10, d.held);
      // Through the engine's own holy-day rule, so that the Hijri calendar
      // in use decides here as in the holy days report.
      const char* holyDay = GetHolyDayName(engine);
      if (holyDay != nullptr) d.holyDay = holyDay;
      // Only days without a holy day are searched, since only those can carry a cancelling event.
      if (d.holyDay.empty()) d.holyDayElsewhere = HolyDayInAnyCalendar(engine);
      days.push_back(std::move(d));
    }
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return days;
}

int ReadCalendarEventMinutes(const std::string& iniPath) {
  const int minutes = ReadIniInt(iniPath, kOptionsSection, kCalendarEventMinutesKey,
                                 kDefaultCalendarEventMinutes);
  // Clamped into range: -5 gives 0, 300 gives 240.
  return minutes < 0 ? 0 : minutes > kMaxCalendarEventMinutes ? kMaxCalendarEventMinutes : minutes;
}

bool WriteCalendarExport(const std::string& path, CalendarFormat format, AstroState& engine,
                         const CalendarExportJob& job, int32_t* tickCountdown) {
  if (tickCountdown != nullptr && *tickCountdown < kReportTickHold) *tickCountdown = kReportTickHold;
  const std::vector<CalendarDay> days = CollectCalendarDays(engine, job);
  const std::string bytes = format == CalendarFormat::kICalendar ? FormatICalendar(days, job)
                                                                 : FormatCalendarCsv(days);
  const bool written = ReplaceFileContents(path, bytes);
  if (tickCountdown != nullptr) *tickCountdown = 0;
  return written;
}

}  // namespace korvana
