// Finding a place by a part of its name: folding of case and accents in
// UTF-8 and Windows-1252, the order of the matches, the limit, and lists
// that are empty or missing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/city_list.h"
#include "settings/city_search.h"
#include "temp_folder.h"

namespace korvana {
namespace {

using korvana::testing::TempFolder;

// Each case passes one raw byte string to FoldForSearch and compares the whole result, so case
// folding, accent stripping and trimming are checked together. The table mixes UTF-8 strings with
// single-byte Windows-1252 strings, so the folder must tell the encodings apart string by string.
// Letters outside the folded set come back unchanged, and a UTF-8 lead byte cut off at the end of
// the text is dropped.
TEST(CitySearch, FoldsCaseAndAccents) {
  const struct {
    const char* name;
    const char* text;
    const char* folded;
  } cases[] = {
      {"ascii_lower_cased", "ISTANBUL", "istanbul"},
      {"utf8_umlaut", "K\xC3\xB6ln", "koln"},
      {"utf8_capital_tilde", "S\xC3\x83O PAULO", "sao paulo"},
      {"windows1252_tilde", "S\xE3o Paulo", "sao paulo"},
      {"windows1252_capital_umlaut", "\xD6rebro", "orebro"},
      {"dotted_capital_i", "\xC4\xB0stanbul", "istanbul"},
      {"dotless_i_and_cedilla", "\xC5\x9E" "anl\xC4\xB1urfa", "sanliurfa"},
      {"sharp_s", "Stra\xC3\x9F" "e", "strasse"},
      {"ligature", "\xC3\x86r\xC3\xB8", "aero"},
      {"windows1252_s_caron", "\x8Aibenik", "sibenik"},
      {"romanian_comma_below", "Timi\xC8\x99oara", "timisoara"},
      {"blanks_at_the_ends", "  Z\xC3\xBCrich ", "zurich"},
      {"other_scripts_kept", "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",
       "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"},
      {"utf8_cut_inside_a_letter", "Malm\xC3", "malm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FoldForSearch(c.text), c.folded);
  }
}

// Sets only the row number, city and country of a list row; the country has a filler default, so
// tests that rank by city name alone need not give one.
CityRow Place(int row, const std::string& city, const std::string& country = "Somewhere") {
  CityRow place;
  place.row = row;
  place.cityName = city;
  place.countryName = country;
  return place;
}

// Keeps only the row numbers, in the order SearchCities returns them, so one vector comparison
// checks both the ranking and the cut at `limit`. The matches come back as pointers into `index`,
// so they are read here and not kept after the call.
std::vector<int> RowsFound(const std::vector<CitySearchEntry>& index, const std::string& typed,
                           size_t limit = kMaxCityMatches) {
  std::vector<int> rows;
  for (const CitySearchEntry* entry : SearchCities(index, typed, limit)) rows.push_back(entry->row);
  return rows;
}

// Tracing "york": rows 3 and 6 match the whole name and lead in row order, rows 2 and 4 start with
// it, and row 1 holds it only inside the name. Text after a comma narrows by country, so "york,
// united s" leaves rows 6 and 1, and a comma with nothing typed before it finds nothing.
TEST(CitySearch, WholeNamesFirstThenStartsThenTheRest) {
  const std::vector<CitySearchEntry> index = BuildCitySearchIndex(
      {Place(1, "New York", "United States"), Place(2, "Yorkton", "Canada"),
       Place(3, "York", "United Kingdom"), Place(4, "Yorkshire"), Place(5, "Newark"),
       Place(6, "York", "United States")});
  const struct {
    const char* name;
    const char* typed;
    std::vector<int> rows;
  } cases[] = {
      {"ranked", "york", {3, 6, 2, 4, 1}},
      {"any_case", "YORK", {3, 6, 2, 4, 1}},
      {"start_only", "yorks", {4}},
      {"inside_only", "ewar", {5}},
      {"country_after_comma", "york, united s", {6, 1}},
      {"country_without_city_part", ", united", {}},
      {"nothing_typed", "", {}},
      {"blanks_only", "   ", {}},
      {"no_match", "paris", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RowsFound(index, c.typed), c.rows);
  }
}

// Folding runs on the typed text and on the indexed names alike, so an accent on either side still
// matches; row 3 is stored in Windows-1252. The index keeps the input order, so index[1] and
// index[2] are rows 2 and 3.
TEST(CitySearch, AccentsMatchBothWaysInEitherEncoding) {
  const std::vector<CitySearchEntry> index = BuildCitySearchIndex(
      {Place(1, "Koln", "Germany"), Place(2, "S\xC3\xA3o Paulo", "Brazil"),
       Place(3, "Z\xFCrich", "Switzerland"), Place(4, "Istanbul", "Turkiye")});
  const struct {
    const char* name;
    const char* typed;
    std::vector<int> rows;
  } cases[] = {
      {"typed_accent_row_without", "k\xC3\xB6ln", {1}},
      {"typed_capitals_with_accent", "S\xC3\x83O PAULO", {2}},
      {"typed_without_row_with", "sao", {2}},
      {"row_in_windows1252", "zur", {3}},
      {"typed_in_windows1252", "Z\xDCRICH", {3}},
      {"typed_dotted_capital_i", "\xC4\xB0stan", {4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RowsFound(index, c.typed), c.rows);
  }
  // What the list shows is UTF-8, whatever the row's encoding.
  EXPECT_EQ(index[2].city, "Z\xC3\xBCrich");
  EXPECT_EQ(index[1].city, "S\xC3\xA3o Paulo");
}

TEST(CitySearch, AtMostTheLimitWithWholeNamesKept) {
  std::vector<CityRow> places;
  // Sixty rows only start with "sana" and one matches it whole, so after the cut to
  // kMaxCityMatches the whole match still leads, followed by the starts in row order; a limit of 3
  // gives 61, 1, 2.
  for (int row = 1; row <= 60; ++row) places.push_back(Place(row, "Sana town"));
  places.push_back(Place(61, "Sana"));
  const std::vector<CitySearchEntry> index = BuildCitySearchIndex(places);
  const std::vector<int> rows = RowsFound(index, "sana");
  ASSERT_EQ(rows.size(), kMaxCityMatches);
  EXPECT_EQ(rows.front(), 61);
  EXPECT_EQ(rows[1], 1);
  EXPECT_EQ(RowsFound(index, "sana", 3), (std::vector<int>{61, 1, 2}));
}

TEST(CitySearch, ListFilesOfBothEncodingsEmptyOrMissing) {
  TempFolder folder;
  const std::string list = folder.Write(
      "korvana.csv",
      "Koln;Germany;1;50,93;6,95\r\nS\xE3o Paulo;Brazil;-3;-23,55;-46,64\r\n"
      "S\xC3\xA3o Tom\xC3\xA9;Sao Tome;0;0,34;6,73\r\nnot a place\r\n");
  std::vector<CityRow> places;
  ASSERT_TRUE(ReadCityList(list, &places));
  const std::vector<CitySearchEntry> index = BuildCitySearchIndex(places);
  // Row 2 of the file is Windows-1252 and row 3 is UTF-8, yet both match the same typed text; row
  // numbers follow the lines of the file.
  EXPECT_EQ(RowsFound(index, "s\xC3\xA3o"), (std::vector<int>{2, 3}));
  EXPECT_EQ(RowsFound(index, "tome"), (std::vector<int>{3}));
  EXPECT_EQ(index[1].city, "S\xC3\xA3o Paulo");

  const std::string empty = folder.Write("empty.csv", "");
  // `places` is read into again: had ReadCityList kept the earlier rows, "koln" would still match,
  // so this also checks that a read replaces its output. An empty file reads successfully, a file
  // that does not exist returns false, and an empty index finds nothing.
  ASSERT_TRUE(ReadCityList(empty, &places));
  EXPECT_TRUE(RowsFound(BuildCitySearchIndex(places), "koln").empty());
  EXPECT_FALSE(ReadCityList(folder.File("missing.csv"), &places));
  EXPECT_TRUE(RowsFound({}, "koln").empty());
}

}  // namespace
}  // namespace korvana
