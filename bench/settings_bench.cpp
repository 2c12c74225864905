// Reading the settings file: one key from a file of 1 MB whose lines end in
// CR only, and the whole load a console command such as `times` makes
// (both sections, 45 keys) from files of 1 and 10 MB, against reading the
// file's bytes alone.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/cli_settings.h"
#include "platform/file_replace.h"
#include "settings/city_list.h"
#include "settings/city_search.h"
#include "settings/ini_file.h"

namespace korvana {
namespace {

// A settings file of about `bytes` bytes: the two sections with their keys
// at the end, behind filler lines, every line ended by `lineEnd`.
std::string LargeIni(size_t bytes, const std::string& lineEnd, const std::string& filler) {
  std::string text = "[Filler]" + lineEnd;
  while (text.size() < bytes) text += filler + lineEnd;
  text += "[Calculation Parameters]" + lineEnd + "Latitude=4101" + lineEnd + "Longitude=2897" +
          lineEnd + "Time Zone=180" + lineEnd + "[Options]" + lineEnd + "Remind=Yes" + lineEnd;
  return text;
}

std::string WriteBenchFile(const std::string& name, const std::string& bytes) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// state.range(0): size in MB; range(1): 1 for CR-only empty lines, 0 for
// CR LF key lines.
std::string BenchIni(const benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0)) << 20;
  const bool crOnly = state.range(1) != 0;
  std::ostringstream name;
  name << "korvana-bench-" << state.range(0) << (crOnly ? "-cr" : "-crlf") << ".ini";
  return WriteBenchFile(name.str(), crOnly ? LargeIni(bytes, "\r", "")
                                           : LargeIni(bytes, "\r\n", "Filler Key=some value"));
}

void BM_ReadOneKey(benchmark::State& state) {
  const std::string path = BenchIni(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(PortableReadIniInt(path, "Calculation Parameters", "Latitude", 0));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_ReadOneKey)->Args({1, 1})->Args({1, 0})->Unit(benchmark::kMillisecond);

void BM_CommandSettingsLoad(benchmark::State& state) {
  const std::string path = BenchIni(state);
  cli::CliOptions options;
  options.iniPath = path;
  std::ostringstream err;
  for (auto _ : state) {
    cli::CliSettings settings;
    if (cli::ResolveCliSettings(options, "times", &settings, err) != 0) state.SkipWithError("load");
    benchmark::DoNotOptimize(settings.params.latitude);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_CommandSettingsLoad)
    ->Args({1, 1})->Args({10, 1})->Args({10, 0})->Unit(benchmark::kMillisecond);

void BM_ReadTheFileOnly(benchmark::State& state) {
  const std::string path = BenchIni(state);
  for (auto _ : state) {
    std::string bytes;
    benchmark::DoNotOptimize(ReadWholeFile(path, &bytes));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_ReadTheFileOnly)->Args({1, 1})->Args({10, 1})->Args({10, 0})->Unit(benchmark::kMillisecond);

// The city search over the whole shipped list (about 7,000 places), per
// keystroke: a text that matches almost every name, one that matches a few,
// and one that matches none (every name compared). The goal is at most 2 ms.
const std::vector<CitySearchEntry>& ShippedCityIndex() {
  static const std::vector<CitySearchEntry> index = [] {
    std::vector<CityRow> places;
    ReadCityList(KORVANA_DATA_DIR "/korvana.csv", &places);
    return BuildCitySearchIndex(places);
  }();
  return index;
}

void BM_CitySearchKeystroke(benchmark::State& state) {
  static const char* const kTyped[] = {"a", "istan", "zzq"};
  const char* typed = kTyped[state.range(0)];
  const std::vector<CitySearchEntry>& index = ShippedCityIndex();
  if (index.size() < 6000) state.SkipWithError("the shipped city list was not found");
  for (auto _ : state) benchmark::DoNotOptimize(SearchCities(index, typed));
  state.SetLabel(typed);
}
BENCHMARK(BM_CitySearchKeystroke)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Reading and folding the list, once each time the search window opens.
void BM_CitySearchIndex(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<CityRow> places;
    ReadCityList(KORVANA_DATA_DIR "/korvana.csv", &places);
    benchmark::DoNotOptimize(BuildCitySearchIndex(places));
  }
}
BENCHMARK(BM_CitySearchIndex)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvana
