// korvana-probe: drives the tray program from outside in the end-to-end
// tests. Each call does one thing and prints what it found on stdout; the
// exit status is 0 on success, 1 when the window, dialog or control was not
// found in time, 2 on bad usage.
//
//   wait-window CLASS [MS]          wait for a top-level window, print its title
//   wait-gone CLASS [MS]            wait until no such window exists
//   title CLASS                     print the window's title
//   command CLASS ID                post WM_COMMAND ID to the window
//   wait-dialog TITLE [MS]          wait for a dialog (class #32770) by title
//                                   (TITLE ending in '*': by the start of its title)
//   dialog-gone TITLE [MS]          wait until the dialog has closed
//   get-text TITLE ID               print a dialog control's text
//   set-text TITLE ID TEXT          set a dialog control's text
//   click TITLE ID                  press a dialog button
//   checked TITLE ID                print 1 when a check box/radio is checked
//   enabled TITLE ID                print 1 when a control is enabled
//   focus TITLE                     print the id of the control with the keyboard focus
//   dialog-size TITLE               print the dialog's outer "width height" in pixels
//   tooltip-styles TITLE            per tooltip of the dialog, "noprefix" when it shows
//                                   an ampersand as it is, else "prefix"
//   foreground TITLE [MS]           wait until the dialog is the foreground window
//   balloon TITLE [MS]              wait for a shown balloon of the dialog whose window
//                                   title holds its text (a field balloon), print it
//   list-items TITLE ID             print a list box's lines, one per line
//   wheel TITLE ID DELTA            focus a dialog control and turn the wheel over it
//   message-text CAPTION [MS]       wait for a message box, print its text
//   close-message CAPTION           press the message box's first button
//   window-rect CLASS               print "left top right bottom"
//   key CLASS VK                    send a key press to the window
//   process-path CLASS              print the executable path of the window's process (UTF-8)
//   client-rect CLASS               print the client area on the screen, "left top right bottom"
//   post CLASS MSG WPARAM LPARAM    post a message (numbers) to the window
//   send CLASS MSG WPARAM LPARAM    send it and wait for the answer, printed as a number
//   hide CLASS                      hide the window from outside, as no key or click would
//   sync CLASS [MS]                 wait until the window's thread has handled what came before
//   windows CLASS                   print each top-level window of window CLASS's process:
//                                   "CLASS 'TITLE' visible|hidden enabled|disabled"
//   sys-colour INDEX                print a system colour as "red green blue"
//   screenshot FILE                 save the whole screen as a 24-bit BMP file
//   mouse CLASS left|right          send a button press and release to the window
//   hover TITLE ID                  move the mouse pointer onto a dialog control
//   hotkey MODIFIERS VK [MS]        register a system-wide hotkey (MOD_* bits), print 1
//                                   when granted and 0 when another program holds it;
//                                   a granted one is held MS milliseconds
//   fake-tray REFUSE_MS TOTAL_MS    be the shell's notification area: print "ready", refuse
//                                   every icon added in the first REFUSE_MS after the
//                                   first request, accept those after, end TOTAL_MS after
//                                   the first request; print "refused N accepted M"
//   start-shortcut LNK              start what a shortcut file names, as Explorer does: its
//                                   target with its arguments in its working folder; print
//                                   the target (UTF-8); fails when the target cannot start
//   make-shortcut LNK TARGET        write a shortcut to TARGET through the ANSI interface,
//                                   as an installer without Unicode did
//   watch-alerts CLASS              while window CLASS exists: print each alert window that
//                                   opens (a dialog captioned "Korvana", "Holy Day Warning"
//                                   or "Error") as "YYYY-MM-DD HH:MM CAPTION: FIRST LINE"
//                                   with the local time it was seen, and close it as a
//                                   user would
//
// The probe is DPI aware, so that the rectangles it prints are the screen's
// real pixels at any DPI.

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <commctrl.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "screenshot_win.h"

namespace {

using korvana::testing::SaveScreenshot;

constexpr DWORD kDefaultWaitMs = 10000;
constexpr DWORD kPollMs = 50;

// The scripts stretch every wait on a busy machine by KORVANA_E2E_PATIENCE
// (a whole factor, default 1): a wait ends as soon as what it waits for
// holds, so only a failing case waits longer.
DWORD Patience() {
  const char* text = std::getenv("KORVANA_E2E_PATIENCE");
  const long factor = text != nullptr ? std::strtol(text, nullptr, 10) : 1;
  return factor > 0 && factor <= 100 ? static_cast<DWORD>(factor) : 1;
}

DWORD WaitArg(int argc, char** argv, int index) {
  const DWORD ms =
      argc > index ? static_cast<DWORD>(std::strtoul(argv[index], nullptr, 10)) : kDefaultWaitMs;
  return ms * Patience();
}

template <typename Find>
HWND WaitFor(Find find, DWORD waitMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    HWND found = find();
    if (found != nullptr) return found;
    if (GetTickCount() - start >= waitMs) return nullptr;
    Sleep(kPollMs);
  }
}

std::string WindowText(HWND window) {
  char text[1024] = "";
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                      SMTO_ABORTIFHUNG, 5000, nullptr);
  return text;
}

// A title ending in '*' matches every dialog whose title starts with the
// rest (the Timing dialog's title carries the place).
HWND FindDialog(const char* title) {
  const size_t length = std::strlen(title);
  if (length == 0 || title[length - 1] != '*') return FindWindowA("#32770", title);
  const std::string prefix(title, length - 1);
  HWND found = nullptr;
  while ((found = FindWindowExA(nullptr, found, "#32770", nullptr)) != nullptr) {
    if (WindowText(found).compare(0, prefix.size(), prefix) == 0) return found;
  }
  return nullptr;
}

// The text of a message box is its static control 0xFFFF.
std::string MessageBoxText(HWND box) {
  HWND label = GetDlgItem(box, 0xFFFF);
  return label != nullptr ? WindowText(label) : std::string();
}

// The notification area as Shell_NotifyIcon finds it: a window of class
// "Shell_TrayWnd" that gets each call as WM_COPYDATA with the message
// (NIM_ADD, ...) in dwData.
// The refusal time counts from the first NIM_ADD, however long the program
// took to start.
DWORD g_refuseMs = 0;
DWORD g_firstAdd = 0;
bool g_anyAdd = false;
int g_refused = 0;
int g_accepted = 0;

LRESULT CALLBACK FakeTrayProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data->dwData != NIM_ADD) return TRUE;
    if (!g_anyAdd) {
      g_anyAdd = true;
      g_firstAdd = GetTickCount();
    }
    if (GetTickCount() - g_firstAdd < g_refuseMs) {
      ++g_refused;
      return FALSE;
    }
    ++g_accepted;
    return TRUE;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

int RunFakeTray(DWORD refuseMs, DWORD totalMs) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = FakeTrayProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "Shell_TrayWnd";
  RegisterClassA(&windowClass);
  HWND tray = CreateWindowExA(0, "Shell_TrayWnd", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                              windowClass.hInstance, nullptr);
  if (tray == nullptr) {
    std::fprintf(stderr, "probe: no Shell_TrayWnd window\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  const DWORD start = GetTickCount();
  g_refuseMs = refuseMs;
  // Until TOTAL_MS after the first request; without any request, until the
  // patience runs out.
  while (g_anyAdd ? GetTickCount() - g_firstAdd < totalMs
                  : GetTickCount() - start < totalMs * Patience()) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
  }
  DestroyWindow(tray);
  std::printf("refused %d accepted %d\n", g_refused, g_accepted);
  return 0;
}

// Presses the first of OK, Yes, Cancel and No that the dialog has.
bool PressFirstButton(HWND dialog) {
  for (int id : {IDOK, IDYES, IDCANCEL, IDNO}) {
    HWND button = GetDlgItem(dialog, id);
    if (button != nullptr) {
      PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
      return true;
    }
  }
  return false;
}

// The first line of an alert's text with words in it (the adhan box begins
// with a line feed and a tab).
std::string FirstLine(const std::string& text) {
  const size_t begin = text.find_first_not_of("\r\n\t ");
  if (begin == std::string::npos) return "";
  return text.substr(begin, text.find_first_of("\r\n", begin) - begin);
}

int WatchAlerts(const char* ownerClass) {
  constexpr int kReminderTextId = 1105;  // the reminder dialog's message
  std::set<HWND> seen;
  while (FindWindowA(ownerClass, nullptr) != nullptr) {
    std::set<HWND> open;
    HWND w = nullptr;
    while ((w = FindWindowExA(nullptr, w, "#32770", nullptr)) != nullptr) {
      const std::string caption = WindowText(w);
      if (caption != "Korvana" && caption != "Holy Day Warning" && caption != "Error") continue;
      open.insert(w);
      if (seen.count(w) != 0) continue;
      SYSTEMTIME now;
      GetLocalTime(&now);
      std::string text = MessageBoxText(w);
      if (text.empty()) {
        HWND label = GetDlgItem(w, kReminderTextId);
        if (label != nullptr) text = WindowText(label);
      }
      std::printf("%04u-%02u-%02u %02u:%02u %s: %s\n", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, caption.c_str(), FirstLine(text).c_str());
      std::fflush(stdout);
      PressFirstButton(w);
    }
    seen = open;  // a handle that closed may come back for a later alert
    Sleep(kPollMs);
  }
  return 0;
}

std::string Utf8(const wchar_t* wide) {
  char text[2048] = "";
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof text, nullptr, nullptr);
  return text;
}

// The shortcut is read through the shell's own link object, and its target
// started with the link's arguments and working folder and no search along
// PATH: a path whose letters were lost names no file, and nothing starts.
// (Wine's start.exe did not start such a link into a folder named with
// letters outside the code page.)
int StartShortcut() {
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (args == nullptr || count < 3) return 2;
  CoInitialize(nullptr);
  IShellLinkW* link = nullptr;
  IPersistFile* file = nullptr;
  wchar_t target[MAX_PATH] = L"", arguments[1024] = L"", folder[MAX_PATH] = L"";
  bool read = false;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&link))) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Load(args[2], STGM_READ))) {
    // The target as Explorer takes it: from the link's item list, which
    // holds the path in UTF-16; the path field only for a link without one.
    // (Wine reads that field back through the ANSI code page.)
    LPITEMIDLIST items = nullptr;
    const bool fromItems = SUCCEEDED(link->GetIDList(&items)) && items != nullptr &&
                           SHGetPathFromIDListW(items, target);
    if (items != nullptr) CoTaskMemFree(items);
    read = (fromItems || SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH))) &&
           SUCCEEDED(link->GetArguments(arguments, 1024)) &&
           SUCCEEDED(link->GetWorkingDirectory(folder, MAX_PATH));
  }
  if (file != nullptr) file->Release();
  if (link != nullptr) link->Release();
  CoUninitialize();
  if (!read || target[0] == L'\0') {
    std::fprintf(stderr, "probe: shortcut '%s' not readable\n", Utf8(args[2]).c_str());
    return 1;
  }
  std::wstring line = L"\"" + std::wstring(target) + L"\"";
  if (arguments[0] != L'\0') line += L" " + std::wstring(arguments);
  // As from Explorer: the program gets no console handles of the probe's.
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(target, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder[0] != L'\0' ? folder : nullptr, &startup, &process)) {
    std::fprintf(stderr, "probe: '%s' does not start (error %lu)\n", Utf8(target).c_str(),
                 GetLastError());
    return 1;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::printf("%s\n", Utf8(target).c_str());
  return 0;
}

int MakeShortcut(const char* path, const char* target) {
  CoInitialize(nullptr);
  IShellLinkA* link = nullptr;
  IPersistFile* file = nullptr;
  wchar_t widePath[MAX_PATH] = L"";
  MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH);
  const bool made =
      SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link))) &&
      SUCCEEDED(link->SetPath(target)) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Save(widePath, TRUE));
  if (file != nullptr) file->Release();
  if (link != nullptr) link->Release();
  CoUninitialize();
  return made ? 0 : 1;
}

