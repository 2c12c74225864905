#pragma once
// "Export to Calendar" on Windows: the save dialog that asks where the file
// goes, and the notice that says where it went.

#include <string>

#include "shell/program_state.h"

namespace korvana::win {

// Shows the save dialog in the folder of the last export (or the user's
// Documents folder) with its name (or `defaultName`). True, with the chosen
// full path, when the user confirms; the choice is remembered in the INI file.
bool ChooseCalendarFile(const ProgramState& state, const std::string& defaultName,
                        std::string* path);

// Tells the user where the calendar was written, in the message mode: a
// balloon, or a box that offers to open the file; nothing in None mode.
void ReportCalendarWritten(const ProgramState& state, const std::string& path);

// The file could not be written there.
void ReportCalendarNotWritten(const std::string& path);

}  // namespace korvana::win
