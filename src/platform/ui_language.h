#pragma once
// The language of the system's user interface, for the "Automatic" language.

#include <string>

namespace korvana {

// The user's interface language as a locale name ("tr-TR", "ar-SA",
// "de_DE.UTF-8", ...); "" when the system tells none.
std::string UserInterfaceLocale();

}  // namespace korvana
