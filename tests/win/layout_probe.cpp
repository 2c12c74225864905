// korvana-layout-probe: looks at the tray program's windows from outside in
// the language end-to-end tests: which dialog is open, whether each
// control's text fits its rectangle, the mirroring style, sizes. Each call
// does one thing and prints what it found (UTF-8); the exit status is 0 on
// success, 1 when something was not found or a text does not fit, 2 on bad
// usage. A dialog is named by the handle "our-dialog" printed ("@1a2b").
//
//   our-dialog CLASS [MS]        wait for a dialog (class #32770) of the process that
//                                owns the window of class CLASS, print "@HANDLE"
//   gone @DLG [MS]               wait until the dialog has closed
//   click @DLG ID                press a dialog button
//   select @DLG ID INDEX         choose a combo box's entry (as the user would)
//   inspect @DLG SPARE FACE PT   print the dialog's "rect L T R B", "exstyle HEX",
//                                "font FACE" and one line per control with a text:
//                                "fit|CLIPPED ID CLASS need HAVE 'TEXT'". Texts are
//                                measured with the dialog's font (FACE at PT points
//                                when the control's own cannot be read), check boxes
//                                and radio buttons without their glyph, push buttons
//                                inside their edges, group boxes inside their frame,
//                                multi-line labels by their wrapped height; a text
//                                must leave SPARE percent of the width free.
//                                Exit 1 when a text is clipped or the font is a raster one.
//   visit CLASS COMMAND CLOSE SPARE FACE PT SHOT
//                                post WM_COMMAND COMMAND to the window of class CLASS,
//                                wait for the dialog it opens, print "dialog @HANDLE"
//                                and what inspect prints, save a screenshot as the BMP
//                                file SHOT ("-": none) and press button CLOSE; exit 1
//                                as inspect does, 3 when no dialog opened or closed
//   language CLASS COMMAND LIST INDEX
//                                open the dialog of COMMAND, choose entry INDEX of the
//                                combo box LIST, press OK and wait until it has closed
//   menu CLASS SHOT              open the window's menu (right click), print the
//                                menu window's extended style, save a screenshot,
//                                close the menu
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
#include <string>

namespace {

constexpr DWORD kDefaultWaitMs = 10000;
constexpr DWORD kPollMs = 50;

DWORD WaitArg(int argc, char** argv, int index) {
  return argc > index ? static_cast<DWORD>(std::strtoul(argv[index], nullptr, 10)) : kDefaultWaitMs;
}

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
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

HWND HandleArg(const char* arg) {
  if (arg[0] != '@') return nullptr;
  HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::strtoull(arg + 1, nullptr, 16)));
  return IsWindow(window) ? window : nullptr;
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

