// The two forms in which names reach the program: UTF-8 and single-byte
// Windows-1252. Expected bytes are those of the Unicode and Windows-1252
// code charts.

#include <gtest/gtest.h>

#include <string>

#include "settings/text_encoding.h"

namespace korvana {
namespace {

TEST(TextEncoding, NamesInEitherFormAsUtf8AndAsWindows1252) {
  struct Case {
    const char* name;
    std::string text;
    bool isUtf8;
    std::string utf8, windows1252;
  };
  const Case cases[] = {
      {"ascii", "Izmir", true, "Izmir", "Izmir"},
      {"empty", "", true, "", ""},
      {"utf8_latin", "K\xC3\xB6ln", true, "K\xC3\xB6ln", "K\xF6ln"},
      {"windows_1252_latin", "\xC7" "anakkale", false, "\xC3\x87" "anakkale", "\xC7" "anakkale"},
      {"windows_1252_euro", "\x80", false, "\xE2\x82\xAC", "\x80"},
      {"windows_1252_s_caron", "\x8A", false, "\xC5\xA0", "\x8A"},
      {"windows_1252_undefined_byte_kept", "\x81", false, "\xC2\x81", "\x81"},
      {"utf8_euro_and_s_caron", "\xE2\x82\xAC\xC5\xA0", true, "\xE2\x82\xAC\xC5\xA0", "\x80\x8A"},
      // Turkish dotless i and s cedilla are outside Windows-1252.
      {"utf8_outside_the_code_page", "\xC5\x9E" "anl\xC4\xB1" "urfa", true,
       "\xC5\x9E" "anl\xC4\xB1" "urfa", "?anl?urfa"},
      {"utf8_arabic", "\xD9\x85\xD9\x83\xD8\xA9", true, "\xD9\x85\xD9\x83\xD8\xA9", "???"},
      {"utf8_replacement_character", "\xEF\xBF\xBD", true, "\xEF\xBF\xBD", "?"},
      {"truncated_sequence", "K\xC3", false, "K\xC3\x83", "K\xC3"},
      {"overlong_slash", "\xC0\xAF", false, "\xC3\x80\xC2\xAF", "\xC0\xAF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsUtf8(c.text), c.isUtf8);
    EXPECT_EQ(TextAsUtf8(c.text), c.utf8);
    EXPECT_EQ(TextAsWindows1252(c.text), c.windows1252);
  }
}

TEST(TextEncoding, EveryWindows1252ByteGoesToUtf8AndBack) {
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const std::string text(1, static_cast<char>(byte));
    EXPECT_EQ(TextAsWindows1252(Windows1252ToUtf8(text)), text) << byte;
  }
}

}  // namespace
}  // namespace korvana
