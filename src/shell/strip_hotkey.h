#pragma once
// The hotkey that shows and hides the strip window. Windows logo key + A is
// the program's own; Windows 11 keeps it for its quick settings, so when it
// cannot be registered the fallback is Windows logo key + Alt + A, which
// current Windows leaves free.

#include "platform/hotkey_registrar.h"

namespace korvana {

struct StripHotkey {
  unsigned modifiers;  // HotkeyModifier bits
  int virtualKey;
  const char* name;  // as the manual names it
};

inline constexpr StripHotkey kStripHotkeys[] = {
    {kHotkeyWindowsLogo, 'A', "Windows logo key + A"},
    {kHotkeyWindowsLogo | kHotkeyAlt, 'A', "Windows logo key + Alt + A"},
};

// Registers the first of kStripHotkeys the system grants; returns it, or
// nullptr when none could be registered (the strip window is then reached by
// a click on the tray icon only).
const StripHotkey* RegisterStripHotkey(HotkeyRegistrar& registrar);

}  // namespace korvana
