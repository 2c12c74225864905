// The Options dialog ("SettingsDlg"): the Win32 side of options_dialog.h.

#include <windows.h>

#include "dialogs/dialog_common_win.h"
#include "dialogs/dialogs_win.h"
#include "dialogs/options_dialog.h"
#include "dialogs/tooltip_win.h"
#include "resources/dialog_ids.h"
#include "resources/resource_ids.h"
#include "shell/app_win.h"
#include "text/language.h"
#include "text/localize_win.h"
#include "text/translate.h"

namespace korvana::win {

namespace {

// Tooltips keyed by control ID and attached once in WM_INITDIALOG. The minute ranges quoted here
// repeat the bounds CheckOptionsFields enforces, so a change to one needs the same change to the
// other.
const TooltipText kTooltips[] = {
    {IDC_FAJR_BEFORE_SUNRISE,
     "Fajr adhan time is calculated as the entered value before the Sunrise."},
    {IDC_FAJR_ADHAN, "Enter the value of advance before the Sunrise.\nBetween 10 and 60..."},
    {IDC_ADHAN_AT_FAJR,
     "Fajr adhan will be recited as soon as Fajr enters.\nGenerally used in Ramadhan."},
    {IDC_JUMUAH_SALAWAAT, "Recites salawaat before Friday prayer (Jumuah) if checked."},
    {IDC_JUMUAH_ADVANCE,
     "Enter the value of salawaat advance before Jumuah.\nBetween 10 and 120..."},
    {IDC_PREDAWN_SALAWAAT, "Recites salawaat before Fajr (predawn) if checked."},
    {IDC_PREDAWN_ADVANCE,
     "Enter the value of salawaat advance before Fajr.\nBetween 10 and 120..."},
    {IDOK, "Saves the values on the form to the INI-file."},
    {IDCANCEL,
     "Cancels all changes made on the form and loads back the previous values from the "
     "INI-file."},
    {IDC_REMIND,
     "If checked, the reminder displays a message-box in advance of the next prayer/makrouh "
     "time."},
    {IDC_REMINDER_ADVANCE,
     "Enter the value of reminder advance.\nBetween 10 and 60...\nSafety margins are added to "
     "the advance in order to find the real timing, except for Isha and Fajr prayers."},
    {IDC_USE_SALAWAAT,
     "If checked, salawaat is recited in advance of the next prayer time.\nEach prayer time can "
     "be (de)selected via the \"Salawaat Times\" parameter in the INI file.\nInstead of "
     "reciting salawaat, you can open any other file by modifying the \"Reminder File\" "
     "parameter in the INI file."},
    {IDC_USE_ASR2,
     "If checked, adhan will be played at Asr-II (Hanafi);\nAsr-II will be used for the "
     "Reminder and in the calculation of next prayer timing.\nOtherwise Asr-I (Shafi) will be "
     "used.\n"},
    {IDC_SHOW_ALL_REMAINING,
     "If checked, remaining time to the next prayer/makrouh timing will be shown on the system "
     "tray icon.\nOtherwise the remaining time to the next prayer timing will be shown."},
    {IDC_CLOCK_CORRECTION,
     "If checked, software connects to Internet Time Servers at the beginning of every "
     "hour.\nSystem time is corrected without asking the user."},
    {IDC_RUN_AT_STARTUP,
     "The program will be automatically executed each time a Windows session is opened."},
    {IDC_HIJRI_ASTRONOMICAL,
     "The Hijri date is computed from the position of the moon:\na month begins when the "
     "crescent stands 8 degrees from the sun."},
    {IDC_HIJRI_UMM_AL_QURA,
     "The Hijri date follows the Umm al-Qura calendar of Saudi Arabia\n(1901 to 2099; the "
     "computed date outside these years)."},
    {IDC_HIJRI_ADJUSTMENT,
     "Enter the days to add to the Hijri date, to follow the announcement where you "
     "live.\nBetween -2 and 2..."},
    {IDC_LANGUAGE,
     "The language of Korvana's menu, windows and messages.\nAutomatic: the language of "
     "Windows when Korvana has it, English otherwise."},
    {IDC_TIME_SERVERS,
     "Lists the time servers that NetTime and the automatic clock correction ask, in order."},
};

// The three message texts go through Tr before they are shown; the caption is shown as it is.
constexpr char kCaption[] = "Korvana";
constexpr char kDownloadQuestion[] = "Salawaat file (sala.wav) is not installed.\nDownload now?\n";
constexpr char kDownloadFailed[] = "Salawaat file is not found...\n";
constexpr char kLoading[] = "Loading...";
// Byte limit handed to GetFieldText for each of the five edit fields read on Save.
constexpr int kFieldBytes = 256;

// Set from WM_INITDIALOG's lParam. Every handler dereferences it without a check, so no handler
// may run before that message.
ProgramState* g_state = nullptr;  // the one dialog open (its menu item is grayed)

// The tray's silent correction, with its report of a drift too large for it.
void RunSilentCorrection(ProgramState&) { Services().tasks.CorrectClockSilently(); }

// Run when the user turns automatic clock correction on. SetClockCorrectionHook can replace it,
// and a null hook makes the click only flip the flag.
ClockCorrectionHook g_clockCorrection = RunSilentCorrection;

// Builds the callback handed to SaveOptions and LoadOptions. It zeroes TickCountdown, and raises
// RefreshLevel to kTimingsStale only when told the timings are stale. The lambda holds `state` by
// reference, so it must not outlive that ProgramState.
SchedulerRequest RequestFor(ProgramState& state) {
  return SchedulerRequest{[&state](bool timingsStale) {
    state.TickCountdown = 0;
    if (timingsStale) state.RefreshLevel = kTimingsStale;
  }};
}

// The executable's path, built from the application's base name; it is passed to SaveOptions along
// with the startup entry.
std::string ExecutablePath() { return ProgramFile(App().baseName + ".exe"); }

// Sets the radio pair and the minutes field together, so the field's enabled state always matches
// the chosen radio.
void ShowFajrChoice(HWND dialog, const OptionsView& view) {
  CheckField(dialog, IDC_FAJR_BEFORE_SUNRISE, view.beforeSunriseSelected);
  CheckField(dialog, IDC_ADHAN_AT_FAJR, view.atFajrSelected);
  EnableField(dialog, IDC_FAJR_ADHAN, view.fajrAdhanEnabled);
}

// "Automatic" and every language named in itself; the entry of the choice selected.
void FillLanguageList(HWND dialog, const std::string& choice) {
  // A missing combo box leaves the list untouched. Entry 0 is "Automatic" and each language
  // follows in the order of Languages(), so LanguageChoiceIndex and LanguageChoiceAt must use this
  // same numbering.
  HWND list = GetDlgItem(dialog, IDC_LANGUAGE);
  if (list == nullptr) return;
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  SendMessageW(list, CB_ADDSTRING, 0,
               reinterpret_cast<LPARAM>(WideFromUtf8(AutomaticLanguageLabel()).c_str()));
  for (const Language& language : Languages()) {
    SendMessageW(list, CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(WideFromUtf8(language.ownName).c_str()));
  }
  SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(LanguageChoiceIndex(choice)), 0);
}

std::string ChosenLanguage(HWND dialog) {
  // The selected index is mapped back through LanguageChoiceAt, the reverse of the
  // LanguageChoiceIndex used in FillLanguageList.
  const LRESULT index = SendDlgItemMessageW(dialog, IDC_LANGUAGE, CB_GETCURSEL, 0, 0);
  return LanguageChoiceAt(static_cast<int>(index));
}

// Fills every control from one view of the current options. It runs only at WM_INITDIALOG; later
// clicks update just the controls they affect.
void ShowAll(HWND dialog) {
  const OptionsView view = BuildOptionsView(g_state->options);
  SetFieldText(dialog, IDC_FAJR_ADHAN, view.fields.fajrAdhan);
  ShowFajrChoice(dialog, view);
  SetFieldText(dialog, IDC_REMINDER_ADVANCE, view.fields.reminderAdvance);
  CheckField(dialog, IDC_REMIND, view.remindChecked);
  CheckField(dialog, IDC_USE_SALAWAAT, view.useSalawaatChecked);
  SetFieldText(dialog, IDC_JUMUAH_ADVANCE, view.fields.jumuahAdvance);
  EnableField(dialog, IDC_JUMUAH_ADVANCE, view.jumuahAdvanceEnabled);
  CheckField(dialog, IDC_JUMUAH_SALAWAAT, view.jumuahChecked);
  SetFieldText(dialog, IDC_PREDAWN_ADVANCE, view.fields.predawnAdvance);
  EnableField(dialog, IDC_PREDAWN_ADVANCE, view.predawnAdvanceEnabled);
  CheckField(dialog, IDC_PREDAWN_SALAWAAT, view.predawnChecked);
  CheckField(dialog, IDC_USE_ASR2, view.useAsr2Checked);
  CheckField(dialog, IDC_SHOW_ALL_REMAINING, view.showAllRemainingChecked);
  CheckField(dialog, IDC_CLOCK_CORRECTION, view.clockCorrectionChecked);
  CheckField(dialog, IDC_RUN_AT_STARTUP, view.runAtStartupChecked);
  CheckField(dialog, IDC_HIJRI_ASTRONOMICAL, view.astronomicalSelected);
  CheckField(dialog, IDC_HIJRI_UMM_AL_QURA, view.ummAlQuraSelected);
  SetFieldText(dialog, IDC_HIJRI_ADJUSTMENT, view.fields.hijriAdjustment);
  FillLanguageList(dialog, g_state->options.language);
}

// Fetches "sala.wav" into the program's folder; false when the download
// failed or the system offers no download function.
bool DownloadSalawaatFile() {
  using DownloadFn = HRESULT(WINAPI*)(void*, LPCSTR, LPCSTR, DWORD, void*);
  // urlmon is loaded at run time, so a system without it only loses the download. Once the library
  // is loaded, it is freed on every path.
  HMODULE urlmon = LoadLibraryA("urlmon.dll");
  if (urlmon == nullptr) return false;
  auto download = reinterpret_cast<DownloadFn>(
      reinterpret_cast<void*>(GetProcAddress(urlmon, "URLDownloadToFileA")));
  const std::string target = ProgramFile(kSalawaatFileName);
  // Success needs all three: the function was found, it reported success, and the file now exists
  // at the target.
  const bool ok = download != nullptr &&
                  SUCCEEDED(download(nullptr, kSalawaatDownloadAddress, target.c_str(), 0,
                                     nullptr)) &&
                  FileExists(target);
  FreeLibrary(urlmon);
  return ok;
}

// Every field is checked before the language is read. A rejected field therefore leaves the
// language as it was and keeps the dialog open for correction.
void OnSave(HWND dialog) {
  ProgramState& state = *g_state;
  OptionsFields fields;
  fields.fajrAdhan = GetFieldText(dialog, IDC_FAJR_ADHAN, kFieldBytes);
  fields.reminderAdvance = GetFieldText(dialog, IDC_REMINDER_ADVANCE, kFieldBytes);
  fields.jumuahAdvance = GetFieldText(dialog, IDC_JUMUAH_ADVANCE, kFieldBytes);
  fields.predawnAdvance = GetFieldText(dialog, IDC_PREDAWN_ADVANCE, kFieldBytes);
  fields.hijriAdjustment = GetFieldText(dialog, IDC_HIJRI_ADJUSTMENT, kFieldBytes);
  // CheckOptionsFields writes each passing field into state.options as it goes. After a rejection,
  // the fields before the failing one already hold their new values; Cancel undoes them through
  // LoadOptions.
  const FieldCheck check = CheckOptionsFields(fields, state.options);
  if (!check.passed) {
    RejectInput(dialog, IDOK, check.focusId, check.reason);
    return;
  }
  SetFocus(GetDlgItem(dialog, check.focusId));
  state.options.language = ChosenLanguage(dialog);
  // The question is asked only when a salawaat option needs the file and the program folder lacks
  // it. Answering No still saves.
  if (SalawaatFileNeeded(state.options) && !FileExists(ProgramFile(kSalawaatFileName)) &&
      MessageBoxA(dialog, Tr(kDownloadQuestion), kCaption, MB_YESNO | MessageBoxReadingFlags()) == IDYES) {
    // The OK button shows the loading text while the download blocks the dialog.
    SetFieldText(dialog, IDOK, Tr(kLoading));
    // A failed download only warns: the dialog still closes with IDOK, so the options are saved
    // either way.
    if (!DownloadSalawaatFile()) MessageBoxA(dialog, Tr(kDownloadFailed), kCaption,
                                           MB_ICONWARNING | MessageBoxReadingFlags());
  }
  EndDialog(dialog, IDOK);
}

// Turning the option on runs one correction at once, with the NetTime menu command grayed while it
// runs. Turning it off only clears the flag.
void OnClockCorrectionClicked() {
  ProgramState& state = *g_state;
  state.options.automaticClockCorrection = !state.options.automaticClockCorrection;
  if (!state.options.automaticClockCorrection) return;
  EnableMenuCommand(IDM_NETTIME, false);
  if (g_clockCorrection != nullptr) g_clockCorrection(state);
  EnableMenuCommand(IDM_NETTIME, true);
}

// Each click changes g_state->options at once and no copy is kept. Cancel relies on
// OpenOptionsDialog reloading the INI file.
void OnCommand(HWND dialog, int id) {
  Options& options = g_state->options;
  switch (id) {
    case IDOK: {
      OnSave(dialog);
      break;
    }
    case IDCANCEL: {
      EndDialog(dialog, 0);
      break;
    }
    case IDC_FAJR_BEFORE_SUNRISE:
    case IDC_ADHAN_AT_FAJR: {
      // Both radios share one flag: the sunrise radio clears it and the Fajr radio sets it. The
      // view rebuilt from the options then enables or disables the minutes field.
      options.adhanAtFajr = id == IDC_ADHAN_AT_FAJR;
      ShowFajrChoice(dialog, BuildOptionsView(options));
      break;
    }
    case IDC_JUMUAH_SALAWAAT: {
      // The advance field is enabled with the option. Save still checks the field when it is
      // disabled.
      options.jumuahSalawaat = !options.jumuahSalawaat;
      EnableField(dialog, IDC_JUMUAH_ADVANCE, options.jumuahSalawaat);
      break;
    }
    case IDC_PREDAWN_SALAWAAT: {
      options.predawnSalawaat = !options.predawnSalawaat;
      EnableField(dialog, IDC_PREDAWN_ADVANCE, options.predawnSalawaat);
      break;
    }
    case IDC_REMIND: {
      options.remind = !options.remind;
      break;
    }
    case IDC_USE_SALAWAAT: {
      options.useSalawaat = !options.useSalawaat;
      break;
    }
    case IDC_SHOW_ALL_REMAINING: {
      options.showAllRemainingTimes = !options.showAllRemainingTimes;
      break;
    }
    case IDC_RUN_AT_STARTUP: {
      // Only the flag: the registry follows on Save.
      options.runAtStartup = !options.runAtStartup;
      break;
    }
    case IDC_USE_ASR2: {
      // AsrTiming follows the flag at once.
      options.useAsr2 = !options.useAsr2;
      break;
    }
    case IDC_CLOCK_CORRECTION: {
      OnClockCorrectionClicked();
      break;
    }
    case IDC_HIJRI_ASTRONOMICAL:
    case IDC_HIJRI_UMM_AL_QURA: {
      // Either radio sets the calendar rule directly; any value other than Umm al-Qura is stored
      // as astronomical.
      options.hijriCalendar = id == IDC_HIJRI_UMM_AL_QURA ? kHijriUmmAlQura : kHijriAstronomical;
      break;
    }
    case IDC_TIME_SERVERS: {
      // The time server editor writes its list on its own Save, whatever this dialog's Save or
      // Cancel does later.
      OpenTimeServersDialog(g_state->iniPath);
      break;
    }
    default:
      break;
  }
}

INT_PTR CALLBACK OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      g_state = reinterpret_cast<ProgramState*>(lParam);
      AttachTooltips(dialog, kTooltips);
      ShowAll(dialog);
      BringDialogToFront(dialog);
      return TRUE;
    }
    case WM_COMMAND: {
      // Only button clicks are handled; other notifications, such as edit changes, are ignored.
      if (HIWORD(wParam) == BN_CLICKED) OnCommand(dialog, LOWORD(wParam));
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

// Replaces the routine run when clock correction is switched on; nullptr turns the run off.
void SetClockCorrectionHook(ClockCorrectionHook hook) { g_clockCorrection = hook; }

void OpenOptionsDialog(ProgramState& state) {
  const AppWindows& app = App();
  // The Options menu item stays grayed while the modal dialog is open, so only one dialog ever
  // uses g_state.
  EnableMenuCommand(IDM_OPTIONS, false);
  const INT_PTR result = DialogBoxParamA(app.instance, "SettingsDlg", app.mainWindow,
                                         OptionsDialogProc, reinterpret_cast<LPARAM>(&state));
  // On IDOK the options are stored, the startup entry included. Any other result, Cancel's 0 or a
  // failed dialog, reloads them from the INI file and discards the clicks made in the dialog.
  if (result == IDOK) {
    SaveOptions(state.iniPath, state.options, state.astro, &HostStartupEntry(), ExecutablePath(),
                RequestFor(state));
  } else {
    LoadOptions(state.iniPath, state.options, state.astro, &HostStartupEntry(),
                RequestFor(state));
  }
  EnableMenuCommand(IDM_OPTIONS, true);
}

}  // namespace korvana::win
