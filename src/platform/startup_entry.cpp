/*
 * Builds the quoted command line the Windows startup entry stores.
 */
#include "platform/startup_entry.h"

namespace korvana {

std::string StartupCommandLine(const std::string& executablePath) {
  return "\"" + executablePath + "\"";
}

}  // namespace korvana
