// korvana-layout-probe: looks at the tray program's windows from outside in
// the language end-to-end tests: which dialog is open, whether each
// control's text fits its rectangle, the mirroring style, sizes. Each call
// does one thing and prints what it found (UTF-8); the exit status is 0 on
// success, 1 when something was not found or a text does not fit, 2 on bad
// usage.
//
//   language CLASS COMMAND LIST INDEX
//                                open the dialog of COMMAND, choose entry INDEX of the
//                                combo box LIST, press OK and wait until it has closed
//   tour CLASS SPARE ENGLISH SHOT_PREFIX SPEC...
//                                for each SPEC "COMMAND:CLOSE:FACE:POINTS:NAME": post
//                                WM_COMMAND COMMAND to the window of class CLASS, wait
//                                for the dialog it opens, print "NAME rect L T R B",
//                                "NAME exstyle HEX", "NAME font FACE truetype|RASTER"
//                                and per control with a text "NAME fit|CLIPPED ID
//                                CLASS NEED HAVE 'TEXT'", save SHOT_PREFIX NAME.bmp
//                                ("-": no screenshots), press button CLOSE. Texts are
//                                measured with the dialog's font (FACE at POINTS when
//                                the control's own cannot be read), check boxes and
//                                radio buttons without their glyph, push buttons
//                                inside their edges, group boxes inside their frame,
//                                wrapped labels by their height. A translated text
//                                must leave SPARE percent of the width free; a text
//                                listed in the file ENGLISH (digits aside), one without
//                                letters, and a message box's (sized to its text by
//                                the system) need none. For SPEC "menu:CALLBACK":
//                                open the window's menu as a right click on its tray
//                                icon does (callback message CALLBACK), print "menu
//                                exstyle HEX", save its picture, close it. For SPEC
//                                "COMMAND>BUTTON:CLOSE:...": the dialog that BUTTON of
//                                COMMAND's dialog opens, looked at the same way; then
//                                COMMAND's dialog is closed with Cancel.
//                                Exit 1 when a text is clipped, a font is a raster one,
//                                or a window did not open or close.
//   moments CLASS SPARE ENGLISH SHOT_PREFIX SPEC...
//                                for each SPEC "DATE,TIME,WHAT,NAME": set the program's
//                                date (DD/MM/YYYY) and time (HH:MM) by hand in
//                                Calculation Parameters ("Real-time" off, Save), as a
//                                user would, then by WHAT: "box" or "dialog": the alert
//                                window of that minute must open (a message box, or a
//                                dialog measured with SPARE) and is looked at as tour
//                                does, then closed by its OK button; "timing": the
//                                Timing window is opened in its full view and looked
//                                at (once it shows TIME), then closed in the view it
//                                had; "quiet": nothing more. SPEC "post:COMMAND" posts
//                                WM_COMMAND COMMAND to the window (a menu item's).
//   shot FILE                    save the whole screen as a 24-bit BMP file
//   exstyle CLASS                print a top-level window's extended style (hex)
//   title CLASS                  print a top-level window's title
//   ui-language                  print the user interface language ("0409 en")
//
// DPI aware, so that every size is in the screen's real pixels.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "screenshot_win.h"

namespace {

using korvana::testing::SaveScreenshot;

constexpr DWORD kDefaultWaitMs = 10000;
constexpr DWORD kPollMs = 50;

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), length, nullptr, nullptr);
  return out;
}

std::wstring Wide(const char* text) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring out(static_cast<size_t>(length > 0 ? length : 1), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), length);
  out.resize(std::wcslen(out.c_str()));
  return out;
}

std::wstring TextOf(HWND window) {
  wchar_t text[2048] = L"";
  SendMessageTimeoutW(window, WM_GETTEXT, 2048, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                      5000, nullptr);
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = L"";
  GetClassNameW(window, name, 64);
  return name;
}

