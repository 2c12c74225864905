#pragma once
// The notification-area icon: its record, tip and balloon.

#include <windows.h>

#include <string>

#include "platform/tray_icon.h"

namespace korvana::win {

// Fills the icon's record with its owner, icon and first tip; the icon is
// added by HostTrayIcon().Add().
void PrepareTrayIcon(HWND owner, HICON icon, const std::string& tip);
// The shell's notification area; Add() adds the icon with the current tip
// (at start-up, on a retry, after the shell restarted).
TrayIcon& HostTrayIcon();
// Replaces the tip (cut to 63 characters).
void SetTrayTip(const std::string& tip);
// Shows a balloon with text (255) and title (63); `iconKind` is NIIF_*.
void ShowTrayBalloon(const std::string& text, const std::string& title, DWORD iconKind);
void RemoveTrayIcon();

}  // namespace korvana::win
