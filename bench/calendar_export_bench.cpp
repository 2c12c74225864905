// A year of the calendar export written to a file, as the tray program's
// "Export to Calendar" does (iCalendar) and as korvana-cli writes the CSV
// table.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "central_europe_rules.h"
#include "reports/calendar_export.h"

namespace korvana {
namespace {

void BM_YearOfCalendarExportToFile(benchmark::State& state) {
  const auto format = static_cast<CalendarFormat>(state.range(0));
  CalcParams params;
  params.latitude = 5252;
  params.longitude = 1340;
  params.timeZone = 60;
  params.windowsDaylightSaving = 1;
  params.cityName = "Berlin";
  params.countryName = "Germany";
  const CentralEuropeRules rules;
  CalendarExportJob job;
  job.year = 2024;
  job.month = 1;
  job.months = 12;
  job.params = &params;
  job.systemZone = &rules;
  job.stampUnixSeconds = 1704067200;
  const std::string path =
      (std::filesystem::temp_directory_path() /
       (format == CalendarFormat::kICalendar ? "korvana-bench.ics" : "korvana-bench.csv"))
          .string();
  AstroState engine;
  for (auto _ : state) {
    if (!WriteCalendarExport(path, format, engine, job, nullptr)) state.SkipWithError("not written");
  }
  std::error_code ignored;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, ignored));
  std::filesystem::remove(path, ignored);
}
BENCHMARK(BM_YearOfCalendarExportToFile)
    ->Arg(static_cast<int>(CalendarFormat::kICalendar))
    ->Arg(static_cast<int>(CalendarFormat::kCsv))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvana
