// korvana-cli: the console front end. It shows what the engine and the file
// writers do, reading the same settings as the tray program.

#include <cstring>
#include <iostream>
#include <string>

#include "cli/commands.h"

namespace {

using korvana::cli::Args;

// Pairs a command word with its handler. Every handler takes the words after the command name and
// returns the process exit status.
struct Command {
  const char* name;
  int (*run)(const Args&, std::ostream&, std::ostream&);
};

// Searched in order by exact, case-sensitive name. A word that is not listed falls through to the
// unknown-command message.
const Command kCommands[] = {
    {"times", korvana::cli::RunTimesCommand},
    {"report", korvana::cli::RunReportCommand},
    {"now", korvana::cli::RunNowCommand},
    {"render", korvana::cli::RunRenderCommand},
    {"map", korvana::cli::RunMapCommand},
    {"graph", korvana::cli::RunGraphCommand},
    {"astro", korvana::cli::RunAstroCommand},
    {"hijri", korvana::cli::RunHijriCommand},
    {"nettime", korvana::cli::RunNetTimeCommand},
    {"export", korvana::cli::RunExportCommand},
    {"mp3towav", korvana::cli::RunMp3ToWavCommand},
};

// The full help text, printed to standard output for a bare call and for a help request. No
// command handler ever sees --help.
const char kHelp[] =
    "Usage: korvana-cli COMMAND [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  times    the ten timings of a day, one per line: NAME HH:MM\n"
    "  report month|year|holydays [--date D] [--out FILE]\n"
    "           writes the monthly timetable (with the sun and moon azimuth\n"
    "           tables), the yearly timetable or the holy days of the year of\n"
    "           --date, as the tray program writes them (CR LF, Windows-1252),\n"
    "           to FILE (default korvana.txt beside this program); prints the\n"
    "           file's path\n"
    "  now      the tray tip at --date and --time HH:MM (default: now), \"Time\n"
    "           remained to NAME =  H:MM\" (with the settings file's Show All\n"
    "           Remaining Times and Use Asr-II), then the progress bar as\n"
    "           PASSED/SPAN minutes of the day (FAJR to MAGHRIB) or night\n"
    "  render moon|earth|globe --out FILE\n"
    "           the moon with its phase, or the earth or globe with day and night,\n"
    "           at --date and --time (default: now), as a 24-bit BMP file\n"
    "  map prayer|qibla|declination --out FILE [--sight-altitude METRES]\n"
    "           an 800 x 400 world map as a 24-bit BMP file; the observer (--lat,\n"
    "           --lon) is the red pixel\n"
    "  graph angles|trajectories|annual --out FILE [--size WxH] [--sight-altitude M]\n"
    "           a drawing of the graph window (default 1024x768) as a 24-bit BMP\n"
    "           file; the annual graph uses --tz all year\n"
    "  astro    sun, qibla, compass drift and moon at a moment, as the Timing\n"
    "           dialog shows them: one row per line (label, value), then the\n"
    "           moon's visibility or eclipse line; --time HH:MM sets the local\n"
    "           clock time (default: now)\n"
    "  hijri [--ini FILE] [--calendar astronomical|umm-al-qura] [--adjust N]\n"
    "           the Hijri date of --date as DAY MONTH YEAR, then the holy day\n"
    "           or night the date carries, if any; the calendar and its\n"
    "           adjustment (whole days -2..2) default to the settings file's\n"
    "           Hijri Calendar and Hijri Adjustment (Astronomical, 0)\n"
    "  nettime [--set] [--ini FILE] [--port N]\n"
    "           asks the time servers of the INI file's \"Time Servers\" section and\n"
    "           prints the server's and this computer's time and the drift; --set\n"
    "           corrects the clock; --port asks plain hosts on another UDP port\n"
    "           than 37 (\"ntp:HOST[:PORT]\" hosts are asked with NTP, port 123)\n"
    "  export ics|csv [--date YYYY-MM] [--months N] [--out FILE]\n"
    "           the timetable of N months (default 12, at most 120) from the month\n"
    "           of --date (default: this month) as a calendar file: iCalendar\n"
    "           (prayers and sunrise as events, holy days as all-day events) or\n"
    "           CSV (one row per day); FILE defaults to korvana.ics or korvana.csv\n"
    "           beside this program; prints the file's path\n"
    "  mp3towav IN.mp3 OUT.wav\n"
    "           wraps an MP3 file into a WAV file the system's sound player plays\n"
    "\n"
    "Location and calculation options:\n"
    "  --lat DEG          latitude in decimal degrees, north positive (default 0)\n"
    "  --lon DEG          longitude in decimal degrees, east positive (default 0)\n"
    "  --tz HOURS         hours east of UTC, daylight saving included, e.g. 3 or -4.5\n"
    "                     (default 0)\n"
    "  --date YYYY-MM-DD  the date, 1901..2099 (default: today)\n"
    "  --mode N           calculation mode 0..5 (default 4):\n"
    "                       0 = Pure Astronomical\n"
    "                       1 = Safety margin added\n"
    "                       2 = 1 + Shortest day/night is 3 hours\n"
    "                       3 = 1 + 2 + Latest Isha at 1/2 of night\n"
    "                       4 = 1 + 2 + Latest Isha at 1/3 of night\n"
    "                       5 = 1 + 2 + Isha depends on sunset (sunset + isha margin)\n"
    "  --fajr-angle DEG   sun altitude that defines FAJR (default -18)\n"
    "  --isha-angle DEG   sun altitude that defines ISHA (default -17)\n"
    "  --method TAG       an authority's method: its angles, mode and margins (and Asr\n"
    "                     convention), before --mode and the angles override them:\n"
    "                     mwl, isna, egypt, umm-al-qura, karachi, diyanet, jakim,\n"
    "                     kemenag, muis, kuwait, qatar, gulf, custom\n"
    "\n"
    "Settings (times, report, export, now, astro, render, map, graph): the defaults\n"
    "are those of the settings file, whose location, zone, daylight saving,\n"
    "margins (times, report, now), angles and mode are taken first; a place of\n"
    "the city list replaces the location (and, when its row names its time zone,\n"
    "brings that zone's standard time and daylight saving of each date); then the\n"
    "options above override both for the run (--tz also replaces the daylight\n"
    "saving):\n"
    "  --ini FILE         the settings file (default korvana.ini beside this program)\n"
    "  --city NAME        the place of that name in the city list (any case); when\n"
    "                     several places share it they are listed (exit status 2)\n"
    "  --city-row N       row N of the city list (beyond its end: the last row)\n"
    "  --city-list FILE   the city list (default korvana.csv beside this program)\n"
    "\n"
    "  --help             this text\n"
    "\n"
    "Exit status: 0 done, 1 the command failed, 2 bad usage.\n";

}  // namespace

int main(int argc, char** argv) {
  // Handles a call with no command, or with a help word in first position. -h and help are
  // recognised only there.
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
      std::strcmp(argv[1], "help") == 0) {
    std::cout << kHelp;
    // A bare call prints the same help but is bad usage, status 2. An explicit request for help
    // succeeds with 0.
    return argc < 2 ? 2 : 0;
  }
  const std::string name = argv[1];
  // args drops the program name and the command word: "korvana-cli times --lat 21.42" gives two
  // words, "--lat" and "21.42".
  Args args(argv + 2, argv + argc);
  // --help anywhere after the command wins over running it, so "korvana-cli graph angles --help"
  // prints the general text with status 0. -h in that position is passed through to the handler.
  for (const std::string& arg : args) {
    if (arg == "--help") {
      std::cout << kHelp;
      return 0;
    }
  }
  for (const Command& command : kCommands) {
    // Results go to standard output and problems to standard error. The handler's return value
    // becomes the exit status unchanged.
    if (name == command.name) return command.run(args, std::cout, std::cerr);
  }
  // An unknown command is bad usage, status 2, and is reported without printing the help text.
  std::cerr << "korvana-cli: unknown command '" << name << "' (try --help)\n";
  return 2;
}