HWND WaitForDialogOf(DWORD processId, DWORD waitMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    // Top of the z-order first: the dialog opened last.
    for (HWND w = GetTopWindow(nullptr); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
      DWORD owner = 0;
      GetWindowThreadProcessId(w, &owner);
      if (owner == processId && IsWindowVisible(w) && ClassOf(w) == L"#32770") return w;
    }
    if (GetTickCount() - start >= waitMs) return nullptr;
    Sleep(kPollMs);
  }
}

struct Fit {
  int need = 0;  // pixels the text takes (width, or height when wrapped)
  int have = 0;  // pixels the control offers for it
};

// What a control's text needs against what the control offers; false for a
// control that carries no text of its own (edit fields, lists, pictures).
bool MeasureControl(HWND control, HDC dc, int dpi, double spare, Fit* fit) {
  const std::wstring cls = ClassOf(control);
  const std::wstring text = TextOf(control);
  if (text.empty()) return false;
  const LONG style = GetWindowLongW(control, GWL_STYLE);
  RECT client;
  GetClientRect(control, &client);
  const int width = client.right;
  const int height = client.bottom;
  auto scaled = [dpi](int pixelsAt96) { return MulDiv(pixelsAt96, dpi, 96); };
  int room = width;
  bool wraps = false;
  if (lstrcmpiW(cls.c_str(), L"Static") == 0) {
    const LONG type = style & SS_TYPEMASK;
    if (type == SS_ICON || type == SS_BITMAP || type == SS_ENHMETAFILE) return false;
    wraps = type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE;
  } else if (lstrcmpiW(cls.c_str(), L"Button") == 0) {
    const LONG type = style & BS_TYPEMASK;
    if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
        type == BS_AUTORADIOBUTTON || type == BS_3STATE || type == BS_AUTO3STATE) {
      room = width - scaled(13 + 4);  // the glyph and the gap after it
    } else if (type == BS_GROUPBOX) {
      room = width - scaled(2 * 8);   // the frame's corners either side of the caption
    } else {
      room = width - 2 * scaled(3);   // the button's edges
      wraps = (style & BS_MULTILINE) != 0;
    }
  } else {
    return false;
  }
  const int usable = static_cast<int>(room * (1.0 - spare));
  RECT need = {0, 0, usable, 0};
  const UINT format = DT_CALCRECT | DT_EXPANDTABS | DT_NOPREFIX | (wraps ? DT_WORDBREAK : 0);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &need, format);
  if (need.right > usable || !wraps) {
    // A line (or a word of a wrapped text) wider than the room.
    fit->need = need.right > usable ? need.right : need.bottom;
    fit->have = need.right > usable ? usable : height;
    return true;
  }
  // Wrapped within the width: every line must fit the height.
  fit->need = need.bottom;
  fit->have = height;
  return true;
}

HFONT DialogFont(HWND dialog, int dpi, const char* face, int points) {
  HFONT foreign = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
  LOGFONTW font = {};
  if (foreign != nullptr && GetObjectW(foreign, sizeof font, &font) == sizeof font) {
    return CreateFontIndirectW(&font);
  }
  font.lfHeight = -MulDiv(points, dpi, 72);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  const std::wstring wide = Wide(face);
  lstrcpynW(font.lfFaceName, wide.c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&font);
}

// A control's text as printed and compared: line breaks and tabs as spaces,
// and for comparing with the English texts every digit as 0 (the values
// and the clock change between two looks).
std::string Printable(const std::wstring& text) {
  std::string out = Utf8(text);
  for (char& ch : out) {
    if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
  }
  return out;
}

std::string Comparable(const std::string& text) {
  std::string out = text;
  for (char& ch : out) {
    if (ch >= '0' && ch <= '9') ch = '0';
  }
  return out;
}

// Texts the program showed in English: untranslated, they fit as English
// texts do, without the spare room a translation must leave.
std::set<std::string> g_english;

void ReadEnglishTexts(const char* path) {
  std::FILE* in = std::fopen(path, "rb");
  if (in == nullptr) return;
  char line[4096];
  while (std::fgets(line, sizeof line, in) != nullptr) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    g_english.insert(Comparable(text));
  }
  std::fclose(in);
}

