#pragma once
// Where the tray program writes its files. Beside the executable while that
// folder can be written, as it always did (an unzipped copy, the per-user
// installation); a folder that cannot be written (installed by an
// administrator under Program Files, a read-only share) gets nothing: the
// settings file and the wallpaper picture go to the user's own application
// data folder, and the reports, which the user opens and may keep, to a
// folder in the user's Documents.

#include <string>

namespace korvana {

// The folder the program makes for itself in the user's folders.
inline constexpr char kUserFolderName[] = "Korvana";

struct ProgramFolders {
  std::string settings;  // the INI file and "wall.bmp"; ends in a separator
  std::string reports;   // the timetables and the holy days; ends in a separator
  bool besideProgram = true;  // both are the executable's own folder
};

// `program` is the executable's folder, ending in a separator; `writable`
// says whether a file can be made there. `localAppData` and `documents` are
// the user's application data and Documents folders, with or without a
// separator at the end, "" when the system does not name them. Without a
// writable folder of any kind, the program's own stays (writing there fails
// as it always did, and says so).
ProgramFolders ChooseProgramFolders(const std::string& program, bool writable,
                                    const std::string& localAppData,
                                    const std::string& documents);

}  // namespace korvana
