#pragma once
// System-wide hotkeys of the main window.

namespace korvana {

// Modifier keys of a hotkey; the values are Windows' own MOD_* bits.
enum HotkeyModifier : unsigned {
  kHotkeyAlt = 0x1,
  kHotkeyControl = 0x2,
  kHotkeyShift = 0x4,
  kHotkeyWindowsLogo = 0x8,
};

class HotkeyRegistrar {
 public:
  virtual ~HotkeyRegistrar() = default;
  // Registers the combination; false when the system or another program
  // already holds it.
  virtual bool Register(unsigned modifiers, int virtualKey) = 0;
};

}  // namespace korvana
