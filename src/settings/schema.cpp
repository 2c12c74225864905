/*
 * Maps the keys of the "Calculation Parameters" and "Options" sections onto CalcParams, Options
 * and the engine's fields, reading and writing each key through the ini_file.h calls with no
 * caching. A load reads every key with its default, holding numbers within the program's ranges,
 * then pushes the result to the engine (margins, angles, mode, Hijri calendar) and asks the
 * scheduler for a full check. A save writes every key, folds each write's success into one flag,
 * and pushes and asks all the same. The two bulk reads hold an IniReadBatch for their whole run.
 */
#include "settings/schema.h"

#include <cmath>
#include <string>

#include "settings/calc_methods.h"
#include "settings/ini_file.h"
#include "settings/text_encoding.h"
#include "text/language.h"

namespace korvana {

// Fallbacks for the ten margin keys in ReadCalcParams; they equal the margins initializer of
// CalcParams, so a missing key and a fresh struct agree.
const int16_t DefaultMargins[10] = {-2, -7, 10, 0, 5, 5, 5, 0, 7, 2};
// Index 0 is written for every calendar other than kHijriUmmAlQura, so any unknown value saves as
// "Astronomical".
const char* const HijriCalendarNames[2] = {"Astronomical", "Umm al-Qura"};

namespace {

// The key is TimingNames[index] followed by " Margin"; index runs 0..9 as the margins array does.
std::string MarginKey(int index) { return std::string(TimingNames[index]) + " Margin"; }

// Yes/No keys count as set only when they hold "Yes", case included.
bool ReadYes(const std::string& path, const char* key) {
  // A missing key yields the "" fallback and so reads as off.
  return ReadIniString(path, kOptionsSection, key, "", kIniTextBytes) == "Yes";
}

// Writes exactly "Yes" or "No", so ReadYes gives back the same flag.
bool WriteYesNo(const std::string& path, const char* key, bool on) {
  return WriteIniString(path, kOptionsSection, key, on ? "Yes" : "No");
}

// Settings files are not checked on load, but a number beyond what the
// program can work with is held to the nearest one it can: the earth's
// ranges for the location, one day either way for a zone, margin or
// advance in minutes, the engine's 16 bits for its two Options values.
constexpr int kLatitudeLimit = 9000;    // hundredths of a degree
constexpr int kLongitudeLimit = 18000;  // hundredths of a degree
// Minutes in a day: zones, margins and advances are held within -1440..1440.
constexpr int kDayMinutes = 1440;

// Holds the value within -limit..limit; for example a Latitude of 9500 reads as 9000 and a
// Longitude of -20000 as -18000.
int ReadIniIntWithin(const std::string& path, const char* section, const std::string& key,
                     int fallback, int limit) {
  const int value = ReadIniInt(path, section, key, fallback);
  return value < -limit ? -limit : value > limit ? limit : value;
}

// A missing key reads as "", which HijriCalendarOfName takes as the astronomical calendar.
int ReadHijriCalendar(const std::string& path) {
  const std::string name = ReadIniString(path, kOptionsSection, "Hijri Calendar", "", kIniTextBytes);
  return HijriCalendarOfName(name);
}

// The adjustment is held within plus or minus kHijriAdjustmentLimit days.
int ReadHijriAdjustment(const std::string& path) {
  return ReadIniIntWithin(path, kOptionsSection, "Hijri Adjustment", 0, kHijriAdjustmentLimit);
}

// An empty std::function would throw when called, so a request without a scheduler is skipped
// here.
void AskFullCheck(const SchedulerRequest& request, bool timingsStale) {
  if (request.fullCheck) request.fullCheck(timingsStale);
}

}  // namespace

int HijriCalendarOfName(std::string_view name) {
  // Windows' profile functions find sections and keys in any letter case but
  // hand values over as stored (blanks around them dropped); a person who
  // types the calendar's name means it in any case and with blanks or
  // hyphens between the words, as the console's --calendar spells it.
  std::string letters;
  // Only ASCII capitals are folded; other bytes, underscores included, stay, so "umm_al_qura"
  // reads as astronomical.
  for (const char c : name) {
    if (c >= 'A' && c <= 'Z') letters += static_cast<char>(c - 'A' + 'a');
    else if (c != ' ' && c != '-' && c != '\t') letters += c;
  }
  // "Umm al-Qura" becomes u,m,m,a,l,q,u,r,a once blanks and the hyphen are dropped and the
  // capitals lowered, and so matches.
  return letters == "ummalqura" ? kHijriUmmAlQura : kHijriAstronomical;
}

int16_t AngleHundredths(float degrees) {
  // Adding 0.5 before floor rounds to the nearest, halves upward: -18.3f times 100 is about
  // -1829.99992, plus 0.5 about -1829.49992, floor -1830.
  const double hundredths = std::floor(static_cast<double>(degrees) * 100.0 + 0.5);
  // NaN fails both tests and, not being below 0, gives 32767; finite values out of range saturate,
  // so 400 degrees (40000) gives 32767.
  if (!(hundredths >= -32768.0 && hundredths <= 32767.0)) return hundredths < 0 ? -32768 : 32767;
  return static_cast<int16_t>(hundredths);
}

CalcParams ReadCalcParams(const std::string& path) {
  // The batch object lives until the function returns, spanning every read below.
  const IniReadBatch oneParse;
  CalcParams p;
  p.latitude = ReadIniIntWithin(path, kCalcSection, "Latitude", 0, kLatitudeLimit);
  p.longitude = ReadIniIntWithin(path, kCalcSection, "Longitude", 0, kLongitudeLimit);
  p.timeZone = ReadIniIntWithin(path, kCalcSection, "Time Zone", 0, kDayMinutes);
  // These five integers are read without any range limit.
  p.windowsTimeZone = ReadIniInt(path, kCalcSection, "Windows TZ", 0);
  p.daylightSaving = ReadIniInt(path, kCalcSection, "DLS", 0);
  p.windowsDaylightSaving = ReadIniInt(path, kCalcSection, "Windows DLS", 0);
  p.useList = ReadIniInt(path, kCalcSection, "Use List", 0);
  p.cityNumber = ReadIniInt(path, kCalcSection, "City Nr.", 1);
  // Read whole and cut to characters: a cut of the bytes could split a letter.
  p.cityName = CutToCharacters(ReadIniString(path, kCalcSection, "City Name", "???", kIniTextBytes),
                               kNameBytes - 1);
  // Both names end at 15 characters (kNameBytes - 1); for text that is not UTF-8 the cut counts
  // bytes.
  p.countryName = CutToCharacters(
      ReadIniString(path, kCalcSection, "Country Name", "???", kIniTextBytes), kNameBytes - 1);
  // Each margin is held within a day before the cast, so it always fits int16_t.
  for (int i = 0; i < 10; ++i)
    p.margins[i] = static_cast<int16_t>(
        ReadIniIntWithin(path, kCalcSection, MarginKey(i), DefaultMargins[i], kDayMinutes));
  // The file holds hundredths of a degree: -1800 reads as -18.0 degrees, the default when the key
  // is missing.
  p.fajrAngle = static_cast<float>(ReadIniInt(path, kCalcSection, "Fajr Angle", -1800) / 100.0);
  p.ishaAngle = static_cast<float>(ReadIniInt(path, kCalcSection, "Isha Angle", -1700) / 100.0);
  p.calcMode = ReadIniInt(path, kCalcSection, "Calc. Mode", 4);
  // The zone name is limited by kZoneNameBytes rather than kIniTextBytes.
  p.timeZoneName = ReadIniString(path, kCalcSection, "Time Zone Name", "", kZoneNameBytes);
  // Files without the key (or with a tag this version does not know) keep
  // their values as they stand.
  p.method = FindCalcMethod(ReadIniString(path, kCalcSection, "Method", kCustomMethodTag,
                                          kIniTextBytes)).tag;
  return p;
}

// Margins go to the engine before the angles and mode; the check then marks timings stale, since
// these values change every computed time.
void PushCalcParams(const CalcParams& params, AstroState& engine, const SchedulerRequest& request) {
  SetMargins(engine, params.margins);
  SetCalcParams(engine, AngleHundredths(params.fajrAngle), AngleHundredths(params.ishaAngle),
                static_cast<int16_t>(params.calcMode));
  AskFullCheck(request, /*timingsStale=*/true);
}

void LoadCalcParams(const std::string& iniPath, CalcParams& params, AstroState& engine,
                    const SchedulerRequest& request) {
  // Every field of params is replaced, defaults included, before the push.
  params = ReadCalcParams(iniPath);
  PushCalcParams(params, engine, request);
}

bool SaveCalcParams(const std::string& path, const CalcParams& p, AstroState& engine,
                    const SchedulerRequest& request) {
  // With &= each later write still runs after a failure; the result is false when any write
  // failed.
  bool ok = true;
  ok &= WriteIniInt(path, kCalcSection, "Latitude", p.latitude);
  ok &= WriteIniInt(path, kCalcSection, "Longitude", p.longitude);
  ok &= WriteIniInt(path, kCalcSection, "Time Zone", p.timeZone);
  ok &= WriteIniInt(path, kCalcSection, "Windows TZ", p.windowsTimeZone);
  ok &= WriteIniInt(path, kCalcSection, "DLS", p.daylightSaving);
  ok &= WriteIniInt(path, kCalcSection, "Windows DLS", p.windowsDaylightSaving);
  ok &= WriteIniInt(path, kCalcSection, "Use List", p.useList);
  ok &= WriteIniInt(path, kCalcSection, "City Nr.", p.cityNumber);
  ok &= WriteIniString(path, kCalcSection, "City Name", p.cityName);
  ok &= WriteIniString(path, kCalcSection, "Country Name", p.countryName);
  for (int i = 0; i < 10; ++i) ok &= WriteIniInt(path, kCalcSection, MarginKey(i), p.margins[i]);
  // Angles are saved as rounded hundredths, the unit ReadCalcParams divides by 100.
  ok &= WriteIniInt(path, kCalcSection, "Fajr Angle", AngleHundredths(p.fajrAngle));
  ok &= WriteIniInt(path, kCalcSection, "Isha Angle", AngleHundredths(p.ishaAngle));
  ok &= WriteIniInt(path, kCalcSection, "Calc. Mode", p.calcMode);
  ok &= WriteIniString(path, kCalcSection, "Time Zone Name", p.timeZoneName);
  ok &= WriteIniString(path, kCalcSection, "Method", FindCalcMethod(p.method).tag);
  // The engine gets the dialog's values even when some writes failed.
  PushCalcParams(p, engine, request);
  return ok;
}

// Only the two keys are written; hijriAdjustment reaches the engine but not the file, and no
// scheduler check is asked.
bool SaveMethodOptions(const std::string& path, const Options& o, AstroState& engine) {
  bool ok = WriteYesNo(path, "Use Asr-II", o.useAsr2);
  ok &= WriteIniString(path, kOptionsSection, "Hijri Calendar",
                       HijriCalendarNames[o.hijriCalendar == kHijriUmmAlQura ? 1 : 0]);
  SetHijriCalendar(engine, static_cast<int16_t>(o.hijriCalendar),
                   static_cast<int16_t>(o.hijriAdjustment));
  return ok;
}

void LoadOptions(const std::string& path, Options& o, AstroState& engine, StartupEntry* startup,
                 const SchedulerRequest& request) {
  // The batch object spans every read of this function.
  const IniReadBatch oneParse;
  o.fajrAdhanMinutes = ReadIniIntWithin(path, kOptionsSection, "Fajr Adhan", 60, kDayMinutes);
  o.adhanAtFajr = ReadYes(path, "Adhan at Fajr");
  o.jumuahSalawaatAdvance =
      ReadIniIntWithin(path, kOptionsSection, "Jumuah Salawaat Advance", 60, kDayMinutes);
  o.jumuahSalawaat = ReadYes(path, "Jumuah Salawaat");
  o.predawnSalawaatAdvance =
      ReadIniIntWithin(path, kOptionsSection, "Predawn Salawaat Advance", 90, kDayMinutes);
  o.predawnSalawaat = ReadYes(path, "Predawn Salawaat");
  o.reminderAdvance = ReadIniIntWithin(path, kOptionsSection, "Reminder Advance", 20, kDayMinutes);
  o.remind = ReadYes(path, "Remind");
  o.useSalawaat = ReadYes(path, "Use Salawaat");
  o.useAsr2 = ReadYes(path, "Use Asr-II");
  o.showAllRemainingTimes = ReadYes(path, "Show All Remaining Times");
  o.automaticClockCorrection = ReadYes(path, "Automatic Clock Correction");
  // Without a start-up entry, runAtStartup keeps whatever the caller had in it.
  if (startup != nullptr) o.runAtStartup = startup->Exists();
  // The relay values are read without any range limit.
  o.relayComPort = ReadIniInt(path, kOptionsSection, "Relay COM-port", 0);
  o.relayAdvance = ReadIniInt(path, kOptionsSection, "Relay Advance", 3);
  o.relayActive = ReadIniInt(path, kOptionsSection, "Relay Active", 400);
  // Held within plus or minus INT16_MAX, so the cast to int16_t cannot wrap; the lower end is
  // -32767.
  engine.crescentVisibility = static_cast<int16_t>(
      ReadIniIntWithin(path, kOptionsSection, "Crescent Visibility", 50, INT16_MAX));
  engine.sightAltitude = static_cast<int16_t>(
      ReadIniIntWithin(path, kOptionsSection, "Sight Altitude", 0, INT16_MAX));
  // kSalawaatTimesBytes of 7 keeps at most six characters, the length of the "111111" default.
  o.salawaatTimes = ReadIniString(path, kOptionsSection, "Salawaat Times", "111111", kSalawaatTimesBytes);
  o.reminderFile = ReadIniString(path, kOptionsSection, "Reminder File", "sala.wav", kIniTextBytes);
  o.reminderText = ReadIniString(path, kOptionsSection, "Reminder Text", "I SWEAR THAT I PRAYED..!",
                                 kReminderTextBytes);
  o.hijriCalendar = ReadHijriCalendar(path);
  o.hijriAdjustment = ReadHijriAdjustment(path);
  o.language = NormalizeLanguageChoice(
      ReadIniString(path, kOptionsSection, "Language", kAutomaticLanguage, kIniTextBytes));
  // Set only after both calendar and adjustment are read, with the adjustment already held in
  // range.
  SetHijriCalendar(engine, static_cast<int16_t>(o.hijriCalendar),
                   static_cast<int16_t>(o.hijriAdjustment));
  // Options leave the computed timings as they are, so the check is asked without marking them
  // stale.
  AskFullCheck(request, /*timingsStale=*/false);
}

bool SaveOptions(const std::string& path, const Options& o, AstroState& engine,
                 StartupEntry* startup, const std::string& executablePath,
                 const SchedulerRequest& request) {
  bool ok = true;
  ok &= WriteIniInt(path, kOptionsSection, "Fajr Adhan", o.fajrAdhanMinutes);
  ok &= WriteYesNo(path, "Adhan at Fajr", o.adhanAtFajr);
  ok &= WriteIniInt(path, kOptionsSection, "Jumuah Salawaat Advance", o.jumuahSalawaatAdvance);
  ok &= WriteYesNo(path, "Jumuah Salawaat", o.jumuahSalawaat);
  ok &= WriteIniInt(path, kOptionsSection, "Predawn Salawaat Advance", o.predawnSalawaatAdvance);
  ok &= WriteYesNo(path, "Predawn Salawaat", o.predawnSalawaat);
  ok &= WriteIniInt(path, kOptionsSection, "Reminder Advance", o.reminderAdvance);
  ok &= WriteYesNo(path, "Remind", o.remind);
  ok &= WriteYesNo(path, "Use Salawaat", o.useSalawaat);
  ok &= WriteYesNo(path, "Use Asr-II", o.useAsr2);
  ok &= WriteYesNo(path, "Show All Remaining Times", o.showAllRemainingTimes);
  ok &= WriteYesNo(path, "Automatic Clock Correction", o.automaticClockCorrection);
  ok &= WriteIniInt(path, kOptionsSection, "Relay COM-port", o.relayComPort);
  ok &= WriteIniInt(path, kOptionsSection, "Relay Advance", o.relayAdvance);
  ok &= WriteIniInt(path, kOptionsSection, "Relay Active", o.relayActive);
  // These two come from the engine, where LoadOptions put them, not from Options.
  ok &= WriteIniInt(path, kOptionsSection, "Crescent Visibility", engine.crescentVisibility);
  ok &= WriteIniInt(path, kOptionsSection, "Sight Altitude", engine.sightAltitude);
  ok &= WriteIniString(path, kOptionsSection, "Salawaat Times", o.salawaatTimes);
  ok &= WriteIniString(path, kOptionsSection, "Reminder File", o.reminderFile);
  ok &= WriteIniString(path, kOptionsSection, "Reminder Text", o.reminderText);
  ok &= WriteIniString(path, kOptionsSection, "Hijri Calendar",
                       HijriCalendarNames[o.hijriCalendar == kHijriUmmAlQura ? 1 : 0]);
  ok &= WriteIniInt(path, kOptionsSection, "Hijri Adjustment", o.hijriAdjustment);
  ok &= WriteIniString(path, kOptionsSection, "Language", o.language);
  SetHijriCalendar(engine, static_cast<int16_t>(o.hijriCalendar),
                   static_cast<int16_t>(o.hijriAdjustment));
  // Failures of the start-up entry are not reported: it then reads as not set.
  if (startup != nullptr) {
    if (o.runAtStartup) {
      startup->Set(executablePath);
    } else {
      startup->Remove();
    }
  }
  // Asked even when writes failed, as in SaveCalcParams.
  AskFullCheck(request, /*timingsStale=*/false);
  return ok;
}

// --- Keys kept by other parts of the program ---

bool ReadWakeUp(const std::string& path) { return ReadYes(path, "Wake Up"); }

bool WriteWakeUp(const std::string& path, bool on) { return WriteYesNo(path, "Wake Up", on); }

AdhanSalawaatSetting ReadAdhanSalawaat(const std::string& path) {
  const std::string value = ReadIniString(path, kOptionsSection, "Adhan/Salawaat", "", kIniTextBytes);
  // "No" alone turns it off: "no" or "Yes" both read as on with unset false; a missing key gives
  // "" and so on with unset true.
  return {value != "No", value.empty()};
}

bool WriteAdhanSalawaat(const std::string& path, bool on) {
  return WriteYesNo(path, "Adhan/Salawaat", on);
}

int ReadMessageMode(const std::string& path) {
  // The mode is returned as stored, with no range check.
  return ReadIniInt(path, kOptionsSection, "messages", 2);
}

bool WriteMessageMode(const std::string& path, int mode) {
  return WriteIniInt(path, kOptionsSection, "messages", mode);
}

namespace {
// Index 0 is what WriteWallpaperMode stores for any mode outside 1..3.
const char* const kWallpaperWords[] = {"None", "Moon", "Earth", "Globe"};
}  // namespace

int ReadWallpaperMode(const std::string& path) {
  const std::string value = ReadIniString(path, kOptionsSection, "Wall", "", kIniTextBytes);
  // The search starts at 1, so "None", a lowercase word or any other text gives 0.
  for (int mode = 1; mode <= 3; ++mode)
    if (value == kWallpaperWords[mode]) return mode;
  return 0;
}

bool WriteWallpaperMode(const std::string& path, int mode) {
  // A mode outside 1..3 writes "None", which reads back as 0.
  return WriteIniString(path, kOptionsSection, "Wall",
                        kWallpaperWords[mode >= 1 && mode <= 3 ? mode : 0]);
}

std::string ReadLastHolyDay(const std::string& path) {
  return ReadIniString(path, kOptionsSection, "Last Holy Day", "", kIniTextBytes);
}

bool WriteLastHolyDay(const std::string& path, const std::string& date) {
  return WriteIniString(path, kOptionsSection, "Last Holy Day", date);
}

std::string ReadAdhanFile(const std::string& path, PrayerKind timing) {
  // PrayerKind values run one above the TimingNames index, hence timing - 1.
  return ReadIniString(path, kOptionsSection, TimingNames[timing - 1], "ezan.wav", kIniTextBytes);
}

bool WriteAdhanFile(const std::string& path, PrayerKind timing, const std::string& file) {
  return WriteIniString(path, kOptionsSection, TimingNames[timing - 1], file);
}

std::string ReadTallyName(const std::string& path, int number) {
  // Number 3 gives the key "Tally-3 Name", with "Tally-3" as the fallback value.
  const std::string stem = "Tally-" + std::to_string(number);
  return ReadIniString(path, kOptionsSection, stem + " Name", stem, kIniTextBytes);
}

bool WriteTallyName(const std::string& path, int number, const std::string& name) {
  return WriteIniString(path, kOptionsSection, "Tally-" + std::to_string(number) + " Name", name);
}

// A missing section or file yields an empty key list and so false.
bool IniSectionHasKeys(const std::string& path, const std::string& section) {
  return !ReadIniKeys(path, section).empty();
}

}  // namespace korvana
