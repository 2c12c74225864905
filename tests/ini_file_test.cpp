/*
 * Checks the INI settings readers and writers against table-driven cases. Each case is written to
 * its own file in a shared temporary folder through WriteCaseFile, then read or edited and
 * compared with the expected value or with the exact bytes of the file. String, integer and
 * key-list reads run through both the portable functions and the dispatching ones, and the two
 * must agree. The writer cases check in-place edits, line-break and byte-order-mark handling, that
 * a read batch keeps its first parse until a write, and that failed writes leave files untouched.
 * On Windows the portable writer is also compared with the profile functions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/ini_file.h"
#include "settings/ini_text.h"
#include "temp_folder.h"

namespace korvana {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

// Sentinel compared by value in WriteCaseFile: a case whose contents equal this text gets a path
// with no file behind it, so no case can use a file holding exactly these bytes.
constexpr char kMissing[] = "<no file>";

// One odd file and one read from it. `fallback` and `bufferSize` serve the
// string reads; integer reads use `intFallback`.
struct StringCase {
  const char* name;
  std::string contents;  // kMissing: no file at all
  const char* section;
  const char* key;
  // Also cut to the buffer and stripped of trailing blanks when it is returned, as the fallback
  // cases show: "dflt  " comes back as "dflt".
  const char* fallback;
  // Room for the result including its terminator, so at most bufferSize - 1 characters come back:
  // 16 turns "Kahramanmaras Merkez" into the 15 characters "Kahramanmaras M", and 255 leaves 254
  // characters of kLongValue.
  size_t bufferSize;
  std::string expected;
};

// Far longer than the 255-character buffers used below, so the over_long_line cases check both the
// cut value and that the line after it is still found.
const std::string kLongValue(1000, 'x');

// ASCII text as a UTF-16 file with its byte-order mark, as Notepad saves
// "Unicode" (little-endian) or "Unicode big endian".
std::string Utf16(const std::string& ascii, bool bigEndian = false) {
  // The byte-order mark comes first: FF FE for little-endian, FE FF for big-endian.
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  // Each character becomes two bytes with a zero high byte, so 'A' gives "A\0" little-endian and
  // "\0A" big-endian; the input must therefore be ASCII.
  for (char c : ascii) {
    bytes += bigEndian ? '\0' : c;
    bytes += bigEndian ? c : '\0';
  }
  return bytes;
}

// Returned from a function rather than kept as a constant array because several contents are built
// at run time from kLongValue and Utf16. Quotes are dropped only when the same kind encloses the
// whole value; the first matching section and key win; names match ignoring case and surrounding
// blanks; CR, LF and CRLF each end a line.
std::vector<StringCase> StringCases() {
  return {
      {"plain", "[Options]\r\nRemind=Yes\r\n", "Options", "Remind", "-", 255, "Yes"},
      {"names_ignore_case", "[oPTIONS]\r\nREMIND=Yes\r\n", "Options", "Remind", "-", 255, "Yes"},
      {"blanks_around_line_key_and_value", "  [Options]  \r\n   Remind   =   Yes   \r\n",
       "Options", "Remind", "-", 255, "Yes"},
      {"blanks_around_requested_names", "[Options]\r\nRemind=Yes\r\n", "  Options ", " Remind  ",
       "-", 255, "Yes"},
      {"blanks_inside_brackets", "[  Options ]\r\nRemind=Yes\r\n", "Options", "Remind", "-",
       255, "Yes"},
      {"tabs", "\t[Options]\t\r\n\tRemind\t=\tYes\t\r\n", "Options", "Remind", "-", 255, "Yes"},
      {"double_quotes_removed", "[Options]\r\nReminder Text=\"  I SWEAR  \"\r\n", "Options",
       "Reminder Text", "-", 255, "  I SWEAR  "},
      {"single_quotes_removed", "[Options]\r\nWall='Moon'\r\n", "Options", "Wall", "-", 255,
       "Moon"},
      {"unmatched_quote_kept", "[Options]\r\nWall=\"Moon\r\n", "Options", "Wall", "-", 255,
       "\"Moon"},
      {"mixed_quotes_kept", "[Options]\r\nWall=\"Moon'\r\n", "Options", "Wall", "-", 255,
       "\"Moon'"},
      {"lone_quote_kept", "[Options]\r\nWall=\"\r\n", "Options", "Wall", "-", 255, "\""},
      {"empty_quotes_removed", "[Options]\r\nWall=\"\"\r\n", "Options", "Wall", "-", 255, ""},
      {"inner_quotes_kept", "[Options]\r\nWall=a\"b\"\r\n", "Options", "Wall", "-", 255,
       "a\"b\""},
      {"first_section_wins", "[Options]\r\nA=1\r\n[options]\r\nA=2\r\nB=3\r\n", "Options", "A",
       "-", 255, "1"},
      {"second_section_not_searched", "[Options]\r\nA=1\r\n[Options]\r\nB=3\r\n", "Options", "B",
       "-", 255, "-"},
      {"first_key_wins", "[Options]\r\nA=1\r\na=2\r\n", "Options", "A", "-", 255, "1"},
      {"empty_value_is_empty", "[Options]\r\nA=\r\n", "Options", "A", "-", 255, ""},
      {"line_without_equals_is_absent", "[Options]\r\nA\r\n", "Options", "A", "-", 255, "-"},
      {"missing_key", "[Options]\r\nA=1\r\n", "Options", "B", "dflt", 255, "dflt"},
      {"missing_section", "[Options]\r\nA=1\r\n", "Other", "A", "dflt", 255, "dflt"},
      {"missing_file", kMissing, "Options", "A", "dflt", 255, "dflt"},
      {"empty_file", "", "Options", "A", "dflt", 255, "dflt"},
      {"fallback_loses_trailing_spaces", "", "Options", "A", "dflt  ", 255, "dflt"},
      {"value_cut_to_buffer", "[C]\r\nCity Name=Kahramanmaras Merkez\r\n", "C", "City Name", "-",
       16, "Kahramanmaras M"},
      {"fallback_cut_to_buffer", "", "C", "City Name", "Kahramanmaras Merkez", 16,
       "Kahramanmaras M"},
      {"over_long_line", "[O]\r\nLong=" + kLongValue + "\r\nNext=2\r\n", "O", "Long",
       "-", 255, kLongValue.substr(0, 254)},
      {"line_after_over_long_line",
       "[O]\r\nLong=" + kLongValue + "\r\nNext=2\r\n", "O", "Next", "-", 255, "2"},
      {"lf_line_ends", "[O]\nA=1\nB=2\n", "O", "B", "-", 255, "2"},
      {"no_final_line_break", "[O]\r\nA=1\r\nB=2", "O", "B", "-", 255, "2"},
      {"key_before_any_section", "A=1\r\n[O]\r\nB=2\r\n", "O", "A", "-", 255, "-"},
      {"comment_is_no_value", "[O]\r\n;A=1\r\n", "O", "A", "-", 255, "-"},
      {"semicolon_inside_value_kept", "[O]\r\nA=1 ; note\r\n", "O", "A", "-", 255, "1 ; note"},
      {"equals_inside_value_kept", "[O]\r\nA=b=c\r\n", "O", "A", "-", 255, "b=c"},
      {"text_after_header", "[O] note\r\nA=1\r\n", "O", "A", "-", 255, "1"},
      {"header_without_bracket_is_no_section", "[O\r\nA=1\r\n", "O", "A", "-", 255, "-"},
      {"blank_lines_inside_section", "[O]\r\n\r\n\r\nA=1\r\n", "O", "A", "-", 255, "1"},
      {"cr_line_ends", "[P]\rA=0\r[O]\rA=1\rB=2\r", "O", "B", "-", 255, "2"},
      {"utf8_byte_order_mark", "\xEF\xBB\xBF[O]\r\nA=1\r\n", "O", "A", "-", 255, "1"},
      {"utf16_little_endian", Utf16("[P]\r\nA=0\r\n[O]\r\nA=1\r\n"), "O", "A", "-", 255, "1"},
      {"utf16_big_endian", Utf16("[O]\r\nA=x y\r\n", true), "O", "A", "-", 255, "x y"},
      {"utf16_missing_key", Utf16("[O]\r\nA=1\r\n"), "O", "B", "dflt", 255, "dflt"},
  };
}

struct IntCase {
  const char* name;
  const char* value;  // written as "[O]\r\nK=<value>\r\n"; nullptr: no key
  // Returned only when the value is empty or the key is absent; text that is not a number gives 0,
  // not this fallback.
  int fallback;
  int expected;
};

// Read as an optional sign, then an optional lower-case 0x, 0b or 0o prefix, then digits up to the
// first character that cannot belong. The result wraps modulo 2^32: 99999999999 - 23 * 4294967296
// = 1215752191, and 4294967295 becomes -1. Only the first 29 characters are looked at, so a 1 in
// 30th place is never reached.
const IntCase kIntCases[] = {
    {"negative", "-1800", 7, -1800},
    {"plus_sign", "+42", 7, 42},
    {"leading_digits_then_text", "12abc", 7, 12},
    {"blanks_before_number", "   12", 7, 12},
    {"not_a_number", "abc", 7, 0},
    {"empty_value_gives_fallback", "", 7, 7},
    {"absent_key_gives_fallback", nullptr, 7, 7},
    {"hex_prefix", "0x1F", 7, 31},
    {"hex_lower_case_digits", "0xff", 7, 255},
    {"hex_capital_a", "0xA0", 7, 160},
    {"blanks_inside_quotes", "\"  12\"", 7, 12},
    {"capital_x_is_no_prefix", "0X1f", 7, 0},
    {"negative_hex", "-0x10", 7, -16},
    {"binary_prefix", "0b101", 7, 5},
    {"octal_prefix", "0o17", 7, 15},
    {"leading_zero_is_decimal", "017", 7, 17},
    {"hex_prefix_without_digits", "0xg", 7, 0},
    {"prefix_letter_after_another_digit", "2x10", 7, 2},
    {"hex_letters_end_a_decimal", "12ab", 7, 12},
    {"lone_zero", "0", 7, 0},
    {"decimal_point_stops", "12.7", 7, 12},
    {"decimal_comma_stops", "41,01", 7, 41},
    {"quoted_number", "\"-5\"", 7, -5},
    {"blank_after_sign", "- 5", 7, 0},
    {"wraps_like_32_bits", "4294967295", 7, -1},
    {"wraps_big_number", "99999999999", 7, 1215752191},
    {"only_29_characters_count", "000000000000000000000000000001", 7, 0},
};

// Gives each case its own file named after the case. For kMissing only the path is returned and
// nothing is created.
std::string WriteCaseFile(const TempFolder& folder, const std::string& name,
                          const std::string& contents) {
  if (contents == kMissing) return folder.File(name + ".ini");
  return folder.Write(name + ".ini", contents);
}

TEST(IniFile, ReadsStringsWithTheProfileRules) {
  TempFolder folder;
  for (const StringCase& c : StringCases()) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteCaseFile(folder, c.name, c.contents);
    // Both readers run on the same file, and SCOPED_TRACE names the case whose rule either reader
    // breaks.
    EXPECT_EQ(PortableReadIniString(path, c.section, c.key, c.fallback, c.bufferSize),
              c.expected);
    // The dispatching reader must say the same (the real profile functions
    // in the Windows build).
    EXPECT_EQ(ReadIniString(path, c.section, c.key, c.fallback, c.bufferSize), c.expected);
  }
}

// Only the portable reader is checked here. An empty section name reads the keys before the first
// header, even behind a UTF-8 byte-order mark, while key_before_any_section shows those keys are
// not seen from a named section.
TEST(IniFile, PortableReaderSkipsTheByteOrderMarkAndReadsTheNamelessSection) {
  const StringCase cases[] = {
      {"nameless_section_first_line", "A=1\r\n[O]\r\nA=2\r\n", "", "A", "-", 255, "1"},
      {"byte_order_mark_skipped", "\xEF\xBB\xBF" "A=1\r\n[O]\r\nB=2\r\n", "", "A", "-", 255, "1"},
      {"byte_order_mark_before_a_section", "\xEF\xBB\xBF[O]\r\nB=2\r\n", "O", "B", "-", 255, "2"},
  };
  TempFolder folder;
  for (const StringCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteCaseFile(folder, c.name, c.contents);
    EXPECT_EQ(PortableReadIniString(path, c.section, c.key, c.fallback, c.bufferSize),
              c.expected);
  }
}

TEST(IniFile, ReadsIntegersAsSignAndLeadingDigits) {
  TempFolder folder;
  for (const IntCase& c : kIntCases) {
    SCOPED_TRACE(c.name);
    // A null value writes only the header, so the key is absent rather than empty.
    const std::string contents =
        c.value == nullptr ? "[O]\r\n" : std::string("[O]\r\nK=") + c.value + "\r\n";
    const std::string path = folder.Write(std::string(c.name) + ".ini", contents);
    EXPECT_EQ(PortableReadIniInt(path, "O", "K", c.fallback), c.expected);
    // Lower-case names passed to the dispatching reader also check that section and key match
    // ignoring case.
    EXPECT_EQ(ReadIniInt(path, "o", "k", c.fallback), c.expected);
  }
}

TEST(IniFile, IntegerFromMissingFileIsTheFallback) {
  TempFolder folder;
  // A missing file gives the fallback, unlike unparsable text, which gives 0.
  EXPECT_EQ(PortableReadIniInt(folder.File("none.ini"), "O", "K", -1700), -1700);
  EXPECT_EQ(ReadIniInt(folder.File("none.ini"), "O", "K", -1700), -1700);
}

TEST(IniFile, ListsTheKeysOfASection) {
  // Keys come back in file order. Comment lines and lines without '=' are skipped, and keys are
  // taken only from the first section with the name.
  const struct {
    const char* name;
    const char* contents;
    std::vector<std::string> expected;
  } cases[] = {
      {"empty_section", "[Calculation Parameters]\r\n[Options]\r\nA=1\r\n", {}},
      {"keys_in_order", "[Calculation Parameters]\r\nLatitude=1\r\n\r\nLongitude=2\r\n",
       {"Latitude", "Longitude"}},
      {"comments_and_bare_words_skipped",
       "[Calculation Parameters]\r\n;note=1\r\nword\r\nLatitude=1\r\n", {"Latitude"}},
      {"first_section_only", "[Calculation Parameters]\r\nA=1\r\n[Calculation Parameters]\r\nB=2\r\n",
       {"A"}},
      {"missing_section", "[Options]\r\nA=1\r\n", {}},
      {"missing_file", kMissing, {}},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteCaseFile(folder, c.name, c.contents);
    EXPECT_EQ(PortableReadIniKeys(path, "Calculation Parameters"), c.expected);
    // Lower-case section name: the match ignores case.
    EXPECT_EQ(ReadIniKeys(path, "calculation parameters"), c.expected);
  }
}

TEST(IniText, ListsEachSectionOnceInFileOrder) {
  // The leading A=1 adds no nameless section. "[ P ]" is trimmed to P, "[o]" repeats O ignoring
  // case and is not listed again, and "[Q]" counts even without a final line break.
  const IniText text("A=1\r\n[O]\r\nB=2\r\n[ P ]\r\n[o]\r\nC=3\r\n[Q]");
  EXPECT_EQ(text.Sections(), (std::vector<std::string>{"O", "P", "Q"}));
}

// Writes through the portable writer and checks the bytes of the file: the
// rest of the file stays as it was.
TEST(IniFile, PortableWriterEditsInPlace) {
  // A replaced line is rewritten whole as key=value, with the requested spelling of the key and in
  // the file's line-break style. A new key goes after the last key of the first matching section,
  // before any blank lines. A new section goes at the end, after a line break is added to an
  // unfinished last line. A nameless key goes at the top, after any byte-order mark. The value is
  // cut at its first line break, so it cannot add lines.
  const struct {
    const char* name;
    std::string before;  // kMissing: no file
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  } cases[] = {
      {"creates_file", kMissing, "Options", "Remind", "Yes", "[Options]\r\nRemind=Yes\r\n"},
      {"replaces_in_place", "; mine\r\n[Options]\r\n  remind = No  \r\nWall=Moon\r\n", "Options",
       "Remind", "Yes", "; mine\r\n[Options]\r\nRemind=Yes\r\nWall=Moon\r\n"},
      {"keeps_lf_line_ends", "[Options]\nRemind=No\nWall=Moon\n", "Options", "Remind", "Yes",
       "[Options]\nRemind=Yes\nWall=Moon\n"},
      {"appends_to_its_section", "[Options]\r\nWall=Moon\r\n\r\n[Time Servers]\r\nA=1\r\n",
       "options", "Remind", "Yes",
       "[Options]\r\nWall=Moon\r\nRemind=Yes\r\n\r\n[Time Servers]\r\nA=1\r\n"},
      {"appends_to_first_of_two_sections", "[O]\r\nA=1\r\n[O]\r\nB=2\r\n", "O", "B", "3",
       "[O]\r\nA=1\r\nB=3\r\n[O]\r\nB=2\r\n"},
      {"appends_to_empty_section", "[O]\r\n[P]\r\n", "O", "A", "1", "[O]\r\nA=1\r\n[P]\r\n"},
      {"appends_to_section_without_final_break", "[O]\r\nA=1", "O", "B", "2",
       "[O]\r\nA=1\r\nB=2\r\n"},
      {"creates_section", "[O]\r\nA=1\r\n", "Options", "Wall", "Moon",
       "[O]\r\nA=1\r\n[Options]\r\nWall=Moon\r\n"},
      {"creates_section_after_unfinished_line", "[O]\r\nA=1", "P", "B", "2",
       "[O]\r\nA=1\r\n[P]\r\nB=2\r\n"},
      {"value_cut_at_line_break", "[O]\r\n", "O", "A", "one\r\n[Evil]\r\nB=2",
       "[O]\r\nA=one\r\n"},
      {"empty_value", "[O]\r\nA=1\r\n", "O", "A", "", "[O]\r\nA=\r\n"},
      {"appends_with_cr_line_ends", "[O]\rA=1\r[P]\rB=2\r", "O", "C", "3",
       "[O]\rA=1\rC=3\r[P]\rB=2\r"},
      {"creates_section_with_cr_line_ends", "[O]\rA=1", "P", "B", "2", "[O]\rA=1\r[P]\rB=2\r"},
      {"appends_with_lf_line_ends", "[O]\nA=1\n", "O", "B", "2", "[O]\nA=1\nB=2\n"},
      {"lone_cr_before_later_lf", "[O]\rA=1\r\n", "O", "A", "2", "[O]\rA=2\r\n"},
      {"keeps_utf8_byte_order_mark", "\xEF\xBB\xBF[O]\r\nA=1\r\n", "O", "B", "2",
       "\xEF\xBB\xBF[O]\r\nA=1\r\nB=2\r\n"},
      {"keeps_utf16", Utf16("[O]\r\nA=1\r\n"), "O", "A", "2", Utf16("[O]\r\nA=2\r\n")},
      {"keeps_utf16_big_endian", Utf16("[O]\nA=1\n", true), "P", "B", "2",
       Utf16("[O]\nA=1\n[P]\nB=2\n", true)},
      {"nameless_key_after_byte_order_mark", "\xEF\xBB\xBF[O]\r\n", "", "A", "1",
       "\xEF\xBB\xBF" "A=1\r\n[O]\r\n"},
      {"nameless_key_at_the_top", "[O]\r\n", "", "A", "1", "A=1\r\n[O]\r\n"},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteCaseFile(folder, c.name, c.before);
    // Every case must report success, including the one that creates a file that did not exist.
    ASSERT_TRUE(PortableWriteIniString(path, c.section, c.key, c.value));
    EXPECT_EQ(ReadBytes(path), c.after);
  }
}

// A lone CR ends a line wherever it stands. (Wine's profile functions take a
// lone CR for a line break only when no LF follows later in the file; the
// portable reader keeps every key of such a file readable.)
TEST(IniFile, PortableReaderEndsLinesAtEveryLineBreak) {
  // Each line break ends a line on its own, so LF followed by CR counts as two breaks, not as one
  // pair.
  const struct {
    const char* name;
    const char* contents;
    const char* key;
    const char* expected;
  } cases[] = {
      {"lone_cr_before_later_lf", "[O]\rA=1\rB=2\r\nC=3\n", "A", "1"},
      {"key_after_lone_cr", "[O]\rA=1\rB=2\r\nC=3\n", "B", "2"},
      {"key_after_lf", "[O]\rA=1\rB=2\r\nC=3\n", "C", "3"},
      {"lf_cr_is_two_breaks", "[O]\n\rA=1\n\r", "A", "1"},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Write(std::string(c.name) + ".ini", c.contents);
    EXPECT_EQ(PortableReadIniString(path, "O", c.key, "-", 255), c.expected);
  }
}

// Writing one key into a file with CR-only line ends keeps every other key.
TEST(IniFile, WriteIntoCrOnlyFileKeepsTheOtherKeys) {
  TempFolder folder;
  const std::string path = folder.Write(
      "cr.ini", "[Calculation Parameters]\rLatitude=4101\rLongitude=2897\rTime Zone=180\r");
  // First adds a section at the end, then a key to the existing section; after both edits every
  // CR-separated key must still read back.
  ASSERT_TRUE(PortableWriteIniString(path, "Options", "Remind", "Yes"));
  ASSERT_TRUE(PortableWriteIniString(path, "Calculation Parameters", "DLS", "1"));
  EXPECT_EQ(PortableReadIniInt(path, "Calculation Parameters", "Latitude", 0), 4101);
  EXPECT_EQ(PortableReadIniInt(path, "Calculation Parameters", "Longitude", 0), 2897);
  EXPECT_EQ(PortableReadIniInt(path, "Calculation Parameters", "Time Zone", 0), 180);
  EXPECT_EQ(PortableReadIniInt(path, "Calculation Parameters", "DLS", 0), 1);
  EXPECT_EQ(PortableReadIniString(path, "Options", "Remind", "", 255), "Yes");
}

// Reads within a batch see the file as it was first read, until a write.
TEST(IniFile, ReadBatchParsesOnceAndForgetsWrittenFiles) {
  TempFolder folder;
  const std::string path = folder.Write("b.ini", "[O]\r\nA=1\r\n");
  // Caches parses only while this object lives; the reads below go through it without naming it.
  const IniReadBatch batch;
  EXPECT_EQ(PortableReadIniInt(path, "O", "A", 0), 1);
  // Rewritten without going through the writer, so the next read still sees the batch's A=1.
  folder.Write("b.ini", "[O]\r\nA=2\r\n");
  EXPECT_EQ(PortableReadIniInt(path, "O", "A", 0), 1);  // the batch's parse
  // A write through the portable writer makes the batch drop its parse of this file, so the next
  // reads see both the outside change to A and the new B.
  ASSERT_TRUE(PortableWriteIniString(path, "O", "B", "3"));
  EXPECT_EQ(PortableReadIniInt(path, "O", "A", 0), 2);
  EXPECT_EQ(PortableReadIniInt(path, "O", "B", 0), 3);
}

TEST(IniFile, PortableWriterLeavesNothingBeside) {
  TempFolder folder;
  const std::string path = folder.Write("k.ini", "[O]\r\nA=1\r\n");
  ASSERT_TRUE(PortableWriteIniString(path, "O", "A", "2"));
  // One edit of an existing file and one creation; afterwards the folder must hold just these two
  // files, with no temporary or backup file left beside them.
  ASSERT_TRUE(PortableWriteIniString(folder.File("new.ini"), "O", "A", "2"));
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 2);
}

// Files that cannot be written: the write reports failure and the file, if
// any, keeps every byte.
TEST(IniFile, UnwritableFilesAreLeftAlone) {
  TempFolder folder;
  const std::string original = "[Options]\r\nRemind=No\r\n";

  const std::string readOnly = folder.Write("read-only.ini", original);
  // Replaces every permission bit, so the owner loses write permission.
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
  EXPECT_FALSE(PortableWriteIniString(readOnly, "Options", "Remind", "Yes"));
  EXPECT_FALSE(WriteIniString(readOnly, "Options", "Remind", "Yes"));
  // Neither failed write may have changed a byte, and the dispatching reader still sees the old
  // value.
  EXPECT_EQ(ReadBytes(readOnly), original);
  EXPECT_EQ(ReadIniString(readOnly, "Options", "Remind", "", 255), "No");

  // A folder where the file should be: unreadable, so also unwritable.
  const std::string folderInstead = folder.File("folder.ini");
  // A directory at the file's path: writes must fail and integer reads fall back to 5.
  std::filesystem::create_directory(folderInstead);
  EXPECT_FALSE(PortableWriteIniString(folderInstead, "Options", "Remind", "Yes"));
  EXPECT_FALSE(WriteIniString(folderInstead, "Options", "Remind", "Yes"));
  EXPECT_EQ(PortableReadIniInt(folderInstead, "Options", "Remind", 5), 5);
  EXPECT_EQ(ReadIniInt(folderInstead, "Options", "Remind", 5), 5);
  // The failed writes must not have removed or replaced the directory.
  EXPECT_TRUE(std::filesystem::is_directory(folderInstead));

  const std::string noFolder = folder.File("missing-folder/korvana.ini");
  EXPECT_FALSE(PortableWriteIniString(noFolder, "Options", "Remind", "Yes"));
  EXPECT_FALSE(WriteIniString(noFolder, "Options", "Remind", "Yes"));
  // Writes must create neither the missing folder nor the file.
  EXPECT_FALSE(std::filesystem::exists(noFolder));
}

TEST(IniFile, WrittenValuesReadBack) {
  TempFolder folder;
  const std::string path = folder.File("k.ini");
  // Writing Fajr Angle a second time replaces it in place, so the key list holds it once, still
  // before City Name.
  ASSERT_TRUE(WriteIniInt(path, "Calculation Parameters", "Fajr Angle", -1850));
  ASSERT_TRUE(WriteIniString(path, "Calculation Parameters", "City Name", "Istanbul"));
  ASSERT_TRUE(WriteIniInt(path, "Calculation Parameters", "Fajr Angle", -1800));
  EXPECT_EQ(ReadIniInt(path, "Calculation Parameters", "Fajr Angle", 0), -1800);
  // A buffer of 16 leaves enough room for the 8 characters of Istanbul.
  EXPECT_EQ(ReadIniString(path, "Calculation Parameters", "City Name", "???", 16), "Istanbul");
  EXPECT_EQ(ReadIniKeys(path, "Calculation Parameters"),
            (std::vector<std::string>{"Fajr Angle", "City Name"}));
}

#ifdef _WIN32
// The Windows profile functions and the portable writer, given the same
// edits of the same file, leave files that read alike through both readers.
TEST(IniFile, PortableWriterAgreesWithTheProfileFunctions) {
  // Two sections whose names differ only in case, so both writers and all readers must pick the
  // same one of them.
  const char* start =
      "; settings\r\n[options]\r\n  Remind = No \r\nWall=Moon\r\n\r\n[Options]\r\nB=2\r\n"
      "[Time Servers]\r\nServer=x\r\n";
  // The edits cover keys in the duplicated section, padded names, a new section, a quoted value
  // and an empty value.
  const struct {
    const char* section;
    const char* key;
    const char* value;
  } edits[] = {
      {"Options", "Remind", "Yes"},       {"Options", "B", "3"},
      {" Options ", " Wall ", "Earth"},   {"Calculation Parameters", "Latitude", "4101"},
      {"Calculation Parameters", "City Name", "\"Istanbul\""},
      {"Time Servers", "Server", ""},
  };
  const struct {
    const char* section;
    const char* key;
  } reads[] = {{"Options", "Remind"},   {"Options", "B"},       {"Options", "Wall"},
               {"Calculation Parameters", "Latitude"}, {"Calculation Parameters", "City Name"},
               {"Time Servers", "Server"}, {"Options", "Missing"}};
  TempFolder folder;
  // The same file saved as ANSI and as "Unicode" (UTF-16 with its mark).
  for (const std::string& contents : {std::string(start), Utf16(start)}) {
    SCOPED_TRACE(contents == start ? "ansi" : "utf16");
    const std::string real = folder.Write("real.ini", contents);
    const std::string portable = folder.Write("portable.ini", contents);
    for (const auto& e : edits) {
      ASSERT_TRUE(WriteIniString(real, e.section, e.key, e.value));
      ASSERT_TRUE(PortableWriteIniString(portable, e.section, e.key, e.value));
    }
    for (const auto& r : reads) {
      SCOPED_TRACE(std::string(r.section) + "/" + r.key);
      // The profile reader's result on the profile writer's file is the expected value. The
      // portable reader must match it on both files, and the profile reader must match it on the
      // portable writer's file.
      const std::string expected = ReadIniString(real, r.section, r.key, "-", 255);
      EXPECT_EQ(PortableReadIniString(real, r.section, r.key, "-", 255), expected);
      EXPECT_EQ(ReadIniString(portable, r.section, r.key, "-", 255), expected);
      EXPECT_EQ(PortableReadIniString(portable, r.section, r.key, "-", 255), expected);
    }
    // The key lists of Options must match as well.
    EXPECT_EQ(ReadIniKeys(portable, "Options"), ReadIniKeys(real, "Options"));
    // Both writers keep the file's encoding.
    EXPECT_EQ(ReadBytes(portable).substr(0, 2), ReadBytes(real).substr(0, 2));
  }
}
#endif

}  // namespace
}  // namespace korvana
