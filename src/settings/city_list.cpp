#include "settings/city_list.h"

#include <cstdlib>
#include <functional>
#include <utility>

#include "platform/file_replace.h"
#include "settings/decimal_text.h"
#include "settings/text_encoding.h"

namespace korvana {
namespace {

constexpr size_t kNameChars = kNameBytes - 1;
constexpr int kMaxLatitude = 9000;      // hundredths of a degree
constexpr int kMaxLongitude = 18000;    // hundredths of a degree
constexpr int kMaxZoneMinutes = 14 * 60;  // the earth's zones reach UTC+14

// Cuts text handed over in pieces into the list's lines and calls
// `visit(rowNumber, line)` for each, the line cut to kCityListLineChars and
// without its line break (CR LF, LF or a lone CR); `visit` returns false to
// stop. Only the line being read is held.
class LineSplitter {
 public:
  explicit LineSplitter(std::function<bool(int, std::string_view)> visit)
      : visit_(std::move(visit)) {}

  // False once `visit` asked to stop.
  bool Add(std::string_view text) {
    for (const char c : text) {
      if (stopped_) return false;
      if (afterCr_ && c == '\n') {
        afterCr_ = false;
        continue;
      }
      afterCr_ = c == '\r';
      if (c == '\r' || c == '\n') {
        Emit();
      } else {
        started_ = true;
        if (line_.size() < kCityListLineChars) line_ += c;
      }
    }
    return !stopped_;
  }
  // The last line, when it has no line break.
  void Finish() {
    if (started_ && !stopped_) Emit();
  }

 private:
  void Emit() {
    stopped_ = !visit_(++row_, line_);
    line_.clear();
    started_ = false;
  }
  std::function<bool(int, std::string_view)> visit_;
  std::string line_;
  int row_ = 0;
  bool afterCr_ = false, started_ = false, stopped_ = false;
};

// Calls `visit(rowNumber, line)` for each line of the list file as
// LineSplitter does, reading it a block at a time: a list saved as UTF-8 or
// UTF-16 with a byte-order mark reads like a plain one, as UTF-8. False when
// the list cannot be read.
bool ForEachListLine(const std::string& listPath,
                     const std::function<bool(int, std::string_view)>& visit) {
  LineSplitter lines(visit);
  std::string pending;  // bytes not yet decoded: the mark's, or half a UTF-16 character
  std::string mark;     // the byte-order mark once known; empty for plain text
  bool known = false;
  auto feed = [&](bool last) {
    if (!known) {
      if (pending.size() < 3 && !last) return true;
      std::string text;
      const TextEncoding encoding = DecodeText(pending.substr(0, 3), &text);
      mark = encoding == TextEncoding::kUtf8Bom   ? pending.substr(0, 3)
             : encoding == TextEncoding::kBytes ? std::string()
                                                  : pending.substr(0, 2);
      pending.erase(0, mark.size());
      known = true;
    }
    if (mark.size() != 2) {  // UTF-8 or plain bytes pass as they are
      const bool more = lines.Add(pending);
      pending.clear();
      return more;
    }
    // UTF-16: whole code units, and a high surrogate waits for its partner.
    size_t whole = pending.size() & ~static_cast<size_t>(1);
    if (!last && whole >= 2) {
      const bool bigEndian = mark == "\xFE\xFF";
      const auto high = static_cast<unsigned char>(pending[whole - (bigEndian ? 2 : 1)]);
      if (high >= 0xD8 && high <= 0xDB) whole -= 2;
    }
    if (last) whole = pending.size();  // DecodeText drops an odd last byte
    std::string text;
    DecodeText(mark + pending.substr(0, whole), &text);
    pending.erase(0, whole);
    return lines.Add(text);
  };
  const FileReadResult read = ReadFileBlocks(listPath, [&](const char* bytes, size_t size) {
    pending.append(bytes, size);
    return feed(false);
  });
  if (read != FileReadResult::kRead) return false;
  if (feed(true)) lines.Finish();
  return true;
}

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool IsZoneName(std::string_view text) {
  if (text.size() >= kZoneNameBytes || text.find('/') == std::string_view::npos) return false;
  for (char c : text) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit && c != '/' && c != '_' && c != '-' && c != '+') return false;
  }
  return true;
}