bool HasLetter(const std::string& text) {
  for (unsigned char ch : text) {
    if (ch >= 0x80 || ((ch | 0x20) >= 'a' && (ch | 0x20) <= 'z')) return true;
  }
  return false;
}

// Prints NAME's rectangle, style, font and each control's fit; 1 when a
// text does not fit or the font is a raster one.
int Inspect(const char* name, HWND dialog, double spare, const char* face, int points) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  HDC dc = CreateCompatibleDC(screen);
  HFONT font = DialogFont(dialog, dpi, face, points);
  HGDIOBJ original = SelectObject(dc, font);
  RECT r;
  GetWindowRect(dialog, &r);
  std::printf("%s rect %ld %ld %ld %ld\n", name, r.left, r.top, r.right, r.bottom);
  std::printf("%s exstyle %08lx\n", name,
              static_cast<unsigned long>(GetWindowLongW(dialog, GWL_EXSTYLE)));
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  wchar_t chosen[LF_FACESIZE] = L"";
  GetTextFaceW(dc, LF_FACESIZE, chosen);
  const bool trueType = (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
  std::printf("%s font %s %s\n", name, Utf8(chosen).c_str(), trueType ? "truetype" : "RASTER");
  int status = trueType ? 0 : 1;
  for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    const std::string text = Printable(TextOf(c));
    const bool english = !HasLetter(text) || g_english.count(Comparable(text)) > 0;
    Fit fit;
    if (!MeasureControl(c, dc, dpi, english ? 0.0 : spare, &fit)) continue;
    const bool fits = fit.need <= fit.have;
    std::printf("%s %s %d %s %d %d '%s'\n", name, fits ? "fit" : "CLIPPED", GetDlgCtrlID(c),
                Utf8(ClassOf(c)).c_str(), fit.need, fit.have, text.c_str());
    if (!fits) status = 1;
  }
  SelectObject(dc, original);
  DeleteObject(font);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return status;
}

DWORD ProcessOf(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  return processId;
}

bool WaitClosed(HWND dialog, DWORD waitMs) {
  const DWORD start = GetTickCount();
  while (IsWindow(dialog) && IsWindowVisible(dialog)) {
    if (GetTickCount() - start >= waitMs) return false;
    Sleep(kPollMs);
  }
  return true;
}

