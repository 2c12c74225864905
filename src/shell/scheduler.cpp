#include "shell/scheduler.h"

#include <algorithm>
#include <array>
#include <climits>

#include "engine/hijri.h"
#include "resources/resource_ids.h"
#include "settings/schema.h"
#include "shell/alerts.h"
#include "shell/format_text.h"
#include "text/translate.h"

namespace korvana {

namespace {

constexpr char kSalawaatFile[] = "sala.wav";
constexpr int32_t kSecondsPerMinute = 60;
constexpr int32_t kDaylightSavingMinutes = 60;  // the "DLS" setting's hour
constexpr int32_t kHalfDayMinutes = 720;  // solar midnight = MID-DAY + 12 hours
constexpr int16_t kFriday = 5;            // GetWeekday: 1 = Monday
constexpr int32_t kMoonWallpaperPeriodMinutes = 60;
constexpr int32_t kOtherWallpaperPeriodMinutes = 5;
constexpr int32_t kMoonWallpaper = 1;
constexpr int32_t kHeldTicks = 9;  // ticks a report or graph keeps the engine
// With no alert moment left today, the wake-up time is the earliest moment
// today plus 200 in the high 32 bits of the file time: 85,899.34592 s, which
// wakes the computer 500.65 s before that moment tomorrow.
constexpr int64_t kNoMomentLeftTodayFileTime = int64_t{200} << 32;
constexpr int64_t kFileTimePerDay = int64_t{864000000000};  // 100-ns units
constexpr int64_t kFileTimePerMinute = kFileTimePerDay / kMinutesPerDay;
constexpr int32_t kNoMoment = INT32_MIN;  // an alert kind without a moment on a date

// Timing indices into TodayTimings (PrayerKind - 1).
constexpr int kFajrIndex = kFajr - 1;
constexpr int kSunriseIndex = kSunrise - 1;
constexpr int kIshraqIndex = kIshraq - 1;
constexpr int kMidDayIndex = kMidDay - 1;
constexpr int kZuhrIndex = kZuhr - 1;
constexpr int kAsr1Index = kAsr1 - 1;
constexpr int kAsr2Index = kAsr2 - 1;
constexpr int kFadingIndex = kFading - 1;
constexpr int kSunsetIndex = kSunset - 1;
constexpr int kIshaIndex = kIsha - 1;

// Any minute count reduced into 0..1439 (settings are not range-checked on
// load, so the counts may lie far outside a day).
int32_t Wrap(int32_t minutes) {
  const int32_t m = minutes % kMinutesPerDay;
  return m < 0 ? m + kMinutesPerDay : m;
}

int AsrIndex(const ProgramState& state) { return AsrTiming(state) - 1; }

// Per timing: its place in "Salawaat Times" (1..6, 0 none) and the prayer a
// reminder at this moment names ("" none). ASR-I and ASR-II take the Asr
// prayer's row while they are the Asr timing in use.
struct ReminderRow {
  int salawaatPosition;
  const char* prayer;
};
constexpr ReminderRow kReminderRows[10] = {
    {1, "ISHA"},   // FAJR: the Isha prayer's time ends
    {2, "FAJR"},   // SUNRISE
    {0, ""},       // ISHRAQ
    {0, ""},       // MID-DAY
    {3, ""},       // ZUHR: salawaat only
    {4, "ZUHR"},   // ASR-I
    {4, "ZUHR"},   // ASR-II
    {0, ""},       // FADING
    {5, "ASR-I"},  // SUNSET
    {6, "MAGHRIB"},  // ISHA
};

void WarnOfHolyDay(ProgramState& state, ShellServices& services, const LocalDateTime& today,
                   const std::string& name) {
  const std::string date = FormatText("%02u/%02u/%04u", static_cast<unsigned>(today.day),
                                      static_cast<unsigned>(today.month),
                                      static_cast<unsigned>(today.year));
  // Warned today already, perhaps before a restart. (Without a settings
  // file, as in the console front end, nothing is read or written.)
  if (!state.iniPath.empty()) {
    if (ReadLastHolyDay(state.iniPath) == date) return;
    WriteLastHolyDay(state.iniPath, date);
  }
  SetAlertText(state, FormatText(Tr("Tomorrow is  %s !"), Tr(name.c_str())));
  SetAlertCaption(state, Tr("Holy Day Warning"));
  if (state.MessageMode == kMessagesBox) {
    const std::string text = state.AlertText;
    services.presenter.ShowMessageBox(text, Tr("Holy Day Warning"), kHolyDayBoxStyle);
  } else {
    ShowBalloon(state, services, BalloonIcon::kWarning);
  }
}

void RefreshWallpaperIfDue(ProgramState& state, ShellServices& services) {
  if (state.WallpaperMode == 0) return;
  const int32_t period = state.WallpaperMode == kMoonWallpaper ? kMoonWallpaperPeriodMinutes
                                                               : kOtherWallpaperPeriodMinutes;
  const int32_t now = UniversalMinuteCount(state.astro);
  // The first test catches a clock set back.
  if (now < state.NextWallpaperRefresh - period || now >= state.NextWallpaperRefresh) {
    services.tasks.RefreshWallpaper();
  }
}

using AlertDays = std::array<AlertDay, kAlertDayCount>;

// Whether a moment of one of the dates around today is the current minute
// `now`: `momentOf(day)` gives it as minutes after that date's own midnight
// (kNoMoment: none that date). Every moment stands for one instant: one
// past its date's midnight falls on the next calendar day, one before the
// date's start on the day before, and each fires once, on the day it falls
// on. With `moments` given, every moment that falls on today is recorded
// for the wake-up timer.
template <typename MomentOf>
bool MomentIsNow(const AlertDays& days, int32_t now, AlertMoments* moments, MomentOf momentOf) {
  bool due = false;
  for (int d = 0; d < kAlertDayCount; ++d) {
    const int32_t moment = momentOf(days[d]);
    if (moment == kNoMoment) continue;
    const int32_t minute = moment + (d - kAlertDaysBefore) * kMinutesPerDay;
    if (minute < 0 || minute >= kMinutesPerDay) continue;  // another day's
    due |= moments != nullptr ? CheckAlertMoment(*moments, now, minute) : minute == now;
  }
  return due;
}

// Each alert of a minute, for firing it once in that minute.
enum AlertKind : uint32_t {
  kMidnightReminder,
  kJumuahSalawaat,
  kPredawnSalawaat,
  kFirstAdhan,                                     // + the adhan's slot
  kFirstReminder = kFirstAdhan + kAdhanSlotCount,  // + the timing's index
};

// Whether the alert `kind`, due by its moment, fires: not when a full check
// of this same minute fired it already. Marks it fired.
bool FiresNow(ProgramState& state, uint32_t kind, bool due) {
  const uint32_t bit = 1u << kind;
  if (!due || (state.alertsFired & bit) != 0) return false;
  state.alertsFired |= bit;
  return true;
}

// The alerts of the minute `now` of today, with the timings of the dates
// around it.
void FireAlerts(ProgramState& state, ShellServices& services, const AlertDays& days, int32_t now,
                AlertMoments& moments) {
  const Options& options = state.options;
  const unsigned advance = static_cast<unsigned>(options.reminderAdvance);

  if (FiresNow(state, kMidnightReminder,
               options.remind && MomentIsNow(days, now, nullptr, [&](const AlertDay& d) {
                 return d.timings[kMidDayIndex] + kHalfDayMinutes - options.reminderAdvance;
               }))) {
    SetAlertText(state, FormatText(Tr("%u minutes remained to midnight..."), advance));
    ShowReminder(state, services);
  }

  // The Friday moment exists on Fridays only, so it never wakes the
  // computer for another day.
  if (FiresNow(state, kJumuahSalawaat,
               options.jumuahSalawaat && MomentIsNow(days, now, &moments, [&](const AlertDay& d) {
                 return d.friday ? d.timings[kZuhrIndex] - options.jumuahSalawaatAdvance
                                 : kNoMoment;
               }))) {
    PlayAlertFile(state, services, kSalawaatFile);
  }
  if (FiresNow(state, kPredawnSalawaat,
               options.predawnSalawaat && MomentIsNow(days, now, &moments, [&](const AlertDay& d) {
                 return d.timings[kFajrIndex] - options.predawnSalawaatAdvance;
               }))) {
    PlayAlertFile(state, services, kSalawaatFile);
  }

  if (FiresNow(state, kFirstAdhan, MomentIsNow(days, now, &moments, [&](const AlertDay& d) {
        return options.adhanAtFajr ? d.timings[kFajrIndex]
                                   : d.timings[kSunriseIndex] - options.fajrAdhanMinutes;
      }))) {
    AnnounceAdhan(state, services, 0);
  }
  const int slotTimings[kAdhanSlotCount] = {kFajrIndex, kZuhrIndex, AsrIndex(state),
                                            kSunsetIndex, kIshaIndex};
  for (int slot = 1; slot < kAdhanSlotCount; ++slot) {
    const int timing = slotTimings[slot];
    const bool due = MomentIsNow(days, now, &moments,
                                 [&](const AlertDay& d) { return d.timings[timing]; });
    if (FiresNow(state, kFirstAdhan + slot, due)) AnnounceAdhan(state, services, slot);
  }

  if (!options.remind && !options.useSalawaat) return;
  const bool asr2InUse = AsrTiming(state) == kAsr2;
  for (int i = 0; i < 10; ++i) {
    // The reminder comes "Reminder Advance" minutes before the earlier of
    // the displayed timing and the timing without its margin; mode 0
    // applies no margins. A lead below 0 or of a day or more never comes.
    const int32_t margin = state.astro.margins[i + 1];
    const int32_t lead =
        options.reminderAdvance + (margin >= 0 && state.astro.calcMode != 0 ? margin : 0);
    if (lead < 0 || lead >= kMinutesPerDay) continue;
    const bool due =
        MomentIsNow(days, now, nullptr, [&](const AlertDay& d) { return d.timings[i] - lead; });
    if (!FiresNow(state, kFirstReminder + i, due)) continue;
    if (i == kFadingIndex) {
      if (options.remind) {
        SetAlertText(state, FormatText(Tr("%u min. remained to makrouh time..."), advance));
        ShowReminder(state, services);
      }
      continue;
    }
    if (i == kAsr1Index && asr2InUse) {
      if (options.remind) {
        SetAlertText(state, FormatText(Tr("%u min. remained to ASR-I time..."), advance));
        ShowReminder(state, services);
      }
      continue;
    }
    if (i == kIshraqIndex || i == kMidDayIndex || (i == kAsr2Index && !asr2InUse)) continue;
    const ReminderRow& row = kReminderRows[i];
    const std::string& selected = options.salawaatTimes;
    const size_t position = static_cast<size_t>(row.salawaatPosition);
    if (options.useSalawaat && position > 0 && position <= selected.size() && selected[position - 1] == '1') {
      PlayAlertFile(state, services, options.reminderFile);
    }
    if (options.remind && i != kZuhrIndex) ShowPrayerReminder(state, services, row.prayer);
  }
}

// TodayTimings and the alert days around it, for the engine's date.
void ComputeTimings(ProgramState& state) {
  AstroState& astro = state.astro;
  AlertDay& today = state.alertDays[kAlertDaysBefore];
  for (int i = 0; i < 10; ++i) {
    today.timings[i] = GetPrayerMoment(astro, i + 1);
    state.TodayTimings[i] = WrapMinutes(today.timings[i]);
  }
  today.friday = GetWeekday(astro) == kFriday;
  // The other dates on a copy of the engine, which keeps its own date.
  LocalDateTime date;
  date.year = static_cast<uint16_t>(astro.year);
  date.month = static_cast<uint16_t>(astro.month);
  date.day = static_cast<uint16_t>(astro.day);
  const int64_t midnight = LocalFileTime(date);
  for (int d = 0; d < kAlertDayCount; ++d) {
    if (d == kAlertDaysBefore) continue;
    const LocalDateTime other =
        FromLocalFileTime(midnight + (d - kAlertDaysBefore) * kFileTimePerDay);
    AstroState engine = astro;
    SetDate(engine, static_cast<int16_t>(other.day), static_cast<int16_t>(other.month),
            static_cast<int16_t>(other.year));
    AlertDay& day = state.alertDays[d];
    for (int i = 0; i < 10; ++i) day.timings[i] = GetPrayerMoment(engine, i + 1);
    day.friday = GetWeekday(engine) == kFriday;
  }
}

void ArmWakeUp(ProgramState& state, ShellServices& services, const AlertMoments& moments) {
  if (!state.RealTimeMode || !state.WakeUpOn || !state.AdhanSalawaatOn) {
    services.wakeUp.Cancel();
    return;
  }
  const int32_t target = moments.next != kNoAlertMinute ? moments.next : moments.earliest;
  if (target == kNoAlertMinute) {  // no moment examined at all
    services.wakeUp.Cancel();
    return;
  }
  LocalDateTime due = services.clock.GetLocalTime();
  due.hour = static_cast<uint16_t>(target / 60);
  due.minute = static_cast<uint16_t>(target % 60);
  int64_t fileTime = LocalFileTime(due);
  if (moments.next == kNoAlertMinute) fileTime += kNoMomentLeftTodayFileTime;
  if (services.wakeUp.Arm(fileTime) == WakeUpResult::kNotSupported) {
    state.wakeUpUnsupported = true;
    services.window.EnableMenuItem(IDM_WAKE_UP, false);
  }
}

// The zone of the full check: with the rules of the place's own zone
// (`Time Zone Name`), that zone on today's date.
int32_t FullCheckZone(const ProgramState& state, ShellServices& services) {
  TimeZoneInfo system = services.clock.GetTimeZoneInformation();
  const TimeZoneRules* place = services.clock.PlaceZoneRules(state.calc.timeZoneName);
  if (place == nullptr) return EffectiveTimeZone(state.calc, system);
  const LocalDateTime today =
      state.RealTimeMode ? services.clock.GetLocalTime() : state.CurrentDateTime;
  const ZoneOnDate day = place->OnDate(today.year, today.month, today.day);
  // NOTE: the system answers for today only; for a date set by hand, its
  // daylight saving is taken as the place's on that date (the dialog
  // proposes Windows' daylight saving when the two zones are one).
  if (!state.RealTimeMode) system.daylightNow = day.daylightMinutes != 0;
  return EffectiveTimeZone(state.calc, system, day);
}

void RunFullCheck(ProgramState& state, ShellServices& services) {
  const uint32_t serial = ++state.fullCheckCount;
  AstroState& astro = state.astro;

  const int32_t zone = FullCheckZone(state, services);
  if (zone != astro.timeZone || state.RefreshLevel == kTimingsStale) {
    SetLocation(astro, static_cast<int16_t>(state.calc.latitude),
                static_cast<int16_t>(state.calc.longitude), static_cast<int16_t>(zone));
    state.RefreshLevel = kTimingsStale;
  }

  if (state.RealTimeMode) {
    state.CurrentDateTime = services.clock.GetLocalTime();
    // The next full check comes at about second 1 of the next minute.
    state.TickCountdown = kSecondsPerMinute - state.CurrentDateTime.second;
  } else {
    state.TickCountdown = -1;
  }
  // This check works on its own copy: alerts open modal windows, and the
  // full checks that run inside them move CurrentDateTime on.
  const LocalDateTime today = state.CurrentDateTime;
  const int32_t now = today.hour * 60 + today.minute;
  if (astro.clockMinutes != now) {
    SetTime(astro, static_cast<int16_t>(today.hour), static_cast<int16_t>(today.minute));
    if (state.RefreshLevel == kIdle) state.RefreshLevel = kMinuteChanged;
  }

  std::string holyDay;
  if (astro.day != today.day || astro.month != today.month || astro.year != today.year) {
    const auto day = static_cast<int16_t>(today.day);
    const auto month = static_cast<int16_t>(today.month);
    const auto year = static_cast<int16_t>(today.year);
    SetDate(astro, static_cast<int16_t>(day + 1), month, year);  // tomorrow
    holyDay = GetHolyDayName(astro);
    SetDate(astro, day, month, year);
    state.RefreshLevel = kTimingsStale;
  }

  if (state.RefreshLevel == kIdle) return;
  const bool displayChanged = state.RefreshLevel == kDisplayChanged;
  if (state.RefreshLevel == kTimingsStale) ComputeTimings(state);
  // What the alerts of this minute go by, kept before any alert window opens.
  AlertDays days;
  std::copy(std::begin(state.alertDays), std::end(state.alertDays), days.begin());
  if (state.TimingDialogWindow != 0) services.window.RefreshTimingDialog(state.TimingDialogWindow);
  if (state.LastGraphicsCommand != 0) services.window.PostCommand(state.LastGraphicsCommand);
  // Cleared before any alert: alerts may open modal windows during which
  // further ticks run, and those must find nothing pending.
  state.RefreshLevel = kIdle;

  // The warning is an alert too, so it comes only now.
  if (!holyDay.empty()) WarnOfHolyDay(state, services, today, holyDay);

  RefreshWallpaperIfDue(state, services);

  if (state.options.automaticClockCorrection && today.minute == 0) {
    services.window.EnableMenuItem(IDM_NETTIME, false);
    services.tasks.CorrectClockSilently();
    services.window.EnableMenuItem(IDM_NETTIME, true);
  }

  // A display change or resume evaluates the minute's alerts again; any
  // other full check in the same minute (a Save, a clock set within it)
  // fires only what has not come yet.
  const int64_t minute = LocalFileTime(today) / kFileTimePerMinute;
  if (minute != state.alertsMinute || displayChanged) {
    state.alertsMinute = minute;
    state.alertsFired = 0;
  }
  AlertMoments moments;
  FireAlerts(state, services, days, now, moments);

  // A full check that ran inside an alert window has already armed the
  // wake-up timer and written the tip for a later minute.
  if (state.fullCheckCount != serial) return;
  state.EarliestAlertMinute = moments.earliest;
  state.NextAlertMinute = moments.next;
  ArmWakeUp(state, services, moments);
  services.window.ShowTip(
      FormatTip(state.TodayTimings, now, state.options.showAllRemainingTimes, AsrTiming(state)));
  const ProgressPosition progress = ComputeProgress(state.TodayTimings, now);
  services.window.SetProgress(progress.span, progress.passed);
}

}  // namespace

void Tick(ProgramState& state, ShellServices& services) {
  if (state.TickCountdown > 0) {
    --state.TickCountdown;
    return;
  }
  // -1 stays: only another part of the program brings it back to 0.
  if (state.TickCountdown < 0) return;
  RunFullCheck(state, services);
}

void OnTimeChange(ProgramState& state) { state.TickCountdown = 0; }

void OnDisplayChange(ProgramState& state) {
  // A pending recomputation is not given up for the lesser request.
  if (state.RefreshLevel != kTimingsStale) state.RefreshLevel = kDisplayChanged;
  state.NextWallpaperRefresh = 0;
  state.TickCountdown = 0;
}

SchedulerRequest SchedulerRequestFor(ProgramState& state) {
  SchedulerRequest request;
  request.fullCheck = [&state](bool timingsStale) {
    state.TickCountdown = 0;
    if (timingsStale) state.RefreshLevel = kTimingsStale;
  };
  return request;
}

void HoldFullChecks(ProgramState& state) {
  if (state.TickCountdown < kHeldTicks) state.TickCountdown = kHeldTicks;
}

void ReleaseFullChecks(ProgramState& state) { state.TickCountdown = 0; }

bool CheckAlertMoment(AlertMoments& moments, int32_t now, int32_t moment) {
  const int32_t b = Wrap(moment);
  if (b < moments.earliest) moments.earliest = b;
  if (now < b && b < moments.next) moments.next = b;
  return b == now;
}

int32_t EffectiveTimeZone(const CalcParams& calc, const TimeZoneInfo& zone,
                          const ZoneOnDate& place) {
  const int32_t standard =
      calc.windowsTimeZone != 0 ? -(zone.bias + zone.standardBias) : place.standardOffsetMinutes;
  int32_t daylight = calc.daylightSaving != 0 ? place.daylightMinutes : 0;
  if (calc.windowsDaylightSaving != 0) daylight = zone.daylightNow ? 60 : 0;
  return standard + daylight;
}

int32_t EffectiveTimeZone(const CalcParams& calc, const TimeZoneInfo& zone) {
  int32_t minutes = calc.windowsTimeZone != 0 ? -(zone.bias + zone.standardBias) : calc.timeZone;
  // "DLS" is on or off: any value but 0 adds the hour, as in the reports.
  const bool daylight =
      calc.windowsDaylightSaving != 0 ? zone.daylightNow : calc.daylightSaving != 0;
  if (daylight) minutes += kDaylightSavingMinutes;
  return minutes;
}

int32_t UniversalMinuteCount(const AstroState& astro) {
  return DayNumber(astro) * kMinutesPerDay + astro.clockMinutes - astro.timeZone;
}

void ShowTipAgain(ProgramState& state, ShellServices& services) {
  const int32_t now = state.CurrentDateTime.hour * 60 + state.CurrentDateTime.minute;
  services.window.ShowTip(
      FormatTip(state.TodayTimings, now, state.options.showAllRemainingTimes, AsrTiming(state)));
}

std::string FormatTip(const int16_t todayTimings[10], int32_t now, bool showAllRemainingTimes,
                      PrayerKind asrTiming) {
  int32_t best = kMinutesPerDay;
  int next = 0;
  for (int i = 0; i < 10; ++i) {
    const int32_t d = Wrap(todayTimings[i] - now);
    if (d < best) {  // a tie keeps the lower index
      best = d;
      next = i;
    }
  }
  const int asrIndex = asrTiming - 1;
  if (!showAllRemainingTimes && next != asrIndex) {
    // The prayer timing each timing stands for in the short tip.
    const bool asr2 = asrTiming == kAsr2;
    const int standsFor[10] = {kFajrIndex,   kSunriseIndex, kZuhrIndex,
                               kZuhrIndex,   kZuhrIndex,    asr2 ? kAsr2Index : kAsr1Index,
                               asr2 ? kAsr2Index : kSunsetIndex, kSunsetIndex,
                               kSunsetIndex, kIshaIndex};
    next = standsFor[next];
    best = Wrap(todayTimings[next] - now);
  }
  return FormatText(Tr("Time remained to %s =  %d:%02d"), Tr(TimingNames[next]), best / 60,
                    best % 60);
}

ProgressPosition ComputeProgress(const int16_t todayTimings[10], int32_t now) {
  const int32_t fajr = todayTimings[kFajrIndex];
  const int32_t sunset = todayTimings[kSunsetIndex];
  ProgressPosition progress;
  int32_t remaining = 0;
  if (fajr < now && now <= sunset) {  // day
    remaining = Wrap(sunset - now);
    progress.span = Wrap(sunset - fajr);
  } else {  // night, the Fajr minute included
    remaining = Wrap(fajr - now);
    progress.span = Wrap(fajr - sunset);
  }
  progress.passed = progress.span - remaining;
  return progress;
}

}  // namespace korvana
