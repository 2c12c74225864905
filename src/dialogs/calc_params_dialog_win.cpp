// The Calculation Parameters dialog ("AstroDlg"): the Win32 side of
// calc_params_dialog.h.

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include "dialogs/calc_params_dialog.h"
#include "dialogs/dialog_common_win.h"
#include "dialogs/dialogs_win.h"
#include "dialogs/tooltip_win.h"
#include "platform/local_clock.h"
#include "platform/time_zone_rules.h"
#include "resources/dialog_ids.h"
#include "resources/resource_ids.h"
#include "platform/dpi_win.h"
#include "settings/calc_methods.h"
#include "settings/city_list.h"
#include "shell/app_win.h"
#include "text/translate.h"

namespace korvana::win {

namespace {

constexpr char kBetweenMinus30AndZero[] = "Between 0 and -30...";
constexpr char kBetweenZeroAndPlus30[] = "Between 0 and +30...";
constexpr char kSaveTip[] = "Saves the values on the form to the INI-file.";

// Each entry pairs a control ID with its tooltip text. The first margin text serves four fields
// and the second serves five; ISHA has its own text.
const TooltipText kTooltips[] = {
    {IDC_MARGIN_FAJR, kBetweenMinus30AndZero},
    {IDC_MARGIN_SUNRISE, kBetweenMinus30AndZero},
    {IDC_MARGIN_MIDDAY, kBetweenMinus30AndZero},
    {IDC_MARGIN_FADING, kBetweenMinus30AndZero},
    {IDC_MARGIN_ISHRAQ, kBetweenZeroAndPlus30},
    {IDC_MARGIN_ZUHR, kBetweenZeroAndPlus30},
    {IDC_MARGIN_ASR1, kBetweenZeroAndPlus30},
    {IDC_MARGIN_ASR2, kBetweenZeroAndPlus30},
    {IDC_MARGIN_SUNSET, kBetweenZeroAndPlus30},
    {IDC_MARGIN_ISHA,
     "Between +60 and +120, if Calculation mode is set to 5;\nbetween 0 and +30 otherwise."},
    {IDC_MARGINS_DEFAULT,
     "Resets margins to preset values.\nValid after Apply button is pressed."},
    {IDC_OPEN_LIST, "Database file, offering 6500 cities all over the world, will be opened."},
    {IDC_USE_LIST,
     "Check to use the database.\nUncheck to enter latitude, longitude and time-zone manually "
     "and define City/Country names."},
    {IDC_ROW_NUMBER,
     "Find the desired location from the list, enter its row number into the field and press "
     "the Apply button.\nData of the selected location will be displayed on the form.\nYou can "
     "select the previous/next location in the list by moving the mouse wheel while the caret "
     "is inside the field."},
    {IDC_CITY, "Name of location."},
    {IDC_COUNTRY, "Country where location resides."},
    {IDC_LATITUDE,
     "Latitude of location.\nBetween -90 and +90...\nYou can change the latitude by moving the "
     "mouse wheel while the caret is inside the field."},
    {IDC_LONGITUDE,
     "Longitude of location.\nBetween -180 and +180...\nYou can change the longitude by moving "
     "the mouse wheel while the caret is inside the field."},
    {IDC_TIME_ZONE, "Time Zone of location.\nBetween -12 and +12..."},
    {IDC_WINDOWS_TZ,
     "If checked, the system TZ is applied, irrespective of the status of Time Zone checkbox."},
    {IDC_FAJR_ANGLE,
     "Vertical angle between the sun position at Fajr and the horizon.\nBetween -15 and -20..."},
    {IDC_ISHA_ANGLE,
     "Vertical angle between the sun position at Isha and the horizon.\nBetween -10 and -20..."},
    {IDC_CALC_MODE,
     "Defines the criteria for the calculation of timings:\n0 = Pure Astronomical\n1 = Safety "
     "margin added\n2 = 1 + Shortest day/night is 3 hours\n3 = 1 + 2 + Latest Isha at 1/2 of "
     "night\n4 = 1 + 2 + Latest Isha at 1/3 of night\n5 = 1 + 2 + Isha depends on sunset "
     "(sunset + isha margin)"},
    {IDC_ANGLES_DEFAULT,
     "Reverts to original Calculation mode and Fajr/Isha angle values.\nValid after Apply "
     "button is pressed."},
    {IDC_REAL_TIME,
     "System time is used if checked. All forms and graphics will be automatically updated in "
     "that case.\nUncheck to enter the desired date & time manually into the fields."},
    {IDC_DATE,
     "Enter desired date in DD/MM/YYYY format.\nYou can move the date forward/backward by "
     "moving the mouse wheel while the caret is inside the field."},
    {IDC_TIME,
     "Enter desired time in HH:MM format.\nYou can change the time by moving the mouse wheel "
     "while the caret is inside the field."},
    {IDC_WINDOWS_DLS,
     "If checked, the daylight saving of this PC's time zone applies, whatever the City DLS "
     "box says."},
    {IDC_DLS,
     "If checked, the city's daylight saving applies: for a city from the list, the rules of "
     "its own time zone (one hour in summer, where the city has it); for a location typed in, "
     "one hour all year."},
    {IDOK, kSaveTip},
    {IDC_APPLY, "Transfers the values entered into the fields to the program."},
    {IDCANCEL,
     "Cancels all changes made on the form (except Date/Time) and loads back the previous "
     "values from the INI-file."},
};

// Field buffers: the names hold 15 characters, every other field 255.
// Room for 15 letters of up to four bytes; the names are cut to 15 letters
// after (a cut of the bytes could split a letter).
constexpr int kNameFieldBytes = 15 * 4 + 1;
// 255 bytes plus the terminator: the size GetFieldText gets for every field except the names.
constexpr int kFieldBytes = 256;

// Every handler reaches the program's values through this pointer, which WM_INITDIALOG sets from
// lParam.
ProgramState* g_state = nullptr;  // the one dialog open (its menu item is grayed)
// The form is being filled from the program's values: its edits are no
// user's.
bool g_showing = false;
// The user picked a method or edited its values since the dialog opened.
bool g_methodEdited = false;
// A method taken by Apply changed "Use Asr-II" or the Hijri calendar.
bool g_optionsTouched = false;

// Widened for the window's DPI through ScaledForWindow before it is sent as the drop-down width.
constexpr int kMethodListWidthPixels = 260;  // at 96 DPI

// Nests: the outermost one ends the filling.
struct Showing {
  // Saves the flag it finds and restores that value when destroyed. A Showing nested in ShowAll
  // therefore leaves the flag true until ShowAll itself ends.
  Showing() : outer(g_showing) { g_showing = true; }
  ~Showing() { g_showing = outer; }
  const bool outer;
  Showing(const Showing&) = delete;
  Showing& operator=(const Showing&) = delete;
};

// The list file is the program's base name with ".csv", resolved by ProgramFile.
std::string CityListPath() { return ProgramFile(App().baseName + ".csv"); }

// The scheduler callback zeroes the countdown and marks timings stale when asked to. It captures
// state by reference, so it relies on the ProgramState outliving the request.
SchedulerRequest RequestFor(ProgramState& state) {
  return SchedulerRequest{[&state](bool timingsStale) {
    state.TickCountdown = 0;
    if (timingsStale) state.RefreshLevel = kTimingsStale;
  }};
}

// A row of another zone than before brings that zone's settings.
void ReadCityRow(CalcParams& params) {
  // The zone name is kept before the read so that a changed zone can be detected afterwards.
  const std::string zoneBefore = params.timeZoneName;
  // Zone settings are proposed only when the row was read, its zone differs from before, and rules
  // for that zone exist. IsHostTimeZone tells whether it is the system's own zone.
  if (ReadCityListRow(CityListPath(), params) == CityRowResult::kRead &&
      params.timeZoneName != zoneBefore && PlaceTimeZoneRules(params.timeZoneName) != nullptr)
    ProposeZoneSettings(params, IsHostTimeZone(params.timeZoneName));
}

// Built fresh from g_state on every call, so a handler that first changes calc and then calls this
// shows the change. It also checks on disk each time whether the list file exists.
CalcParamsView CurrentView() {
  return BuildCalcParamsView(g_state->calc, g_state->RealTimeMode, g_state->CurrentDateTime,
                             FileExists(CityListPath()));
}

// The Showing guard stops the EN_CHANGE notices these writes raise from counting as user edits of
// a method's values.
void ShowMargins(HWND dialog, const CalcParamsView& view) {
  const Showing showing;
  for (int k = 0; k < 10; ++k) {
    SetFieldText(dialog, IDC_MARGIN_FIRST + k, view.fields.margins[k]);
    EnableField(dialog, IDC_MARGIN_FIRST + k, view.marginsEnabled);
  }
}

void EnableLocationFields(HWND dialog, const CalcParamsView& view) {
  EnableField(dialog, IDC_ROW_NUMBER, view.rowNumberEnabled);
  for (int id : {IDC_CITY, IDC_COUNTRY, IDC_LATITUDE, IDC_LONGITUDE})
    EnableField(dialog, id, view.placeEnabled);
  EnableField(dialog, IDC_TIME_ZONE, view.timeZoneEnabled);
}

// No Showing guard is needed here: location fields are not method-value fields, so their EN_CHANGE
// notices are ignored anyway.
void ShowLocationTexts(HWND dialog, const CalcParamsView& view) {
  SetFieldText(dialog, IDC_ROW_NUMBER, view.fields.rowNumber);
  SetFieldText(dialog, IDC_CITY, view.fields.city);
  SetFieldText(dialog, IDC_COUNTRY, view.fields.country);
  SetFieldText(dialog, IDC_LATITUDE, view.fields.latitude);
  SetFieldText(dialog, IDC_LONGITUDE, view.fields.longitude);
  SetFieldText(dialog, IDC_TIME_ZONE, view.fields.timeZone);
}

// Guarded like the margins, since angles and mode are method values too.
void ShowAngles(HWND dialog, const CalcParamsView& view) {
  const Showing showing;
  SetFieldText(dialog, IDC_FAJR_ANGLE, view.fields.fajrAngle);
  SetFieldText(dialog, IDC_ISHA_ANGLE, view.fields.ishaAngle);
  SetFieldText(dialog, IDC_CALC_MODE, view.fields.calcMode);
}

void ShowDateTime(HWND dialog, const CalcParamsView& view) {
  CheckField(dialog, IDC_REAL_TIME, view.realTimeChecked);
  SetFieldText(dialog, IDC_DATE, view.fields.date);
  SetFieldText(dialog, IDC_TIME, view.fields.time);
  EnableField(dialog, IDC_DATE, view.dateTimeEnabled);
  EnableField(dialog, IDC_TIME, view.dateTimeEnabled);
}

// Used after a wheel step loads another city row, so the zone and daylight checks match the row
// read.
void ShowZoneChecks(HWND dialog, const CalcParamsView& view) {
  CheckField(dialog, IDC_WINDOWS_TZ, view.windowsTimeZoneChecked);
  EnableField(dialog, IDC_TIME_ZONE, view.timeZoneEnabled);
  CheckField(dialog, IDC_WINDOWS_DLS, view.windowsDaylightChecked);
  EnableField(dialog, IDC_DLS, view.daylightEnabled);
  CheckField(dialog, IDC_DLS, view.daylightChecked);
}

// Initialisation steps 2 to 7: the form shows what the program holds.
void ShowAll(HWND dialog) {
  // One outer guard covers the whole fill; the nested guards in ShowMargins and ShowAngles restore
  // true, not false.
  const Showing showing;
  const CalcParamsView view = CurrentView();
  ShowMargins(dialog, view);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so setting the selection here does not run
  // OnMethodPicked.
  SendDlgItemMessageA(dialog, IDC_METHOD, CB_SETCURSEL, static_cast<WPARAM>(view.methodIndex), 0);
  EnableField(dialog, IDC_OPEN_LIST, view.openListEnabled);
  EnableField(dialog, IDC_FIND_CITY, view.openListEnabled);
  CheckField(dialog, IDC_USE_LIST, view.useListChecked);
  EnableLocationFields(dialog, view);
  ShowLocationTexts(dialog, view);
  CheckField(dialog, IDC_WINDOWS_TZ, view.windowsTimeZoneChecked);
  ShowAngles(dialog, view);
  ShowDateTime(dialog, view);
  CheckField(dialog, IDC_WINDOWS_DLS, view.windowsDaylightChecked);
  EnableField(dialog, IDC_DLS, view.daylightEnabled);
  CheckField(dialog, IDC_DLS, view.daylightChecked);
}

// Reads every field as typed. The names get the larger buffer for multibyte letters, every other
// field 256 bytes.
CalcParamsFields ReadFields(HWND dialog) {
  CalcParamsFields f;
  f.calcMode = GetFieldText(dialog, IDC_CALC_MODE, kFieldBytes);
  for (int k = 0; k < 10; ++k) f.margins[k] = GetFieldText(dialog, IDC_MARGIN_FIRST + k, kFieldBytes);
  f.rowNumber = GetFieldText(dialog, IDC_ROW_NUMBER, kFieldBytes);
  f.city = GetFieldText(dialog, IDC_CITY, kNameFieldBytes);
  f.country = GetFieldText(dialog, IDC_COUNTRY, kNameFieldBytes);
  f.latitude = GetFieldText(dialog, IDC_LATITUDE, kFieldBytes);
  f.longitude = GetFieldText(dialog, IDC_LONGITUDE, kFieldBytes);
  f.timeZone = GetFieldText(dialog, IDC_TIME_ZONE, kFieldBytes);
  f.fajrAngle = GetFieldText(dialog, IDC_FAJR_ANGLE, kFieldBytes);
  f.ishaAngle = GetFieldText(dialog, IDC_ISHA_ANGLE, kFieldBytes);
  f.date = GetFieldText(dialog, IDC_DATE, kFieldBytes);
  f.time = GetFieldText(dialog, IDC_TIME, kFieldBytes);
  // The method comes from the combo box's selected index, mapped to its tag.
  const LRESULT method = SendDlgItemMessageA(dialog, IDC_METHOD, CB_GETCURSEL, 0, 0);
  f.method = CalcMethodAt(static_cast<int>(method)).tag;
  return f;
}

// The margins, angles and mode of `f` into their fields.
void ShowMethodFields(HWND dialog, const CalcParamsFields& f) {
  // Without the guard, each write would run OnMethodValueEdited, which would judge the method from
  // half-written fields and could select Custom.
  const Showing showing;
  for (int k = 0; k < 10; ++k) SetFieldText(dialog, IDC_MARGIN_FIRST + k, f.margins[k]);
  SetFieldText(dialog, IDC_FAJR_ANGLE, f.fajrAngle);
  SetFieldText(dialog, IDC_ISHA_ANGLE, f.ishaAngle);
  SetFieldText(dialog, IDC_CALC_MODE, f.calcMode);
}

void SelectMethod(HWND dialog, std::string_view tag) {
  // Maps the tag back to its index in the list, which FillMethodList filled in CalcMethodAt order.
  SendDlgItemMessageA(dialog, IDC_METHOD, CB_SETCURSEL,
                      static_cast<WPARAM>(CalcMethodIndex(tag)), 0);
}

// A margin, an angle or the mode was edited: "Method" shows Custom unless
// the values are still the method's.
void OnMethodValueEdited(HWND dialog) {
  // Runs for each user edit of a margin, angle or mode, and after either default button. The flag
  // later makes MethodChosenByHand treat the method as the user's choice.
  g_methodEdited = true;
  SelectMethod(dialog, MethodShownForFields(ReadFields(dialog)));
}

// A method picked in "Method": its values fill the fields.
void OnMethodPicked(HWND dialog) {
  g_methodEdited = true;
  // The fields are read first so FillMethodFields replaces only the method's values. With Custom
  // picked, the typed values stay.
  CalcParamsFields f = ReadFields(dialog);
  FillMethodFields(f.method, f);
  ShowMethodFields(dialog, f);
}

// A place of another country was taken from the list: propose the method
// of its authority.
void ProposeCountryMethod(HWND dialog, const CalcParams& before) {
  // before holds calc from ahead of Apply, so MethodChosenByHand judges the method as it stood for
  // the former place.
  const CalcParams& now = g_state->calc;
  const MethodSuggestion suggestion = SuggestMethodForPlace(
      now.countryName, ReadFields(dialog).method, MethodChosenByHand(before, g_methodEdited));
  if (suggestion.tag.empty()) return;
  // A selected proposal also writes the method's values into the fields, but not into calc; a
  // later Apply or Save takes them.
  if (suggestion.select) {
    SelectMethod(dialog, suggestion.tag);
    CalcParamsFields f = ReadFields(dialog);
    FillMethodFields(suggestion.tag, f);
    ShowMethodFields(dialog, f);
  }
  // The balloon appears whether or not the method was selected.
  ShowFieldBalloon(dialog, IDC_METHOD, suggestion.text.c_str());
}

// Apply (1099) and Save (1).
void OnConfirm(HWND dialog, int buttonId) {
  ProgramState& state = *g_state;
  // Copied first because the check writes straight into state.calc. Method, row and country are
  // compared against this copy afterwards.
  const CalcParams before = state.calc;
  const FieldCheck check = CheckCalcParamsFields(ReadFields(dialog), state.calc,
                                                 state.RealTimeMode, state.CurrentDateTime,
                                                 ReadCityRow);
  if (!check.passed) {
    // Values stored before the failing field remain in state.calc.
    RejectInput(dialog, buttonId, check.focusId, check.reason);
    return;
  }
  // Options change only when Apply took a new method tag. The astro state's Hijri calendar is then
  // reset, and the flag makes closing the dialog save or reload the options.
  if (TakeMethodOptions(before.method, state.calc, state.options)) {
    g_optionsTouched = true;
    SetHijriCalendar(state.astro, static_cast<int16_t>(state.options.hijriCalendar),
                     static_cast<int16_t>(state.options.hijriAdjustment));
  }
  // Focus goes to the field the check named: the ISHA angle, or the time field outside real-time
  // mode.
  SetFocus(GetDlgItem(dialog, check.focusId));
  // Save closes the dialog here; OpenCalcParamsDialog writes the values to the INI file after the
  // dialog returns.
  if (buttonId == IDOK) {
    EndDialog(dialog, IDOK);
    return;
  }
  // Apply pushes the values to the program at once and refills the form, so the texts show what
  // the list row brought.
  PushCalcParams(state.calc, state.astro, RequestFor(state));
  ShowAll(dialog);
  // A method is proposed only with the list in use and a new row or country. This runs after
  // ShowAll so ShowAll cannot overwrite the proposal's selection.
  if (state.calc.useList != 0 && (state.calc.cityNumber != before.cityNumber ||
                                  state.calc.countryName != before.countryName)) {
    ProposeCountryMethod(dialog, before);
  }
}

// "Find...": the place chosen is taken as its row typed with "List" on and
// Apply pressed.
void OnFindCity(HWND dialog) {
  CalcParams& calc = g_state->calc;
  const int row = FindCityRow(dialog, CityListPath());
  // A result of 0 means no place was chosen, and nothing changes.
  if (row == 0) return;
  // Switches the list on as the List box would, so the check reads the row rather than typed
  // coordinates.
  if (calc.useList == 0) {
    calc.useList = 1;
    CheckField(dialog, IDC_USE_LIST, true);
    EnableLocationFields(dialog, CurrentView());
  }
  SetFieldText(dialog, IDC_ROW_NUMBER, std::to_string(row));
  // Takes the same path as pressing Apply, row check included.
  OnConfirm(dialog, IDC_APPLY);
}

void OnRealTimeClicked(HWND dialog) {
  ProgramState& state = *g_state;
  // Switching real time on takes the host clock's local time and zeroes the countdown. Switching
  // it off keeps the last time for editing.
  state.RealTimeMode = !state.RealTimeMode;
  if (state.RealTimeMode) {
    state.CurrentDateTime = HostLocalClock().GetLocalTime();
    state.TickCountdown = 0;
  }
  ShowDateTime(dialog, CurrentView());
}

// Only button clicks reach here; CalcParamsDialogProc routes edits and combo changes elsewhere.
void OnCommand(HWND dialog, int id) {
  ProgramState& state = *g_state;
  CalcParams& calc = state.calc;
  switch (id) {
    case IDOK:
    case IDC_APPLY: {
      OnConfirm(dialog, id);
      break;
    }
    case IDCANCEL: {
      // Returns 0, which OpenCalcParamsDialog handles like any result other than IDOK, by
      // reloading from the INI file.
      EndDialog(dialog, 0);
      break;
    }
    case IDC_MARGINS_DEFAULT: {
      // The defaults go into calc at once and then into the fields. OnMethodValueEdited is called
      // explicitly because ShowMargins suppresses the EN_CHANGE handling.
      ResetMargins(calc);
      ShowMargins(dialog, CurrentView());
      OnMethodValueEdited(dialog);
      break;
    }
    case IDC_ANGLES_DEFAULT: {
      ResetAngles(calc);
      ShowAngles(dialog, CurrentView());
      OnMethodValueEdited(dialog);
      break;
    }
    case IDC_FIND_CITY: {
      OnFindCity(dialog);
      break;
    }
    case IDC_OPEN_LIST: {
      ShellExecuteA(dialog, nullptr, CityListPath().c_str(), nullptr, nullptr, SW_SHOWMAXIMIZED);
      break;
    }
    case IDC_USE_LIST: {
      // Each check box toggles its calc flag at once, before Apply; Cancel reloads the flags from
      // the INI file.
      calc.useList = calc.useList != 0 ? 0 : 1;
      EnableLocationFields(dialog, CurrentView());
      break;
    }
    case IDC_WINDOWS_TZ: {
      calc.windowsTimeZone = calc.windowsTimeZone != 0 ? 0 : 1;
      EnableField(dialog, IDC_TIME_ZONE, CurrentView().timeZoneEnabled);
      break;
    }
    case IDC_DLS: {
      calc.daylightSaving = calc.daylightSaving != 0 ? 0 : 1;
      break;
    }
    case IDC_WINDOWS_DLS: {
      calc.windowsDaylightSaving = calc.windowsDaylightSaving != 0 ? 0 : 1;
      EnableField(dialog, IDC_DLS, CurrentView().daylightEnabled);
      break;
    }
    case IDC_REAL_TIME: {
      OnRealTimeClicked(dialog);
      break;
    }
    default:
      break;
  }
}

// One wheel step on the field with the keyboard focus.
void OnMouseWheel(HWND dialog, WPARAM wParam) {
  ProgramState& state = *g_state;
  const bool forward = GET_WHEEL_DELTA_WPARAM(wParam) > 0;
  // The step goes to the control with the keyboard focus, not to the one under the cursor.
  const int focused = GetDlgCtrlID(GetFocus());
  switch (StepCalcParamsField(focused, forward, state.calc, state.CurrentDateTime)) {
    case WheelEffect::kCityRow: {
      // The new row's location is read at once, without Apply.
      ReadCityRow(state.calc);
      ShowLocationTexts(dialog, CurrentView());
      ShowZoneChecks(dialog, CurrentView());
      break;
    }
    case WheelEffect::kLocation: {
      const CalcParamsView view = CurrentView();
      SetFieldText(dialog, focused,
                   focused == IDC_LATITUDE ? view.fields.latitude : view.fields.longitude);
      // The countdown is set to zero and the timings are marked stale before RunTickNow, so the
      // new coordinate takes effect without waiting.
      state.TickCountdown = 0;
      state.RefreshLevel = kTimingsStale;
      RunTickNow();
      break;
    }
    case WheelEffect::kDateTime: {
      ShowDateTime(dialog, CurrentView());
      state.TickCountdown = 0;
      RunTickNow();
      break;
    }
    case WheelEffect::kNone:
      break;
  }
}

// NOTE: Windows hands a wheel turn over an edit field on to the dialog, but
// Wine's edit control keeps it; the wheel fields pass it on themselves.
constexpr UINT_PTR kWheelSubclassId = 1;

LRESULT CALLBACK PassWheelToDialog(HWND field, UINT message, WPARAM wParam, LPARAM lParam,
                                   UINT_PTR, DWORD_PTR) {
  // The wheel message goes to the dialog, and the edit control does not process it.
  if (message == WM_MOUSEWHEEL) return SendMessageA(GetParent(field), message, wParam, lParam);
  // The subclass is removed as the field is destroyed.
  if (message == WM_NCDESTROY) RemoveWindowSubclass(field, PassWheelToDialog, kWheelSubclassId);
  return DefSubclassProc(field, message, wParam, lParam);
}

bool IsMethodValueField(int id) {
  // These IDs are the fields whose edits can switch "Method" to Custom. Margins are matched as a
  // range, from IDC_MARGIN_FIRST to IDC_MARGIN_LAST.
  return (id >= IDC_MARGIN_FIRST && id <= IDC_MARGIN_LAST) || id == IDC_FAJR_ANGLE ||
         id == IDC_ISHA_ANGLE || id == IDC_CALC_MODE;
}

void FillMethodList(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_METHOD);
  // Items are added in CalcMethodAt order, so a list index and a method index are the same number.
  for (int i = 0; i < CalcMethodCount(); ++i)
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(CalcMethodAt(i).name()));
  SendMessageA(list, CB_SETDROPPEDWIDTH, ScaledForWindow(dialog, kMethodListWidthPixels), 0);
}

