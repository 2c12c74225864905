#pragma once
// The icon in the notification area, as the scheduler's start-up and the
// main window see it: it can be refused while the shell is not ready yet
// (at log-on) or after the shell restarted.

namespace korvana {

class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  // Adds the icon with its current tip; false when the shell refuses it.
  virtual bool Add() = 0;
};

}  // namespace korvana
