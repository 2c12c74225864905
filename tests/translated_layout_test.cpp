// How a dialog makes room for a translation's longer texts: small dialogs
// worked out by hand (pixels; room between controls 4 across, 2 down).

#include "text/translated_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace korvana {
namespace {

constexpr int kLineHeight = 16;
constexpr int kSpaceWidth = 4;

// A text of words `widths` pixels wide broken into lines of kLineHeight as a
// label `width` pixels wide breaks it; -1 when a word is wider.
std::function<int(int)> Words(std::vector<int> widths) {
  return [widths](int width) {
    int lines = 1;
    int used = 0;
    for (int word : widths) {
      if (word > width) return -1;
      if (used > 0 && used + kSpaceWidth + word > width) {
        ++lines;
        used = 0;
      }
      used += (used > 0 ? kSpaceWidth : 0) + word;
    }
    return lines * kLineHeight;
  };
}

LayoutControl Plain(LayoutRect rect) { return LayoutControl{rect, false, 0, nullptr, false}; }
LayoutControl Group(LayoutRect rect) { return LayoutControl{rect, true, 0, nullptr, false}; }
LayoutControl Label(LayoutRect rect, std::vector<int> words, bool severalLines = false) {
  int line = 0;
  for (int word : words) line += (line > 0 ? kSpaceWidth : 0) + word;
  return LayoutControl{rect, false, line, Words(words), severalLines};
}

struct LayoutCase {
  const char* name;
  std::vector<LayoutControl> controls;
  int width;
  int height;
  std::vector<LayoutRect> expected;
  int expectedWidth;
  int expectedHeight;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class TranslatedLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TranslatedLayoutTest, GrowsOnlyWhatTheTextsNeed) {
  const LayoutCase& c = GetParam();
  const DialogLayout layout = LayOutForTranslation(c.controls, c.width, c.height, {4, 2});
  ASSERT_EQ(layout.rects.size(), c.expected.size());
  for (size_t i = 0; i < c.expected.size(); ++i) {
    const LayoutRect& got = layout.rects[i];
    const LayoutRect& want = c.expected[i];
    EXPECT_TRUE(got.left == want.left && got.top == want.top && got.right == want.right &&
                got.bottom == want.bottom)
        << "control " << i << ": " << got.left << "," << got.top << "," << got.right << ","
        << got.bottom << ", expected " << want.left << "," << want.top << "," << want.right
        << "," << want.bottom;
  }
  EXPECT_EQ(layout.width, c.expectedWidth);
  EXPECT_EQ(layout.height, c.expectedHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TranslatedLayoutTest,
    ::testing::Values(
        // Every text fits: the template as it is, a label running on under
        // its field included.
        LayoutCase{"texts_that_fit_keep_the_template",
                   {Plain({10, 10, 70, 26}), Plain({60, 8, 120, 28})},
                   200, 80,
                   {{10, 10, 70, 26}, {60, 8, 120, 28}},
                   200, 80},
        // A one-word label of 70 in 40 with no room below: it grows, its
        // field and the button after it move by what the free room left
        // (its field at 80 + 4), the field below in the same column with
        // it, the label below stays, the dialog grows by the button's
        // shift (208 + the margin of 10).
        LayoutCase{"label_overflowing_into_its_neighbour",
                   {Label({10, 10, 50, 26}, {70}), Plain({60, 8, 120, 28}),
                    Plain({10, 40, 50, 56}), Plain({60, 38, 120, 58}),
                    Plain({130, 8, 190, 28})},
                   200, 80,
                   {{10, 10, 80, 26}, {84, 8, 144, 28}, {10, 40, 50, 56}, {84, 38, 144, 58},
                    {148, 8, 208, 28}},
                   218, 80},
        // A column of labels in a group box: the first needs 88 (two words,
        // no room for a second line above the next row); the fields move to
        // 108 + 4, the group box grows to keep its inner margin of 10, the
        // group box beside it moves by as much, and the dialog with it;
        // nothing grows taller.
        LayoutCase{"column_of_labels_in_a_group_box",
                   {Group({10, 10, 120, 110}), Label({20, 30, 70, 46}, {40, 44}),
                    Plain({20, 50, 70, 66}), Plain({80, 28, 110, 48}), Plain({80, 48, 110, 68}),
                    Group({130, 10, 250, 110}), Plain({140, 30, 240, 46})},
                   260, 120,
                   {{10, 10, 152, 110}, {20, 30, 108, 46}, {20, 50, 70, 66}, {112, 28, 142, 48},
                    {112, 48, 142, 68}, {162, 10, 282, 110}, {172, 30, 272, 46}},
                   292, 120},
        // A label of two words (50 and 66) with room below it: it takes the
        // free room beside it (up to its field at 90 - 4) and a second
        // line; nothing moves and the dialog keeps its size.
        LayoutCase{"label_that_wraps_onto_a_second_line",
                   {Label({10, 10, 80, 26}, {50, 66}), Plain({90, 8, 150, 28}),
                    Plain({10, 60, 80, 80})},
                   200, 100,
                   {{10, 10, 86, 42}, {90, 8, 150, 28}, {10, 60, 80, 80}},
                   200, 100},
        // A paragraph that needs four lines where it had room for two and
        // a half: it grows down, the buttons below move to 74 + 2 and the
        // dialog grows to keep the margin of 10 under them.
        LayoutCase{"paragraph_grows_down",
                   {Label({10, 10, 190, 50}, {100, 100, 100, 100}, true), Plain({10, 60, 60, 80}),
                    Plain({120, 60, 190, 80})},
                   200, 100,
                   {{10, 10, 190, 74}, {10, 76, 60, 96}, {120, 76, 190, 96}},
                   200, 106},
        // A translated label that fits what shows of it beside its field
        // keeps to that (a mirrored label shows its text at its right end).
        LayoutCase{"covered_label_keeps_to_what_shows",
                   {Label({10, 10, 70, 26}, {30}), Plain({60, 8, 120, 28})},
                   200, 80,
                   {{10, 10, 60, 26}, {60, 8, 120, 28}},
                   200, 80}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(GrowthWithin, IsTheLargestGrowthOfTheControlsInsideThePart) {
  const std::vector<LayoutRect> before = {{0, 0, 50, 10}, {60, 0, 100, 40}};
  const std::vector<LayoutRect> after = {{0, 0, 70, 10}, {80, 0, 130, 45}};
  const struct {
    int right, bottom, across, down;
  } cases[] = {{40, 100, 0, 0}, {55, 100, 20, 0}, {100, 100, 30, 5}, {100, 30, 20, 0}};
  for (const auto& c : cases) {
    const LayoutGrowth growth = GrowthWithin(before, after, c.right, c.bottom);
    EXPECT_EQ(growth.across, c.across) << c.right << " x " << c.bottom;
    EXPECT_EQ(growth.down, c.down) << c.right << " x " << c.bottom;
  }
}

TEST(RoomWithSpare, LeavesATenthOfTheRoomFree) {
  // 90 pixels of text: 100 with a tenth to spare, 2 for rounding.
  EXPECT_EQ(RoomWithSpare(90), 102);
  EXPECT_EQ(TextWidthWithSpare(102), 90);
  for (int text = 0; text < 400; ++text) {
    EXPECT_GE(TextWidthWithSpare(RoomWithSpare(text)), text) << text;
    EXPECT_LE(TextWidthWithSpare(RoomWithSpare(text)) * 10, RoomWithSpare(text) * 9) << text;
  }
}

}  // namespace
}  // namespace korvana
