// korvana-cli export: its options, its errors and the files it writes.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "cli/commands.h"
#include "temp_folder.h"

namespace korvana::cli {
namespace {

using korvana::testing::ReadBytes;
using korvana::testing::TempFolder;

// Exit status and captured text of one export run.
struct Result {
  int status;
  std::string out, err;
};

// Calls RunExportCommand directly with string streams, so the path it prints and its error
// messages can be compared exactly.
Result RunExport(const Args& args) {
  std::ostringstream out, err;
  const int status = RunExportCommand(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(CliExport, WritesTheFileAndPrintsItsPath) {
  TempFolder folder;
  const std::string ics = folder.File("k.ics"), csv = folder.File("k.csv");
  Result r = RunExport({"ics", "--lat", "41.01", "--lon", "28.97", "--tz", "3", "--date",
                        "2014-06", "--months", "1", "--out", ics});
  ASSERT_EQ(r.status, 0) << r.err;
  // On success the only standard output is the written path and a newline, so the path can be used
  // by a script.
  EXPECT_EQ(r.out, ics + "\n");
  const std::string calendar = ReadBytes(ics);
  EXPECT_EQ(calendar.substr(0, 17), "BEGIN:VCALENDAR\r\n");
  // A day of the month, named by date, kind and the calendar: FNV-1a of the
  // names "??? / ???" (no settings file beside the tests), worked out apart.
  EXPECT_NE(calendar.find("UID:20140621-fajr-16426312@korvana.org\r\n"), std::string::npos);
  // With --months 1 starting in June, no July entry may appear.
  EXPECT_EQ(calendar.find("UID:20140701-"), std::string::npos);  // one month only

  // February 2016 is a leap month: its 29th must be written and no March row may follow.
  r = RunExport({"csv", "--lat", "41.01", "--lon", "28.97", "--tz", "3", "--date", "2016-02",
                 "--months", "1", "--out", csv});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string table = ReadBytes(csv);
  // The first line, up to the first CRLF, is the column header in this fixed order.
  EXPECT_EQ(table.substr(0, table.find("\r\n")),
            "DATE,FAJR,SUNRISE,ISHRAQ,MID-DAY,ZUHR,ASR-I,ASR-II,FADING,MAGHRIB,ISHA,HOLY DAY,HELD");
  EXPECT_NE(table.find("\r\n2016-02-29,"), std::string::npos);
  EXPECT_EQ(table.find("2016-03-01"), std::string::npos);
}

// Each case must give status 2, exactly this one message and nothing on standard output. --date
// takes only year and month, in digits; a year before 1901 and month 13 are refused; --months runs
// from 1 to 120, and a missing value is reported as empty quotes.
TEST(CliExport, BadUsage) {
  struct Case {
    const char* name;
    Args args;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"no_format", {"--date", "2014-06"}, 2, "korvana-cli export: say which format: ics or csv\n"},
      {"unknown_format", {"txt"}, 2, "korvana-cli export: say which format: ics or csv\n"},
      {"full_date", {"ics", "--date", "2014-06-01"}, 2,
       "korvana-cli export: bad value for --date: '2014-06-01'\n"},
      {"month_13", {"ics", "--date", "2014-13"}, 2,
       "korvana-cli export: bad value for --date: '2014-13'\n"},
      {"before_1901", {"ics", "--date", "1900-12"}, 2,
       "korvana-cli export: bad value for --date: '1900-12'\n"},
      {"no_months", {"ics", "--months", "0"}, 2,
       "korvana-cli export: bad value for --months: '0'\n"},
      {"too_many_months", {"ics", "--months", "121"}, 2,
       "korvana-cli export: bad value for --months: '121'\n"},
      {"months_missing_value", {"ics", "--months"}, 2,
       "korvana-cli export: bad value for --months: ''\n"},
      // Digits only: a sign or a blank is no part of a month or a count.
      {"month_with_a_blank", {"ics", "--date", "2024- 1"}, 2,
       "korvana-cli export: bad value for --date: '2024- 1'\n"},
      {"year_with_a_sign", {"ics", "--date", "+202-01"}, 2,
       "korvana-cli export: bad value for --date: '+202-01'\n"},
      {"months_with_a_sign", {"ics", "--months", "+3"}, 2,
       "korvana-cli export: bad value for --months: '+3'\n"},
      {"months_with_a_blank", {"ics", "--months", " 3"}, 2,
       "korvana-cli export: bad value for --months: ' 3'\n"},
  };
  for (const Case& c : cases) {
    const Result r = RunExport(c.args);
    EXPECT_EQ(r.status, c.status) << c.name;
    EXPECT_EQ(r.err, c.message) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
  }
  TempFolder folder;
  // The subfolder does not exist, so the write fails: status 1, an I/O failure kept apart from the
  // usage errors' status 2.
  const Result r = RunExport({"ics", "--tz", "0", "--out", folder.File("missing/k.ics")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "korvana-cli export: cannot write the calendar file '" +
                       folder.File("missing/k.ics") + "'\n");
}

}  // namespace
}  // namespace korvana::cli
