/*
 * Folds place names and typed text into one comparable form, then searches the city list with it.
 * Each name is first trimmed and made valid UTF-8, then decoded one code point at a time. ASCII
 * letters are lower-cased, Latin-1 and Latin Extended letters are replaced by the base letters of
 * the two tables, and any other bytes are copied unchanged. BuildCitySearchIndex folds every row
 * once, and SearchCities folds only the typed text and ranks the index entries by where the folded
 * city contains it.
 */
#include "settings/city_search.h"

#include <array>

#include "settings/text_encoding.h"

namespace korvana {
namespace {

// Base letters of U+00C0..U+00FF; "" keeps the character (× and ÷).
constexpr std::array<const char*, 64> kLatin1Letters = {
    "a", "a", "a", "a", "a",  "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o",  "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
    "a", "a", "a", "a", "a",  "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o",  "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};

// Base letters of Latin Extended-A, U+0100..U+017F, by ranges of code points.
struct LetterRange {
  char32_t first;
  char32_t last;
  const char* base;
};
// BaseLetters scans these ranges in order, so a code point takes the first range that holds it;
// the last two ranges lie beyond U+017F and cover U+0218..U+021B.
constexpr LetterRange kExtendedA[] = {
    {0x100, 0x105, "a"},  {0x106, 0x10D, "c"}, {0x10E, 0x111, "d"}, {0x112, 0x11B, "e"},
    {0x11C, 0x123, "g"},  {0x124, 0x127, "h"}, {0x128, 0x131, "i"}, {0x132, 0x133, "ij"},
    {0x134, 0x135, "j"},  {0x136, 0x138, "k"}, {0x139, 0x142, "l"}, {0x143, 0x14B, "n"},
    {0x14C, 0x151, "o"},  {0x152, 0x153, "oe"}, {0x154, 0x159, "r"}, {0x15A, 0x161, "s"},
    {0x162, 0x167, "t"},  {0x168, 0x173, "u"}, {0x174, 0x175, "w"}, {0x176, 0x178, "y"},
    {0x179, 0x17E, "z"},  {0x17F, 0x17F, "s"}, {0x218, 0x219, "s"}, {0x21A, 0x21B, "t"}};

// The code point starting at `at` of valid UTF-8 text, and its length.
char32_t DecodeAt(std::string_view text, size_t at, size_t* length) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  // An ASCII lead byte, or any byte with nothing after it, stands alone: its own value is returned
  // with length 1.
  if (lead < 0x80 || at + 1 >= text.size()) {
    *length = 1;
    return lead;
  }
  // Two-byte form: "é" is C3 A9, giving (0x03 << 6) | 0x29 = U+00E9, whose table entry is "e".
  if (lead < 0xE0) {
    *length = 2;
    return (char32_t{lead} & 0x1F) << 6 | (byte(1) & 0x3F);
  }
  if (lead < 0xF0 && at + 2 < text.size()) {
    *length = 3;
    return (char32_t{lead} & 0x0F) << 12 | (char32_t{byte(1)} & 0x3F) << 6 | (byte(2) & 0x3F);
  }
  *length = lead < 0xF0 ? 1 : 4;  // beyond Latin: kept byte for byte
  // 0xFFFF has no base letters, so FoldForSearch copies these `length` bytes unchanged.
  return 0xFFFF;
}

// Latin-1 code points index the array directly (U+00DF gives kLatin1Letters[31], "ss"); others
// take a linear scan of the ranges; "" means no replacement.
const char* BaseLetters(char32_t c) {
  if (c >= 0xC0 && c <= 0xFF) return kLatin1Letters[c - 0xC0];
  for (const LetterRange& range : kExtendedA)
    if (c >= range.first && c <= range.last) return range.base;
  return "";
}

// A name cut to its 15 bytes may end inside a UTF-8 character; dropping the
// broken tail keeps the rest from being taken as Windows-1252.
std::string NameAsUtf8(std::string_view name) {
  // Tries dropping one, then two, then three trailing bytes, but only while the full name is not
  // UTF-8 and at least one byte would remain. A cut is accepted only when the rest is valid and
  // the first dropped byte is a lead byte of 0xC0 or above; a name ending in a lone C3 loses just
  // that byte.
  for (size_t drop = 1; drop <= 3 && !IsUtf8(name) && drop < name.size(); ++drop) {
    const std::string_view shorter = name.substr(0, name.size() - drop);
    if (IsUtf8(shorter) && static_cast<unsigned char>(name[shorter.size()]) >= 0xC0)
      return std::string(shorter);
  }
  // Input that is already valid, or that no cut repairs, goes to TextAsUtf8 whole.
  return TextAsUtf8(name);
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string FoldForSearch(std::string_view text) {
  const std::string utf8 = NameAsUtf8(TrimBlanks(text));
  std::string folded;
  folded.reserve(utf8.size());
  // Each pass consumes one code point; the ASCII branch changes only A..Z, so digits and
  // punctuation pass as they are.
  for (size_t at = 0; at < utf8.size();) {
    size_t length = 1;
    const char32_t c = DecodeAt(utf8, at, &length);
    const char* base = c >= 0x80 ? BaseLetters(c) : "";
    if (c < 0x80) {
      folded += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    } else if (*base != '\0') {
      folded += base;
    } else {
      folded.append(utf8, at, length);
    }
    at += length;
  }
  return folded;
}

// Each entry keeps the trimmed UTF-8 names for display beside their folded forms, so a search
// never folds a row again.
std::vector<CitySearchEntry> BuildCitySearchIndex(const std::vector<CityRow>& places) {
  std::vector<CitySearchEntry> index;
  index.reserve(places.size());
  for (const CityRow& place : places) {
    CitySearchEntry entry;
    entry.row = place.row;
    entry.city = NameAsUtf8(TrimBlanks(place.cityName));
    entry.country = NameAsUtf8(TrimBlanks(place.countryName));
    entry.foldedCity = FoldForSearch(entry.city);
    entry.foldedCountry = FoldForSearch(entry.country);
    index.push_back(std::move(entry));
  }
  return index;
}

std::vector<const CitySearchEntry*> SearchCities(const std::vector<CitySearchEntry>& index,
                                                 std::string_view typed, size_t limit) {
  // Folding comes before the split, so case and accents on both sides are already settled: "Sao
  // Paulo, BR" gives city "sao paulo" and country "br".
  const std::string folded = FoldForSearch(typed);
  std::string_view city = folded;
  std::string_view country;
  if (const size_t comma = folded.find(','); comma != std::string::npos) {
    city = TrimBlanks(city.substr(0, comma));
    country = TrimBlanks(std::string_view(folded).substr(comma + 1));
  }
  std::vector<const CitySearchEntry*> groups[3];  // whole name, start, elsewhere
  // A text that is empty, or only a comma and blanks before it, finds nothing. Without a comma
  // `country` stays empty, and StartsWith with an empty prefix accepts every entry.
  if (city.empty()) return {};
  for (const CitySearchEntry& entry : index) {
    if (!StartsWith(entry.foldedCountry, country)) continue;
    const size_t at = entry.foldedCity.find(city);
    if (at == std::string::npos) continue;
    // find has already matched, so equal sizes mean the folded names are equal; otherwise position
    // 0 means the name starts with the text.
    const int group = entry.foldedCity.size() == city.size() ? 0 : at == 0 ? 1 : 2;
    // The first group fills the list before the others are looked at.
    if (groups[0].size() >= limit) break;
    groups[group].push_back(&entry);
  }
  // Groups are joined in rank order and cut at `limit`; the pointers refer into `index`, which
  // must stay alive and unchanged while they are used.
  std::vector<const CitySearchEntry*> found;
  for (const auto& group : groups)
    for (const CitySearchEntry* entry : group)
      if (found.size() < limit) found.push_back(entry);
  return found;
}

}  // namespace korvana