void PressButton(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Opens the dialog of `command` on `owner`'s window; nullptr when none came.
HWND OpenDialog(HWND owner, int command) {
  PostMessageW(owner, WM_COMMAND, static_cast<WPARAM>(command), 0);
  return WaitForDialogOf(ProcessOf(owner), kDefaultWaitMs);
}

// Opens the dialog that `button` of `parent` opens; nullptr when none came.
HWND OpenDialogFrom(HWND parent, int button) {
  PressButton(parent, button);
  const DWORD process = ProcessOf(parent);
  const DWORD start = GetTickCount();
  for (;;) {
    HWND top = WaitForDialogOf(process, kDefaultWaitMs);
    if (top != nullptr && top != parent) return top;
    if (GetTickCount() - start >= kDefaultWaitMs) return nullptr;
    Sleep(kPollMs);
  }
}

// SHOT_PREFIX + NAME + ".bmp", or "" for no screenshot ("-").
std::string ShotPath(const char* prefix, const std::string& name) {
  if (std::strcmp(prefix, "-") == 0) return std::string();
  return std::string(prefix) + name + ".bmp";
}

void Shoot(const std::string& path) {
  if (path.empty()) return;
  Sleep(400);  // painted before the picture is taken
  SaveScreenshot(path.c_str());
}

// Opens the window's menu as a right click on its tray icon does, prints the
// menu window's style, takes its picture and closes it; 1 when it did not open.
int TourMenu(HWND owner, UINT callback, const std::string& shot) {
  PostMessageW(owner, callback, 0, WM_RBUTTONDOWN);
  HWND menu = nullptr;
  for (int i = 0; i < 100 && menu == nullptr; ++i) {
    HWND found = FindWindowW(L"#32768", nullptr);
    if (found != nullptr && IsWindowVisible(found)) menu = found;
    if (menu == nullptr) Sleep(kPollMs);
  }
  if (menu == nullptr) {
    std::printf("menu MISSING\n");
    return 1;
  }
  std::printf("menu exstyle %08lx\n",
              static_cast<unsigned long>(GetWindowLongW(menu, GWL_EXSTYLE)));
  Shoot(shot);
  PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
  PostMessageW(owner, WM_CANCELMODE, 0, 0);
  if (WaitClosed(menu, 3000)) return 0;
  std::printf("menu STAYED\n");
  return 1;
}

// Presses `close` of `dialog` and waits until it has gone; false (and a
// line saying so) when it stayed.
bool CloseDialog(HWND dialog, int close, const char* name) {
  PressButton(dialog, close);
  if (WaitClosed(dialog, kDefaultWaitMs)) return true;
  std::printf("%s STAYED\n", name);
  return false;
}

// One dialog of a tour, "COMMAND:CLOSE:FACE:POINTS:NAME", or one a button of
// another opens, "COMMAND>BUTTON:CLOSE:FACE:POINTS:NAME".
int TourDialog(HWND owner, const std::string& spec, double spare, const char* shotPrefix) {
  char face[LF_FACESIZE] = "";
  char name[64] = "";
  int command = 0, button = 0, close = 0, points = 0;
  const bool nested = spec.find('>') != std::string::npos;
  const int fields =
      nested ? std::sscanf(spec.c_str(), "%d>%d:%d:%31[^:]:%d:%63s", &command, &button, &close,
                           face, &points, name)
             : std::sscanf(spec.c_str(), "%d:%d:%31[^:]:%d:%63s", &command, &close, face,
                           &points, name);
  if (fields != (nested ? 6 : 5)) {
    std::printf("bad spec '%s'\n", spec.c_str());
    return 2;
  }
  HWND parent = nested ? OpenDialog(owner, command) : nullptr;
  HWND dialog = nested ? (parent != nullptr ? OpenDialogFrom(parent, button) : nullptr)
                       : OpenDialog(owner, command);
  if (dialog == nullptr) {
    std::printf("%s MISSING\n", name);
    if (parent != nullptr) CloseDialog(parent, IDCANCEL, name);
    return 1;
  }
  const int status = Inspect(name, dialog, spare, face, points);
  Shoot(ShotPath(shotPrefix, name));
  if (!CloseDialog(dialog, close, name)) return 1;
  if (parent != nullptr && !CloseDialog(parent, IDCANCEL, name)) return 1;
  // The desktop behind repainted before the next picture.
  if (std::strcmp(shotPrefix, "-") != 0) Sleep(300);
  return status;
}

// --- moments: the program's alert windows and Timing window at a minute set by hand ---

constexpr int kCalcParamsCommand = 1040;  // IDM_CALC_PARAMS
constexpr int kTimingCommand = 1027;      // IDM_TIMINGS
constexpr int kRealTimeBox = 1117;        // IDC_REAL_TIME
constexpr int kDateField = 1113;          // IDC_DATE
constexpr int kTimeField = 1114;          // IDC_TIME
constexpr int kViewToggle = 1131;         // IDC_VIEW_TOGGLE: ">>" opens the full view
constexpr int kCalendarField = 1132;      // IDC_CALENDAR: the date and time shown

// A button pressed and handled before this returns (the dialog fills its
// fields anew on some clicks).
void PressButtonNow(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  SendMessageTimeoutW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                      reinterpret_cast<LPARAM>(button), SMTO_ABORTIFHUNG, 5000, nullptr);
}

void SetFieldText(HWND dialog, int id, const std::string& text) {
  SendMessageTimeoutW(GetDlgItem(dialog, id), WM_SETTEXT, 0,
                      reinterpret_cast<LPARAM>(Wide(text.c_str()).c_str()), SMTO_ABORTIFHUNG,
                      5000, nullptr);
}

