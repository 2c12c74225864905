// The yearly timetable report, formatted and written to a file, as the tray
// program's "Yearly Prayer Times" does; and the holy days of a year.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "central_europe_rules.h"
#include "reports/holy_days_report.h"
#include "reports/timetable_report.h"

namespace korvana {
namespace {

// Every benchmark here writes this same path in the temporary directory and removes it after its
// timed loop.
std::string ReportPath() {
  return (std::filesystem::temp_directory_path() / "korvana-bench-report.txt").string();
}

// Its argument, reported as system_rules, goes into windowsDaylightSaving, so the same Istanbul
// year is timed with it at 0 and at 1, with the Central European rules as the PC's zone.
void BM_YearlyReportToFile(benchmark::State& state) {
  CalcParams params;
  params.latitude = 4101;
  params.longitude = 2897;
  params.timeZone = 60;
  params.windowsDaylightSaving = static_cast<int>(state.range(0));
  params.cityName = "Istanbul";
  params.countryName = "Turkey";
  const CentralEuropeRules rules;
  TimetableReportJob job;
  job.yearly = true;
  job.year = 2014;
  job.month = 1;
  // The job holds only the addresses of params and rules, which stay valid because both live until
  // this function returns.
  job.params = &params;
  job.systemZone = &rules;
  const std::string path = ReportPath();
  AstroState engine;
  for (auto _ : state) {
    if (!WriteTimetableReport(path, engine, job, nullptr)) state.SkipWithError("not written");
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_YearlyReportToFile)->Arg(0)->Arg(1)->ArgName("system_rules")->Unit(benchmark::kMillisecond);

// A single month, June 2014, at a fixed 180-minute zone, with windowsDaylightSaving and yearly
// left at their defaults.
void BM_MonthlyReportToFile(benchmark::State& state) {
  CalcParams params;
  params.latitude = 4101;
  params.longitude = 2897;
  params.timeZone = 180;
  const CentralEuropeRules rules;
  TimetableReportJob job;
  job.year = 2014;
  job.month = 6;
  job.params = &params;
  job.systemZone = &rules;
  const std::string path = ReportPath();
  AstroState engine;
  for (auto _ : state) {
    if (!WriteTimetableReport(path, engine, job, nullptr)) state.SkipWithError("not written");
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_MonthlyReportToFile)->Unit(benchmark::kMillisecond);

// The holy days report takes only the engine and the year, no place.
void BM_HolyDaysReportToFile(benchmark::State& state) {
  const std::string path = ReportPath();
  AstroState engine;
  for (auto _ : state) {
    if (!WriteHolyDaysReport(path, engine, 2014, nullptr)) state.SkipWithError("not written");
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_HolyDaysReportToFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvana
