/*
 * Writes the timetable report: a yearly job gives twelve month blocks, a monthly one a month block
 * followed by sun and moon azimuth tables. Every day step goes through MoveToReportDay, which sets
 * the engine's date and then its location with the offset ReportZoneOnDate gives for that date, so
 * each day is computed at the zone in force then. The calendar export uses the same two functions.
 * WriteTimetableReport keeps the scheduler off the engine while it formats and writes.
 */
#include "reports/timetable_report.h"

#include <cstdlib>

#include "engine/geomagnetic.h"
#include "engine/moon.h"
#include "engine/prayer_times.h"
#include "engine/sun.h"
#include "platform/file_replace.h"
#include "reports/day_timings.h"
#include "reports/report_text.h"
#include "settings/text_encoding.h"

namespace korvana {
namespace {

// The daylight shift assumed for the place when no place zone is known.
constexpr int kDaylightSavingMinutes = 60;  // the "DLS" setting's hour
constexpr int kReportTickHold = 9;          // ticks the scheduler keeps off the engine

// Clock hours of the two azimuth tables.
constexpr int kSunHours[9] = {4, 6, 8, 10, 12, 14, 16, 18, 20};
constexpr int kMoonHours[9] = {0, 2, 4, 6, 8, 16, 18, 20, 22};

// The day step of every table: the engine on the day, at the day's zone.
void MoveToDay(AstroState& engine, const TimetableReportJob& job, int month, int day) {
  MoveToReportDay(engine, *job.params, *job.systemZone, job.year, month, day, job.placeZone);
}

std::string DaylightSavingText(const TimetableReportJob& job) {
  // System rules come first when Windows DLS is on, then a known place zone with daylight saving
  // on; otherwise a plain Yes or No.
  if (job.params->windowsDaylightSaving) return "System (" + job.systemZone->Name() + ")";
  if (job.placeZone != nullptr && job.params->daylightSaving)
    return "City (" + job.placeZone->Name() + ")";
  return job.params->daylightSaving ? "Yes" : "No";
}

void AppendMonthBlock(std::string& text, AstroState& engine, const TimetableReportJob& job,
                      int month) {
  const CalcParams& p = *job.params;
  // The header's qibla and compass drift are those of the month's first day.
  MoveToDay(engine, job, month, 1);
  // The header's TIME ZONE shows the standard offset of the 1st, without daylight minutes.
  const ReportDayZone zone = ReportZoneOnDate(p, *job.systemZone, job.year, month, 1, job.placeZone);

  text += "\n\n";
  // The report is Windows-1252 text whatever form the names came in.
  AppendFormat(text, "\n\n\n\t\t\tCITY\t\t: %s / %s", TextAsWindows1252(p.cityName).c_str(),
               TextAsWindows1252(p.countryName).c_str());
  // Coordinates are held in hundredths of a degree: -3350 prints 33.50 followed by SOUTH.
  AppendFormat(text, "\n\n\t\t\tLATITUDE\t: %5.02f\260 ", std::abs(p.latitude) / 100.0);
  text += p.latitude >= 0 ? "NORTH" : "SOUTH";
  AppendFormat(text, "\n\t\t\tLONGITUDE\t: %5.02f\260 ", std::abs(p.longitude) / 100.0);
  text += p.longitude >= 0 ? "EAST" : "WEST";
  // Minutes become signed decimal hours: 330 prints +5.50.
  AppendFormat(text, "\n\t\t\tTIME ZONE\t: %+5.2f", zone.standardOffsetMinutes / 60.0);
  AppendFormat(text, "\n\t\t\tDATE\t\t: %s %d", MonthName(static_cast<int16_t>(month)), job.year);
  AppendFormat(text, "\n\t\t\tDAYLIGHT SAVING\t: %s", DaylightSavingText(job).c_str());
  AppendFormat(text, "\n\n\t\t\tQIBLA ANGLE\t: %5.1f\260", GetQiblaAngle(engine) / 10.0);
  AppendFormat(text, "\n\t\t\tCOMPASS DRIFT\t: %5.1f\260",
               GetMagneticDeclination(engine, engine.sightAltitude) / 10.0);
  if (engine.MagneticDataValid == 0) text += " (approx.)";
  text +=
      "\n\n\n DAY   FAJR  SUNRISE ISHRAQ MID-DAY  ZUHR   ASR-I  ASR-II  FADING MAGHRIB  ISHA\n"
      " ---   -----  -----   -----  -----   -----  -----   -----  -----   -----  -----\n";

  const int days = ReportDaysInMonth(job.year, month);
  for (int day = 1; day <= days; ++day) {
    MoveToDay(engine, job, month, day);
    const DayTimings timings = SolveDayTimings(engine, p, *job.systemZone, job.year, month, day);
    AppendFormat(text, "\n %2d. ", day);
    for (int kind = kFajr; kind <= kIsha; ++kind) {
      const int minutes = timings.minutes[kind - 1];
      AppendFormat(text, "  %02d:%02d", minutes / 60, minutes % 60);
      // An extra blank after SUNRISE, MID-DAY, ASR-I and FADING lines the values up under the
      // header's wider gaps.
      if (kind == kSunrise || kind == kMidDay || kind == kAsr1 || kind == kFading) text += ' ';
    }
  }
  text += '\f';
}

void AppendAzimuthTable(std::string& text, AstroState& engine, const TimetableReportJob& job,
                        bool moon) {
  text += moon ? "\n\n\n\t\t\t\tMOON AZIMUTH ANGLE" : "\n\n\n\t\t\t\tSUN AZIMUTH ANGLE";
  text += moon ? "\n\n\n DAY     00:00   02:00   04:00   06:00   08:00   16:00   18:00   20:00   22:00\n"
               : "\n\n\n DAY     04:00   06:00   08:00   10:00   12:00   14:00   16:00   18:00   20:00\n";
  text += " ---     -----   -----   -----   -----   -----   -----   -----   -----   -----\n";
  const int* hours = moon ? kMoonHours : kSunHours;
  const int days = ReportDaysInMonth(job.year, job.month);
  for (int day = 1; day <= days; ++day) {
    MoveToDay(engine, job, job.month, day);
    AppendFormat(text, "\n %2d. ", day);
    for (int i = 0; i < 9; ++i) {
      // Only the clock time changes per column; the date and zone stay as MoveToDay set them.
      SetTime(engine, static_cast<int16_t>(hours[i]), 0);
      const int azimuth = moon ? GetMoonAzimuth(engine) : GetSunAzimuth(engine);
      AppendFormat(text, "     %03d", azimuth / 10);
    }
  }
  text += '\f';
}

}  // namespace

int ReportDaysInMonth(int year, int month) {
  // February gains a day in years divisible by 4, which matches the leap rule throughout
  // 1901..2099.
  return CumulativeDays[month] - CumulativeDays[month - 1] + (month == 2 && year % 4 == 0 ? 1 : 0);
}

void MoveToReportDay(AstroState& engine, const CalcParams& params, const TimeZoneRules& systemZone,
                     int year, int month, int day, const TimeZoneRules* placeZone) {
  SetDate(engine, static_cast<int16_t>(day), static_cast<int16_t>(month),
          static_cast<int16_t>(year));
  const ReportDayZone zone = ReportZoneOnDate(params, systemZone, year, month, day, placeZone);
  // The engine takes the standard and daylight minutes as one offset, e.g. 60 + 60 gives 120.
  SetLocation(engine, static_cast<int16_t>(params.latitude), static_cast<int16_t>(params.longitude),
              static_cast<int16_t>(zone.standardOffsetMinutes + zone.daylightMinutes));
}

ReportDayZone ReportZoneOnDate(const CalcParams& params, const TimeZoneRules& systemZone,
                               int year, int month, int day, const TimeZoneRules* placeZone) {
  ReportDayZone zone;
  // Without a place zone the place uses the timeZone setting with a 60-minute shift, which applies
  // only when daylightSaving is on.
  ZoneOnDate place{params.timeZone, kDaylightSavingMinutes};
  if (placeZone != nullptr) place = placeZone->OnDate(year, month, day);
  // With Windows DLS the daylight minutes always come from the system rules for the date; the
  // standard offset is the system's under Windows TZ, else the place's.
  if (params.windowsDaylightSaving) {
    const ZoneOnDate system = systemZone.OnDate(year, month, day);
    zone.standardOffsetMinutes =
        params.windowsTimeZone ? system.standardOffsetMinutes : place.standardOffsetMinutes;
    zone.daylightMinutes = system.daylightMinutes;
  } else {
    // Without Windows DLS, Windows TZ takes the system's current standard offset whatever the
    // date.
    zone.standardOffsetMinutes = params.windowsTimeZone
                                     ? systemZone.CurrentStandardOffsetMinutes()
                                     : place.standardOffsetMinutes;
    zone.daylightMinutes = params.daylightSaving ? place.daylightMinutes : 0;
  }
  return zone;
}

std::string FormatTimetableReport(AstroState& engine, const TimetableReportJob& job) {
  std::string text;
  if (job.yearly) {
    for (int month = 1; month <= 12; ++month) AppendMonthBlock(text, engine, job, month);
  } else {
    AppendMonthBlock(text, engine, job, job.month);
    AppendAzimuthTable(text, engine, job, /*moon=*/false);
    AppendAzimuthTable(text, engine, job, /*moon=*/true);
  }
  return WithCrLf(text);
}

bool WriteTimetableReport(const std::string& path, AstroState& engine,
                          const TimetableReportJob& job, int32_t* tickCountdown) {
  // Raised to at least 9 before the work and set to 0 after, even when the write fails.
  if (tickCountdown != nullptr && *tickCountdown < kReportTickHold) *tickCountdown = kReportTickHold;
  const bool written = ReplaceFileContents(path, FormatTimetableReport(engine, job));
  if (tickCountdown != nullptr) *tickCountdown = 0;
  return written;
}

}  // namespace korvana
