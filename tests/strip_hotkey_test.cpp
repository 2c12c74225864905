// The strip window's hotkey: Windows logo key + A, and its fallback when
// Windows holds that combination.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "shell/strip_hotkey.h"

namespace korvana {
namespace {

// Modifier bits as the registrar's Register receives them; kWin | kAlt is the fallback combination
// in the cases below.
constexpr unsigned kWin = 0x8;  // MOD_WIN
constexpr unsigned kAlt = 0x1;  // MOD_ALT

// Stands in for the system: Register records each request in call order and refuses exactly the
// pairs in taken, so a test sees both which combination was granted and how many tries
// RegisterStripHotkey made.
class FakeRegistrar final : public HotkeyRegistrar {
 public:
  std::set<std::pair<unsigned, int>> taken;  // held by Windows or another program
  std::vector<std::pair<unsigned, int>> asked;
  bool Register(unsigned modifiers, int key) override {
    asked.emplace_back(modifiers, key);
    return taken.count({modifiers, key}) == 0;
  }
};

struct HotkeyCase {
  const char* name;
  std::set<std::pair<unsigned, int>> taken;
  const char* granted;  // nullptr: none
  // Expected count of Register calls; both_held expects 2, so no third combination may be tried
  // after the fallback fails.
  size_t attempts;
};

class StripHotkeyTest : public ::testing::TestWithParam<HotkeyCase> {};

TEST_P(StripHotkeyTest, RegistersTheFirstFreeCombination) {
  const HotkeyCase& c = GetParam();
  FakeRegistrar registrar;
  registrar.taken = c.taken;
  const StripHotkey* granted = RegisterStripHotkey(registrar);
  if (c.granted == nullptr) {
    EXPECT_EQ(granted, nullptr);
  } else {
    ASSERT_NE(granted, nullptr);
    EXPECT_STREQ(granted->name, c.granted);
  }
  EXPECT_EQ(registrar.asked.size(), c.attempts);
  // Every case requires the first request to be Windows logo key + A, whatever is taken; front()
  // relies on at least one call, which all cases expect.
  EXPECT_EQ(registrar.asked.front(), std::make_pair(kWin, static_cast<int>('A')));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StripHotkeyTest,
    ::testing::Values(HotkeyCase{"win_a_free", {}, "Windows logo key + A", 1},
                      HotkeyCase{"win_a_held_by_windows_11", {{kWin, 'A'}},
                                 "Windows logo key + Alt + A", 2},
                      HotkeyCase{"both_held", {{kWin, 'A'}, {kWin | kAlt, 'A'}}, nullptr, 2}),
    [](const ::testing::TestParamInfo<HotkeyCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvana
