/*
 * Keeps one NOTIFYICONDATAA record, g_tray, shared by every call here: PrepareTrayIcon fills it,
 * the Add of HostTrayIcon's object hands it to the shell, and SetTrayTip, ShowTrayBalloon and
 * RemoveTrayIcon set only the fields they flag before passing it on. PrepareTrayIcon must run
 * first, since the later calls rely on the hWnd and uID it sets. The record is given the balloon
 * size only around a balloon and the short size otherwise.
 */
#include "shell/tray_icon_win.h"

#include <shellapi.h>

#include <cstring>

#include "resources/resource_ids.h"

namespace korvana::win {

namespace {

// The short record without balloon fields; the long one only while a
// balloon is shown, as older shells accept nothing else.
#ifdef NOTIFYICONDATAA_V1_SIZE
constexpr DWORD kShortRecordSize = NOTIFYICONDATAA_V1_SIZE;
#else
constexpr DWORD kShortRecordSize = FIELD_OFFSET(NOTIFYICONDATAA, szTip[64]);
#endif
#ifdef NOTIFYICONDATAA_V2_SIZE
constexpr DWORD kBalloonRecordSize = NOTIFYICONDATAA_V2_SIZE;
#else
constexpr DWORD kBalloonRecordSize = FIELD_OFFSET(NOTIFYICONDATAA, guidItem);
#endif
#if !defined(_WIN64)
static_assert(kShortRecordSize == 88, "the short tray record is 88 bytes on 32-bit Windows");
static_assert(kBalloonRecordSize == 488, "the balloon tray record is 488 bytes on 32-bit Windows");
#endif
constexpr UINT kBalloonTimeoutMs = 33333;

NOTIFYICONDATAA g_tray = {};

void CopyText(char* target, size_t size, const std::string& text) {
  // Keeps one byte for the terminator: with a 64-byte field at most 63 bytes are copied.
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  // A cut text ends before a letter's UTF-8 sequence, never inside it.
  if (n < text.size()) {
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(target, text.data(), n);
  target[n] = '\0';
}

class ShellTrayIcon final : public TrayIcon {
 public:
  bool Add() override {
    g_tray.cbSize = kShortRecordSize;
    // NIF_TIP is added here, so the tip stored by PrepareTrayIcon or SetTrayTip goes out with the
    // icon.
    g_tray.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    return Shell_NotifyIconA(NIM_ADD, &g_tray) != FALSE;
  }
};

}  // namespace

void PrepareTrayIcon(HWND owner, HICON icon, const std::string& tip) {
  g_tray = {};
  g_tray.cbSize = kShortRecordSize;
  g_tray.hWnd = owner;
  // Owner window and this id together name the icon in every later modify or delete.
  g_tray.uID = 1;
  g_tray.uFlags = NIF_MESSAGE | NIF_ICON;
  g_tray.uCallbackMessage = WM_KORVANA_TRAY;
  g_tray.hIcon = icon;
  g_tray.uTimeout = kBalloonTimeoutMs;
  CopyText(g_tray.szTip, sizeof g_tray.szTip, tip);
}

TrayIcon& HostTrayIcon() {
  static ShellTrayIcon tray;
  return tray;
}

void SetTrayTip(const std::string& tip) {
  g_tray.cbSize = kShortRecordSize;
  g_tray.uFlags = NIF_TIP;
  CopyText(g_tray.szTip, sizeof g_tray.szTip, tip);
  Shell_NotifyIconA(NIM_MODIFY, &g_tray);
}

void ShowTrayBalloon(const std::string& text, const std::string& title, DWORD iconKind) {
  g_tray.cbSize = kBalloonRecordSize;
  g_tray.uFlags = NIF_INFO;
  CopyText(g_tray.szInfo, sizeof g_tray.szInfo, text);
  CopyText(g_tray.szInfoTitle, sizeof g_tray.szInfoTitle, title);
  g_tray.dwInfoFlags = iconKind;
  g_tray.uTimeout = kBalloonTimeoutMs;
  Shell_NotifyIconA(NIM_MODIFY, &g_tray);
  g_tray.cbSize = kShortRecordSize;
}

void RemoveTrayIcon() {
  g_tray.cbSize = kShortRecordSize;
  Shell_NotifyIconA(NIM_DELETE, &g_tray);
}

}  // namespace korvana::win
