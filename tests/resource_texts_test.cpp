// The texts of the menu and the dialog templates that a person reads: one
// name for each timing, and the version as the project states it.

#include <gtest/gtest.h>

#include <string>

#include "temp_folder.h"

namespace korvana {
namespace {

const std::string kResources = std::string(KORVANA_TEST_DATA_DIR) + "/../../src/resources/";

struct TextCase {
  const char* name;
  const char* file;
  std::string present;  // a line (or part of one) the file must hold
  std::string absent;   // text the file must not hold ("" for none)
};

TEST(ResourceTexts, NamesAndVersionAsUsersReadThem) {
  const TextCase cases[] = {
      // MAGHRIB, as the tip, the console, the calendar and the INI keys say.
      {"recite_adhan_menu", "korvana.rc", "MENUITEM \"MAGHRIB\", 1073", "\"SUNSET"},
      {"select_adhan_file_menu", "korvana.rc", "MENUITEM \"MAGHRIB\", 1056", "\"SUNSET"},
      {"margin_label", "dialogs.rc", "LTEXT \"MAGHRIB\", -1", "\"SUNSET"},
      {"timing_label", "dialogs.rc", "LTEXT \"MAGHRIB  =\"", "\"SUNSET"},
      // The strip window's menu bar shows this entry: it needs a name to be seen.
      {"strip_menu_entry", "korvana.rc", "Pop MENU\nBEGIN\n  POPUP \"Menu\"\n", "POPUP \"\""},
      {"about_version", "dialogs.rc",
       std::string("LTEXT \"Korvana ") + KORVANA_PROJECT_VERSION + "\\n", ""},
  };
  for (const TextCase& c : cases) {
    const std::string text = testing::ReadBytes(kResources + c.file);
    ASSERT_FALSE(text.empty()) << c.name << ": cannot read " << c.file;
    EXPECT_NE(text.find(c.present), std::string::npos) << c.name << ": lacks " << c.present;
    if (!std::string(c.absent).empty()) {
      EXPECT_EQ(text.find(c.absent), std::string::npos) << c.name << ": holds " << c.absent;
    }
  }
}

}  // namespace
}  // namespace korvana
