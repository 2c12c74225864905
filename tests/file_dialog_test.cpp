// The filters of the common file dialogs, as one list of NUL-ended texts.

#include "platform/file_dialog.h"

#include <gtest/gtest.h>

#include <string>

namespace korvana {
namespace {

TEST(FileFilterList, EachNameAndPatternEndedByNulTheListByOneMore) {
  using namespace std::string_literals;
  EXPECT_EQ(FileFilterList({{"WAV Files", "*.wav"}, {"All Files", "*.*"}}),
            "WAV Files\0*.wav\0All Files\0*.*\0\0"s);
  EXPECT_EQ(FileFilterList({{"Calendar files (*.ics)", "*.ics"}}),
            "Calendar files (*.ics)\0*.ics\0\0"s);
  EXPECT_EQ(FileFilterList({}), "\0"s);
}

}  // namespace
}  // namespace korvana
