// The two forms in which names reach the program: UTF-8 and single-byte
// Windows-1252. Expected bytes are those of the Unicode and Windows-1252
// code charts.

#include <gtest/gtest.h>

#include <string>

#include "settings/text_encoding.h"

namespace korvana {
namespace {

// U+20AC U+0081 U+201A U+0192 U+201E U+2026 U+2020 U+2021 U+02C6 U+2030 U+0160
// U+2039 U+0152 U+008D U+017D U+008F U+0090 U+2018 U+2019 U+201C U+201D U+2022
// U+2013 U+2014 U+02DC U+2122 U+0161 U+203A U+0153 U+009D U+017E U+0178: the
// five bytes the code page leaves undefined stand for themselves.
const char kWindows1252High[] =
    "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"
    "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F";
const char kWindows1252HighAsUtf8[] =
    "\xE2\x82\xAC" "\xC2\x81" "\xE2\x80\x9A" "\xC6\x92" "\xE2\x80\x9E" "\xE2\x80\xA6"
    "\xE2\x80\xA0" "\xE2\x80\xA1" "\xCB\x86" "\xE2\x80\xB0" "\xC5\xA0" "\xE2\x80\xB9"
    "\xC5\x92" "\xC2\x8D" "\xC5\xBD" "\xC2\x8F" "\xC2\x90" "\xE2\x80\x98" "\xE2\x80\x99"
    "\xE2\x80\x9C" "\xE2\x80\x9D" "\xE2\x80\xA2" "\xE2\x80\x93" "\xE2\x80\x94"
    "\xCB\x9C" "\xE2\x84\xA2" "\xC5\xA1" "\xE2\x80\xBA" "\xC5\x93" "\xC2\x9D"
    "\xC5\xBE" "\xC5\xB8";

const char kDelhi[] = "\xE0\xA4\xA6\xE0\xA4\xBF\xE0\xA4\xB2\xE0\xA5\x8D\xE0\xA4\xB2\xE0\xA5\x80";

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
      // Delhi in Devanagari, U+0926 U+093F U+0932 U+094D U+0932 U+0940.
      {"utf8_devanagari", kDelhi, true, kDelhi, "??????"},
      // U+0080 and U+07FF, the first and the last of two bytes; neither is in the code page.
      {"utf8_two_byte_ends", "\xC2\x80\xDF\xBF", true, "\xC2\x80\xDF\xBF", "??"},
      {"utf8_replacement_character", "\xEF\xBF\xBD", true, "\xEF\xBF\xBD", "?"},
      // U+00FF is the code page's last byte; U+0100 is beyond it.
      {"utf8_last_of_the_code_page_and_the_next", "\xC3\xBF\xC4\x80", true, "\xC3\xBF\xC4\x80",
       "\xFF?"},
      {"truncated_sequence", "K\xC3", false, "K\xC3\x83", "K\xC3"},
      {"overlong_slash", "\xC0\xAF", false, "\xC3\x80\xC2\xAF", "\xC0\xAF"},
      // Bytes 0x80..0x9F of the code chart, and the same characters in UTF-8.
      {"windows_1252_0x80_to_0x9f", kWindows1252High, false, kWindows1252HighAsUtf8,
       kWindows1252High},
      {"utf8_of_windows_1252_0x80_to_0x9f", kWindows1252HighAsUtf8, true,
       kWindows1252HighAsUtf8, kWindows1252High},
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

// Files told by their byte-order mark. The characters: U+015E (Turkish S
// cedilla), U+20AC (euro), U+E000 (the first after the surrogates), U+10000
// (the first beyond 16 bits, surrogates D800 DC00), U+1F319 (crescent moon,
// D83C DF19) and U+10FFFF (the last, DBFF DFFF); in UTF-8 C5 9E, E2 82 AC,
// EE 80 80, F0 90 80 80, F0 9F 8C 99, F4 8F BF BF.
TEST(TextEncoding, FilesByTheirByteOrderMark) {
  using namespace std::string_literals;
  const std::string utf8 =
      "A=\xC5\x9E\xE2\x82\xAC\xEE\x80\x80\xF0\x90\x80\x80\xF0\x9F\x8C\x99\xF4\x8F\xBF\xBF"s;
  const struct {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    std::string text;
    bool writtenBackAlike;  // EncodeText gives the same bytes again
  } cases[] = {
      {"plain_bytes", "A=\xC7"s, TextEncoding::kBytes, "A=\xC7"s, true},
      {"utf8_with_mark", "\xEF\xBB\xBF"s + utf8, TextEncoding::kUtf8Bom, utf8, true},
      {"utf16_little_endian",
       "\xFF\xFE\x41\x00\x3D\x00\x5E\x01\xAC\x20\x00\xE0"
       "\x00\xD8\x00\xDC\x3C\xD8\x19\xDF\xFF\xDB\xFF\xDF"s,
       TextEncoding::kUtf16Le, utf8, true},
      {"utf16_big_endian",
       "\xFE\xFF\x00\x41\x00\x3D\x01\x5E\x20\xAC\xE0\x00"
       "\xD8\x00\xDC\x00\xD8\x3C\xDF\x19\xDB\xFF\xDF\xFF"s,
       TextEncoding::kUtf16Be, utf8, true},
      // A surrogate without its partner is U+FFFD (EF BF BD).
      {"high_surrogate_then_a_letter", "\xFF\xFE\x00\xD8\x41\x00"s, TextEncoding::kUtf16Le,
       "\xEF\xBF\xBD\x41"s, false},
      {"high_surrogate_last", "\xFF\xFE\x41\x00\x00\xD8"s, TextEncoding::kUtf16Le,
       "\x41\xEF\xBF\xBD"s, false},
      {"low_surrogate_alone", "\xFE\xFF\xDC\x00\x00\x41"s, TextEncoding::kUtf16Be,
       "\xEF\xBF\xBD\x41"s, false},
      {"last_low_surrogate_alone", "\xFF\xFE\xFF\xDF\x41\x00"s, TextEncoding::kUtf16Le,
       "\xEF\xBF\xBD\x41"s, false},
      {"high_surrogate_then_e000", "\xFF\xFE\x00\xD8\x00\xE0"s, TextEncoding::kUtf16Le,
       "\xEF\xBF\xBD\xEE\x80\x80"s, false},
      {"two_high_surrogates", "\xFE\xFF\xDB\xFF\xD8\x00\xDC\x00"s, TextEncoding::kUtf16Be,
       "\xEF\xBF\xBD\xF0\x90\x80\x80"s, false},
      {"odd_last_byte_dropped", "\xFF\xFE\x41\x00\x42"s, TextEncoding::kUtf16Le, "A"s, false},
      // U+07FF is the last character of two UTF-8 bytes, U+0800 the first of three.
      {"utf16_two_and_three_byte_ends", "\xFF\xFE\xFF\x07\x00\x08"s, TextEncoding::kUtf16Le,
       "\xDF\xBF\xE0\xA0\x80"s, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    EXPECT_EQ(DecodeText(c.bytes, &text), c.encoding);
    EXPECT_EQ(text, c.text);
    if (c.writtenBackAlike) {
      EXPECT_EQ(EncodeText(c.encoding, c.text), c.bytes);
    }
  }
  // Bytes that are not UTF-8 are written to UTF-16 as U+FFFD.
  EXPECT_EQ(EncodeText(TextEncoding::kUtf16Le, "\xC3\x41"), "\xFF\xFE\xFD\xFF\x41\x00"s);
}

}  // namespace
}  // namespace korvana
