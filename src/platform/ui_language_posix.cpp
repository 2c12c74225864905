#include <cstdlib>

#include "platform/ui_language.h"

namespace korvana {

std::string UserInterfaceLocale() {
  // The variables in the order the C library reads them for messages.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

}  // namespace korvana
