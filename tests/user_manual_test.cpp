// 'User Manual': the RTF file, and the HTML page where no program takes RTF.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shell/user_manual.h"

namespace korvana {
namespace {

struct ManualCase {
  const char* name;
  std::set<std::string> opens;  // files a program takes
  // What OpenUserManual is expected to return for this case.
  bool opened;
  // Paths the opener is expected to receive, in the order they are tried.
  std::vector<std::string> tried;
};

class UserManualTest : public ::testing::TestWithParam<ManualCase> {};

TEST_P(UserManualTest, OpensTheRtfElseTheHtml) {
  const ManualCase& c = GetParam();
  std::vector<std::string> tried;
  // The opener records every path it is given and succeeds only for paths listed in `opens`.
  // Comparing `tried` therefore checks both the order of attempts and that trying stops after the
  // first success.
  const bool opened = OpenUserManual("prayer", [&](const std::string& path) {
    tried.push_back(path);
    return c.opens.count(path) > 0;
  });
  EXPECT_EQ(opened, c.opened);
  EXPECT_EQ(tried, c.tried);
}

// The RTF path is tried first and the HTML path only after it fails. When neither opens, both are
// tried and the result is false.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserManualTest,
    ::testing::Values(
        ManualCase{"rtf_has_a_program", {"prayer.rtf", "prayer.html"}, true, {"prayer.rtf"}},
        ManualCase{"no_program_for_rtf", {"prayer.html"}, true, {"prayer.rtf", "prayer.html"}},
        ManualCase{"nothing_opens", {}, false, {"prayer.rtf", "prayer.html"}}),
    [](const ::testing::TestParamInfo<ManualCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvana
