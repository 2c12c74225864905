/*
 * Derives the manual's RTF and HTML names from one base name; the HTML file is tried only when
 * opening the RTF one fails.
 */
#include "shell/user_manual.h"

namespace korvana {

std::string UserManualRtfName(const std::string& baseName) { return baseName + ".rtf"; }

std::string UserManualHtmlName(const std::string& baseName) { return baseName + ".html"; }

bool OpenUserManual(const std::string& baseName, const DocumentOpener& open) {
  return open(UserManualRtfName(baseName)) || open(UserManualHtmlName(baseName));
}

}  // namespace korvana
