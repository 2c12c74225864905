/*
 * Runs the render, map and graph commands end to end through their entry points and checks the BMP
 * files they write. It checks the decoded size, byte equality with BuildPicture, that the annual
 * graph is the same whichever date is named, and the status and error text for bad usage. On POSIX
 * it also checks that a failed write leaves a device target in place. Each command takes the
 * argument list plus out and err streams and returns 0, 2 for usage errors or 1 for write
 * failures. ImageMagick's identify is an extra size check when installed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#endif

#include "cli/commands.h"
#include "graphics/bmp_file.h"
#include "graphics/picture.h"
#include "temp_folder.h"

namespace korvana::cli {
namespace {

using Command = int (*)(const Args&, std::ostream&, std::ostream&);

// The command-line form of the moment the byte test rebuilds by hand: latitude 41.01 becomes 4101,
// and zone 3 hours becomes 180 minutes.
const Args kIstanbulAt15 = {"--lat",  "41.01",      "--lon",  "28.97", "--tz",
                            "3",      "--date",     "2014-06-21", "--time", "15:00"};

// Takes the list by value, so the shared kIstanbulAt15 is never altered by appending.
Args With(Args args, std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty vector, which then fails DecodeBmp24 or the
  // emptiness check.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// ImageMagick's idea of a picture's size, "W H", or empty when identify is
// not on this machine.
std::string IdentifySize(const std::string& path) {
#ifdef _WIN32
  (void)path;
  return "";
#else
  // The format prints width and height separated by one space, the same shape as the expected "W
  // H" string; errors are discarded so a failure reads as an empty answer.
  const std::string command = "identify -quiet -format '%w %h' '" + path + "' 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "";
  char buffer[64] = {};
  // At most 63 bytes are read so the zeroed last byte stays a terminator; only the bytes actually
  // read go into the result.
  const size_t got = std::fread(buffer, 1, sizeof buffer - 1, pipe);
  pclose(pipe);
  return std::string(buffer, got);
#endif
}

bool HaveIdentify() {
#ifdef _WIN32
  return false;
#else
  // Zero only when identify ran and exited successfully.
  return std::system("identify -version > /dev/null 2>&1") == 0;
#endif
}

TEST(GraphicsCli, PicturesMapsAndGraphsAsBmpFiles) {
  const struct {
    const char* name;
    Command command;
    Args args;
    int width, height;
  } cases[] = {
      {"render_moon", RunRenderCommand, {"moon"}, 328, 328},
      {"render_earth", RunRenderCommand, {"earth"}, 800, 400},
      {"render_globe", RunRenderCommand, {"globe"}, 401, 400},
      {"map_prayer", RunMapCommand, {"prayer"}, 800, 400},
      {"map_qibla", RunMapCommand, {"qibla"}, 800, 400},
      {"map_declination", RunMapCommand, {"declination"}, 800, 400},
      {"graph_angles_default_size", RunGraphCommand, {"angles"}, 1024, 768},
      {"graph_trajectories_sized", RunGraphCommand, {"trajectories", "--size", "640x480"}, 640, 480},
      {"graph_annual_sized", RunGraphCommand, {"annual", "--size", "800x600"}, 800, 600},
  };
  testing::TempFolder folder;
  // Probed once, so every case either gets the extra check or none does.
  const bool identify = HaveIdentify();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.File(std::string(c.name) + ".bmp");
    // Location and time options come first, then the command's own words, then the output path.
    Args args = kIstanbulAt15;
    args.insert(args.end(), c.args.begin(), c.args.end());
    args = With(args, {"--out", path});
    std::ostringstream out, err;
    ASSERT_EQ(c.command(args, out, err), 0) << err.str();
    Image picture;
    ASSERT_TRUE(DecodeBmp24(ReadFile(path), &picture));
    EXPECT_EQ(picture.width, c.width);
    EXPECT_EQ(picture.height, c.height);
    if (identify) {
      EXPECT_EQ(IdentifySize(path), std::to_string(c.width) + " " + std::to_string(c.height));
    }
  }
  // Records in the test report whether the identify comparison actually ran.
  RecordProperty("identify", identify ? "checked" : "not on this machine");
}

TEST(GraphicsCli, RenderWritesTheProgramsBytes) {
  testing::TempFolder folder;
  const std::string path = folder.File("moon.bmp");
  std::ostringstream out, err;
  ASSERT_EQ(RunRenderCommand(With(kIstanbulAt15, {"moon", "--out", path}), out, err), 0);
  AstroState s;
  SetLocation(s, 4101, 2897, 180);
  SetDate(s, 21, 6, 2014);
  SetTime(s, 15, 0);
  // The file must match BuildPicture's output exactly, so the command adds nothing around the
  // picture bytes.
  EXPECT_EQ(ReadFile(path), BuildPicture(kMoonPicture, s, 4101, nullptr, nullptr));
}

// The annual graph covers the whole year: with the settings' daylight
// saving (fixed, or the system's rules for each day) it is the same picture
// whichever date of that year is named.
TEST(GraphicsCli, AnnualGraphDoesNotDependOnTheDateNamed) {
#ifndef _WIN32
  // A zone with daylight saving, so that January and July differ.
  const char* const savedZone = std::getenv("TZ");
  // Copied before setenv, since the pointer getenv returned may not survive a later change to the
  // environment.
  const std::string saved = savedZone != nullptr ? savedZone : "";
  setenv("TZ", "Europe/Berlin", 1);
  // tzset makes the C library reread TZ so local-time conversions use the Berlin rules.
  tzset();
#endif
  testing::TempFolder folder;
  const struct {
    const char* name;
    const char* ini;
  } cases[] = {
      {"fixed_daylight_saving",
       "[Calculation Parameters]\nLatitude=5250\nLongitude=1340\nTime Zone=60\nDLS=1\n"},
      {"system_rules",
       "[Calculation Parameters]\nLatitude=5250\nLongitude=1340\nTime Zone=60\nWindows DLS=1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string ini = folder.Write(std::string(c.name) + ".ini", c.ini);
    std::vector<std::vector<uint8_t>> pictures;
    // January is standard time and July summer time in Berlin, so a graph taking its offset from
    // the named date would differ.
    for (const char* date : {"2014-01-15", "2014-07-15"}) {
      const std::string path = folder.File(std::string(c.name) + date + ".bmp");
      std::ostringstream out, err;
      ASSERT_EQ(RunGraphCommand({"annual", "--ini", ini, "--date", date, "--out", path}, out, err),
                0)
          << err.str();
      pictures.push_back(ReadFile(path));
    }
    // Without this, two empty outputs would compare equal and pass.
    ASSERT_FALSE(pictures[0].empty());
    EXPECT_TRUE(pictures[0] == pictures[1]);
  }
#ifndef _WIN32
  // Puts TZ back, or removes it if it was unset, so later tests see the original zone.
  if (savedZone != nullptr) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
#endif
}

TEST(GraphicsCli, BadUsage) {
  testing::TempFolder folder;
  // This path lies in an existing folder; only the unwritable case points into a missing
  // directory, which gives status 1 instead of 2.
  const std::string good = folder.File("x.bmp");
  const struct {
    const char* name;
    Command command;
    Args args;
    int status;
  } cases[] = {
      {"unknown_picture", RunRenderCommand, {"sun", "--out", good}, 2},
      {"no_out", RunRenderCommand, {"moon"}, 2},
      {"two_pictures", RunMapCommand, {"qibla", "prayer", "--out", good}, 2},
      {"size_on_a_map", RunMapCommand, {"qibla", "--size", "10x10", "--out", good}, 2},
      {"bad_size", RunGraphCommand, {"angles", "--size", "0x768", "--out", good}, 2},
      {"size_without_height", RunGraphCommand, {"angles", "--size", "1024", "--out", good}, 2},
      {"unknown_graph", RunGraphCommand, {"maps", "--out", good}, 2},
      {"unwritable_file", RunGraphCommand, {"angles", "--out", folder.File("no/such/x.bmp")}, 1},
      {"size_beyond_32_bits", RunGraphCommand,
       {"angles", "--size", "4294967396x4294967396", "--out", good}, 2},
      {"size_beyond_the_largest_side", RunGraphCommand, {"angles", "--size", "16385x100", "--out", good}, 2},
      {"size_with_text_behind", RunGraphCommand, {"angles", "--size", "100x100y", "--out", good}, 2},
      {"size_negative", RunGraphCommand, {"angles", "--size", "-100x100", "--out", good}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out, err;
    Args args = kIstanbulAt15;
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(c.command(args, out, err), c.status);
    // Every refusal, usage or write failure, must explain itself on the error stream.
    EXPECT_FALSE(err.str().empty());
  }
}

#ifndef _WIN32
// A picture that cannot be written whole leaves the target as it was: a
// device named as --out (here a copy of /dev/full, which refuses every
// byte) is neither written nor removed.
TEST(GraphicsCli, FailedWriteLeavesTheTargetAlone) {
  testing::TempFolder folder;
  const std::string device = folder.File("full");
  // A character device with numbers 1, 7 rejects writes; creating one usually needs privileges, so
  // the test skips otherwise.
  if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    GTEST_SKIP() << "making a device needs root";
  const struct {
    const char* name;
    Command command;
    Args args;
  } cases[] = {
      {"render", RunRenderCommand, {"moon"}},
      {"map", RunMapCommand, {"qibla"}},
      {"graph", RunGraphCommand, {"angles", "--size", "64x48"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out, err;
    // Here --out precedes the command's words, so each command must accept it in either position.
    Args args = With(kIstanbulAt15, {"--out", device});
    args.insert(args.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(c.command(args, out, err), 1);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos);
    struct stat info;
    // The target must still exist and still be a character device, not deleted or replaced by a
    // regular file.
    ASSERT_EQ(stat(device.c_str(), &info), 0) << "the device was removed";
    EXPECT_TRUE(S_ISCHR(info.st_mode));
  }
}
#endif

}  // namespace
}  // namespace korvana::cli