// Only the five fields that take wheel steps are subclassed.
void PassWheelFromFields(HWND dialog) {
  for (int id : {IDC_ROW_NUMBER, IDC_LATITUDE, IDC_LONGITUDE, IDC_DATE, IDC_TIME})
    SetWindowSubclass(GetDlgItem(dialog, id), PassWheelToDialog, kWheelSubclassId, 0);
}

INT_PTR CALLBACK CalcParamsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      g_state = reinterpret_cast<ProgramState*>(lParam);
      // Both flags are globals, so they are reset each time the dialog opens.
      g_methodEdited = false;
      g_optionsTouched = false;
      AttachTooltips(dialog, kTooltips);
      AttachTooltip(GetDlgItem(dialog, IDC_FIND_CITY), dialog,
                    Tr("Find a place of the list by a part of its name; the place chosen is "
                       "taken as its row number with Apply."));
      AttachTooltip(GetDlgItem(dialog, IDC_METHOD), dialog,
                    Tr("The method of an authority sets the FAJR and ISHA angles, the "
                       "calculation mode and the margins together.\nEditing any of them shows "
                       "Custom. Valid after Apply button is pressed."));
      FillMethodList(dialog);
      PassWheelFromFields(dialog);
      // ShowAll runs after FillMethodList, so CB_SETCURSEL finds its item.
      ShowAll(dialog);
      BringDialogToFront(dialog);
      return TRUE;
    }
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (HIWORD(wParam) == BN_CLICKED) {
        OnCommand(dialog, id);
      } else if (HIWORD(wParam) == EN_CHANGE && !g_showing && IsMethodValueField(id)) {
        OnMethodValueEdited(dialog);
      } else if (HIWORD(wParam) == CBN_SELCHANGE && id == IDC_METHOD) {
        OnMethodPicked(dialog);
      }
      return TRUE;
    }
    case WM_MOUSEWHEEL: {
      OnMouseWheel(dialog, wParam);
      return TRUE;
    }
    default:
      // FALSE leaves the message to the default dialog handling.
      return FALSE;
  }
}

}  // namespace

void OpenCalcParamsDialog(ProgramState& state) {
  const AppWindows& app = App();
  // The menu command is grayed while the modal dialog runs, so only one dialog uses g_state at a
  // time.
  EnableMenuCommand(IDM_CALC_PARAMS, false);
  const INT_PTR result = DialogBoxParamA(app.instance, "AstroDlg", app.mainWindow,
                                         CalcParamsDialogProc, reinterpret_cast<LPARAM>(&state));
  // Save writes calc, and writes the options only if a method changed them. Any other result
  // reloads both, undoing what Apply had already pushed.
  if (result == IDOK) {
    SaveCalcParams(state.iniPath, state.calc, state.astro, RequestFor(state));
    if (g_optionsTouched) SaveMethodOptions(state.iniPath, state.options, state.astro);
  } else {
    LoadCalcParams(state.iniPath, state.calc, state.astro, RequestFor(state));
    if (g_optionsTouched)
      LoadOptions(state.iniPath, state.options, state.astro, nullptr, RequestFor(state));
  }
  EnableMenuCommand(IDM_CALC_PARAMS, true);
}

}  // namespace korvana::win