// Calculation Parameters with "Real-time" off and DATE and TIME typed, saved;
// the program's next check runs at that minute. False when the dialog did
// not open or close.
bool SetMomentByHand(HWND owner, const std::string& date, const std::string& time) {
  HWND dialog = OpenDialog(owner, kCalcParamsCommand);
  if (dialog == nullptr) return false;
  if (SendDlgItemMessageW(dialog, kRealTimeBox, BM_GETCHECK, 0, 0) == BST_CHECKED) {
    PressButtonNow(dialog, kRealTimeBox);
  }
  SetFieldText(dialog, kDateField, date);
  SetFieldText(dialog, kTimeField, time);
  PressButton(dialog, IDOK);
  return WaitClosed(dialog, kDefaultWaitMs);
}

// Waits until the dialog's control `id` shows `text` somewhere in it.
bool WaitForText(HWND dialog, int id, const std::string& text, DWORD waitMs) {
  const DWORD start = GetTickCount();
  while (Utf8(TextOf(GetDlgItem(dialog, id))).find(text) == std::string::npos) {
    if (GetTickCount() - start >= waitMs) return false;
    Sleep(kPollMs);
  }
  return true;
}

// Waits until `window`'s title is no longer `before` (it may stay so: then
// after `waitMs`).
void WaitForTitleChange(HWND window, const std::wstring& before, DWORD waitMs) {
  const DWORD start = GetTickCount();
  while (TextOf(window) == before && GetTickCount() - start < waitMs) Sleep(kPollMs);
}

// The Timing window in its full view at the minute set, looked at as NAME,
// then closed in the view it had.
int LookAtTiming(HWND owner, const char* name, const std::string& time, double spare,
                 const char* shotPrefix) {
  HWND dialog = OpenDialog(owner, kTimingCommand);
  if (dialog == nullptr) {
    std::printf("%s MISSING\n", name);
    return 1;
  }
  const bool compact = Utf8(TextOf(GetDlgItem(dialog, kViewToggle))) == ">>";
  if (compact) PressButtonNow(dialog, kViewToggle);
  int status = 0;
  if (!WaitForText(dialog, kCalendarField, time, kDefaultWaitMs)) {
    std::printf("%s STALE '%s'\n", name,
                Printable(TextOf(GetDlgItem(dialog, kCalendarField))).c_str());
    status = 1;
  }
  const int looked = Inspect(name, dialog, spare, "Courier New", 9);
  if (looked > status) status = looked;
  Shoot(ShotPath(shotPrefix, name));
  if (compact) PressButtonNow(dialog, kViewToggle);
  PressButton(dialog, IDOK);
  if (!WaitClosed(dialog, kDefaultWaitMs)) {
    std::printf("%s STAYED\n", name);
    return 1;
  }
  return status;
}

// The alert window the minute set brings, looked at as NAME and closed by
// its OK button.
int LookAtAlert(HWND owner, const char* name, double spare, const char* shotPrefix) {
  HWND window = WaitForDialogOf(ProcessOf(owner), kDefaultWaitMs);
  if (window == nullptr) {
    std::printf("%s MISSING\n", name);
    return 1;
  }
  const int status = Inspect(name, window, spare, "MS Shell Dlg 2", 8);
  Shoot(ShotPath(shotPrefix, name));
  PressButton(window, IDOK);
  if (!WaitClosed(window, kDefaultWaitMs)) {
    std::printf("%s STAYED\n", name);
    return 1;
  }
  if (std::strcmp(shotPrefix, "-") != 0) Sleep(300);
  return status;
}

