#pragma once
// 'User Manual' (and the first run): the manual beside the program, as RTF
// and as a self-contained HTML page. The RTF file goes to the program the
// system associates with it; where none takes it (Windows 11 ships no
// WordPad) the HTML page opens in the web browser.

#include <functional>
#include <string>

namespace korvana {

// Hands a file to its associated program; false when none could be started
// (on Windows, a ShellExecute result of 32 or less).
using DocumentOpener = std::function<bool(const std::string& path)>;

// The manual's files in the order they are tried: "<base>.rtf", "<base>.html".
std::string UserManualRtfName(const std::string& baseName);
std::string UserManualHtmlName(const std::string& baseName);

// Opens the RTF manual, or the HTML one when no program takes the RTF file.
// False when neither opened.
bool OpenUserManual(const std::string& baseName, const DocumentOpener& open);

}  // namespace korvana
