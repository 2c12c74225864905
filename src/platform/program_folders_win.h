#pragma once
// The folders of ChooseProgramFolders as this Windows computer has them.

#include <string>

#include "platform/program_folders.h"

namespace korvana::win {

// The user's Documents folder ("" when Windows names none).
std::string DocumentsFolder();

// Tries a file in `program` (ending in a separator) and chooses; the
// settings folder is made when it is not the program's own. An INI file
// `iniName` of the program's folder that the settings folder does not hold
// yet is copied there, so that settings an administrator put beside the
// program still hold for each user.
ProgramFolders HostProgramFolders(const std::string& program, const std::string& iniName);

// Makes the folder (ending in a separator) when it is missing; true when it
// is there.
bool MakeFolder(const std::string& folder);

}  // namespace korvana::win
