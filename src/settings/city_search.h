#pragma once
// Finding a place of the city list by a part of its name, as the user types
// it: letters compare without regard to case or accents (both ways: "köln"
// finds "Koln", "Sao Paulo" finds "São Paulo"), and the best matches come
// first. Rows and typed text may be UTF-8 or single-byte Windows-1252.

#include <string>
#include <string_view>
#include <vector>

#include "settings/city_list.h"

namespace korvana {

// The text as the search compares it: UTF-8 or Windows-1252 taken as
// UTF-8, Latin letters lower-cased and stripped of their accents ("Ö" and
// "ö" become "o", "ß" "ss", "Æ" "ae", "ı" and "İ" "i"), blanks at either end
// dropped; other characters stay as they are.
std::string FoldForSearch(std::string_view text);

// One place as the search keeps it.
struct CitySearchEntry {
  int row = 0;              // line of the list, 1-based
  std::string city;         // as UTF-8, for display
  std::string country;      // as UTF-8, for display
  std::string foldedCity;   // FoldForSearch(city)
  std::string foldedCountry;
};

// The places of the list, folded once so that each keystroke only compares.
std::vector<CitySearchEntry> BuildCitySearchIndex(const std::vector<CityRow>& places);

inline constexpr size_t kMaxCityMatches = 50;

// The places whose city name contains the typed text, at most `limit`:
// first the names equal to it, then those that start with it, then the
// rest, each group in the list's order. A typed "city, country" also asks
// that the country start with the part after the comma. Nothing for an
// empty text.
std::vector<const CitySearchEntry*> SearchCities(const std::vector<CitySearchEntry>& index,
                                                 std::string_view typed,
                                                 size_t limit = kMaxCityMatches);

}  // namespace korvana
