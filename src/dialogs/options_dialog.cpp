/*
 * Turns the Options settings into the texts and states of the dialog's controls, and checks the
 * typed minute and day fields back into the settings. BuildOptionsView fills the view from the
 * settings. CheckOptionsFields reads the four advance fields in a fixed order and then the Hijri
 * adjustment, writing each value into options as soon as it passes. A later failure therefore
 * leaves the earlier values stored. SalawaatFileNeeded tells whether the salawaat sound is in use.
 */
#include "dialogs/options_dialog.h"

#include <cstdint>

#include "dialogs/dialog_text.h"
#include "resources/dialog_ids.h"
#include "text/translate.h"

namespace korvana {

namespace {

constexpr int kMinAdvance = 10;           // minutes, every field
constexpr int kMaxAdhanAdvance = 60;      // Fajr Adhan, Reminder Advance
constexpr int kMaxSalawaatAdvance = 120;  // Jumuah and predawn salawaat

// A negative stored value shows as a large unsigned number, so -1 appears as "4294967295", which
// the 10..60 or 10..120 check then refuses.
std::string FormatUnsigned(int value) { return std::to_string(static_cast<uint32_t>(value)); }

// Only ASCII letters fold, and both texts must end together, so "SALA.WAV" matches "sala.wav" but
// "sala.wav2" does not.
bool EqualsIgnoringCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return i == a.size() && b[i] == '\0';
}

}  // namespace

OptionsView BuildOptionsView(const Options& options) {
  OptionsView view;
  view.fields.fajrAdhan = FormatUnsigned(options.fajrAdhanMinutes);
  view.beforeSunriseSelected = !options.adhanAtFajr;
  view.atFajrSelected = options.adhanAtFajr;
  // The Fajr Adhan field is enabled only when the before-sunrise choice is selected.
  view.fajrAdhanEnabled = !options.adhanAtFajr;
  view.fields.reminderAdvance = FormatUnsigned(options.reminderAdvance);
  view.remindChecked = options.remind;
  view.useSalawaatChecked = options.useSalawaat;
  view.fields.jumuahAdvance = FormatUnsigned(options.jumuahSalawaatAdvance);
  view.jumuahAdvanceEnabled = options.jumuahSalawaat;
  view.jumuahChecked = options.jumuahSalawaat;
  view.fields.predawnAdvance = FormatUnsigned(options.predawnSalawaatAdvance);
  view.predawnAdvanceEnabled = options.predawnSalawaat;
  view.predawnChecked = options.predawnSalawaat;
  view.useAsr2Checked = options.useAsr2;
  view.showAllRemainingChecked = options.showAllRemainingTimes;
  view.clockCorrectionChecked = options.automaticClockCorrection;
  view.runAtStartupChecked = options.runAtStartup;
  view.ummAlQuraSelected = options.hijriCalendar == kHijriUmmAlQura;
  // Any calendar value other than Umm al-Qura selects the astronomical button.
  view.astronomicalSelected = !view.ummAlQuraSelected;
  view.fields.hijriAdjustment = std::to_string(options.hijriAdjustment);
  return view;
}

FieldCheck CheckOptionsFields(const OptionsFields& fields, Options& options) {
  // The members are references into fields and options, so the table is only valid during this
  // call.
  struct Field {
    const std::string& text;
    int id;
    int max;
    int& stored;
    const char* reason;
  };
  const char* const upTo60 = Tr("Between 10 and 60");
  const char* const upTo120 = Tr("Between 10 and 120");
  const Field order[] = {
      {fields.fajrAdhan, IDC_FAJR_ADHAN, kMaxAdhanAdvance, options.fajrAdhanMinutes, upTo60},
      {fields.reminderAdvance, IDC_REMINDER_ADVANCE, kMaxAdhanAdvance, options.reminderAdvance,
       upTo60},
      {fields.jumuahAdvance, IDC_JUMUAH_ADVANCE, kMaxSalawaatAdvance,
       options.jumuahSalawaatAdvance, upTo120},
      {fields.predawnAdvance, IDC_PREDAWN_ADVANCE, kMaxSalawaatAdvance,
       options.predawnSalawaatAdvance, upTo120},
  };
  FieldCheck check;
  for (const Field& field : order) {
    // focusId is set before the check, so a failure points at the failing field.
    check.focusId = field.id;
    int32_t value = 0;
    // The unsigned read refuses any sign. "5" fails the minimum of 10, "61" fails in the Fajr
    // Adhan field, and "120" passes in the Jumuah field.
    if (!ReadFieldInteger(field.text, false, &value) || value < kMinAdvance ||
        value > field.max) {
      check.reason = field.reason;
      return check;
    }
    field.stored = value;
  }
  check.focusId = IDC_HIJRI_ADJUSTMENT;
  int32_t days = 0;
  // Unlike the minute fields, this is a signed read, so "+1" or "-1" is accepted when within the
  // limit.
  if (!ReadFieldInteger(fields.hijriAdjustment, true, &days) || days < -kHijriAdjustmentLimit ||
      days > kHijriAdjustmentLimit) {
    check.reason = Tr("Between -2 and +2 days");
    return check;
  }
  options.hijriAdjustment = days;
  check.passed = true;
  return check;
}

bool SalawaatFileNeeded(const Options& options) {
  // A case-insensitive name match means a reminder set to "Sala.wav" still needs the file.
  return options.jumuahSalawaat || options.predawnSalawaat ||
         (options.useSalawaat && EqualsIgnoringCase(options.reminderFile, kSalawaatFileName));
}

}  // namespace korvana
