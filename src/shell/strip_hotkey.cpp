/*
 * Walks kStripHotkeys in table order; the first successful Register wins and later entries are
 * never tried.
 */
#include "shell/strip_hotkey.h"

namespace korvana {

const StripHotkey* RegisterStripHotkey(HotkeyRegistrar& registrar) {
  for (const StripHotkey& hotkey : kStripHotkeys) {
    if (registrar.Register(hotkey.modifiers, hotkey.virtualKey)) return &hotkey;
  }
  return nullptr;
}

}  // namespace korvana