// Every top-level window of `process`, one line each, in z-order.
int ListWindows(DWORD process) {
  struct Search {
    DWORD process;
  } search = {process};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != reinterpret_cast<Search*>(data)->process) return TRUE;
        char className[128] = "";
        GetClassNameA(window, className, sizeof className);
        std::printf("%s '%s' %s %s\n", className, WindowText(window).c_str(),
                    IsWindowVisible(window) ? "visible" : "hidden",
                    IsWindowEnabled(window) ? "enabled" : "disabled");
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return 0;
}

int Fail(const char* what, const char* name) {
  std::fprintf(stderr, "probe: %s '%s' not found\n", what, name);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: korvana-probe VERB ARGS...\n");
    return 2;
  }
  SetProcessDPIAware();
  const std::string verb = argv[1];
  const char* name = argv[2];
  if (verb == "fake-tray") {
    if (argc < 4) return 2;
    return RunFakeTray(static_cast<DWORD>(std::strtoul(name, nullptr, 10)),
                       static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)));
  }
  if (verb == "hotkey") {
    if (argc < 4) return 2;
    const bool granted = RegisterHotKey(nullptr, 1, static_cast<UINT>(std::strtoul(name, nullptr, 0)),
                                        static_cast<UINT>(std::strtoul(argv[3], nullptr, 0))) != FALSE;
    std::printf("%d\n", granted ? 1 : 0);
    std::fflush(stdout);
    if (granted && argc > 4) Sleep(WaitArg(argc, argv, 4));
    return 0;
  }
  if (verb == "wait-window") {
    HWND w = WaitFor([&] { return FindWindowA(name, nullptr); }, WaitArg(argc, argv, 3));
    if (w == nullptr) return Fail("window", name);
    std::printf("%s\n", WindowText(w).c_str());
    return 0;
  }
  if (verb == "wait-gone") {
    const DWORD waitMs = WaitArg(argc, argv, 3);
    const DWORD start = GetTickCount();
    while (FindWindowA(name, nullptr) != nullptr) {
      if (GetTickCount() - start >= waitMs) return Fail("absence of window", name);
      Sleep(kPollMs);
    }
    return 0;
  }
  if (verb == "dialog-gone") {
    const DWORD waitMs = WaitArg(argc, argv, 3);
    const DWORD start = GetTickCount();
    while (FindDialog(name) != nullptr) {
      if (GetTickCount() - start >= waitMs) return Fail("absence of dialog", name);
      Sleep(kPollMs);
    }
    return 0;
  }
  if (verb == "wait-dialog" || verb == "message-text") {
    HWND d = WaitFor([&] { return FindDialog(name); }, WaitArg(argc, argv, 3));
    if (d == nullptr) return Fail("dialog", name);
    std::printf("%s\n", (verb == "wait-dialog" ? WindowText(d) : MessageBoxText(d)).c_str());
    return 0;
  }
  if (verb == "close-message") {
    HWND d = FindDialog(name);
    if (d == nullptr) return Fail("message box", name);
    return PressFirstButton(d) ? 0 : Fail("button of", name);
  }
  if (verb == "watch-alerts") return WatchAlerts(name);
  if (verb == "start-shortcut") return StartShortcut();
  if (verb == "make-shortcut") return argc < 4 ? 2 : MakeShortcut(name, argv[3]);
  if (verb == "screenshot") {
    if (!SaveScreenshot(name)) return Fail("writable file", name);
    return 0;
  }
  if (verb == "sys-colour") {
    const COLORREF colour = GetSysColor(std::atoi(name));
    std::printf("%d %d %d\n", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return 0;
  }
  HWND window = FindWindowA(name, nullptr);
  if (verb == "windows") {
    if (window == nullptr) return Fail("window", name);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return ListWindows(process);
  }
  if (verb == "mouse") {
    if (window == nullptr) return Fail("window", name);
    if (argc < 4) return 2;
    const bool left = std::strcmp(argv[3], "left") == 0;
    const LPARAM where = MAKELPARAM(10, 10);
    PostMessageA(window, left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, left ? MK_LBUTTON : MK_RBUTTON,
                 where);
    PostMessageA(window, left ? WM_LBUTTONUP : WM_RBUTTONUP, 0, where);
    return 0;
  }
  if (verb == "client-rect" || verb == "post" || verb == "send" || verb == "hide" ||
      verb == "sync") {
    if (window == nullptr) return Fail("window", name);
    if (verb == "client-rect") {
      RECT r;
      GetClientRect(window, &r);
      POINT corner = {0, 0};
      ClientToScreen(window, &corner);
      std::printf("%ld %ld %ld %ld\n", corner.x, corner.y, corner.x + r.right,
                  corner.y + r.bottom);
      return 0;
    }
    if (verb == "hide") {
      ShowWindow(window, SW_HIDE);
      return 0;
    }
    if (verb == "sync") {
      DWORD_PTR ignored = 0;
      return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, WaitArg(argc, argv, 3),
                                 &ignored) != 0
                 ? 0
                 : Fail("answer of window", name);
    }
    if (argc < 6) return 2;
    const UINT message = static_cast<UINT>(std::strtoul(argv[3], nullptr, 0));
    const WPARAM wParam = static_cast<WPARAM>(std::strtoul(argv[4], nullptr, 0));
    const LPARAM lParam = static_cast<LPARAM>(std::strtol(argv[5], nullptr, 0));
    if (verb == "post") {
      PostMessageA(window, message, wParam, lParam);
      return 0;
    }
    DWORD_PTR answer = 0;
    if (SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, WaitArg(argc, argv, 6),
                            &answer) == 0) {
      return Fail("answer of window", name);
    }
    std::printf("%lld\n", static_cast<long long>(answer));
    return 0;
  }
  if (verb == "title" || verb == "command" || verb == "window-rect" || verb == "key" ||
      verb == "process-path") {
    if (window == nullptr) return Fail("window", name);
    if (verb == "title") {
      std::printf("%s\n", WindowText(window).c_str());
      return 0;
    }
    if (verb == "process-path") {
      DWORD processId = 0;
      GetWindowThreadProcessId(window, &processId);
      HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
      if (process == nullptr) return Fail("process of window", name);
      wchar_t path[MAX_PATH] = L"";
      DWORD size = MAX_PATH;
      const BOOL found = QueryFullProcessImageNameW(process, 0, path, &size);
      CloseHandle(process);
      if (!found) return Fail("executable of window", name);
      std::printf("%s\n", Utf8(path).c_str());
      return 0;
    }
    if (argc < 4 && verb != "window-rect") return 2;
    if (verb == "command") {
      PostMessageA(window, WM_COMMAND, static_cast<WPARAM>(std::atoi(argv[3])), 0);
      return 0;
    }
    if (verb == "key") {
      const WPARAM key = static_cast<WPARAM>(std::atoi(argv[3]));
      PostMessageA(window, WM_KEYDOWN, key, 1);
      PostMessageA(window, WM_KEYUP, key, 0xC0000001);
      return 0;
    }
    if (verb == "window-rect") {
      RECT r;
      GetWindowRect(window, &r);
      std::printf("%ld %ld %ld %ld %s\n", r.left, r.top, r.right, r.bottom,
                  IsWindowVisible(window) ? "visible" : "hidden");
      return 0;
    }
    return 2;
  }
  if (verb == "focus") {
    HWND d = FindDialog(name);
    if (d == nullptr) return Fail("dialog", name);
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(d, nullptr), &info)) return 1;
    std::printf("%d\n", info.hwndFocus != nullptr ? GetDlgCtrlID(info.hwndFocus) : 0);
    return 0;
  }
  if (verb == "foreground") {
    HWND d = WaitFor(
        [&] {
          HWND found = FindDialog(name);
          return found != nullptr && GetForegroundWindow() == found ? found : nullptr;
        },
        WaitArg(argc, argv, 3));
    if (d == nullptr) {
      std::printf("%s\n", WindowText(GetForegroundWindow()).c_str());
      return Fail("foreground dialog", name);
    }
    return 0;
  }
  if (verb == "balloon") {
    std::string text;
    const HWND tip = WaitFor(
        [&]() -> HWND {
          HWND d = FindDialog(name);
          HWND found = nullptr;
          while ((found = FindWindowExA(nullptr, found, "tooltips_class32", nullptr)) != nullptr) {
            if (GetWindow(found, GW_OWNER) != d || !IsWindowVisible(found)) continue;
            text = WindowText(found);
            if (!text.empty()) return found;
          }
          return nullptr;
        },
        WaitArg(argc, argv, 3));
    if (tip == nullptr) return Fail("balloon of", name);
    std::printf("%s\n", text.c_str());
    return 0;
  }
  if (verb == "tooltip-styles") {
    // One line per tooltip window of the dialog: "noprefix" when it shows
    // an ampersand as it is, "prefix" when it would take it for a mnemonic.
    HWND d = FindDialog(name);
    if (d == nullptr) return Fail("dialog", name);
    HWND found = nullptr;
    while ((found = FindWindowExA(nullptr, found, "tooltips_class32", nullptr)) != nullptr) {
      if (GetWindow(found, GW_OWNER) != d) continue;
      const bool noPrefix = (GetWindowLongA(found, GWL_STYLE) & TTS_NOPREFIX) != 0;
      std::printf("%s\n", noPrefix ? "noprefix" : "prefix");
    }
    return 0;
  }
  if (verb == "dialog-size") {
    HWND d = FindDialog(name);
    if (d == nullptr) return Fail("dialog", name);
    RECT r;
    GetWindowRect(d, &r);
    std::printf("%ld %ld\n", r.right - r.left, r.bottom - r.top);
    return 0;
  }
  if (argc < 4) return 2;
  HWND dialog = FindDialog(name);
  if (dialog == nullptr) return Fail("dialog", name);
  HWND control = GetDlgItem(dialog, std::atoi(argv[3]));
  if (control == nullptr) return Fail("control", argv[3]);
  if (verb == "get-text") {
    std::printf("%s\n", WindowText(control).c_str());
    return 0;
  }
  if (verb == "set-text") {
    if (argc < 5) return 2;
    SendMessageA(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[4]));
    return 0;
  }
  if (verb == "list-items") {
    const LRESULT count = SendMessageA(control, LB_GETCOUNT, 0, 0);
    // NOTE: Wine hands a list box's lines to another process whole only
    // through the wide-character message.
    for (LRESULT i = 0; i < count; ++i) {
      wchar_t wide[512] = L"";
      if (SendMessageW(control, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0) < 512)
        SendMessageW(control, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(wide));
      char line[1024] = "";
      WideCharToMultiByte(CP_UTF8, 0, wide, -1, line, sizeof line, nullptr, nullptr);
      std::printf("%s\n", line);
    }
    return 0;
  }
  if (verb == "click") {
    PostMessageA(control, BM_CLICK, 0, 0);
    return 0;
  }
  if (verb == "hover") {
    RECT r;
    GetWindowRect(control, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    return 0;
  }
  if (verb == "checked") {
    std::printf("%d\n", SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
    return 0;
  }
  if (verb == "enabled") {
    std::printf("%d\n", IsWindowEnabled(control) ? 1 : 0);
    return 0;
  }
  if (verb == "wheel") {
    // The dialog manager moves the focus into the field, then the field gets
    // one wheel turn (positive: away from the user).
    if (argc < 5) return 2;
    SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    const int delta = std::atoi(argv[4]);
    // Posted: what the turn starts may open a modal window (a holy-day warning).
    PostMessageA(control, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
    return 0;
  }
  std::fprintf(stderr, "probe: unknown verb '%s'\n", verb.c_str());
  return 2;
}
