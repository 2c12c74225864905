#pragma once
// Text in the system's own ANSI code page (the one Windows uses for programs
// without the UTF-8 code page, e.g. 1252 in Western Europe), as settings
// files written by earlier versions of Korvana hold it.

#include <string>

namespace korvana::win {

// Converts text from the system's ANSI code page to UTF-8.
std::string Utf8FromSystemAnsi(const std::string& text);

}  // namespace korvana::win
