#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "platform/windows_zone_names.h"
#include "settings/city_list.h"
#include "settings/text_encoding.h"
#include "temp_folder.h"

namespace korvana {
namespace {

using testing::TempFolder;

const std::string kSample = std::string(KORVANA_TEST_DATA_DIR) + "/settings/city_list_sample.csv";

// A location that no row of the sample holds, to see what a read changes.
CalcParams Before(int row) {
  CalcParams p;
  p.cityNumber = row;
  p.cityName = "Before";
  p.countryName = "Unchanged";
  p.timeZone = 11;
  p.latitude = 22;
  p.longitude = 33;
  return p;
}

TEST(CityList, ReadsTheRowAsked) {
  const struct {
    const char* name;
    int row;
    CityRowResult result;
    const char* city;
    const char* country;
    int timeZone, latitude, longitude;
  } cases[] = {
      // Rounded to the nearest unit: 41,01 is 4101 and 28,97 is 2897.
      {"istanbul_with_commas", 1, CityRowResult::kRead, "Istanbul", "Turkey", 120, 4101, 2897},
      {"empty_field_skipped", 2, CityRowResult::kRead, "Mecca", "Saudi Arabia", 180, 2142, 3983},
      {"south_and_west", 3, CityRowResult::kRead, "Santiago", "Chile", -240, -3345, -7067},
      {"names_cut_to_15", 4, CityRowResult::kRead, "Kahramanmaras M", "Republic of Tur", 120,
       3758, 3693},
      {"fewer_than_five_fields", 5, CityRowResult::kNotAPlace, "Before", "Unchanged", 11, 22, 33},
      {"half_hours_and_further_fields", 6, CityRowResult::kRead, "St. John's", "Canada", -210,
       4756, -5271},
      {"empty_line", 8, CityRowResult::kNotAPlace, "Before", "Unchanged", 11, 22, 33},
      {"last_line", 9, CityRowResult::kRead, "Mumbai", "India", 330, 1907, 7288},
      {"beyond_the_end_is_the_last_line", 30000, CityRowResult::kRead, "Mumbai", "India", 330,
       1907, 7288},
      {"row_zero_is_the_first", 0, CityRowResult::kRead, "Istanbul", "Turkey", 120, 4101, 2897},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CalcParams p = Before(c.row);
    EXPECT_EQ(ReadCityListRow(kSample, p), c.result);
    EXPECT_EQ(p.cityName, c.city);
    EXPECT_EQ(p.countryName, c.country);
    EXPECT_EQ(p.timeZone, c.timeZone);
    EXPECT_EQ(p.latitude, c.latitude);
    EXPECT_EQ(p.longitude, c.longitude);
    EXPECT_EQ(p.cityNumber, c.row);  // the row number itself stays
  }
}

TEST(CityList, OddFiles) {
  const std::string longName(300, 'L');
  const struct {
    const char* name;
    std::string contents;  // "<none>": no file
    int row;
    CityRowResult result;
    const char* city;
    int latitude;
  } cases[] = {
      {"missing_file", "<none>", 1, CityRowResult::kNoList, "Before", 22},
      {"empty_file", "", 1, CityRowResult::kNotAPlace, "Before", 22},
      {"lf_only_and_no_final_break", "A;B;1;2;3\nC;D;1;4,5;6", 2, CityRowResult::kRead, "C", 450},
      {"over_long_line_is_one_row", longName + ";X;1;2;3\nC;D;1;4;5\n", 2, CityRowResult::kRead,
       "C", 400},
      {"fields_beyond_254_characters_are_lost",
       "City;Country;1;" + std::string(240, '0') + "1;2;3\n", 1, CityRowResult::kNotAPlace,
       "Before", 22},
      {"latitude_beyond_the_pole", "A;B;1;95;3\n", 1, CityRowResult::kNotAPlace, "Before", 22},
      {"latitude_at_the_pole", "A;B;1;-90;3\n", 1, CityRowResult::kRead, "A", -9000},
      {"zone_beyond_14_hours", "A;B;15;5;3\n", 1, CityRowResult::kNotAPlace, "Before", 22},
      {"zone_of_14_hours", "A;B;14;5;3\n", 1, CityRowResult::kRead, "A", 500},
      {"zone_6_minutes_beyond_14_hours", "A;B;14,1;5;3\n", 1, CityRowResult::kNotAPlace, "Before",
       22},
      {"garbage_number_reads_as_zero", "A;B;x;lat;3\n", 1, CityRowResult::kRead, "A", 0},
      {"blanks_before_numbers", "A;B; 1 ; 41.01 ;3\n", 1, CityRowResult::kRead, "A", 4101},
      {"only_semicolons", ";;;;;;;\n", 1, CityRowResult::kNotAPlace, "Before", 22},
      {"binary_bytes", std::string("\0\xff\x01;\x80;1;2;3\n", 12), 1, CityRowResult::kRead,
       "\x01", 200},
      {"cr_only_line_ends", "A;B;1;2;3\rC;D;1;4;5\rE;F;1;6;7\r", 2, CityRowResult::kRead, "C", 400},
      {"cr_lf_is_one_break", "A;B;1;2;3\r\nC;D;1;4;5\r\n", 2, CityRowResult::kRead, "C", 400},
      {"exponent", "A;B;1;4.1e1;3\n", 1, CityRowResult::kRead, "A", 4100},
      // Names are cut to 15 letters, never inside one (the 13th has two bytes).
      {"utf8_name_cut_by_letters", "Kahramanmara\xC5\x9F Merkez;T;3;37,58;36,93\n", 1,
       CityRowResult::kRead, "Kahramanmara\xC5\x9F M", 3758},
      {"utf8_byte_order_mark", "\xEF\xBB\xBFIstanbul;Turkey;2;41.01;28.97\r\n", 1,
       CityRowResult::kRead, "Istanbul", 4101},
      {"utf16_byte_order_mark",
       std::string("\xFF\xFEI\0s\0t\0;\0T\0;\0002\0;\0004\0001\0.\0000\0001\0;\0002\0\r\0\n\0", 36),
       1, CityRowResult::kRead, "Ist", 4101},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.contents == "<none>"
                                 ? folder.File(std::string(c.name) + ".csv")
                                 : folder.Write(std::string(c.name) + ".csv", c.contents);
    CalcParams p = Before(c.row);
    EXPECT_EQ(ReadCityListRow(path, p), c.result);
    if (std::string(c.name) != "binary_bytes") {
      EXPECT_EQ(p.cityName, c.city);
    }
    EXPECT_EQ(p.latitude, c.latitude);
  }
}

// The sixth field names the place's zone; readers of five fields never
// looked at it, and a field that is no zone name reads as none.
TEST(CityList, SixthFieldNamesTheZone) {
  const struct {
    const char* name;
    const char* line;
    const char* zone;
  } cases[] = {
      {"london", "London;United Kingdom;0;51,51;-0,13;Europe/London", "Europe/London"},
      {"three_parts_and_blanks", "Salta;Argentina;-3;-24,79;-65,41; America/Argentina/Salta ",
       "America/Argentina/Salta"},
      {"etc_zone_with_sign", "Sea;Nowhere;-5;0;-75;Etc/GMT+5", "Etc/GMT+5"},
      {"five_fields", "Istanbul;Turkey;2;41,01;28,97", ""},
      {"seventh_field_ignored", "Kyiv;Ukraine;2;50,45;30,52;Europe/Kyiv;x", "Europe/Kyiv"},
      {"word_without_slash", "St. John's;Canada;-3,5;47,56;-52,71;extra;fields", ""},
      {"blank_inside", "A;B;1;2;3;Europe/New York", ""},
      {"empty_field_skipped", "A;B;1;2;3;;Asia/Tokyo", "Asia/Tokyo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CityRow place;
    place.timeZoneName = "Before/Parse";
    ASSERT_TRUE(ParseCityListLine(c.line, &place));
    EXPECT_EQ(place.timeZoneName, c.zone);
  }
  TempFolder folder;
  const std::string list =
      folder.Write("zones.csv", "London;United Kingdom;0;51,51;-0,13;Europe/London\r\n"
                                "Istanbul;Turkey;2;41,01;28,97\r\n");
  CalcParams p = Before(1);
  ASSERT_EQ(ReadCityListRow(list, p), CityRowResult::kRead);
  EXPECT_EQ(p.timeZoneName, "Europe/London");
  p.cityNumber = 2;  // a row without a zone takes the former one away
  ASSERT_EQ(ReadCityListRow(list, p), CityRowResult::kRead);
  EXPECT_EQ(p.timeZoneName, "");
}

// A place of the list brings its own zone's rules, or the system's when the
// computer is set to that very zone; a row naming no zone changes nothing.
TEST(CityList, ProposedZoneSettings) {
  const struct {
    const char* name;
    const char* zone;
    bool hostZone;
    int windowsTz, windowsDls, dls;
  } cases[] = {
      {"other_zone_takes_its_rules", "Europe/London", false, 0, 0, 1},
      {"host_zone_takes_the_system", "Europe/London", true, 1, 1, 1},
      {"no_zone_keeps_the_settings", "", false, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CalcParams p;
    p.timeZoneName = c.zone;
    p.windowsTimeZone = 1;
    p.windowsDaylightSaving = 0;
    p.daylightSaving = 0;
    ProposeZoneSettings(p, c.hostZone);
    EXPECT_EQ(p.windowsTimeZone, c.windowsTz);
    EXPECT_EQ(p.windowsDaylightSaving, c.windowsDls);
    EXPECT_EQ(p.daylightSaving, c.dls);
  }
}

TEST(CityList, FindsCitiesByName) {
  std::vector<CityRow> places;
  ASSERT_TRUE(ReadCityList(kSample, &places));
  ASSERT_EQ(places.size(), 7u);  // two lines hold no place
  const struct {
    const char* name;
    const char* wanted;
    std::vector<int> rows;
  } cases[] = {
      {"exact", "Istanbul", {1}},
      {"any_case_and_blanks", "  iSTANBUL ", {1}},
      {"several", "santiago", {3, 7}},
      {"full_name_of_a_cut_one", "Kahramanmaras Merkez", {4}},
      {"none", "Ankara", {}},
      {"no_partial_match", "Istan", {}},
      {"first_letter_counts", "Jstanbul", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> rows;
    for (const CityRow& place : FindCities(places, c.wanted)) rows.push_back(place.row);
    EXPECT_EQ(rows, c.rows);
  }
  EXPECT_FALSE(ReadCityList(std::string(KORVANA_TEST_DATA_DIR) + "/settings/no-such.csv", &places));
}

// The list is read a block (64 kB) at a time: a line break, a letter or a
// UTF-16 character cut by a block's end reads as if whole. Each list holds
// Istanbul as row 1 and the place asked for as row 2, after it a line
// padded to put the cut where the case needs it.
TEST(CityList, FindsAcrossTheReadersBlocks) {
  constexpr size_t kBlock = 65536;
  const std::string first = "Istanbul;Turkey;2;41,01;28,97";
  auto padded = [&](size_t length) { return first + std::string(length - first.size(), ' '); };
  auto utf16 = [](const std::string& ascii) {
    std::string out;
    for (const char c : ascii) out += std::string(1, c) + '\0';
    return out;
  };
  // U+1F54C (mosque) is the surrogate pair D83D DD4C: "3D D8 4C DD" little-endian.
  const std::string mosque16 = std::string("\x3D\xD8\x4C\xDD", 4);
  const struct {
    const char* name;
    std::string list;
    const char* wanted;
    std::vector<int> rows;
    const char* city;
  } cases[] = {
      // CR the last byte of the first block, LF the first of the second.
      {"cr_lf_parted", padded(kBlock - 1) + "\r\nC\xC3\xA9rdoba;AR;-3;-31,4;-64,18\r\n",
       "C\xC3\xA9rdoba", {2}, "C\xC3\xA9rdoba"},
      // The two bytes of e acute on either side of the first block's end.
      {"letter_parted", padded(kBlock - 3) + "\nC\xC3\xA9rdoba;AR;-3;-31,4;-64,18\n",
       "C\xC3\xA9rdoba", {2}, "C\xC3\xA9rdoba"},
      {"utf16_pair_parted",
       // The mark, 65532 characters and "\nX" end 2 bytes before the second
       // block's end: the pair's high half ends it, the low half begins the third.
       "\xFF\xFE" + utf16(padded(kBlock - 4)) + utf16("\nX") + mosque16 +
           utf16(";Y;1;2;3\r\n"),
       "X\xF0\x9F\x95\x8C", {2}, "X\xF0\x9F\x95\x8C"},
      {"last_line_without_break", first + "\nMecca;SA;3;21,42;39,83", "mecca", {2}, "Mecca"},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Write(std::string(c.name) + ".csv", c.list);
    std::vector<CityRow> found;
    ASSERT_TRUE(FindCitiesInList(path, c.wanted, &found));
    std::vector<int> rows;
    for (const CityRow& place : found) rows.push_back(place.row);
    EXPECT_EQ(rows, c.rows);
    if (!found.empty()) {
      EXPECT_EQ(found[0].cityName, c.city);
    }
    CalcParams p = Before(2);
    EXPECT_EQ(ReadCityListRow(path, p), CityRowResult::kRead);
    EXPECT_EQ(p.cityName, c.city);
  }
  std::vector<CityRow> found;
  EXPECT_FALSE(FindCitiesInList(folder.File("no-such.csv"), "Istanbul", &found));
}

#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
// A place is found in a list of 128 MB by a child process allowed 64 MB of
// address space beyond what it has. (Sanitizers reserve address space of
// their own; the limit is not tried under them.)
TEST(CityList, FindsInBoundedMemory) {
  TempFolder folder;
  const std::string path = folder.Write("big.csv", "Istanbul;Turkey;2;41,01;28,97\n");
  std::filesystem::resize_file(path, 128ull << 20);  // sparse: no disk space taken
  EXPECT_EQ(testing::FailureInChild([] { testing::LimitAddressSpace(64ull << 20); },
                                    [&] {
                                      std::vector<CityRow> found;
                                      return FindCitiesInList(path, "istanbul", &found) &&
                                             found.size() == 1 && found[0].row == 1;
                                    }),
            "");
}
#endif

}  // namespace
}  // namespace korvana

namespace korvana {
namespace {

// The list that ships beside the program: every line a place the reader
// takes, names within their buffers, the whole world covered.
TEST(ShippedCityList, EveryLineIsAPlace) {
  const std::string path = std::string(KORVANA_TEST_DATA_DIR) + "/../../data/korvana.csv";
  const std::string bytes = testing::ReadBytes(path);
  const size_t lines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
  std::vector<CityRow> places;
  ASSERT_TRUE(ReadCityList(path, &places));
  EXPECT_GE(places.size(), 6500u);
  EXPECT_EQ(places.size(), lines);
  bool north = false, south = false, east = false, west = false;
  for (const CityRow& place : places) {
    ASSERT_EQ(CutToCharacters(place.cityName, 15), place.cityName) << place.row;
    // Every zone named has a Windows zone to take its rules from.
    ASSERT_NE(WindowsZoneOfTzName(place.timeZoneName), nullptr) << place.row;
    ASSERT_FALSE(place.cityName.empty()) << place.row;
    north |= place.latitude > 6000;
    south |= place.latitude < -4000;
    east |= place.longitude > 15000;
    west |= place.longitude < -15000;
  }
  EXPECT_TRUE(north && south && east && west);
  const struct {
    const char* city;
    const char* country;
    int timeZone;
    const char* zone;
  } known[] = {{"Mecca", "Saudi Arabia", 180, "Asia/Riyadh"},
               {"Kathmandu", "Nepal", 345, "Asia/Kathmandu"},
               {"Adelaide", "Australia", 570, "Australia/Adelaide"},
               {"St. John's", "Canada", -210, "America/St_Johns"},
               {"Santiago", "Chile", -240, "America/Santiago"},
               // The zone areas give Dublin London's zone: the same clock
               // times since 1970.
               {"Dublin", "Ireland", 0, "Europe/London"},
               {"London", "United Kingdom", 0, "Europe/London"}};
  for (const auto& k : known) {
    SCOPED_TRACE(k.city);
    bool found = false;
    for (const CityRow& place : FindCities(places, k.city)) {
      if (place.countryName != k.country) continue;
      found = true;
      EXPECT_EQ(place.timeZone, k.timeZone);
      EXPECT_EQ(place.timeZoneName, k.zone);
    }
    EXPECT_TRUE(found);
  }
}

}  // namespace
}  // namespace korvana
