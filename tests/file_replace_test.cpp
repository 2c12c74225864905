#include <gtest/gtest.h>

#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/file_replace.h"
#include "temp_folder.h"

namespace korvana {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

#ifndef _WIN32
// The replacing file is a new file; it takes over the old one's owner,
// group and mode, so that replacing a user's report as root leaves it the
// user's.
TEST(FileReplace, KeepsOwnerGroupAndMode) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another owner needs root";
  constexpr uid_t kOwner = 4321;
  constexpr gid_t kGroup = 8765;
  TempFolder folder;
  const std::string path = folder.Write("korvana.txt", "old");
  ASSERT_EQ(chown(path.c_str(), kOwner, kGroup), 0);
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(ReplaceFileContents(path, "new contents"));
  EXPECT_EQ(ReadBytes(path), "new contents");
  struct stat info;
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kOwner);
  EXPECT_EQ(info.st_gid, kGroup);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}
#endif

TEST(FileReplace, RefusesWhatIsNoRegularFile) {
  TempFolder folder;
  const std::string path = folder.File("sub");
  ASSERT_TRUE(std::filesystem::create_directory(path));
  EXPECT_FALSE(ReplaceFileContents(path, "x"));
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
}  // namespace korvana
