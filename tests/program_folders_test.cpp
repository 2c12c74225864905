// Where the tray program writes: beside itself while it can, else in the
// user's own folders.

#include "platform/program_folders.h"

#include <gtest/gtest.h>

namespace korvana {
namespace {

// Each case hands ChooseProgramFolders the program's folder, whether it can be written, and the
// two user folders. While the program's folder is writable, both outputs stay in it. Otherwise
// settings go to a Korvana subfolder of the local application data folder and reports to one of
// the documents folder. An empty user folder falls back: reports join the settings, and settings
// stay beside the program. In these cases besideProgram is true exactly when both settings and
// reports stay in the program's folder.
TEST(ProgramFolders, BesideTheProgramWhileItsFolderCanBeWritten) {
  struct Case {
    const char* name;
    const char* program;
    bool writable;
    const char* localAppData;
    const char* documents;
    const char* settings;
    const char* reports;
    bool besideProgram;
  };
  // Inputs with and without a trailing separator must give one separator before Korvana. A POSIX
  // path must be joined with '/'. Bytes outside ASCII must pass through unchanged.
  const Case cases[] = {
      {"unzipped_copy_keeps_its_folder", "D:\\Tools\\Korvana\\", true,
       "C:\\Users\\S\\AppData\\Local", "C:\\Users\\S\\Documents", "D:\\Tools\\Korvana\\",
       "D:\\Tools\\Korvana\\", true},
      {"program_files_sends_settings_and_reports_to_the_user",
       "C:\\Program Files\\Korvana\\", false, "C:\\Users\\S\\AppData\\Local",
       "C:\\Users\\S\\Documents", "C:\\Users\\S\\AppData\\Local\\Korvana\\",
       "C:\\Users\\S\\Documents\\Korvana\\", false},
      {"trailing_separators_are_not_doubled", "C:\\Program Files\\Korvana\\", false,
       "C:\\Users\\S\\AppData\\Local\\", "C:\\Users\\S\\Documents\\",
       "C:\\Users\\S\\AppData\\Local\\Korvana\\", "C:\\Users\\S\\Documents\\Korvana\\", false},
      {"no_documents_reports_with_the_settings", "C:\\Program Files\\Korvana\\", false,
       "C:\\Users\\S\\AppData\\Local", "", "C:\\Users\\S\\AppData\\Local\\Korvana\\",
       "C:\\Users\\S\\AppData\\Local\\Korvana\\", false},
      {"no_application_data_settings_stay_reports_go", "C:\\Program Files\\Korvana\\", false, "",
       "C:\\Users\\S\\Documents", "C:\\Program Files\\Korvana\\",
       "C:\\Users\\S\\Documents\\Korvana\\", false},
      {"no_user_folder_at_all_stays_beside_the_program", "C:\\Program Files\\Korvana\\", false,
       "", "", "C:\\Program Files\\Korvana\\", "C:\\Program Files\\Korvana\\", true},
      {"posix_separators_kept", "/opt/korvana/", false, "/home/s/.local/share", "/home/s/Documents",
       "/home/s/.local/share/Korvana/", "/home/s/Documents/Korvana/", false},
      {"letters_outside_ascii_kept", "C:\\Program Files\\Korvana\\", false,
       "C:\\Users\\\xC5\x9E\xC3\xBCkr\xC3\xBC\\AppData\\Local",
       "C:\\Users\\\xC5\x9E\xC3\xBCkr\xC3\xBC\\Documents",
       "C:\\Users\\\xC5\x9E\xC3\xBCkr\xC3\xBC\\AppData\\Local\\Korvana\\",
       "C:\\Users\\\xC5\x9E\xC3\xBCkr\xC3\xBC\\Documents\\Korvana\\", false},
  };
  for (const Case& c : cases) {
    // Writability is passed in as a flag, so the table can pose an unwritable program folder on
    // any machine.
    const ProgramFolders folders =
        ChooseProgramFolders(c.program, c.writable, c.localAppData, c.documents);
    // Each check streams the case's name, so a failure names its row.
    EXPECT_EQ(folders.settings, c.settings) << c.name;
    EXPECT_EQ(folders.reports, c.reports) << c.name;
    EXPECT_EQ(folders.besideProgram, c.besideProgram) << c.name;
  }
}

}  // namespace
}  // namespace korvana
