// The Options dialog's decisions without a window: the four minute fields
// and the Hijri adjustment of Save, what the form shows and enables, and when "sala.wav" is needed.

#include <gtest/gtest.h>

#include "dialogs/options_dialog.h"
#include "resources/dialog_ids.h"

namespace korvana {
namespace {

// Each case passes five field strings in order: fajr, reminder, jumuah, predawn, adjustment. The
// cases show the accepted ranges: fajr and reminder 10 to 60, jumuah and predawn 10 to 120,
// adjustment -2 to +2, with a leading plus allowed. Empty, negative or non-numeric text fails.
// Checking stops at the first failing field, so a pass reports IDC_HIJRI_ADJUSTMENT, the last
// field, as its focus.
TEST(OptionsChecks, FiveFieldsInOrder) {
  const struct {
    const char* name;
    const char* fajr;
    const char* reminder;
    const char* jumuah;
    const char* predawn;
    const char* adjustment;
    // Expected outcome of the check and the control it points at; on a pass this is still the
    // adjustment field.
    bool passed;
    int focusId;
  } cases[] = {
      {"defaults", "60", "20", "60", "90", "0", true, IDC_HIJRI_ADJUSTMENT},
      {"lowest", "10", "10", "10", "10", "0", true, IDC_HIJRI_ADJUSTMENT},
      {"highest", "60", "60", "120", "120", "0", true, IDC_HIJRI_ADJUSTMENT},
      {"fajr_9", "9", "20", "60", "90", "0", false, IDC_FAJR_ADHAN},
      {"fajr_61", "61", "20", "60", "90", "0", false, IDC_FAJR_ADHAN},
      {"fajr_empty", "", "20", "60", "90", "0", false, IDC_FAJR_ADHAN},
      {"fajr_negative", "-10", "20", "60", "90", "0", false, IDC_FAJR_ADHAN},
      {"reminder_61", "60", "61", "60", "90", "0", false, IDC_REMINDER_ADVANCE},
      {"reminder_text", "60", "abc", "60", "90", "0", false, IDC_REMINDER_ADVANCE},
      {"jumuah_121", "60", "20", "121", "90", "0", false, IDC_JUMUAH_ADVANCE},
      {"predawn_9", "60", "20", "60", "9", "0", false, IDC_PREDAWN_ADVANCE},
      {"first_failure_wins", "60", "5", "500", "90", "0", false, IDC_REMINDER_ADVANCE},
      {"adjustment_minus_2", "60", "20", "60", "90", "-2", true, IDC_HIJRI_ADJUSTMENT},
      {"adjustment_plus_2", "60", "20", "60", "90", "+2", true, IDC_HIJRI_ADJUSTMENT},
      {"adjustment_3", "60", "20", "60", "90", "3", false, IDC_HIJRI_ADJUSTMENT},
      {"adjustment_minus_3", "60", "20", "60", "90", "-3", false, IDC_HIJRI_ADJUSTMENT},
      {"adjustment_empty", "60", "20", "60", "90", "", false, IDC_HIJRI_ADJUSTMENT},
      {"adjustment_after_minutes", "9", "20", "60", "90", "7", false, IDC_FAJR_ADHAN},
  };
  // Each case gets a fresh Options because CheckOptionsFields writes passing values into it, so a
  // shared one would carry values from case to case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Options options;
    const FieldCheck check =
        CheckOptionsFields({c.fajr, c.reminder, c.jumuah, c.predawn, c.adjustment}, options);
    EXPECT_EQ(check.passed, c.passed);
    EXPECT_EQ(check.focusId, c.focusId);
  }
}

// A refusal says what the field accepts; a pass says nothing.
TEST(OptionsChecks, RefusalSaysWhatTheFieldAccepts) {
  // A reason is the user-facing text for the first failing field; jumuah and predawn share the
  // wider 10 to 120 wording.
  const struct {
    const char* name;
    OptionsFields fields;
    const char* reason;
  } cases[] = {
      {"fajr_adhan", {"61", "20", "60", "90", "0"}, "Between 10 and 60"},
      {"reminder", {"60", "9", "60", "90", "0"}, "Between 10 and 60"},
      {"jumuah", {"60", "20", "121", "90", "0"}, "Between 10 and 120"},
      {"predawn", {"60", "20", "60", "x", "0"}, "Between 10 and 120"},
      {"hijri_adjustment", {"60", "20", "60", "90", "3"}, "Between -2 and +2 days"},
      {"passes", {"60", "20", "60", "90", "0"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Options options;
    const FieldCheck check = CheckOptionsFields(c.fields, options);
    // A pass must leave reason null. For a refusal, ASSERT_NE ends the case before EXPECT_STREQ
    // could compare against a null pointer.
    if (c.reason == nullptr) {
      EXPECT_EQ(check.reason, nullptr);
    } else {
      ASSERT_NE(check.reason, nullptr);
      EXPECT_STREQ(check.reason, c.reason);
    }
  }
}

// Validation ignores whether a control is enabled: adhanAtFajr greys the fajr minutes field (see
// fajrAdhanEnabled in OptionsView), yet "5" still fails there and takes the focus.
TEST(OptionsChecks, GreyFajrFieldIsStillChecked) {
  Options options;
  options.adhanAtFajr = true;  // the minutes field is disabled
  const FieldCheck check = CheckOptionsFields({"5", "20", "60", "90", "0"}, options);
  EXPECT_FALSE(check.passed);
  EXPECT_EQ(check.focusId, IDC_FAJR_ADHAN);
}

// Values are stored one by one as each field passes, not all at once after a full pass. The first
// call stores 15 and 25, refuses 200 for jumuah and stops, leaving the defaults 60, 90 and 0. The
// second call then overwrites the remaining fields.
TEST(OptionsChecks, StoresEachPassingValueAtOnce) {
  Options options;
  EXPECT_FALSE(CheckOptionsFields({"15", "25", "200", "45", "1"}, options).passed);
  EXPECT_EQ(options.fajrAdhanMinutes, 15);
  EXPECT_EQ(options.reminderAdvance, 25);
  EXPECT_EQ(options.jumuahSalawaatAdvance, 60);   // failed: unchanged
  EXPECT_EQ(options.predawnSalawaatAdvance, 90);  // not reached
  EXPECT_EQ(options.hijriAdjustment, 0);          // not reached
  EXPECT_TRUE(CheckOptionsFields({"15", "25", "100", "45", "-1"}, options).passed);
  EXPECT_EQ(options.jumuahSalawaatAdvance, 100);
  EXPECT_EQ(options.predawnSalawaatAdvance, 45);
  EXPECT_EQ(options.hijriAdjustment, -1);
}

// The view turns Options into field text, radio selections and enabled states. Defaults give "60",
// "20", "60", "90" and "0". The fajr minutes field is enabled only while the adhan sounds before
// sunrise. The jumuah and predawn advance fields follow their own checkboxes.
TEST(OptionsView, ShowsAndEnables) {
  Options options;
  OptionsView view = BuildOptionsView(options);
  EXPECT_EQ(view.fields.fajrAdhan, "60");
  EXPECT_EQ(view.fields.reminderAdvance, "20");
  EXPECT_EQ(view.fields.jumuahAdvance, "60");
  EXPECT_EQ(view.fields.predawnAdvance, "90");
  EXPECT_TRUE(view.beforeSunriseSelected);
  EXPECT_FALSE(view.atFajrSelected);
  EXPECT_TRUE(view.fajrAdhanEnabled);
  EXPECT_FALSE(view.jumuahAdvanceEnabled);
  EXPECT_FALSE(view.predawnAdvanceEnabled);
  EXPECT_FALSE(view.runAtStartupChecked);
  EXPECT_TRUE(view.astronomicalSelected);
  EXPECT_FALSE(view.ummAlQuraSelected);
  // The adjustment is shown as plain integer text: "0" here, "-2" below, with no plus sign for
  // zero.
  EXPECT_EQ(view.fields.hijriAdjustment, "0");

  options.adhanAtFajr = true;
  options.jumuahSalawaat = true;
  options.predawnSalawaat = true;
  options.remind = true;
  options.useSalawaat = true;
  options.useAsr2 = true;
  options.showAllRemainingTimes = true;
  options.automaticClockCorrection = true;
  options.runAtStartup = true;
  // Selecting kHijriUmmAlQura moves the calendar radio off astronomical.
  options.hijriCalendar = kHijriUmmAlQura;
  options.hijriAdjustment = -2;
  view = BuildOptionsView(options);
  EXPECT_FALSE(view.beforeSunriseSelected);
  EXPECT_TRUE(view.atFajrSelected);
  EXPECT_FALSE(view.fajrAdhanEnabled);
  EXPECT_TRUE(view.jumuahChecked);
  EXPECT_TRUE(view.jumuahAdvanceEnabled);
  EXPECT_TRUE(view.predawnChecked);
  EXPECT_TRUE(view.predawnAdvanceEnabled);
  EXPECT_TRUE(view.remindChecked);
  EXPECT_TRUE(view.useSalawaatChecked);
  EXPECT_TRUE(view.useAsr2Checked);
  EXPECT_TRUE(view.showAllRemainingChecked);
  EXPECT_TRUE(view.clockCorrectionChecked);
  EXPECT_TRUE(view.runAtStartupChecked);
  EXPECT_FALSE(view.astronomicalSelected);
  EXPECT_TRUE(view.ummAlQuraSelected);
  EXPECT_EQ(view.fields.hijriAdjustment, "-2");
}

// The file is needed whenever jumuah or predawn salawaat is on, whatever the reminder file. With
// only useSalawaat on, it is needed only when reminderFile equals "sala.wav" ignoring case. A
// folder prefix, extra characters or missing characters all make it unneeded.
TEST(OptionsSalawaat, WhenTheFileIsNeeded) {
  const struct {
    const char* name;
    bool jumuah, predawn, useSalawaat;
    const char* reminderFile;
    bool needed;
  } cases[] = {
      {"nothing_on", false, false, false, "sala.wav", false},
      {"jumuah", true, false, false, "other.wav", true},
      {"predawn", false, true, false, "other.wav", true},
      {"reminder_sala_capitals", false, false, true, "SALA.WAV", true},
      {"reminder_sala_mixed", false, false, true, "Sala.Wav", true},
      {"reminder_other_file", false, false, true, "other.wav", false},
      {"reminder_sala_with_folder", false, false, true, "C:\\x\\sala.wav", false},
      {"reminder_longer_name", false, false, true, "sala.wav.bak", false},
      {"reminder_shorter_name", false, false, true, "sala.wa", false},
      {"reminder_first_letter_differs", false, false, true, "Xala.wav", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Options options;
    options.jumuahSalawaat = c.jumuah;
    options.predawnSalawaat = c.predawn;
    options.useSalawaat = c.useSalawaat;
    options.reminderFile = c.reminderFile;
    // Only the three switches and reminderFile are set; everything else keeps the Options
    // defaults.
    EXPECT_EQ(SalawaatFileNeeded(options), c.needed);
  }
}

}  // namespace
}  // namespace korvana
