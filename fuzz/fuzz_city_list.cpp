// libFuzzer target: the city list's row reader on any line, and the list
// reader on any file (line ends of every kind, byte-order marks, UTF-16).
// A place read always lies on the earth and has names the program can keep.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "settings/city_list.h"
#include "settings/text_encoding.h"

namespace {

void CheckPlace(const korvana::CityRow& place) {
  if (place.latitude < -9000 || place.latitude > 9000) std::abort();
  if (place.longitude < -18000 || place.longitude > 18000) std::abort();
  if (place.timeZone < -14 * 60 || place.timeZone > 14 * 60) std::abort();
  // Names of at most 15 letters, never a letter cut.
  if (korvana::CutToCharacters(place.cityName, 15) != place.cityName ||
      korvana::CutToCharacters(place.countryName, 15) != place.countryName) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  korvana::CityRow place;
  if (korvana::ParseCityListLine(bytes.substr(0, korvana::kCityListLineChars), &place))
    CheckPlace(place);

  static const std::string path = "/tmp/korvana-fuzz-city-list-" + std::to_string(getpid());
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  std::vector<korvana::CityRow> places;
  if (!korvana::ReadCityList(path, &places)) std::abort();
  int previousRow = 0;
  for (const korvana::CityRow& p : places) {
    CheckPlace(p);
    if (p.row <= previousRow) std::abort();
    previousRow = p.row;
  }
  // Row N of the list is the N-th place's row when that row holds a place.
  for (const korvana::CityRow& p : places) {
    korvana::CalcParams params;
    params.cityNumber = p.row;
    if (korvana::ReadCityListRow(path, params) != korvana::CityRowResult::kRead) std::abort();
    if (params.latitude != p.latitude || params.cityName != p.cityName) std::abort();
  }
  // The list read line by line finds what the whole list finds.
  if (!places.empty()) {
    std::vector<korvana::CityRow> found;
    if (!korvana::FindCitiesInList(path, places.front().cityName, &found)) std::abort();
    const std::vector<korvana::CityRow> expected =
        korvana::FindCities(places, places.front().cityName);
    if (found.size() != expected.size()) std::abort();
    for (size_t i = 0; i < found.size(); ++i)
      if (found[i].row != expected[i].row) std::abort();
  }
  std::remove(path.c_str());
  return 0;
}
