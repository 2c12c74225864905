// The tray program's entry point: start-up, the message loop, the exit code.

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "dialogs/dialogs_win.h"
#include "graphics/graph_window_win.h"
#include "nettime/time_server_list.h"
#include "platform/dpi_scale.h"
#include "platform/dpi_win.h"
#include "platform/program_folders_win.h"
#include "platform/startup_entry.h"
#include "resources/resource_ids.h"
#include "settings/schema.h"
#include "shell/alerts.h"
#include "shell/app_win.h"
#include "shell/commands_win.h"
#include "shell/main_window_win.h"
#include "shell/scheduler.h"
#include "shell/strip_hotkey.h"
#include "shell/tray_icon_win.h"
#include "shell/tray_presence.h"
#include "shell/user_manual.h"
#include "text/localize_win.h"

namespace korvana::win {

namespace {

constexpr char kInitialTip[] = "Korvana";

// Splits the executable's path; the program works in its own folder, and the
// settings file carries the executable's base name (beside the executable,
// or in the user's own folder when the program's cannot be written).
bool LocateProgram(AppWindows& app) {
  char path[512];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  if (length == 0 || length >= sizeof path) return false;
  std::string full(path, length);
  const size_t slash = full.find_last_of("\\/");
  app.programDirectory = full.substr(0, slash + 1);
  std::string file = full.substr(slash + 1);
  const size_t dot = file.find_last_of('.');
  app.baseName = dot == std::string::npos ? file : file.substr(0, dot);
  SetCurrentDirectoryA(app.programDirectory.c_str());
  app.folders = HostProgramFolders(app.programDirectory, app.baseName + ".ini");
  app.iniPath = app.folders.settings + app.baseName + ".ini";
  return true;
}

// The pictures' source bitmaps are part of the program; without them it does
// not start.
bool LoadEmbeddedBitmaps(AppWindows& app) {
  for (const char* name : {"_moon_", "_earth_"}) {
    HRSRC found = FindResourceA(app.instance, name, MAKEINTRESOURCEA(2));  // RT_BITMAP
    if (found == nullptr) return false;
    HGLOBAL loaded = LoadResource(app.instance, found);
    if (loaded == nullptr || LockResource(loaded) == nullptr) return false;
  }
  return true;
}

HICON LoadProgramIcon(const AppWindows& app) {
  const std::string iconFile = app.baseName + ".ico";
  HICON icon = ExtractIconA(app.instance, iconFile.c_str(), 0);
  if (icon != nullptr && icon != reinterpret_cast<HICON>(1)) return icon;
  return LoadIconA(app.instance, "_icon_");
}

// The tray's icon at the small-icon size of the screen's DPI, from the same
// file or resource as the program's icon.
HICON LoadTrayIcon(const AppWindows& app) {
  const int dpi = WindowDpi(nullptr);
  const int width = SystemMetricAtDpi(SM_CXSMICON, dpi);
  const int height = SystemMetricAtDpi(SM_CYSMICON, dpi);
  const std::string iconFile = app.baseName + ".ico";
  HANDLE icon = LoadImageA(nullptr, iconFile.c_str(), IMAGE_ICON, width, height, LR_LOADFROMFILE);
  if (icon == nullptr) icon = LoadImageA(app.instance, "_icon_", IMAGE_ICON, width, height, 0);
  return icon != nullptr ? static_cast<HICON>(icon) : app.programIcon;
}

bool CreateMainWindow(AppWindows& app) {
  WNDCLASSA windowClass = {};
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.hInstance = app.instance;
  windowClass.hIcon = app.programIcon;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BACKGROUND + 1);
  windowClass.lpszMenuName = "Pop";
  windowClass.lpszClassName = kMainWindowClass;
  if (RegisterClassA(&windowClass) == 0) return false;
  const int dpi = WindowDpi(nullptr);
  app.mainWindow = CreateWindowExA(WS_EX_NOACTIVATE | WS_EX_LAYERED, kMainWindowClass,
                                   kMainWindowClass, WS_OVERLAPPED, 0, 0,
                                   ScaleToDpi(kMainWindowWidth, dpi),
                                   ScaleToDpi(kMainWindowHeight, dpi), nullptr, nullptr,
                                   app.instance, nullptr);
  return app.mainWindow != nullptr;
}

void CreateProgressBar(AppWindows& app) {
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  app.progressBar = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                    app.mainWindow, nullptr, app.instance, nullptr);
  SendMessageA(app.progressBar, PBM_SETSTEP, 1, 0);
  // At the monitor's own DPI, which may differ from the system's.
  LayOutMainWindow(app.mainWindow, app.progressBar);
}

void MakeTranslucent(HWND window) {
  using SetLayeredFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
  HMODULE user32 = GetModuleHandleA("user32");
  auto setLayered = reinterpret_cast<SetLayeredFn>(
      reinterpret_cast<void*>(GetProcAddress(user32, "SetLayeredWindowAttributes")));
  constexpr BYTE kOpacity = 192;  // 75 %
  if (setLayered != nullptr) setLayered(window, 0, kOpacity, LWA_ALPHA);
}

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

void Perform(int command) { SendMessageA(App().mainWindow, WM_COMMAND, command, 0); }