// One SPEC of moments, "DATE,TIME,WHAT,NAME" or "post:COMMAND".
int Moment(HWND owner, const std::string& spec, double spare, const char* shotPrefix) {
  if (spec.compare(0, 5, "post:") == 0) {
    PostMessageW(owner, WM_COMMAND, static_cast<WPARAM>(std::atoi(spec.c_str() + 5)), 0);
    return 0;
  }
  char date[16] = "", time[8] = "", what[16] = "", name[64] = "";
  if (std::sscanf(spec.c_str(), "%15[^,],%7[^,],%15[^,],%63s", date, time, what, name) != 4) {
    std::printf("bad spec '%s'\n", spec.c_str());
    return 2;
  }
  const std::wstring tipBefore = TextOf(owner);
  if (!SetMomentByHand(owner, date, time)) {
    std::printf("%s NOT-SET %s %s\n", name, date, time);
    return 1;
  }
  const std::string kind = what;
  if (kind == "quiet") return 0;
  if (kind == "timing") {
    // The program's check of the new minute ends by writing the tip (the
    // window's title); the Timing window shows the engine's data from then on.
    WaitForTitleChange(owner, tipBefore, kDefaultWaitMs / 2);
    return LookAtTiming(owner, name, time, spare, shotPrefix);
  }
  // A message box is sized to its text by the system: no spare room.
  return LookAtAlert(owner, name, kind == "box" ? 0.0 : spare, shotPrefix);
}

int Fail(const char* what, const char* name) {
  std::fprintf(stderr, "layout-probe: %s '%s' not found\n", what, name);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  SetProcessDPIAware();
  if (argc < 2) return 2;
  const std::string verb = argv[1];
  if (verb == "ui-language") {
    const LANGID language = GetUserDefaultUILanguage();
    char name[16] = "";
    GetLocaleInfoA(MAKELCID(language, SORT_DEFAULT), LOCALE_SISO639LANGNAME, name, sizeof name);
    std::printf("%04x %s\n", language, name);
    return 0;
  }
  if (argc < 3) return 2;
  const char* name = argv[2];
  if (verb == "shot") return SaveScreenshot(name) ? 0 : Fail("writable file", name);
  if (verb == "tour" || verb == "language" || verb == "moments") {
    HWND owner = FindWindowA(name, nullptr);
    if (owner == nullptr) return Fail("window", name);
    if (verb == "language") {
      if (argc < 6) return 2;
      HWND dialog = OpenDialog(owner, std::atoi(argv[3]));
      if (dialog == nullptr) return Fail("dialog of command", argv[3]);
      HWND list = GetDlgItem(dialog, std::atoi(argv[4]));
      if (list == nullptr) return Fail("control", argv[4]);
      SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(std::atoi(argv[5])), 0);
      PressButton(dialog, IDOK);
      return WaitClosed(dialog, kDefaultWaitMs) ? 0 : 3;
    }
    if (argc < 7) return 2;
    const double spare = std::atof(argv[3]) / 100.0;
    ReadEnglishTexts(argv[4]);
    const char* shotPrefix = argv[5];
    int status = 0;
    for (int i = 6; i < argc; ++i) {
      const std::string spec = argv[i];
      int result = 0;
      if (verb == "moments") {
        result = Moment(owner, spec, spare, shotPrefix);
      } else if (spec.compare(0, 5, "menu:") == 0) {
        result = TourMenu(owner, static_cast<UINT>(std::strtoul(spec.c_str() + 5, nullptr, 0)),
                          ShotPath(shotPrefix, "menu"));
      } else {
        // A message box is sized to its text by the system: no spare room.
        const bool messageBox = spec.find(":message_box") != std::string::npos;
        result = TourDialog(owner, spec, messageBox ? 0.0 : spare, shotPrefix);
      }
      if (result > status) status = result;
    }
    return status;
  }
  if (verb == "exstyle" || verb == "title") {
    HWND window = FindWindowA(name, nullptr);
    if (window == nullptr) return Fail("window", name);
    if (verb == "title") {
      std::printf("%s\n", Utf8(TextOf(window)).c_str());
    } else {
      std::printf("%08lx\n", static_cast<unsigned long>(GetWindowLongW(window, GWL_EXSTYLE)));
    }
    return 0;
  }
  std::fprintf(stderr, "layout-probe: unknown verb '%s'\n", verb.c_str());
  return 2;
}
