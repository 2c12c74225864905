/*
 * Checks how an export proposes its starting folder and file name from the last remembered path,
 * and which notice each message mode gives.
 */
#include "shell/export_location.h"

#include <gtest/gtest.h>

namespace korvana {
namespace {

TEST(ExportLocation, ProposesTheLastChoiceElseDocuments) {
  // The documents folder holds non-ASCII bytes. It must come back byte for byte.
  const std::string documents = "C:\\Users\\S\xC3\xBCkr\xC3\xBC\\Documents";
  struct Case {
    const char* name;
    const char* remembered;
    const char* folder;
    const char* file;
  };
  // A remembered path is split at its last backslash or slash. With no separator, or nothing after
  // it, the proposal falls back to the documents folder and the default name.
  const Case cases[] = {
      {"first_export", "", "C:\\Users\\S\xC3\xBCkr\xC3\xBC\\Documents", "korvana.ics"},
      {"last_choice", "D:\\Calendars\\prayers 2025.ics", "D:\\Calendars", "prayers 2025.ics"},
      {"posix_path", "/home/s/cal/k.ics", "/home/s/cal", "k.ics"},
      {"bare_name_has_no_folder", "k.ics", "C:\\Users\\S\xC3\xBCkr\xC3\xBC\\Documents",
       "korvana.ics"},
      {"folder_without_name", "D:\\Calendars\\", "C:\\Users\\S\xC3\xBCkr\xC3\xBC\\Documents",
       "korvana.ics"},
  };
  for (const Case& c : cases) {
    const ProposedFile proposed = ProposeCalendarFile(c.remembered, documents, "korvana.ics");
    EXPECT_EQ(proposed.folder, c.folder) << c.name;
    EXPECT_EQ(proposed.name, c.file) << c.name;
  }
}

// Message modes 0, 1 and 2 give, in order, no notice, a balloon, and a box with an open choice.
TEST(ExportLocation, NoticeFollowsTheMessageMode) {
  EXPECT_EQ(ExportNoticeFor(0), ExportNotice::kNone);
  EXPECT_EQ(ExportNoticeFor(1), ExportNotice::kBalloon);
  EXPECT_EQ(ExportNoticeFor(2), ExportNotice::kBoxWithOpen);
}

}  // namespace
}  // namespace korvana