// The name asked for, blanks around it dropped; a name typed in full also
// finds the place whose name the list cut.
std::string WantedName(std::string_view name) {
  const std::string_view wanted = TrimBlanks(name);
  const std::string cut = CutToCharacters(wanted, kNameChars);
  return std::string(cut.size() < wanted.size() ? TrimBlanks(cut) : wanted);
}

bool SameName(std::string_view cityName, std::string_view wanted) {
  const std::string_view city = TrimBlanks(cityName);
  if (city.size() != wanted.size()) return false;
  for (size_t i = 0; i < city.size(); ++i)
    if (FoldCase(city[i]) != FoldCase(wanted[i])) return false;
  return true;
}

}  // namespace

bool ParseCityListLine(std::string_view line, CityRow* place) {
  std::string text(line);
  for (char& c : text)
    if (c == ',') c = '.';
  std::vector<std::string_view> fields;
  const std::string_view all(text);
  size_t start = 0;
  while (start <= all.size() && fields.size() < 6) {
    size_t stop = all.find(';', start);
    if (stop == std::string_view::npos) stop = all.size();
    if (stop > start) fields.push_back(all.substr(start, stop - start));
    start = stop + 1;
  }
  if (fields.size() < 5) return false;
  const int timeZone = LeadingDecimalUnits(fields[2], 60);
  const int latitude = LeadingDecimalUnits(fields[3], 100);
  const int longitude = LeadingDecimalUnits(fields[4], 100);
  if (std::abs(timeZone) > kMaxZoneMinutes || std::abs(latitude) > kMaxLatitude ||
      std::abs(longitude) > kMaxLongitude)
    return false;
  place->cityName = CutToCharacters(fields[0], kNameChars);
  place->countryName = CutToCharacters(fields[1], kNameChars);
  place->timeZone = timeZone;
  place->latitude = latitude;
  place->longitude = longitude;
  place->timeZoneName.clear();
  if (fields.size() > 5 && IsZoneName(TrimBlanks(fields[5])))
    place->timeZoneName = std::string(TrimBlanks(fields[5]));
  return true;
}

CityRowResult ReadCityListRow(const std::string& listPath, CalcParams& params) {
  const int wanted = params.cityNumber < 1 ? 1 : params.cityNumber;
  std::string last;
  bool any = false;
  const bool read = ForEachListLine(listPath, [&](int row, std::string_view line) {
    last = std::string(line);
    any = true;
    return row < wanted;
  });
  if (!read) return CityRowResult::kNoList;
  CityRow place;
  if (!any || !ParseCityListLine(last, &place)) return CityRowResult::kNotAPlace;
  params.cityName = place.cityName;
  params.countryName = place.countryName;
  params.timeZone = place.timeZone;
  params.latitude = place.latitude;
  params.longitude = place.longitude;
  params.timeZoneName = place.timeZoneName;
  return CityRowResult::kRead;
}

void ProposeZoneSettings(CalcParams& params, bool hostZoneIsThePlaces) {
  if (params.timeZoneName.empty()) return;
  params.windowsTimeZone = hostZoneIsThePlaces ? 1 : 0;
  params.windowsDaylightSaving = hostZoneIsThePlaces ? 1 : 0;
  params.daylightSaving = 1;
}

bool ReadCityList(const std::string& listPath, std::vector<CityRow>* places) {
  places->clear();
  return ForEachListLine(listPath, [&](int row, std::string_view line) {
    CityRow place;
    if (ParseCityListLine(line, &place)) {
      place.row = row;
      places->push_back(std::move(place));
    }
    return true;
  });
}

bool FindCitiesInList(const std::string& listPath, std::string_view name,
                      std::vector<CityRow>* found) {
  found->clear();
  const std::string wanted = WantedName(name);
  return ForEachListLine(listPath, [&](int row, std::string_view line) {
    CityRow place;
    if (ParseCityListLine(line, &place) && SameName(place.cityName, wanted)) {
      place.row = row;
      found->push_back(std::move(place));
    }
    return true;
  });
}

std::vector<CityRow> FindCities(const std::vector<CityRow>& places, std::string_view name) {
  const std::string wanted = WantedName(name);
  std::vector<CityRow> found;
  for (const CityRow& place : places)
    if (SameName(place.cityName, wanted)) found.push_back(place);
  return found;
}

}  // namespace korvana
