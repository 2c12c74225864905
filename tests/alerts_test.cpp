// The alerts: sound files and the relay, the adhan and reminder messages in
// the three message modes, error reports, and the choice of adhan files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/ini_file.h"
#include "shell/alerts.h"
#include "shell_fakes.h"
#include "temp_folder.h"

namespace korvana {
namespace {

using testing::FakeShell;
using testing::TempFolder;
using Log = std::vector<std::string>;

// The supplication as the adhan box shows it after its heading. AdhanBox builds the expected text
// as "\n\t" + name + " ADHAN TIME...\n\n" + this tail, which must equal SupplicationText joined
// from its fifteen lines. The trailing newline here stands for the last, empty line of that list.
const std::string kSupplicationTail =
    "O' Allah!\n"
    "The Sovereign Lord of the ever-establishing prayer and of this perfect call,\n"
    "\n"
    "grant our leader Hadrat Muhammad (peace be upon him)\n"
    "\"Al-Waseelah\" (the loftiest position of intercession) and\n"
    "\"Al-Fadeela\" (the singular Fee excellence) and the highest rank,\n"
    "\n"
    "and elevate him to \"Maqaam-e-Mahmood\" which You promised\n"
    "(an exclusively praise-worthy primacy reserved only for the Holy Prophet),\n"
    "\n"
    "Undoubtedly, You do not do anything against Your promise...\n";

// Each test gets a fresh temporary folder and a state whose settings file lies in it. It also gets
// a fake shell that records every call it receives as a line of shell.log, and services that route
// the code under test to that fake.
class AlertsTest : public ::testing::Test {
 protected:
  // The settings path is set in the body, after folder exists. SelectAdhanFile writes there, and
  // InFolder resolves "<dir>/" against the same folder.
  AlertsTest() : io(shell.Services()) { state.iniPath = folder.File("korvana.ini"); }
  // `expected` with "<dir>/" standing for the settings file's folder.
  Log InFolder(Log expected) const {
    // Only the first "<dir>/" of each line is replaced, and 6 is that marker's length. Lines
    // without it pass through unchanged, so plain expectations such as "wav:ezan.wav" can go
    // through InFolder too.
    for (std::string& line : expected) {
      const size_t at = line.find("<dir>/");
      if (at != std::string::npos) line.replace(at, 6, folder.File(""));
    }
    return expected;
  }

  TempFolder folder;
  ProgramState state;
  // Its flags (wavPlays, programStarts, portOpens, fileChosen, chosenPath, reminderConfirmed)
  // decide whether each faked call succeeds.
  FakeShell shell;
  // Built from shell.Services() in the constructor. Members are initialized in declaration order,
  // so this must stay declared after shell.
  ShellServices io;
};

// The text has fifteen lines: a blank, the slot heading indented by a tab, a blank, and then the
// twelve lines of the supplication.
TEST(SupplicationText, IsTheFifteenLinesWithTheSlotName) {
  const std::vector<std::string> lines = {
      "",
      "\tZUHR ADHAN TIME...",
      "",
      "O' Allah!",
      "The Sovereign Lord of the ever-establishing prayer and of this perfect call,",
      "",
      "grant our leader Hadrat Muhammad (peace be upon him)",
      "\"Al-Waseelah\" (the loftiest position of intercession) and",
      "\"Al-Fadeela\" (the singular Fee excellence) and the highest rank,",
      "",
      "and elevate him to \"Maqaam-e-Mahmood\" which You promised",
      "(an exclusively praise-worthy primacy reserved only for the Holy Prophet),",
      "",
      "Undoubtedly, You do not do anything against Your promise...",
      ""};
  std::string joined;
  // No separator goes before the first element. Because the list starts and ends with "", the
  // joined string begins and ends with '\n'.
  for (size_t i = 0; i < lines.size(); ++i) joined += (i == 0 ? "" : "\n") + lines[i];
  EXPECT_EQ(SupplicationText("ZUHR"), joined);
}

// One row of the table: the state and fake settings it sets up, and the exact log PlayAlertFile
// must leave.
struct PlayCase {
  const char* name;
  std::string path;
  int messageMode;
  int relayPort;
  bool adhanOn;
  bool wavPlays;
  bool programStarts;
  bool portOpens;
  int relayAdvance;
  Log expected;
};

class PlayAlertFileTest : public AlertsTest, public ::testing::WithParamInterface<PlayCase> {};

// Each field of the case goes to the state or fake it configures before a single PlayAlertFile
// call. The log is then compared whole, so the order of the relay, sound and error steps counts.
TEST_P(PlayAlertFileTest, DoesWhatTheCaseSays) {
  const PlayCase& c = GetParam();
  state.MessageMode = c.messageMode;
  state.options.relayComPort = c.relayPort;
  state.options.relayAdvance = c.relayAdvance;
  state.AdhanSalawaatOn = c.adhanOn;
  shell.wavPlays = c.wavPlays;
  shell.programStarts = c.programStarts;
  shell.portOpens = c.portOpens;
  // A path written with "<dir>/" names a file inside the temporary folder. When resolving changed
  // it, that file is created with text that is not a sound, for the case of a .wav that exists but
  // cannot be played. The substr strips the folder prefix, giving folder.Write its relative name.
  const std::string path = InFolder({c.path})[0];
  if (path != c.path) folder.Write(path.substr(folder.File("").size()), "plain text, no sound");
  PlayAlertFile(state, io, path);
  EXPECT_EQ(shell.log, InFolder(c.expected));
}

// The style part that ends every error box line in these tests.
const std::string kBox = "|owned,warning";  // the error box's style

// An open port logs close, open of \\.\COMn, break, a pause of relayAdvance×1000 (3 gives 3000, −5
// gives 0), timer 6, then the sound. A failed open skips break, pause and timer but still plays.
// Errors show by message mode: a box, a balloon with icon 3 and a 5000 pause, or nothing. When
// both port and player fail, only the player's error is reported. With the adhan switched off,
// nothing is logged.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayAlertFileTest,
    ::testing::Values(
        PlayCase{"wav_without_relay", "ezan.wav", kMessagesBox, 0, true, true, true, true, 3,
                 {"wav:ezan.wav"}},
        PlayCase{"wav_in_upper_case_is_a_wav", "EZAN.WAV", kMessagesBox, 0, true, true, true,
                 true, 3, {"wav:EZAN.WAV"}},
        PlayCase{"mp3_goes_to_its_program", "adhan.MP3", kMessagesBox, 0, true, true, true, true,
                 3, {"open:adhan.MP3"}},
        PlayCase{"no_extension_goes_to_its_program", "C:\\my.sounds\\adhan", kMessagesBox, 0,
                 true, true, true, true, 3, {"open:C:\\my.sounds\\adhan"}},
        PlayCase{"switched_off_plays_nothing_and_pulses_nothing", "ezan.wav", kMessagesBox, 3,
                 false, true, true, true, 3, {}},
        PlayCase{"relay_raised_before_the_sound", "ezan.wav", kMessagesBox, 3, true, true, true,
                 true, 3,
                 {"relay-close", "relay-open:\\\\.\\COM3", "relay-break", "pause:3000",
                  "timer:6:400000", "wav:ezan.wav"}},
        PlayCase{"relay_port_12_by_device_path", "ezan.wav", kMessagesNone, 12, true, true, true,
                 true, 3,
                 {"relay-close", "relay-open:\\\\.\\COM12", "relay-break", "pause:3000",
                  "timer:6:400000", "wav:ezan.wav"}},
        PlayCase{"negative_relay_advance_waits_nothing", "ezan.wav", kMessagesNone, 1, true, true,
                 true, true, -5,
                 {"relay-close", "relay-open:\\\\.\\COM1", "relay-break", "pause:0",
                  "timer:6:400000", "wav:ezan.wav"}},
        PlayCase{"port_in_use_box_and_the_sound_still_plays", "ezan.wav", kMessagesBox, 3, true,
                 true, true, false, 3,
                 {"relay-close", "relay-open:\\\\.\\COM3", "wav:ezan.wav",
                  "box:Error:COM3 cannot be initialized..." + kBox}},
        PlayCase{"port_in_use_balloon_then_pause", "ezan.wav", kMessagesBalloon, 3, true, true,
                 true, false, 3,
                 {"relay-close", "relay-open:\\\\.\\COM3", "wav:ezan.wav",
                  "balloon:3:Error:COM3 cannot be initialized...", "pause:5000"}},
        PlayCase{"player_fails_in_none_mode_nothing_shown_nothing_waits", "adhan.mp3",
                 kMessagesNone, 0, true, true, false, true, 3, {"open:adhan.mp3"}},
        PlayCase{"port_in_use_in_none_mode_no_pause", "ezan.wav", kMessagesNone, 3, true, true,
                 true, false, 3, {"relay-close", "relay-open:\\\\.\\COM3", "wav:ezan.wav"}},
        PlayCase{"player_fails_in_box_mode", "adhan.mp3", kMessagesBox, 0, true, true, false,
                 true, 3, {"open:adhan.mp3", "box:Error:adhan.mp3\ncannot be executed..." + kBox}},
        PlayCase{"later_error_is_the_one_reported", "adhan.mp3", kMessagesBalloon, 3, true, true,
                 false, false, 3,
                 {"relay-close", "relay-open:\\\\.\\COM3", "open:adhan.mp3",
                  "balloon:3:Error:adhan.mp3\ncannot be executed...", "pause:5000"}},
        PlayCase{"missing_wav_reported_with_its_path", "C:\\Sounds\\ezan.wav", kMessagesBox, 0,
                 true, false, true, true, 3,
                 {"wav:C:\\Sounds\\ezan.wav",
                  "box:Error:C:\\Sounds\\ezan.wav\ncannot be played: the file is missing." +
                      kBox}},
        PlayCase{"relative_missing_wav_named_in_the_program_folder", "ezan.wav", kMessagesBox, 0,
                 true, false, true, true, 3,
                 {"wav:ezan.wav",
                  "box:Error:<dir>/ezan.wav\ncannot be played: the file is missing." + kBox}},
        PlayCase{"wav_that_is_no_wav_file_says_so", "<dir>/not-a-wav.wav", kMessagesBox, 0, true,
                 false, true, true, 3,
                 {"wav:<dir>/not-a-wav.wav",
                  "box:Error:<dir>/not-a-wav.wav\ncannot be played: it is not a playable WAV "
                  "file." + kBox}}),
    [](const ::testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

// The settings file in the user's own folder (the program's folder could not
// be written): a sound named without a folder is still the program's.
TEST_F(AlertsTest, RelativeMissingWavIsNamedInTheProgramFolderNotTheSettingsFolder) {
  state.MessageMode = kMessagesBox;
  state.AdhanSalawaatOn = true;
  // The settings file lies in a different folder from the program. The error box is expected to
  // name programFolder + "ezan.wav", so a relative sound name is resolved against programFolder,
  // not iniPath's folder.
  state.iniPath = "C:\\Users\\S\\AppData\\Local\\Korvana\\korvana.ini";
  state.programFolder = "C:\\Program Files\\Korvana\\";
  shell.wavPlays = false;
  PlayAlertFile(state, io, "ezan.wav");
  EXPECT_EQ(shell.log,
            Log({"wav:ezan.wav",
                 "box:Error:C:\\Program Files\\Korvana\\ezan.wav\ncannot be played: the file is "
                 "missing." + kBox}));
}

// Every alert of a day with a missing file: ZUHR and ASR share one file,
// ISHA has another, and the next day starts the count again. So do the same
// day of the next month and the same date of the next year.
TEST_F(AlertsTest, MissingWavIsReportedOncePerFileAndDay) {
  // Box mode with every play failing, so each play that is not suppressed shows one error box.
  state.MessageMode = kMessagesBox;
  shell.wavPlays = false;
  // The first three fields are year, month and day, as the later changes show. Only the date
  // differs between calls that are expected to report again.
  state.CurrentDateTime = {2014, 3, 1, 10, 12, 35, 1, 0};
  PlayAlertFile(state, io, "C:\\Sounds\\ezan.wav");  // ZUHR
  PlayAlertFile(state, io, "C:\\Sounds\\ezan.wav");  // ASR
  // A relative name, so its box names the settings folder, as the expected "<dir>/isha.wav" shows.
  PlayAlertFile(state, io, "isha.wav");
  PlayAlertFile(state, io, "isha.wav");
  state.CurrentDateTime = {2014, 3, 2, 11, 5, 10, 1, 0};
  PlayAlertFile(state, io, "C:\\Sounds\\ezan.wav");
  state.CurrentDateTime = {2014, 4, 2, 11, 5, 10, 1, 0};
  PlayAlertFile(state, io, "C:\\Sounds\\ezan.wav");
  state.CurrentDateTime = {2015, 4, 2, 11, 5, 10, 1, 0};
  PlayAlertFile(state, io, "C:\\Sounds\\ezan.wav");
  const std::string ezanBox =
      "box:Error:C:\\Sounds\\ezan.wav\ncannot be played: the file is missing." + kBox;
  // Seven plays but five boxes: the repeated ezan.wav and isha.wav on 2014-03-01 report nothing.
  // Next day, next month with the same day, and next year with the same date each report once
  // more, so the date that resets the count includes day, month and year.
  EXPECT_EQ(shell.Lines("box:Error:"),
            InFolder({ezanBox, "box:Error:<dir>/isha.wav\ncannot be played: the file is missing." + kBox,
                      ezanBox, ezanBox, ezanBox}));
  EXPECT_EQ(shell.Lines("wav:").size(), 7u) << "every alert still tries to play its file";
}

// A launched external player is stopped with the media-stop key and PlayerLaunched is cleared.
TEST_F(AlertsTest, ExternalPlayerIsStoppedWithTheMediaStopKeyOnce) {
  PlayAlertFile(state, io, "adhan.mp3");
  EXPECT_TRUE(state.PlayerLaunched);
  StopAlertSound(state, io);
  // The second stop finds PlayerLaunched false, so it logs only stop-wav. The media key is sent
  // once per launch, not once per stop.
  StopAlertSound(state, io);
  EXPECT_EQ(shell.log, (Log{"open:adhan.mp3", "stop-wav", "media-stop", "stop-wav"}));
  EXPECT_FALSE(state.PlayerLaunched);
}

// relayActive 10 appears as "timer:6:10000" in the relay lines.
TEST_F(AlertsTest, RelayPulseEndsOnTimerSixAndRestartsWithTheNextSound) {
  state.options.relayComPort = 3;
  state.options.relayActive = 10;
  PlayAlertFile(state, io, "sala.wav");
  // The second sound repeats the whole relay sequence, closing the port first, before its own
  // play.
  PlayAlertFile(state, io, "ezan.wav");
  // Ending the pulse logs stopping timer 6 before clearing the relay line.
  EndRelayPulse(state, io);
  const Log relayLines = {"relay-close", "relay-open:\\\\.\\COM3", "relay-break", "pause:3000",
                          "timer:6:10000"};
  Log expected = relayLines;
  expected.push_back("wav:sala.wav");
  expected.insert(expected.end(), relayLines.begin(), relayLines.end());
  expected.push_back("wav:ezan.wav");
  expected.push_back("stop-timer:6");
  expected.push_back("relay-clear");
  EXPECT_EQ(shell.log, expected);
}

struct AdhanCase {
  const char* name;
  int messageMode;
  int relayPort;
  bool adhanOn;
  bool useAsr2;
  int slot;
  bool wavPlays;
  Log expected;
};

class AnnounceAdhanTest : public AlertsTest, public ::testing::WithParamInterface<AdhanCase> {};

// Every case sets five slot files and announces one slot, then compares the whole log.
TEST_P(AnnounceAdhanTest, PresentsTheAdhanByMessageMode) {
  const AdhanCase& c = GetParam();
  state.MessageMode = c.messageMode;
  state.options.relayComPort = c.relayPort;
  state.options.useAsr2 = c.useAsr2;
  state.AdhanSalawaatOn = c.adhanOn;
  shell.wavPlays = c.wavPlays;
  // Indexed by slot: 0 fajr, 1 zuhr, 2 asr, 3 maghrib, 4 isha. So slot 1 plays zuhr.wav and is
  // headed ZUHR.
  const char* files[] = {"fajr.wav", "zuhr.wav", "asr.wav", "maghrib.wav", "isha.wav"};
  for (int i = 0; i < kAdhanSlotCount; ++i) state.AdhanFiles[i] = files[i];
  AnnounceAdhan(state, io, c.slot);
  EXPECT_EQ(shell.log, InFolder(c.expected));
}

// The expected adhan box: caption Korvana, the supplication for the slot name, owned,
// system-modal, without an icon and closable.
std::string AdhanBox(const std::string& name) {
  return "box:Korvana:\n\t" + name + " ADHAN TIME...\n\n" + kSupplicationTail +
         "|owned,system-modal,no-icon,closable";
}

// Expected: each valid slot logs close first. After the box returns the sound stops, and
// ezandua.wav plays only without a relay port. With the adhan switched off, box and balloon still
// show. Slot 2 is named ASR-II or ASR-I by useAsr2. A missing file's error comes before the adhan
// message. Slots 5 and −1 log nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnnounceAdhanTest,
    ::testing::Values(
        AdhanCase{"box_then_supplication_without_relay", kMessagesBox, 0, true, false, 1, true,
                  {"close", "wav:zuhr.wav", AdhanBox("ZUHR"), "stop-wav", "wav:ezandua.wav"}},
        AdhanCase{"box_with_relay_no_supplication_sound", kMessagesBox, 2, true, false, 4, true,
                  {"close", "relay-close", "relay-open:\\\\.\\COM2", "relay-break", "pause:3000",
                   "timer:6:400000", "wav:isha.wav", AdhanBox("ISHA"), "stop-wav"}},
        AdhanCase{"balloon", kMessagesBalloon, 0, true, false, 3, true,
                  {"close", "wav:maghrib.wav", "balloon:1:MAGHRIB:Adhan Time..."}},
        AdhanCase{"none_is_sound_only", kMessagesNone, 0, true, false, 0, true,
                  {"close", "wav:fajr.wav"}},
        AdhanCase{"switched_off_box_still_shows", kMessagesBox, 0, false, false, 1, true,
                  {"close", AdhanBox("ZUHR"), "stop-wav"}},
        AdhanCase{"switched_off_balloon_still_shows", kMessagesBalloon, 3, false, false, 1, true,
                  {"close", "balloon:1:ZUHR:Adhan Time..."}},
        AdhanCase{"asr_slot_named_after_asr2_in_use", kMessagesBalloon, 0, true, true, 2, true,
                  {"close", "wav:asr.wav", "balloon:1:ASR-II:Adhan Time..."}},
        AdhanCase{"asr_slot_named_after_asr1_in_use", kMessagesBalloon, 0, true, false, 2, true,
                  {"close", "wav:asr.wav", "balloon:1:ASR-I:Adhan Time..."}},
        AdhanCase{"missing_wav_reported_and_message_still_shows", kMessagesBalloon, 0, true,
                  false, 1, false,
                  {"close", "wav:zuhr.wav", "balloon:3:Error:<dir>/zuhr.wav\ncannot be played: the file is missing.",
                   "pause:5000", "balloon:1:ZUHR:Adhan Time..."}},
        AdhanCase{"missing_wav_in_box_mode_error_box_then_adhan_box", kMessagesBox, 0, true,
                  false, 1, false,
                  {"close", "wav:zuhr.wav", "box:Error:<dir>/zuhr.wav\ncannot be played: the file is missing." + kBox,
                   AdhanBox("ZUHR"), "stop-wav", "wav:ezandua.wav"}},
        AdhanCase{"slot_past_the_last_does_nothing", kMessagesBalloon, 0, true, false, 5, true, {}},
        AdhanCase{"negative_slot_does_nothing", kMessagesBalloon, 0, true, false, -1, true, {}}),
    [](const ::testing::TestParamInfo<AdhanCase>& info) { return std::string(info.param.name); });

// Slot 1 holds an mp3, so the announcement launches an external player. The expectation is exactly
// one media-stop and PlayerLaunched cleared once the announcement is done.
TEST_F(AlertsTest, AdhanBoxOkStopsAnExternalPlayer) {
  state.AdhanFiles[1] = "adhan.mp3";
  AnnounceAdhan(state, io, 1);
  EXPECT_EQ(shell.Lines("media-stop").size(), 1u);
  EXPECT_FALSE(state.PlayerLaunched);
}

struct ReminderCase {
  const char* name;
  int messageMode;
  Log expected;
};

class ShowReminderTest : public AlertsTest, public ::testing::WithParamInterface<ReminderCase> {};

// The caption becomes "Reminder" in every mode, even when nothing is shown. The box is unowned,
// unlike the error and adhan boxes, and the balloon uses icon 2.
TEST_P(ShowReminderTest, PresentsTheTextByMessageMode) {
  state.MessageMode = GetParam().messageMode;
  SetAlertText(state, "20 min. remained to makrouh time...");
  ShowReminder(state, io);
  EXPECT_EQ(shell.log, GetParam().expected);
  EXPECT_EQ(state.AlertCaption, "Reminder");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowReminderTest,
    ::testing::Values(
        ReminderCase{"box", kMessagesBox,
                     {"close",
                      "box:Korvana:20 min. remained to makrouh time..."
                      "|unowned,system-modal,warning,closable"}},
        ReminderCase{"balloon", kMessagesBalloon,
                     {"close", "balloon:2:Reminder:20 min. remained to makrouh time..."}},
        ReminderCase{"none", kMessagesNone, {"close"}}),
    [](const ::testing::TestParamInfo<ReminderCase>& info) { return std::string(info.param.name); });

struct PrayerReminderCase {
  const char* name;
  int messageMode;
  bool confirmed;
  Log expected;
};

class ShowPrayerReminderTest : public AlertsTest,
                               public ::testing::WithParamInterface<PrayerReminderCase> {};

// reminderAdvance and reminderText appear in the dialog line as the minutes and the button's text.
// ReminderPrayer is kept in every mode.
TEST_P(ShowPrayerReminderTest, PresentsTheReminderByMessageMode) {
  const PrayerReminderCase& c = GetParam();
  state.MessageMode = c.messageMode;
  state.options.reminderAdvance = 15;
  state.options.reminderText = "DONE";
  // False stands for a dialog closed without its button, by the next alert: no stop-wav follows,
  // so that alert's sound is left playing.
  shell.reminderConfirmed = c.confirmed;
  ShowPrayerReminder(state, io, "ISHA");
  EXPECT_EQ(shell.log, c.expected);
  EXPECT_EQ(state.ReminderPrayer, "ISHA");
}

// The dialog line's parts are "|"-separated: the message, the button text, then the hint shown in
// the dialog.
const std::string kReminderDialog =
    "dialog:15 minutes left for the ISHA prayer!\n\nPlease perform your prayer...|DONE|"
    "You can change the button-text via the INI-file.";

INSTANTIATE_TEST_SUITE_P(
    Cases, ShowPrayerReminderTest,
    ::testing::Values(
        PrayerReminderCase{"dialog_button_stops_the_sound", kMessagesBox, true,
                           {"close", kReminderDialog, "stop-wav"}},
        PrayerReminderCase{"dialog_closed_by_next_alert_leaves_its_sound", kMessagesBox, false,
                           {"close", kReminderDialog}},
        PrayerReminderCase{"balloon", kMessagesBalloon, true,
                           {"close",
                            "balloon:2:Please perform your prayer...:15 minutes left for the "
                            "ISHA prayer!"}},
        PrayerReminderCase{"none", kMessagesNone, true, {"close"}}),
    [](const ::testing::TestParamInfo<PrayerReminderCase>& info) {
      return std::string(info.param.name);
    });

// Three calls, one per mode, but only balloon mode logs a balloon. kWarning appears as icon 2.
TEST_F(AlertsTest, BalloonShowsOnlyInBalloonMode) {
  SetAlertText(state, "text");
  SetAlertCaption(state, "title");
  for (int mode : {kMessagesNone, kMessagesBox, kMessagesBalloon}) {
    state.MessageMode = mode;
    ShowBalloon(state, io, BalloonIcon::kWarning);
  }
  EXPECT_EQ(shell.log, (Log{"balloon:2:title:text"}));
}

// 300 characters keep 255 and 100 keep 63.
TEST_F(AlertsTest, AlertTextAndCaptionAreCutToTheirBuffers) {
  SetAlertText(state, std::string(300, 'x'));
  SetAlertCaption(state, std::string(100, 'y'));
  EXPECT_EQ(state.AlertText.size(), 255u);
  EXPECT_EQ(state.AlertCaption.size(), 63u);
}

// The buffers hold 255 and 63 characters and their terminating NUL: a
// longer text keeps its beginning.
TEST_F(AlertsTest, CutKeepsTheBeginningThatFitsTheBuffer) {
  struct Case {
    const char* name;
    bool caption;
    size_t length, kept;
  };
  // Each limit is checked at exactly the buffer's room, one over, and well over.
  const Case cases[] = {
      {"text_of_255_whole", false, 255, 255},   {"text_of_256_cut", false, 256, 255},
      {"text_of_300_cut", false, 300, 255},     {"caption_of_63_whole", true, 63, 63},
      {"caption_of_64_cut", true, 64, 63},      {"caption_of_100_cut", true, 100, 63},
  };
  for (const Case& c : cases) {
    std::string text;
    // The letters cycle a..z, so comparing with substr(0, kept) also proves that the beginning is
    // kept rather than some other part.
    for (size_t i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);
    if (c.caption) {
      SetAlertCaption(state, text);
      EXPECT_EQ(state.AlertCaption, text.substr(0, c.kept)) << c.name;
    } else {
      SetAlertText(state, text);
      EXPECT_EQ(state.AlertText, text.substr(0, c.kept)) << c.name;
    }
  }
}

TEST_F(AlertsTest, SelectingTheAsrFileWithAsr2WritesTheAsr2Key) {
  state.options.useAsr2 = true;
  shell.fileChosen = true;
  shell.chosenPath = "C:\\Sounds\\asr.wav";
  // 1055 is the third of the items 1053..1057, the ASR slot (index 2). The item is grayed while
  // the file dialog is open and enabled again afterwards. The dialog's title names ASR-II because
  // useAsr2 is set.
  SelectAdhanFile(state, io, 1055);
  EXPECT_EQ(shell.log,
            (Log{"menu:1055:off",
                 "file-dialog:Select adhan file for ASR-II:ezan.wav:WAV Files=*.wav:All Files=*.*",
                 "menu:1055:on"}));
  EXPECT_EQ(state.AdhanFiles[2], "C:\\Sounds\\asr.wav");
  EXPECT_EQ(ReadIniString(state.iniPath, "Options", "ASR-II", "", 256), "C:\\Sounds\\asr.wav");
  // With the default "none" coming back, this shows that the ASR-I key was not written alongside
  // ASR-II.
  EXPECT_EQ(ReadIniString(state.iniPath, "Options", "ASR-I", "none", 256), "none");
}

TEST_F(AlertsTest, CancelledFileDialogChangesNothing) {
  shell.fileChosen = false;
  // Even when cancelled, the item is grayed and enabled again (two menu lines). The slot keeps the
  // default ezan.wav, and no Options key is written.
  SelectAdhanFile(state, io, 1053);
  EXPECT_EQ(state.AdhanFiles[0], "ezan.wav");
  EXPECT_TRUE(ReadIniKeys(state.iniPath, "Options").empty());
  EXPECT_EQ(shell.Lines("menu:1053").size(), 2u);
}

// Only the five items 1053..1057 choose a file: the ids around them (1058
// is Options) do nothing, not even gray their item.
TEST_F(AlertsTest, MenuIdsOutsideTheAdhanItemsChooseNoFile) {
  shell.fileChosen = true;
  shell.chosenPath = "C:\\Sounds\\other.wav";
  // Neighbouring ids on both sides: no log line, no file change and no key written.
  for (int menuId : {1052, 1058}) SelectAdhanFile(state, io, menuId);
  EXPECT_EQ(shell.log, Log{});
  for (const std::string& file : state.AdhanFiles) EXPECT_EQ(file, "ezan.wav");
  EXPECT_TRUE(ReadIniKeys(state.iniPath, "Options").empty());
}

TEST_F(AlertsTest, AdhanFilesAreReadFromTheSlotKeys) {
  // The file has no ZUHR or MAGHRIB key, so slots 1 and 3 keep ezan.wav. With useAsr2 set, slot 2
  // reads ASR-II and ignores ASR-I. ISHA shows that an mp3 name is taken as it stands.
  folder.Write("korvana.ini",
               "[Options]\r\nFAJR=f.wav\r\nASR-I=a1.wav\r\nASR-II=a2.wav\r\nISHA=i.mp3\r\n");
  state.options.useAsr2 = true;
  LoadAdhanFiles(state);
  EXPECT_EQ(state.AdhanFiles[0], "f.wav");
  EXPECT_EQ(state.AdhanFiles[1], "ezan.wav");
  EXPECT_EQ(state.AdhanFiles[2], "a2.wav");
  EXPECT_EQ(state.AdhanFiles[3], "ezan.wav");
  EXPECT_EQ(state.AdhanFiles[4], "i.mp3");
}

}  // namespace
}  // namespace korvana