int Inspect(HWND dialog, double spare, const char* face, int points) {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  HDC dc = CreateCompatibleDC(screen);
  HFONT font = DialogFont(dialog, dpi, face, points);
  HGDIOBJ original = SelectObject(dc, font);
  RECT r;
  GetWindowRect(dialog, &r);
  std::printf("rect %ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
  std::printf("exstyle %08lx\n", static_cast<unsigned long>(GetWindowLongW(dialog, GWL_EXSTYLE)));
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  wchar_t chosen[LF_FACESIZE] = L"";
  GetTextFaceW(dc, LF_FACESIZE, chosen);
  const bool trueType = (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0;
  std::printf("font %s %s\n", Utf8(chosen).c_str(), trueType ? "truetype" : "RASTER");
  int status = trueType ? 0 : 1;
  for (HWND c = GetWindow(dialog, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    Fit fit;
    if (!MeasureControl(c, dc, dpi, spare, &fit)) continue;
    const bool fits = fit.need <= fit.have;
    std::string text = Utf8(TextOf(c));
    for (char& ch : text) {
      if (ch == '\n' || ch == '\r' || ch == '\t') ch = ' ';
    }
    std::printf("%s %d %s %d %d '%s'\n", fits ? "fit" : "CLIPPED", GetDlgCtrlID(c),
                Utf8(ClassOf(c)).c_str(), fit.need, fit.have, text.c_str());
    if (!fits) status = 1;
  }
  SelectObject(dc, original);
  DeleteObject(font);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return status;
}

// The screen as GDI sees it, written as a bottom-up 24-bit BMP file.
bool SaveScreenshot(const char* path) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ original = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  GdiFlush();
  const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) / 4 * 4;
  const DWORD imageBytes = rowBytes * static_cast<DWORD>(height);
  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + imageBytes;
  bool written = false;
  if (std::FILE* out = std::fopen(path, "wb")) {
    written = std::fwrite(&file, sizeof file, 1, out) == 1 &&
              std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 &&
              std::fwrite(bits, 1, imageBytes, out) == imageBytes;
    written = std::fclose(out) == 0 && written;
  }
  SelectObject(memory, original);
  DeleteDC(memory);
  DeleteObject(bitmap);
  ReleaseDC(nullptr, screen);
  return written;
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

// Opens the dialog of `command` on `owner`'s window; nullptr when none came.
HWND OpenDialog(HWND owner, int command) {
  PostMessageW(owner, WM_COMMAND, static_cast<WPARAM>(command), 0);
  HWND dialog = WaitForDialogOf(ProcessOf(owner), kDefaultWaitMs);
  if (dialog != nullptr) Sleep(400);  // painted before it is looked at
  return dialog;
}

void PressButton(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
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
  if (verb == "our-dialog") {
    HWND owner = FindWindowA(name, nullptr);
    if (owner == nullptr) return Fail("window", name);
    DWORD processId = 0;
    GetWindowThreadProcessId(owner, &processId);
    HWND dialog = WaitForDialogOf(processId, WaitArg(argc, argv, 3));
    if (dialog == nullptr) return Fail("dialog of", name);
    std::printf("@%llx\n", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(dialog)));
    return 0;
  }
  if (verb == "shot") return SaveScreenshot(name) ? 0 : Fail("writable file", name);
  if (verb == "visit" || verb == "language" || verb == "menu") {
    HWND owner = FindWindowA(name, nullptr);
    if (owner == nullptr) return Fail("window", name);
    if (verb == "menu") {
      if (argc < 4) return 2;
      const LPARAM where = MAKELPARAM(10, 10);
      PostMessageW(owner, WM_RBUTTONDOWN, MK_RBUTTON, where);
      PostMessageW(owner, WM_RBUTTONUP, 0, where);
      HWND menu = nullptr;
      for (int i = 0; i < 100 && menu == nullptr; ++i) {
        HWND found = FindWindowW(L"#32768", nullptr);
        if (found != nullptr && IsWindowVisible(found)) menu = found;
        if (menu == nullptr) Sleep(kPollMs);
      }
      if (menu == nullptr) return Fail("menu of", name);
      Sleep(400);
      std::printf("%08lx\n", static_cast<unsigned long>(GetWindowLongW(menu, GWL_EXSTYLE)));
      if (std::strcmp(argv[3], "-") != 0) SaveScreenshot(argv[3]);
      PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
      PostMessageW(owner, WM_CANCELMODE, 0, 0);
      return WaitClosed(menu, 3000) ? 0 : 3;
    }
    if (argc < (verb == "visit" ? 9 : 6)) return 2;
    HWND dialog = OpenDialog(owner, std::atoi(argv[3]));
    if (dialog == nullptr) return Fail("dialog of command", argv[3]) + 2;
    if (verb == "language") {
      HWND list = GetDlgItem(dialog, std::atoi(argv[4]));
      if (list == nullptr) return Fail("control", argv[4]);
      SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(std::atoi(argv[5])), 0);
      PressButton(dialog, IDOK);
      return WaitClosed(dialog, kDefaultWaitMs) ? 0 : 3;
    }
    std::printf("dialog @%llx\n",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(dialog)));
    const int status = Inspect(dialog, std::atof(argv[5]) / 100.0, argv[6], std::atoi(argv[7]));
    if (std::strcmp(argv[8], "-") != 0) SaveScreenshot(argv[8]);
    PressButton(dialog, std::atoi(argv[4]));
    if (!WaitClosed(dialog, kDefaultWaitMs)) return 3;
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
  if (verb == "gone") {
    const DWORD start = GetTickCount();
    while (HandleArg(name) != nullptr && IsWindowVisible(HandleArg(name))) {
      if (GetTickCount() - start >= WaitArg(argc, argv, 3)) return Fail("absence of dialog", name);
      Sleep(kPollMs);
    }
    return 0;
  }
  HWND dialog = HandleArg(name);
  if (dialog == nullptr) return Fail("dialog", name);
  if (verb == "inspect") {
    if (argc < 6) return 2;
    return Inspect(dialog, std::atof(argv[3]) / 100.0, argv[4], std::atoi(argv[5]));
  }
  if (argc < 4) return 2;
  const int id = std::atoi(argv[3]);
  HWND control = GetDlgItem(dialog, id);
  if (control == nullptr) return Fail("control", argv[3]);
  if (verb == "click") {
    PostMessageW(control, BM_CLICK, 0, 0);
    return 0;
  }
  if (verb == "select") {
    if (argc < 5) return 2;
    SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(std::atoi(argv[4])), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(control));
    return 0;
  }
  std::fprintf(stderr, "layout-probe: unknown verb '%s'\n", verb.c_str());
  return 2;
}
