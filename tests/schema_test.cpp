/*
 * Checks the settings schema against real INI files in a temporary folder. Each test writes a file
 * or leaves it out, then calls the load, read or save functions. It compares the filled structs,
 * the AstroState engine fields and the exact bytes on disk. RequestLog stands in for the scheduler
 * callback, so a test can see how many requests a load or save made and with which timingsStale
 * flag. FakeStartupEntry stands in for the platform start-up entry. In these tests, Calculation
 * Parameters requests carry true and Options requests carry false.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/ini_file.h"
#include "settings/schema.h"
#include "temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace korvana {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

// Records what the settings asked of the scheduler.
struct RequestLog {
  std::vector<bool> calls;  // the timingsStale argument of each call
  // Returns a request whose callback captures this log by pointer, so the log must outlive every
  // use of the request. Each call appends its flag, so the vector records both how many calls
  // there were and which flag each one carried.
  SchedulerRequest request() {
    return {[this](bool stale) { calls.push_back(stale); }};
  }
};

// A start-up entry kept in memory.
class FakeStartupEntry : public StartupEntry {
 public:
  bool Exists() override { return exists; }
  // Always succeeds and keeps the path, so a test can check which target the last save named.
  bool Set(const std::string& path) override {
    exists = true;
    target = path;
    return true;
  }
  // Succeeds whether or not an entry exists, and leaves target as it was.
  bool Remove() override {
    exists = false;
    return true;
  }
  // Starts absent, so the entry exists only after something calls Set.
  bool exists = false;
  std::string target;
};

TEST(Schema, NoFileGivesTheDefaults) {
  TempFolder folder;
  const std::string ini = folder.File("none.ini");
  // Fields are first given values other than the defaults, so each check below proves the load
  // overwrote them rather than leaving what the constructor gave.
  CalcParams p;
  p.latitude = 1;
  p.cityName = "x";
  p.calcMode = 0;
  AstroState engine;
  // The engine is likewise primed with other parameters and zero margins, so the checks show the
  // defaults were pushed to it as well.
  SetCalcParams(engine, -1500, -1000, 0);
  const int16_t zeros[10] = {};
  SetMargins(engine, zeros);
  RequestLog log;
  LoadCalcParams(ini, p, engine, log.request());

  EXPECT_EQ(p.latitude, 0);
  EXPECT_EQ(p.longitude, 0);
  EXPECT_EQ(p.timeZone, 0);
  EXPECT_EQ(p.windowsTimeZone, 0);
  EXPECT_EQ(p.daylightSaving, 0);
  EXPECT_EQ(p.windowsDaylightSaving, 0);
  EXPECT_EQ(p.useList, 0);
  EXPECT_EQ(p.cityNumber, 1);
  EXPECT_EQ(p.cityName, "???");
  EXPECT_EQ(p.countryName, "???");
  EXPECT_EQ(p.timeZoneName, "");  // no zone of its own: Time Zone and DLS as they are
  EXPECT_EQ(p.calcMode, 4);
  EXPECT_FLOAT_EQ(p.fajrAngle, -18.0f);
  EXPECT_FLOAT_EQ(p.ishaAngle, -17.0f);
  const int16_t kMargins[10] = {-2, -7, 10, 0, 5, 5, 5, 0, 7, 2};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(p.margins[i], kMargins[i]) << i;
    EXPECT_EQ(DefaultMargins[i], kMargins[i]) << i;
    // The engine's margin array is offset by one: p.margins[i] lands in engine.margins[i + 1], so
    // engine.margins[1] holds the FAJR margin.
    EXPECT_EQ(engine.margins[i + 1], kMargins[i]) << "pushed " << i;
  }
  EXPECT_FLOAT_EQ(engine.fajrAngle, -18.0f);
  EXPECT_FLOAT_EQ(engine.ishaAngle, -17.0f);
  EXPECT_EQ(engine.calcMode, 4);
  // Loading Calculation Parameters asks the scheduler exactly once, with timings marked stale,
  // even when there is no file.
  EXPECT_EQ(log.calls, std::vector<bool>{true});

  Options o;
  o.fajrAdhanMinutes = 1;
  o.remind = true;
  o.reminderText = "x";
  // Crescent Visibility and Sight Altitude are held by the engine rather than by Options, so their
  // defaults are checked on the engine.
  engine.crescentVisibility = 7;
  engine.sightAltitude = 7;
  FakeStartupEntry startup;
  RequestLog optionsLog;
  LoadOptions(ini, o, engine, &startup, optionsLog.request());
  EXPECT_EQ(o.fajrAdhanMinutes, 60);
  EXPECT_EQ(o.jumuahSalawaatAdvance, 60);
  EXPECT_EQ(o.predawnSalawaatAdvance, 90);
  EXPECT_EQ(o.reminderAdvance, 20);
  EXPECT_FALSE(o.adhanAtFajr || o.jumuahSalawaat || o.predawnSalawaat || o.remind ||
               o.useSalawaat || o.useAsr2 || o.showAllRemainingTimes ||
               o.automaticClockCorrection || o.runAtStartup);
  EXPECT_EQ(o.relayComPort, 0);
  EXPECT_EQ(o.relayAdvance, 3);
  EXPECT_EQ(o.relayActive, 400);
  EXPECT_EQ(engine.crescentVisibility, 50);
  EXPECT_EQ(engine.sightAltitude, 0);
  EXPECT_EQ(o.salawaatTimes, "111111");
  EXPECT_EQ(o.reminderFile, "sala.wav");
  EXPECT_EQ(o.reminderText, "I SWEAR THAT I PRAYED..!");
  EXPECT_EQ(optionsLog.calls, std::vector<bool>{false});
  EXPECT_FALSE(std::filesystem::exists(ini));  // loading writes nothing
}

TEST(Schema, HijriCalendarKeysReachTheEngine) {
  // Out-of-range adjustments are held to the range -2..2, and a non-number reads as 0. Any
  // calendar name that is not a spelling of Umm al-Qura falls back to astronomical.
  const struct {
    const char* name;
    const char* keys;
    int calendar, adjustment;
  } cases[] = {
      {"absent", "", kHijriAstronomical, 0},
      {"umm_al_qura", "Hijri Calendar=Umm al-Qura\r\nHijri Adjustment=2\r\n", kHijriUmmAlQura, 2},
      {"astronomical", "Hijri Calendar=Astronomical\r\nHijri Adjustment=-2\r\n",
       kHijriAstronomical, -2},
      // The name in any letter case, words apart by blanks or hyphens.
      {"lower_case", "Hijri Calendar=umm al-qura\r\n", kHijriUmmAlQura, 0},
      {"upper_case", "Hijri Calendar=UMM AL-QURA\r\n", kHijriUmmAlQura, 0},
      {"console_spelling", "Hijri Calendar=umm-al-qura\r\n", kHijriUmmAlQura, 0},
      {"blanks_around", "Hijri Calendar=  Umm al Qura \r\n", kHijriUmmAlQura, 0},
      {"another_name_is_astronomical", "Hijri Calendar=Umm al-Qura tabular\r\n",
       kHijriAstronomical, 0},
      {"empty_is_astronomical", "Hijri Calendar=\r\n", kHijriAstronomical, 0},
      {"beyond_plus_2_held", "Hijri Adjustment=5\r\n", kHijriAstronomical, 2},
      {"beyond_minus_2_held", "Hijri Adjustment=-7\r\n", kHijriAstronomical, -2},
      {"not_a_number", "Hijri Adjustment=abc\r\n", kHijriAstronomical, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string ini = folder.Write("k.ini", std::string("[Options]\r\n") + c.keys);
    Options o;
    AstroState engine;
    // HijriValid is set beforehand, so each case proves LoadOptions clears it even when both keys
    // are absent.
    engine.HijriValid = 1;
    // A null start-up entry and an empty request are accepted here, and the Hijri values still
    // reach both o and the engine.
    LoadOptions(ini, o, engine, nullptr, {});
    EXPECT_EQ(o.hijriCalendar, c.calendar);
    EXPECT_EQ(o.hijriAdjustment, c.adjustment);
    EXPECT_EQ(engine.hijriCalendar, c.calendar);
    EXPECT_EQ(engine.hijriAdjustment, c.adjustment);
    EXPECT_EQ(engine.HijriValid, 0) << "the cached Hijri date is stale";
  }
}

TEST(Schema, MethodTagReadsAsStoredOrCustom) {
  const struct {
    const char* name;
    const char* keys;
    const char* method;
  } cases[] = {
      {"absent_is_custom", "Calc. Mode=4\r\n", "custom"},
      {"known_tag", "Method=umm-al-qura\r\n", "umm-al-qura"},
      {"unknown_tag_is_custom", "Method=tehran\r\n", "custom"},
      {"tags_are_lower_case", "Method=MWL\r\n", "custom"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string ini =
        folder.Write("k.ini", std::string("[Calculation Parameters]\r\n") + c.keys);
    // ReadCalcParams returns a CalcParams without needing an engine. The stored tag is kept only
    // when it matches a known tag exactly, letter case included; otherwise it reads as custom.
    EXPECT_EQ(ReadCalcParams(ini).method, c.method);
  }
}

TEST(Schema, LoadsValuesAsStored) {
  TempFolder folder;
  // One file carries both sections, so the same path feeds LoadCalcParams and then LoadOptions.
  const std::string ini = folder.Write(
      "k.ini",
      "[Calculation Parameters]\r\nLatitude=4101\r\nLongitude=-7037\r\nTime Zone=180\r\n"
      "Windows TZ=1\r\nDLS=1\r\nWindows DLS=1\r\nUse List=1\r\nCity Nr.=6540\r\n"
      "City Name=Kahramanmaras Merkez\r\nCountry Name=Turkey\r\nFAJR Margin=-12\r\n"
      "MAGHRIB Margin=99\r\nFajr Angle=-1850\r\nIsha Angle=-1000\r\nCalc. Mode=9\r\n"
      "Time Zone Name=Europe/Istanbul\r\n[Options]\r\nUse Salawaat=yes\r\nRemind=Yes\r\nUse Asr-II=Yes\r\nFajr Adhan=abc\r\n"
      "Crescent Visibility=75\r\nSight Altitude=-20\r\nSalawaat Times=1010101\r\n"
      "Reminder Text=0123456789012345678901234567890123456789\r\n");
  CalcParams p;
  AstroState engine;
  LoadCalcParams(ini, p, engine, {});
  EXPECT_EQ(p.latitude, 4101);  // 41.01 degrees north
  EXPECT_EQ(p.longitude, -7037);
  EXPECT_EQ(p.timeZone, 180);  // three hours east
  EXPECT_EQ(p.windowsTimeZone, 1);
  EXPECT_EQ(p.daylightSaving, 1);
  EXPECT_EQ(p.windowsDaylightSaving, 1);
  EXPECT_EQ(p.useList, 1);
  EXPECT_EQ(p.cityNumber, 6540);
  EXPECT_EQ(p.cityName, "Kahramanmaras M");  // cut to 15
  // Cut to 15 characters, not bytes, in either form a settings file holds
  // them: a cut never splits a letter.
  const struct {
    const char *name, *stored, *read;
  } names[] = {
      {"ascii", "Kahramanmaras Merkez", "Kahramanmaras M"},
      // The 13th letter has two bytes: 15 letters are 16 bytes.
      {"utf8_letter_of_two_bytes", "Kahramanmara\xC5\x9F Merkez", "Kahramanmara\xC5\x9F M"},
      {"utf8_exactly_15", "\xC3\x87" "anakkale Merkz", "\xC3\x87" "anakkale Merkz"},
      // Devanagari, 3 bytes a letter: 15 letters are 45 bytes.
      {"utf8_three_byte_letters",
       "\xE0\xA4\xA6\xE0\xA4\xBF\xE0\xA4\xB2\xE0\xA5\x8D\xE0\xA4\xB2\xE0\xA5\x80"
       "\xE0\xA4\xA6\xE0\xA4\xBF\xE0\xA4\xB2\xE0\xA5\x8D\xE0\xA4\xB2\xE0\xA5\x80"
       "\xE0\xA4\xA6\xE0\xA4\xBF\xE0\xA4\xB2\xE0\xA5\x8D",
       "\xE0\xA4\xA6\xE0\xA4\xBF\xE0\xA4\xB2\xE0\xA5\x8D\xE0\xA4\xB2\xE0\xA5\x80"
       "\xE0\xA4\xA6\xE0\xA4\xBF\xE0\xA4\xB2\xE0\xA5\x8D\xE0\xA4\xB2\xE0\xA5\x80"
       "\xE0\xA4\xA6\xE0\xA4\xBF\xE0\xA4\xB2"},
      // Windows-1252: a byte a letter.
      {"windows_1252", "Kahramanmara\xFE Merkez", "Kahramanmara\xFE M"},
  };
  // Each name gets its own file, a fresh CalcParams and a scratch engine, so no case sees
  // another's values. Country names are cut by the same rule as city names.
  for (const auto& c : names) {
    const std::string named = folder.Write(
        std::string(c.name) + ".ini",
        std::string("[Calculation Parameters]\r\nCity Name=") + c.stored + "\r\nCountry Name=" +
            c.stored + "\r\n");
    CalcParams q;
    AstroState scratch;
    LoadCalcParams(named, q, scratch, {});
    EXPECT_EQ(q.cityName, c.read) << c.name;
    EXPECT_EQ(q.countryName, c.read) << c.name;
  }
  EXPECT_EQ(p.countryName, "Turkey");
  EXPECT_EQ(p.margins[0], -12);
  EXPECT_EQ(p.margins[8], 99);  // out of the dialog's range, taken as it stands
  EXPECT_EQ(p.margins[1], -7);  // absent: default
  // Angles are stored in hundredths of a degree: -1850 loads as -18.5 and -1000 as -10.0.
  EXPECT_FLOAT_EQ(p.fajrAngle, -18.5f);
  EXPECT_FLOAT_EQ(p.ishaAngle, -10.0f);
  EXPECT_EQ(p.calcMode, 9);
  EXPECT_EQ(p.timeZoneName, "Europe/Istanbul");
  EXPECT_FLOAT_EQ(engine.fajrAngle, -18.5f);
  EXPECT_EQ(engine.margins[1], -12);

  Options o;
  LoadOptions(ini, o, engine, nullptr, {});
  EXPECT_FALSE(o.useSalawaat);  // lower-case yes is not set
  EXPECT_TRUE(o.remind);
  EXPECT_TRUE(o.useAsr2);
  // With useAsr2 set, AsrTiming gives kAsr2.
  EXPECT_EQ(AsrTiming(o), kAsr2);
  EXPECT_EQ(o.fajrAdhanMinutes, 0);  // not a number
  // LoadOptions puts these two values into the engine, not into o.
  EXPECT_EQ(engine.crescentVisibility, 75);
  EXPECT_EQ(engine.sightAltitude, -20);
  EXPECT_EQ(o.salawaatTimes, "101010");  // buffer of 7
  EXPECT_EQ(o.reminderText, "01234567890123456789012345678901");  // buffer of 33
}

// Numbers beyond what the program can use are held to the nearest usable
// one, never wrapped: the earth's ranges for the place, a day either way
// for minutes, 16 bits for the engine's two Options values.
TEST(Schema, OutOfRangeNumbersAreHeldNotWrapped) {
  // Worked cases: 5400000 hundredths is past 90 degrees and holds at 9000. 4294967295 reads as the
  // 32-bit -1, which is in range and stays. Minutes hold at plus or minus 1440, and the two engine
  // values hold at plus or minus 32767.
  const struct {
    const char* name;
    const char* section;
    const char* key;
    const char* value;
    int expected;
  } cases[] = {
      {"latitude_north", "Calculation Parameters", "Latitude", "5400000", 9000},
      {"latitude_south", "Calculation Parameters", "Latitude", "-99999", -9000},
      {"longitude_wrapping_32_bits", "Calculation Parameters", "Longitude", "4294967295", -1},
      {"longitude_east", "Calculation Parameters", "Longitude", "2147483647", 18000},
      {"zone", "Calculation Parameters", "Time Zone", "99999", 1440},
      {"zone_west", "Calculation Parameters", "Time Zone", "-2147483648", -1440},
      {"margin_beyond_16_bits", "Calculation Parameters", "FAJR Margin", "99999", 1440},
      {"margin_16_bit_low", "Calculation Parameters", "FAJR Margin", "-32768", -1440},
      {"fajr_adhan", "Options", "Fajr Adhan", "-99999", -1440},
      {"reminder_advance", "Options", "Reminder Advance", "2147483647", 1440},
      {"salawaat_advance", "Options", "Predawn Salawaat Advance", "-2147483648", -1440},
      {"crescent_visibility", "Options", "Crescent Visibility", "99999", 32767},
      {"sight_altitude", "Options", "Sight Altitude", "-99999", -32767},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string contents = "[";
    contents.append(c.section).append("]\r\n").append(c.key).append("=").append(c.value);
    contents.append("\r\n");
    const std::string ini = folder.Write(std::string(c.name) + ".ini", contents);
    // Calculation keys are read through ReadCalcParams and Options keys through LoadOptions. Each
    // file holds one key, so the other read only sees defaults.
    const CalcParams p = ReadCalcParams(ini);
    Options o;
    AstroState engine;
    LoadOptions(ini, o, engine, nullptr, {});
    const std::string key = c.key;
    // Picks the loaded field that matches the case's key; the final branch covers Sight Altitude.
    const int loaded = key == "Latitude"                   ? p.latitude
                       : key == "Longitude"                ? p.longitude
                       : key == "Time Zone"                ? p.timeZone
                       : key == "FAJR Margin"              ? p.margins[0]
                       : key == "Fajr Adhan"               ? o.fajrAdhanMinutes
                       : key == "Reminder Advance"         ? o.reminderAdvance
                       : key == "Predawn Salawaat Advance" ? o.predawnSalawaatAdvance
                       : key == "Crescent Visibility"      ? engine.crescentVisibility
                                                           : engine.sightAltitude;
    EXPECT_EQ(loaded, c.expected);
  }
}

TEST(Schema, AnglesKeepTheirHundredthsThroughSaveAndPush) {
  const struct {
    const char* name;
    int stored;
  } cases[] = {{"minus_18_5", -1850}, {"minus_18_3", -1830}, {"minus_17_9", -1790},
               {"minus_15_01", -1501}, {"minus_19_99", -1999}};
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string ini = folder.Write(
        std::string(c.name) + ".ini",
        "[Calculation Parameters]\r\nFajr Angle=" + std::to_string(c.stored) +
            "\r\nIsha Angle=" + std::to_string(c.stored) + "\r\n");
    CalcParams p;
    AstroState engine;
    LoadCalcParams(ini, p, engine, {});
    // Values such as -18.3 or -19.99 have no exact float, so AngleHundredths must round to the
    // nearest hundredth to give back the stored integer.
    EXPECT_EQ(AngleHundredths(p.fajrAngle), c.stored);
    // The expected engine angle is the stored value divided by 100 in double, then narrowed to
    // float.
    EXPECT_FLOAT_EQ(engine.fajrAngle, static_cast<float>(c.stored / 100.0));
    // Saving writes the angles back, and reading the raw integers proves that each hundredth
    // survived the round trip.
    ASSERT_TRUE(SaveCalcParams(ini, p, engine, {}));
    EXPECT_EQ(ReadIniInt(ini, kCalcSection, "Fajr Angle", 0), c.stored);
    EXPECT_EQ(ReadIniInt(ini, kCalcSection, "Isha Angle", 0), c.stored);
  }
}

// A method taken in Calculation Parameters writes only its two options and
// sets the engine's calendar at once.
TEST(Schema, MethodOptionsWriteAsrAndHijriCalendar) {
  TempFolder folder;
  // A Remind line is already present, so the check shows the save keeps existing keys and appends
  // after them.
  const std::string ini = folder.Write("k.ini", "[Options]\r\nRemind=Yes\r\n");
  Options o;
  o.useAsr2 = true;
  o.hijriCalendar = kHijriUmmAlQura;
  o.hijriAdjustment = 1;
  AstroState engine;
  ASSERT_TRUE(SaveMethodOptions(ini, o, engine));
  // Only Use Asr-II and Hijri Calendar are written. hijriAdjustment reaches the engine but not the
  // file.
  EXPECT_EQ(ReadBytes(ini),
            "[Options]\r\nRemind=Yes\r\nUse Asr-II=Yes\r\nHijri Calendar=Umm al-Qura\r\n");
  EXPECT_EQ(engine.hijriCalendar, kHijriUmmAlQura);
  EXPECT_EQ(engine.hijriAdjustment, 1);
}

TEST(Schema, SaveWritesEveryKeyInOrder) {
  TempFolder folder;
  const std::string ini = folder.File("k.ini");
  // Fields left unset are saved as defaults: the margins, the Isha angle and the calculation mode
  // appear in the file with the values the no-file test expects.
  CalcParams p;
  p.latitude = 4101;
  p.longitude = 2897;
  p.timeZone = 120;
  p.windowsDaylightSaving = 1;
  p.cityNumber = 3;
  p.cityName = "Istanbul";
  p.countryName = "Turkey";
  p.fajrAngle = -18.5f;
  p.timeZoneName = "Europe/Istanbul";
  p.method = "egypt";
  AstroState engine;
  RequestLog log;
  ASSERT_TRUE(SaveCalcParams(ini, p, engine, log.request()));
  // The expected bytes fix both the key order and the CRLF line ends, so any reordering in the
  // schema fails this check.
  EXPECT_EQ(ReadBytes(ini),
            "[Calculation Parameters]\r\nLatitude=4101\r\nLongitude=2897\r\nTime Zone=120\r\n"
            "Windows TZ=0\r\nDLS=0\r\nWindows DLS=1\r\nUse List=0\r\nCity Nr.=3\r\n"
            "City Name=Istanbul\r\nCountry Name=Turkey\r\nFAJR Margin=-2\r\n"
            "SUNRISE Margin=-7\r\nISHRAQ Margin=10\r\nMID-DAY Margin=0\r\nZUHR Margin=5\r\n"
            "ASR-I Margin=5\r\nASR-II Margin=5\r\nFADING Margin=0\r\nMAGHRIB Margin=7\r\n"
            "ISHA Margin=2\r\nFajr Angle=-1850\r\nIsha Angle=-1700\r\nCalc. Mode=4\r\n"
            "Time Zone Name=Europe/Istanbul\r\nMethod=egypt\r\n");
  // Saving Calculation Parameters also asks the scheduler once, with timings stale.
  EXPECT_EQ(log.calls, std::vector<bool>{true});

  const std::string optionsIni = folder.File("o.ini");
  Options o;
  o.remind = true;
  o.useAsr2 = true;
  o.hijriCalendar = kHijriUmmAlQura;
  o.hijriAdjustment = -1;
  o.language = "fa";
  // SaveOptions takes Crescent Visibility and Sight Altitude from the engine, not from o.
  engine.crescentVisibility = 60;
  engine.sightAltitude = 120;
  RequestLog optionsLog;
  // Called with a null start-up entry and an empty executable path; the file still receives every
  // Options key.
  ASSERT_TRUE(SaveOptions(optionsIni, o, engine, nullptr, "", optionsLog.request()));
  EXPECT_EQ(ReadBytes(optionsIni),
            "[Options]\r\nFajr Adhan=60\r\nAdhan at Fajr=No\r\nJumuah Salawaat Advance=60\r\n"
            "Jumuah Salawaat=No\r\nPredawn Salawaat Advance=90\r\nPredawn Salawaat=No\r\n"
            "Reminder Advance=20\r\nRemind=Yes\r\nUse Salawaat=No\r\nUse Asr-II=Yes\r\n"
            "Show All Remaining Times=No\r\nAutomatic Clock Correction=No\r\n"
            "Relay COM-port=0\r\nRelay Advance=3\r\nRelay Active=400\r\n"
            "Crescent Visibility=60\r\nSight Altitude=120\r\nSalawaat Times=111111\r\n"
            "Reminder File=sala.wav\r\nReminder Text=I SWEAR THAT I PRAYED..!\r\n"
            "Hijri Calendar=Umm al-Qura\r\nHijri Adjustment=-1\r\nLanguage=fa\r\n");
  // Saving Options asks the scheduler once, with timingsStale false.
  EXPECT_EQ(optionsLog.calls, std::vector<bool>{false});
  EXPECT_EQ(engine.hijriCalendar, kHijriUmmAlQura) << "Save hands the calendar to the engine";
  EXPECT_EQ(engine.hijriAdjustment, -1);
  // The astronomical calendar is written by its own name.
  o.hijriCalendar = kHijriAstronomical;
  const std::string astronomicalIni = folder.File("a.ini");
  ASSERT_TRUE(SaveOptions(astronomicalIni, o, engine, nullptr, "", optionsLog.request()));
  EXPECT_NE(ReadBytes(astronomicalIni).find("\r\nHijri Calendar=Astronomical\r\n"), std::string::npos);

  // Saved and loaded again, the values come back.
  CalcParams back;
  // Loading into a fresh struct reads the saved file back, and the shared engine receives these
  // values again.
  LoadCalcParams(ini, back, engine, {});
  EXPECT_EQ(back.latitude, 4101);
  EXPECT_EQ(back.cityName, "Istanbul");
  EXPECT_FLOAT_EQ(back.fajrAngle, -18.5f);
}

TEST(Schema, ReadOnlyFileIsNotChangedButThePushHappens) {
  TempFolder folder;
  const std::string original = "[Calculation Parameters]\r\nLatitude=100\r\n";
  const std::string ini = folder.Write("k.ini", original);
  // Removing the write permission makes the save fail.
  std::filesystem::permissions(ini, std::filesystem::perms::owner_read);
  CalcParams p;
  p.latitude = 4101;
  p.calcMode = 2;
  AstroState engine;
  RequestLog log;
  // The save reports failure and the bytes on disk stay as they were, yet the engine and the
  // scheduler still receive the new values.
  EXPECT_FALSE(SaveCalcParams(ini, p, engine, log.request()));
  EXPECT_EQ(ReadBytes(ini), original);
  EXPECT_EQ(engine.calcMode, 2);
  EXPECT_EQ(log.calls, std::vector<bool>{true});
}

TEST(Schema, StartUpEntryFollowsTheFlag) {
  TempFolder folder;
  const std::string ini = folder.File("k.ini");
  FakeStartupEntry startup;
  Options o;
  AstroState engine;
  o.runAtStartup = true;
  // The return value is not checked here. The test looks at the fake entry, which SaveOptions sets
  // to the given executable path when runAtStartup is true.
  SaveOptions(ini, o, engine, &startup, "C:\\Korvana\\korvana.exe", {});
  EXPECT_TRUE(startup.exists);
  EXPECT_EQ(startup.target, "C:\\Korvana\\korvana.exe");
  // Moved and saved again: the entry names the new place.
  SaveOptions(ini, o, engine, &startup, "D:\\Tools\\korvana.exe", {});
  EXPECT_EQ(startup.target, "D:\\Tools\\korvana.exe");
  Options loaded;
  // While the entry exists, loading reports runAtStartup as true.
  LoadOptions(ini, loaded, engine, &startup, {});
  EXPECT_TRUE(loaded.runAtStartup);
  o.runAtStartup = false;
  // Clearing the flag and saving removes the entry.
  SaveOptions(ini, o, engine, &startup, "D:\\Tools\\korvana.exe", {});
  EXPECT_FALSE(startup.exists);
  LoadOptions(ini, loaded, engine, &startup, {});
  EXPECT_FALSE(loaded.runAtStartup);
}

// The host's own entry, in a temporary configuration folder (natively) or in
// the registry of the test's Wine prefix.
TEST(Schema, HostStartUpEntry) {
  TempFolder folder;
#ifdef _WIN32
  const std::string exe = "C:\\Program Files\\Korvana\\korvana.exe";
#else
  // The config home is saved and pointed at the temporary folder, so the entry is written there;
  // the old value is restored at the end.
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  const std::string savedValue = saved ? saved : "";
  setenv("XDG_CONFIG_HOME", folder.File("config").c_str(), 1);
  // The path holds a space and double quotes, so that both quoting and escaping in the desktop
  // file are exercised.
  const std::string exe = "/opt/korvana \"x\"/korvana";
#endif
  StartupEntry& entry = HostStartupEntry();
  // Removing first clears any entry left from an earlier run, so Exists starts out false.
  ASSERT_TRUE(entry.Remove());
  EXPECT_FALSE(entry.Exists());
  ASSERT_TRUE(entry.Set(exe));
  EXPECT_TRUE(entry.Exists());
#ifdef _WIN32
  HKEY key;
  // Reads the value straight from the registry to check its type and its quoting.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Run",
                          0, KEY_QUERY_VALUE, &key),
            ERROR_SUCCESS);
  char data[MAX_PATH] = {};
  DWORD size = sizeof data;
  DWORD type = 0;
  ASSERT_EQ(RegQueryValueExA(key, "Korvana", nullptr, &type, reinterpret_cast<BYTE*>(data), &size),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // In quotes: the path holds a space, and an unquoted one could start
  // "C:\Program.exe".
  EXPECT_EQ(std::string(data), "\"" + exe + "\"");
#else
  const std::string desktop = ReadBytes(folder.File("config/autostart/korvana.desktop"));
  EXPECT_NE(desktop.find("[Desktop Entry]\n"), std::string::npos);
  // In the Exec line the path is wrapped in double quotes, and each inner quote is written as two
  // backslashes and a quote; the C++ literal doubles each backslash again.
  EXPECT_NE(desktop.find("\nExec=\"/opt/korvana \\\\\"x\\\\\"/korvana\"\n"), std::string::npos)
      << desktop;
#endif
  ASSERT_TRUE(entry.Remove());
  EXPECT_FALSE(entry.Exists());
  EXPECT_TRUE(entry.Remove());  // nothing left to remove
#ifndef _WIN32
  if (saved) {
    setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
#endif
}

TEST(Schema, SectionWithoutKeys) {
  TempFolder folder;
  const std::string ini =
      folder.Write("k.ini", "[Calculation Parameters]\r\n\r\n[Options]\r\nRemind=No\r\n");
  // A header followed only by a blank line counts as having no keys, and a missing file has none
  // either.
  EXPECT_FALSE(IniSectionHasKeys(ini, kCalcSection));
  EXPECT_TRUE(IniSectionHasKeys(ini, kOptionsSection));
  EXPECT_FALSE(IniSectionHasKeys(folder.File("none.ini"), kOptionsSection));
}

TEST(Schema, KeysKeptByOtherParts) {
  // Wake Up is true only for exact Yes. Adhan/Salawaat stays on unless the value is exactly No,
  // and unset is true only when the key is absent or empty. messages defaults to 2. Wall maps
  // Earth to 2 and Globe to 3, while an unknown or empty name gives 0.
  const struct {
    const char* name;
    const char* options;  // lines of the Options section
    bool wakeUp;
    bool adhanOn;
    bool adhanUnset;
    int messages;
    int wall;
  } cases[] = {
      {"nothing", "", false, true, true, 2, 0},
      {"all_set", "Wake Up=Yes\r\nAdhan/Salawaat=No\r\nmessages=1\r\nWall=Earth\r\n", true, false,
       false, 1, 2},
      {"lower_case_words", "Wake Up=yes\r\nAdhan/Salawaat=no\r\nWall=moon\r\n", false, true, false,
       2, 0},
      {"empty_values", "Wake Up=\r\nAdhan/Salawaat=\r\nmessages=\r\nWall=\r\n", false, true, true,
       2, 0},
      {"globe_and_none", "Adhan/Salawaat=Yes\r\nWall=Globe\r\nmessages=0\r\n", false, true, false,
       0, 3},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string ini =
        folder.Write(std::string(c.name) + ".ini", std::string("[Options]\r\n") + c.options);
    EXPECT_EQ(ReadWakeUp(ini), c.wakeUp);
    EXPECT_EQ(ReadAdhanSalawaat(ini).on, c.adhanOn);
    EXPECT_EQ(ReadAdhanSalawaat(ini).unset, c.adhanUnset);
    EXPECT_EQ(ReadMessageMode(ini), c.messages);
    EXPECT_EQ(ReadWallpaperMode(ini), c.wall);
  }

  // The file does not exist yet, so each read gives its default and the first write creates the
  // file.
  const std::string ini = folder.File("w.ini");
  EXPECT_EQ(ReadAdhanFile(ini, kAsr2), "ezan.wav");
  EXPECT_EQ(ReadTallyName(ini, 3), "Tally-3");
  EXPECT_EQ(ReadLastHolyDay(ini), "");
  ASSERT_TRUE(WriteWakeUp(ini, true));
  ASSERT_TRUE(WriteAdhanSalawaat(ini, false));
  ASSERT_TRUE(WriteMessageMode(ini, 1));
  // Writing mode 7 stores Wall=None, as the expected bytes show.
  ASSERT_TRUE(WriteWallpaperMode(ini, 7));
  ASSERT_TRUE(WriteLastHolyDay(ini, "27/06/2014"));
  // Adhan files are keyed by the timing's name, so kAsr2 writes ASR-II and kSunset writes MAGHRIB.
  ASSERT_TRUE(WriteAdhanFile(ini, kAsr2, "C:\\ezan\\asr.wav"));
  ASSERT_TRUE(WriteAdhanFile(ini, kSunset, "maghrib.wav"));
  ASSERT_TRUE(WriteTallyName(ini, 3, "Subhanallah"));
  EXPECT_EQ(ReadBytes(ini),
            "[Options]\r\nWake Up=Yes\r\nAdhan/Salawaat=No\r\nmessages=1\r\nWall=None\r\n"
            "Last Holy Day=27/06/2014\r\nASR-II=C:\\ezan\\asr.wav\r\nMAGHRIB=maghrib.wav\r\n"
            "Tally-3 Name=Subhanallah\r\n");
  // ASR-I still reads the default, which shows that writing ASR-II left the other timings alone.
  EXPECT_EQ(ReadAdhanFile(ini, kAsr1), "ezan.wav");
  EXPECT_EQ(ReadAdhanFile(ini, kAsr2), "C:\\ezan\\asr.wav");
  EXPECT_EQ(ReadTallyName(ini, 3), "Subhanallah");
  EXPECT_EQ(ReadLastHolyDay(ini), "27/06/2014");
}

}  // namespace
}  // namespace korvana
