/*
 * Provides the argument handling and output shared by the picture-writing commands.
 * ParseGraphicsArgs takes out --out, --sight-altitude and, when asked, --size. It passes the
 * remaining words to the shared parser with the location, settings and --time options, fills the
 * unset options from the settings, and requires one picture name and an output path.
 * StateForOptions then builds an engine state from the filled options. WriteOutputFile replaces
 * the target file with the encoded picture.
 */
#include "cli/graphics_cli.h"

#include <cstdio>
#include <ctime>
#include <ostream>

#include "cli/cli_settings.h"
#include "platform/file_replace.h"
#include "settings/decimal_text.h"

namespace korvana::cli {

namespace {

constexpr int kLargestSide = 16384;  // pixels

int MinutesNowOnLocalClock() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  // Returns minutes after midnight on the local clock: 14:05 gives 845.
  return local->tm_hour * 60 + local->tm_min;
}

// "WxH", each a whole number 1..kLargestSide; a number too large for any
// integer is refused, not wrapped.
bool ParseSize(const std::string& text, int* width, int* height) {
  // Splits the text at the first 'x'. "1024x768" gives 1024 and 768, while "x768" or "0x5" fail
  // the range 1..kLargestSide.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int32_t w = 0, h = 0;
  if (!ParseWholeNumber(std::string_view(text).substr(0, x), 1, kLargestSide, &w) ||
      !ParseWholeNumber(std::string_view(text).substr(x + 1), 1, kLargestSide, &h))
    return false;
  *width = w;
  *height = h;
  return true;
}

}  // namespace

bool ParseGraphicsArgs(const char* command, const Args& args, bool withSize, GraphicsArgs* parsed,
                       std::ostream& err) {
  // The options of this family are taken out first; the rest are the
  // location options every command shares.
  Args rest;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    const bool ours = word == "--out" || word == "--sight-altitude" || (withSize && word == "--size");
    if (!ours) {
      rest.push_back(word);
      continue;
    }
    // An option given as the last word has no value.
    if (i + 1 >= args.size()) {
      err << "korvana-cli " << command << ": option " << word << " needs a value\n";
      return false;
    }
    const std::string& value = args[++i];
    bool good = true;
    if (word == "--out") {
      parsed->outPath = value;
      // The path is stored before it is checked. An empty path is refused.
      good = !value.empty();
    } else if (word == "--size") {
      good = ParseSize(value, &parsed->width, &parsed->height);
    } else {
      int32_t metres = 0;
      // Sight altitude is limited to 0..32767 metres, so it fits the int16_t the graph casts it
      // to.
      good = ParseWholeNumber(value, 0, 32767, &metres);
      parsed->sightAltitude = metres;
    }
    if (!good) {
      err << "korvana-cli " << command << ": bad value for " << word << ": '" << value << "'\n";
      return false;
    }
  }
  std::set<std::string> allowed = kLocationOptions;
  allowed.insert(kSettingsOptions.begin(), kSettingsOptions.end());
  allowed.insert("time");
  std::string error;
  if (!ParseCliOptions(rest, allowed, &parsed->options, &error)) {
    err << "korvana-cli " << command << ": " << error << "\n";
    return false;
  }
  CliSettings resolved;
  // A status of 1 or 2 from settings is not kept. Callers see only false, and the message has
  // already been written.
  if (FillOptionsFromSettings(parsed->options, command, err, &resolved) != 0) return false;
  // Keeps the resolved params, including the zone name and flags, because the filled options hold
  // only one date's total offset.
  parsed->settings = resolved.params;
  if (parsed->options.positional.size() != 1) {
    err << "korvana-cli " << command << ": name one picture (try --help)\n";
    return false;
  }
  parsed->kind = parsed->options.positional.front();
  if (parsed->outPath.empty()) {
    err << "korvana-cli " << command << ": --out FILE is required\n";
    return false;
  }
  return true;
}

AstroState StateForOptions(const CliOptions& options) {
  // Fills in whatever is missing: today's date and the current local minute, location and zone 0,
  // angles of -18 and -17 degrees, and mode 4.
  const CivilDate date = options.date.value_or(TodayOnLocalClock());
  const int minutes = options.clockMinutes.value_or(MinutesNowOnLocalClock());
  AstroState state;
  SetLocation(state, static_cast<int16_t>(options.latitude.value_or(0)),
              static_cast<int16_t>(options.longitude.value_or(0)),
              static_cast<int16_t>(options.timeZone.value_or(0)));
  SetCalcParams(state, static_cast<int16_t>(options.fajrAngle.value_or(-1800)),
                static_cast<int16_t>(options.ishaAngle.value_or(-1700)),
                static_cast<int16_t>(options.mode.value_or(4)));
  SetDate(state, static_cast<int16_t>(date.day), static_cast<int16_t>(date.month),
          static_cast<int16_t>(date.year));
  // Splits the minute count back into a clock time: 845 gives 14:05.
  SetTime(state, static_cast<int16_t>(minutes / 60), static_cast<int16_t>(minutes % 60));
  return state;
}

bool WriteOutputFile(const char* command, const std::string& path,
                     const std::vector<uint8_t>& bytes, std::ostream& err) {
  // Whole or not at all: the picture goes to a new file beside the target,
  // which takes the target's place only when written; a failed write leaves
  // the user's file (or device) as it was.
  if (!ReplaceFileContents(path, std::string(bytes.begin(), bytes.end()))) {
    err << "korvana-cli " << command << ": cannot write " << path << "\n";
    return false;
  }
  return true;
}

}  // namespace korvana::cli
