// Converted files read back by a real decoder: MP3 files made by lame at test
// time, converted by `korvana-cli mp3towav`, and probed and decoded by ffmpeg. Native build only (the
// tools are Linux programs); skipped with a message when they are missing.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "cli/commands.h"
#include "temp_folder.h"

namespace korvana {
namespace {

// lame's Info frame, the encoder delay and the final frame's padding make
// the decoded stream longer than the source by up to this many frames.
constexpr double kDurationToleranceFrames = 4;

#ifndef _WIN32
// Runs `command` with the shell; its standard output, or false on failure.
bool RunCommand(const std::string& command, std::string* output) {
  std::FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return false;
  char buffer[4096];
  output->clear();
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output->append(buffer, got);
  return pclose(pipe) == 0;
}

bool HaveTools() {
  std::string ignored;
  return RunCommand("command -v lame && command -v ffmpeg && command -v ffprobe", &ignored);
}

std::string Probe(const std::string& file, const std::string& entries) {
  std::string out;
  RunCommand("ffprobe -v error -show_entries " + entries + " -of default=nw=1:nk=1 '" + file + "'",
             &out);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// The length of the ID3v2 tag a file begins with (0 without one): the
// 10-byte header, the body's size in four 7-bit bytes, a footer when flagged.
uint64_t LeadingTagBytes(const std::string& file) {
  const std::string head = testing::ReadBytes(file).substr(0, 10);
  if (head.size() < 10 || head.compare(0, 3, "ID3") != 0) return 0;
  uint64_t body = 0;
  for (int i = 6; i < 10; ++i) body = body << 7 | (static_cast<uint8_t>(head[i]) & 0x7F);
  return 10 + body + ((head[5] & 0x10) ? 10 : 0);
}
#endif

struct EncodeCase {
  const char* name;
  int sourceRateHz, sourceChannels;
  const char* lameOptions;
  int rateHz, channels;  // what the MP3 ends up with
  double seconds;
  int id3Version;  // 0: no tag; 3: ID3v2.3 written by lame; 4: ID3v2.4 added by ffmpeg
};

TEST(Mp3ToWavWithDecoder, RealDecoderPlaysTheWholeFile) {
#ifdef _WIN32
  GTEST_SKIP() << "lame and ffmpeg run in the native build";
#else
  if (!HaveTools()) GTEST_SKIP() << "lame, ffmpeg and ffprobe are needed (Debian: lame ffmpeg)";
  const EncodeCase cases[] = {
      {"mpeg1_joint_stereo_128k_44100", 44100, 2, "-b 128 -m j", 44100, 2, 3.0, 0},
      {"mpeg1_mono_64k_48000", 48000, 1, "-b 64 -m m", 48000, 1, 2.0, 0},
      {"mpeg1_stereo_320k_32000", 32000, 2, "-b 320 -m s", 32000, 2, 2.0, 0},
      {"mpeg1_joint_stereo_vbr_44100", 44100, 2, "-V 5 -m j", 44100, 2, 4.0, 0},
      {"mpeg2_mono_32k_22050", 22050, 1, "-b 32 -m m", 22050, 1, 3.0, 0},
      {"mpeg2_joint_stereo_40k_16000", 16000, 2, "-b 40 -m j", 16000, 2, 2.5, 0},
      // Recordings as downloaded, with title and artist in an ID3v2 tag.
      {"mpeg1_joint_stereo_128k_id3v2_3", 44100, 2,
       "-b 128 -m j --id3v2-only --tt Adhan --ta Korvana", 44100, 2, 3.0, 3},
      {"mpeg1_joint_stereo_128k_id3v2_4", 44100, 2, "-b 128 -m j", 44100, 2, 3.0, 4},
      {"mpeg2_mono_32k_22050_id3v2_4", 22050, 1, "-b 32 -m m", 22050, 1, 2.0, 4},
  };
  testing::TempFolder folder;
  for (const EncodeCase& c : cases) {
    const std::string source = folder.File(std::string(c.name) + ".pcm.wav");
    const std::string mp3 = folder.File(std::string(c.name) + ".mp3");
    const std::string wav = folder.File(std::string(c.name) + ".wav");
    std::string ignored;
    ASSERT_TRUE(RunCommand("ffmpeg -v error -y -f lavfi -i sine=frequency=440:sample_rate=" +
                               std::to_string(c.sourceRateHz) + ":duration=" +
                               std::to_string(c.seconds) + " -ac " +
                               std::to_string(c.sourceChannels) + " '" + source + "'",
                           &ignored))
        << c.name;
    ASSERT_TRUE(RunCommand("lame --quiet " + std::string(c.lameOptions) + " '" + source + "' '" +
                               mp3 + "'",
                           &ignored))
        << c.name;
    if (c.id3Version == 4) {
      const std::string untagged = folder.File(std::string(c.name) + ".untagged.mp3");
      std::filesystem::rename(mp3, untagged);
      ASSERT_TRUE(RunCommand("ffmpeg -v error -y -i '" + untagged +
                                 "' -c copy -id3v2_version 4 -metadata title=Adhan '" + mp3 + "'",
                             &ignored))
          << c.name;
    }
    const std::string head = testing::ReadBytes(mp3).substr(0, 4);
    if (c.id3Version != 0) {
      ASSERT_EQ(head, std::string("ID3") + static_cast<char>(c.id3Version)) << c.name;
    } else {
      ASSERT_NE(head.substr(0, 3), "ID3") << c.name;
    }
    std::ostringstream out, err;
    ASSERT_EQ(cli::RunMp3ToWavCommand({mp3, wav}, out, err), 0) << c.name << ": " << err.str();
    // The header, then the audio from its first frame on: the tag is left out.
    const uint64_t audioBytes = std::filesystem::file_size(mp3) - LeadingTagBytes(mp3);
    EXPECT_EQ(std::filesystem::file_size(wav), audioBytes + 70) << c.name;
    const std::string wavBytes = testing::ReadBytes(wav);
    const auto le32 = [&](size_t at) {
      uint32_t v = 0;
      for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(wavBytes[at + i]);
      return v;
    };
    EXPECT_EQ(le32(4), audioBytes + 62) << c.name << ": RIFF size";
    EXPECT_EQ(le32(66), audioBytes) << c.name << ": data size";

    EXPECT_EQ(Probe(wav, "stream=codec_tag_string"), "U[0][0][0]") << c.name;  // tag 85
    EXPECT_EQ(Probe(wav, "stream=codec_name"), "mp3") << c.name;
    EXPECT_EQ(Probe(wav, "stream=sample_rate"), std::to_string(c.rateHz)) << c.name;
    EXPECT_EQ(Probe(wav, "stream=channels"), std::to_string(c.channels)) << c.name;

    const double frameSeconds = (c.rateHz >= 32000 ? 1152.0 : 576.0) / c.rateHz;
    const double tolerance = kDurationToleranceFrames * frameSeconds;
    const double mp3Seconds = std::atof(Probe(mp3, "format=duration").c_str());
    const double wavSeconds = std::atof(Probe(wav, "format=duration").c_str());
    std::string pcm;
    ASSERT_TRUE(RunCommand("ffmpeg -v error -i '" + wav + "' -f s16le -", &pcm)) << c.name;
    const double decodedSeconds =
        static_cast<double>(pcm.size()) / (2.0 * c.channels * c.rateHz);
    std::printf("%-32s mp3 %.3f s, wav reports %.3f s, decodes %.3f s (tolerance %.3f s)\n",
                c.name, mp3Seconds, wavSeconds, decodedSeconds, tolerance);
    EXPECT_NEAR(mp3Seconds, c.seconds, tolerance) << c.name;
    EXPECT_NEAR(wavSeconds, mp3Seconds, tolerance) << c.name << ": duration misreported";
    EXPECT_NEAR(decodedSeconds, mp3Seconds, tolerance) << c.name << ": decoding stops early";
  }
#endif
}

}  // namespace
}  // namespace korvana