// The switches that survive a run and the menu texts of the tallies. True on
// a first run (no "Adhan/Salawaat" key yet), which offers the user manual
// once the setup dialogs are done.
bool RestoreSwitches(AppWindows& app, ProgramState& state) {
  if (!FileExists(ProgramFilePath(UserManualRtfName(app.baseName))) &&
      !FileExists(ProgramFilePath(UserManualHtmlName(app.baseName)))) {
    EnableMenuItem(app.popupMenu, IDM_USER_MANUAL, MF_BYCOMMAND | MF_GRAYED);
  }
  if (ReadWakeUp(state.iniPath)) Perform(IDM_WAKE_UP);
  for (int number = 1; number <= 5; ++number) {
    const std::string name = ReadTallyName(state.iniPath, number);
    ModifyMenuA(app.popupMenu, IDM_TALLY_FIRST + number - 1, MF_BYCOMMAND | MF_STRING,
                IDM_TALLY_FIRST + number - 1, name.c_str());
  }
  const AdhanSalawaatSetting adhan = ReadAdhanSalawaat(state.iniPath);
  if (!adhan.on) {
    state.AdhanSalawaatOn = false;
    SetMenuCheck(IDM_ADHAN_SALAWAAT, false);
  }
  return adhan.unset;
}

// The settings dialogs open on a first run, one after the other, when their
// sections hold no key.
void RunFirstRunDialogs(ProgramState& state) {
  if (!IniSectionHasKeys(state.iniPath, kCalcSection)) OpenCalcParamsDialog(state);
  if (!IniSectionHasKeys(state.iniPath, kOptionsSection)) {
    OpenOptionsDialog(state);
    UseChosenLanguage(state);
  }
}

// The wallpaper and the message mode chosen in an earlier run.
void ReplayChoices(ProgramState& state) {
  const int wallpaper = ReadWallpaperMode(state.iniPath);
  if (wallpaper >= 1 && wallpaper <= 3) Perform(IDM_WALLPAPER_MOON + wallpaper - 1);
  int mode = ReadMessageMode(state.iniPath);
  if (mode < kMessagesNone || mode > kMessagesBox) mode = kMessagesBox;
  Perform(IDM_MESSAGES_NONE + mode);
}

// The strip window's hotkey, registered on the main window.
HotkeyRegistrar& MainWindowHotkeys(HWND window) {
  class Registrar final : public HotkeyRegistrar {
   public:
    HWND window = nullptr;
    bool Register(unsigned modifiers, int virtualKey) override {
      return RegisterHotKey(window, HOTKEY_TOGGLE, modifiers, static_cast<UINT>(virtualKey)) !=
             FALSE;
    }
  };
  static Registrar registrar;
  registrar.window = window;
  return registrar;
}

int RunMessageLoop() {
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}

}  // namespace

int RunTrayProgram(HINSTANCE instance) {
  AppWindows& app = App();
  app.instance = instance;
  if (FindWindowA(kMainWindowClass, nullptr) != nullptr) return 0;  // one copy only
  if (!LocateProgram(app)) return 0;
  if (!LoadEmbeddedBitmaps(app)) return 0;
  app.programIcon = LoadProgramIcon(app);
  if (!CreateMainWindow(app)) return 0;
  CreateProgressBar(app);
  SetTimer(app.mainWindow, TIMER_TICK, 1000, nullptr);
  PrepareTrayIcon(app.mainWindow, LoadTrayIcon(app), kInitialTip);
  app.taskbarCreatedMessage = RegisterWindowMessageA("TaskbarCreated");
  // A refused icon (the tray not ready at log-on) is tried again later; the
  // program runs on meanwhile.
  AddTrayIconUntilAccepted(Program(), HostTrayIcon(), Services().window);
  MakeTranslucent(app.mainWindow);
  app.popupMenu = GetSubMenu(GetMenu(app.mainWindow), 0);
  LocalizeMenu(app.popupMenu);  // notes the template's English texts first
  LocalizeDialogsOfThisThread();

  ProgramState& state = Program();
  state.iniPath = app.iniPath;
  state.programFolder = app.programDirectory;
  SeedDefaultTimeServers(state.iniPath);  // a first start only
  const bool firstRun = RestoreSwitches(app, state);
  const SchedulerRequest request = SchedulerRequestFor(state);
  LoadCalcParams(state.iniPath, state.calc, state.astro, request);
  LoadOptions(state.iniPath, state.options, state.astro, &HostStartupEntry(), request);
  ApplyLanguageChoice(state.options.language, app.popupMenu, app.mainWindow);  // before the tip
  LoadAdhanFiles(state);
  Tick(state, Services());  // the first full check, before the message loop
  // The setup dialogs come first and in front; the manual never covers them.
  RunFirstRunDialogs(state);
  if (firstRun) Perform(IDM_USER_MANUAL);
  ReplayChoices(state);

  GetWindowRect(GetDesktopWindow(), &app.desktop);
  CreateGraphWindow(state, instance, app.programIcon, app.desktop);
  RegisterStripHotkey(MainWindowHotkeys(app.mainWindow));  // none granted: the tray click remains
  return RunMessageLoop();
}

}  // namespace korvana::win

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return korvana::win::RunTrayProgram(instance);
}
