// The clock correction of the tray program: the "Q-UDP" socket window as its
// progress window and message boxes for its results.

#include <windows.h>

#include <cstdio>

#include "nettime/correct_clock.h"
#include "nettime/time_socket.h"
#include "nettime/time_socket_win.h"
#include "platform/wall_clock.h"
#include "text/translate.h"

namespace korvana {

namespace {

constexpr int kProgressWidth = 300;

class MessageBoxCorrectionUi final : public CorrectionUi {
 public:
  void ShowSocketError() override {
    MessageBoxA(GetActiveWindow(), Tr(kWinsockErrorText), Tr(kNetTimeCaption), MB_OK | MB_ICONERROR);
  }

  // Centred horizontally, its top at half the screen's height; only the
  // title bar shows.
  void ShowProgress() override {
    const HWND window = TimeSocketWindow();
    if (window == nullptr) return;
    SetWindowTextA(window, Tr(kNetTimeCaption));
    RECT screen;
    GetWindowRect(GetDesktopWindow(), &screen);
    const int width = screen.right - screen.left;
    const int height = screen.bottom - screen.top;
    SetWindowPos(window, nullptr, (width - kProgressWidth) / 2, height / 2, kProgressWidth, 0,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(window, SW_SHOW);
  }

  void ShowHost(const std::string& host) override {
    if (TimeSocketWindow() != nullptr) SetWindowTextA(TimeSocketWindow(), host.c_str());
  }

  bool AskToFix(const std::string& text, const std::string& caption) override {
    return MessageBoxA(TimeSocketWindow(), text.c_str(), caption.c_str(),
                       MB_YESNO | MB_ICONINFORMATION | MB_DEFBUTTON2) == IDYES;
  }

  void ShowNoCorrection(const std::string& text, const std::string& caption) override {
    MessageBoxA(TimeSocketWindow(), text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION);
  }

  // The user said Yes but the system refused (no right to set the time):
  // saying nothing would pass the failure off as a correction.
  void ShowSetFailure(const std::string& error) override {
    MessageBoxA(TimeSocketWindow(), error.c_str(), Tr(kNetTimeCaption), MB_OK | MB_ICONERROR);
  }

  void ShowNoResponse() override {
    MessageBoxA(TimeSocketWindow(), Tr(kNoResponseText), Tr(kNetTimeCaption), MB_OK | MB_ICONERROR);
  }

  void ShowRefused(const std::vector<RefusedAnswer>& refused) override {
    MessageBoxA(TimeSocketWindow(), FormatRefusedAnswers(refused, Tr).c_str(), kNetTimeCaption,
                MB_OK | MB_ICONERROR);
  }

  void HideProgress() override {
    if (TimeSocketWindow() != nullptr) ShowWindow(TimeSocketWindow(), SW_HIDE);
  }
};

// The test of one host: the progress window as NetTime shows it, the
// result in one box afterwards, and never a question to set the clock.
class TestCorrectionUi final : public CorrectionUi {
 public:
  void ShowSocketError() override { manual_.ShowSocketError(); }
  void ShowProgress() override { manual_.ShowProgress(); }
  void ShowHost(const std::string& host) override { manual_.ShowHost(host); }
  bool AskToFix(const std::string&, const std::string&) override { return false; }
  void ShowNoCorrection(const std::string&, const std::string&) override {}
  void ShowSetFailure(const std::string&) override {}
  void ShowNoResponse() override {}
  // The reasons an answer was refused are what a test of one host is for.
  void ShowRefused(const std::vector<RefusedAnswer>& refused) override {
    manual_.ShowRefused(refused);
  }
  void HideProgress() override { manual_.HideProgress(); }

 private:
  MessageBoxCorrectionUi manual_;
};

// The program's one time socket, kept between corrections.
TimeTransport& ProgramTimeSocket() {
  static const std::unique_ptr<TimeTransport> socket = CreateTimeSocket();
  return *socket;
}

}  // namespace

CorrectionOutcome RunManualClockCorrection(const std::string& iniPath) {
  const TimeServerSettings settings = ReadTimeServerSettings(iniPath);
  // "No response" would blame servers that were never asked.
  if (settings.hosts.empty()) {
    MessageBoxA(GetActiveWindow(),
                Tr("No time server is set up.\nAdd one with Options > Time Servers..."),
                kNetTimeCaption, MB_OK | MB_ICONWARNING);
    return CorrectionOutcome{};
  }
  MessageBoxCorrectionUi ui;
  return RunClockCorrection(settings, ProgramTimeSocket(), HostWallClock(), &ui,
                            /*silent=*/false);
}

CorrectionOutcome RunSilentClockCorrection(const std::string& iniPath) {
  return RunClockCorrection(ReadTimeServerSettings(iniPath), ProgramTimeSocket(), HostWallClock(),
                            nullptr, /*silent=*/true);
}

CorrectionOutcome TestTimeServer(const std::string& iniPath, const std::string& host) {
  TimeServerSettings settings = ReadTimeServerSettings(iniPath);
  settings.maxHost = 1;
  settings.hosts = {TimeServerHost{0, HostKeyText(0), host}};
  TestCorrectionUi ui;
  const HWND owner = GetActiveWindow();
  const CorrectionOutcome outcome =
      RunClockCorrection(settings, ProgramTimeSocket(), HostWallClock(), &ui, /*silent=*/false);
  if (outcome.result == CorrectionResult::kAnswered) {
    char text[512];
    std::snprintf(text, sizeof text, Tr("%s answers.\nYour PC's clock differs from it by %lld seconds."),
                  host.c_str(), static_cast<long long>(outcome.driftSeconds));
    MessageBoxA(owner, text, kNetTimeCaption, MB_OK | MB_ICONINFORMATION);
  } else if (outcome.result == CorrectionResult::kNoResponse) {
    char text[512];
    std::snprintf(text, sizeof text, Tr("%s does not answer."), host.c_str());
    MessageBoxA(owner, text, kNetTimeCaption, MB_OK | MB_ICONWARNING);
  }
  return outcome;
}

}  // namespace korvana
