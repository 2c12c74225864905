#include <windows.h>

#include "platform/ui_language.h"

namespace korvana {

std::string UserInterfaceLocale() {
  // The ISO 639 name of the user interface language ("tr", "ar", ...).
  const LCID locale = MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT);
  char name[16] = "";
  if (GetLocaleInfoA(locale, LOCALE_SISO639LANGNAME, name, sizeof name) <= 0) return "";
  return name;
}

}  // namespace korvana
