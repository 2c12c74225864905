#pragma once
// The program-wide values the scheduler, the alerts and the menu share,
// together with the engine's single state record. One instance lives from
// start-up to exit; tests make their own.

#include <cstdint>
#include <set>
#include <string>

#include "engine/astro_state.h"
#include "engine/prayer_times.h"
#include "platform/local_clock.h"
#include "settings/schema.h"

namespace korvana {

// Pending work of the next full check, in RefreshLevel.
enum Refresh : int32_t {
  kIdle = 0,
  kMinuteChanged = 1,
  kTimingsStale = 2,   // TodayTimings must be computed again
  kDisplayChanged = 3,
};

// How alerts are presented, in MessageMode.
enum AlertMessages : int32_t {
  kMessagesNone = 0,
  kMessagesBalloon = 1,
  kMessagesBox = 2,
};

inline constexpr int kAdhanSlotCount = 5;   // FAJR, ZUHR, ASR, SUNSET, ISHA
inline constexpr int kNoAlertMinute = 1440;  // no alert moment met
inline constexpr size_t kAlertTextBytes = 256;     // AlertText buffer
inline constexpr size_t kAlertCaptionBytes = 64;   // AlertCaption buffer
inline constexpr size_t kPathBytes = 256;          // a file path buffer

// The timings the alerts go by, for one date: each as minutes after that
// date's own local midnight, not reduced into the day (below 0 the evening
// before, 1440 or more past the day's end), so that every alert moment
// stands for one instant.
struct AlertDay {
  int32_t timings[10] = {};  // FAJR .. ISHA
  bool friday = false;
};
// Dates kept around the current one: two before and two after, enough for
// every advance the settings admit (up to a day) before or after a timing.
inline constexpr int kAlertDaysBefore = 2;
inline constexpr int kAlertDayCount = 2 * kAlertDaysBefore + 1;

struct ProgramState {
  AstroState astro;   // the engine's state record
  CalcParams calc;    // "Calculation Parameters"
  Options options;    // "Options"
  std::string iniPath;
  // The executable's folder, ending in a separator: sound files named
  // without a folder are played from there. Empty: the settings file's
  // folder, which is the executable's unless that cannot be written.
  std::string programFolder;

  // --- Switches of the menu and the dialogs ---
  bool RealTimeMode = true;   // false: CurrentDateTime is what the user entered
  int32_t MessageMode = kMessagesBox;
  bool AdhanSalawaatOn = true;  // master switch of every alert sound
  bool WakeUpOn = false;
  bool trayIconShown = false;     // the notification area took the icon
  bool wakeUpUnsupported = false;  // the system cannot wake: 'Wake Up Computer' stays grayed
  int32_t WallpaperMode = 0;       // 0 none, 1 Moon, 2 Earth, 3 Globe
  int32_t LastGraphicsCommand = 0;  // menu command of the graphic on screen, 0 none
  uintptr_t TimingDialogWindow = 0;  // the Timing dialog's window, 0 none
  // Adhan file per slot, at most 255 characters each.
  std::string AdhanFiles[kAdhanSlotCount] = {"ezan.wav", "ezan.wav", "ezan.wav", "ezan.wav",
                                             "ezan.wav"};

  // --- Scheduler ---
  // Ticks to skip before the next full check: 0 = at the next tick, -1 =
  // none until another part of the program sets it to 0.
  int32_t TickCountdown = 0;
  // Start-up loads the settings, which leaves the timings to be computed.
  int32_t RefreshLevel = kTimingsStale;
  int16_t TodayTimings[10] = {};  // local clock minutes 0..1439, FAJR .. ISHA
  // The dates from two days before CurrentDateTime's to two days after,
  // computed with TodayTimings; alertDays[kAlertDaysBefore] is today.
  AlertDay alertDays[kAlertDayCount];
  int32_t NextWallpaperRefresh = 0;  // UniversalMinuteCount of the next re-render
  int32_t EarliestAlertMinute = kNoAlertMinute;  // of the latest full check
  int32_t NextAlertMinute = kNoAlertMinute;      // of the latest full check
  // The date and time the program works with (local clock).
  LocalDateTime CurrentDateTime = {2000, 1, 6, 1, 0, 0, 0, 0};
  uint32_t fullCheckCount = 0;  // full checks run so far, nested ones included
  // The local minute (LocalFileTime in minutes) of the latest full check
  // that evaluated alerts, and which alerts fired in it: another full check
  // in the same minute (a Save in Calculation Parameters) fires only what
  // has not come yet; a display change or resume evaluates it all again.
  int64_t alertsMinute = -1;
  uint32_t alertsFired = 0;

  // --- Alerts ---
  std::string AlertText;     // message and balloon text, at most 255 characters
  std::string AlertCaption;  // caption and balloon title, at most 63 characters
  std::string ReminderPrayer;  // prayer named by the pending prayer reminder
  bool PlayerLaunched = false;  // a non-WAV file went to its associated program
  // WAV files reported missing or unplayable on soundReportsDate (yyyymmdd of
  // CurrentDateTime): each is reported once a day, not at every alert.
  std::set<std::string> reportedSoundFiles;
  int32_t soundReportsDate = 0;
  // yyyymmdd of CurrentDateTime when a drift too large for the silent clock
  // correction was last reported: once a day is enough.
  int32_t largeDriftReportDate = 0;
};

// ASR-II while "Use Asr-II" is set, else ASR-I.
inline PrayerKind AsrTiming(const ProgramState& state) { return AsrTiming(state.options); }

}  // namespace korvana
