#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <signal.h>
#endif

#include "child_process.h"
#include "convert/mp3_to_wav.h"
#include "temp_folder.h"

namespace korvana {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

uint32_t Le32(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
}
uint16_t Le16(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) |
                               static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// `count` frames of `length` bytes, each the 4-byte `header` and zeros.
std::string Frames(const char* header, size_t length, int count) {
  std::string frame = std::string(header, 4) + std::string(length - 4, '\0');
  std::string out;
  for (int i = 0; i < count; ++i) out += frame;
  return out;
}
// 128 kbit/s at 44100 Hz: 144000 * 128 / 44100 = 417 bytes a frame.
std::string Frames128k(int count) { return Frames("\xFF\xFB\x90\x44", 417, count); }

struct HeaderCase {
  const char* name;
  uint8_t bytes[4];
  int bitRateKbps, sampleRateHz, channels;
};

TEST(Mp3FrameHeader, RatesAndChannelsFromTheFirstFrame) {
  const HeaderCase cases[] = {
      {"mpeg1_layer3_128k_44100_joint", {0xFF, 0xFB, 0x90, 0x44}, 128, 44100, 2},
      {"mpeg2_layer3_32k_22050_mono", {0xFF, 0xF3, 0x40, 0xC4}, 32, 22050, 1},
      {"mpeg1_layer3_320k_48000_dual", {0xFF, 0xFB, 0xE4, 0x80}, 320, 48000, 2},
      {"mpeg2_layer3_160k_16000", {0xFF, 0xF3, 0xE8, 0x00}, 160, 16000, 2},
      {"mpeg2_layer3_8k_24000", {0xFF, 0xF3, 0x14, 0x40}, 8, 24000, 2},
      {"mpeg1_layer1_448k_32000", {0xFF, 0xFF, 0xE8, 0xC0}, 448, 32000, 1},
      {"mpeg1_layer2_384k", {0xFF, 0xFD, 0xE0, 0x00}, 384, 44100, 2},
      {"mpeg2_layer2_takes_mpeg1_values", {0xFF, 0xF5, 0x10, 0x00}, 32, 22050, 2},
      {"mpeg2_layer1_takes_mpeg1_values", {0xFF, 0xF7, 0xE0, 0x00}, 448, 22050, 2},
      {"free_format_gives_0", {0xFF, 0xFB, 0x04, 0x44}, 0, 48000, 2},
      {"bit_rate_index_15_gives_0", {0xFF, 0xFB, 0xF0, 0x44}, 0, 44100, 2},
      {"reserved_sampling_index_gives_0", {0xFF, 0xFB, 0x9C, 0x44}, 128, 0, 2},
      {"reserved_layer_gives_0", {0xFF, 0xF9, 0x90, 0x44}, 0, 44100, 2},
      {"mpeg25_8000", {0xFF, 0xE3, 0x38, 0x64}, 24, 8000, 2},
      {"mpeg25_11025_mono", {0xFF, 0xE3, 0x30, 0xC0}, 24, 11025, 1},
      {"mono_with_emphasis_bits", {0xFF, 0xFB, 0x90, 0xC3}, 128, 44100, 1},
      {"joint_stereo_with_emphasis_bits", {0xFF, 0xFB, 0x90, 0x7B}, 128, 44100, 2},
  };
  for (const HeaderCase& c : cases) {
    EXPECT_TRUE(HasFrameSync(c.bytes)) << c.name;
    const Mp3FrameHeader h = ReadFrameHeader(c.bytes);
    EXPECT_EQ(h.bitRateKbps, c.bitRateKbps) << c.name;
    EXPECT_EQ(h.sampleRateHz, c.sampleRateHz) << c.name;
    EXPECT_EQ(h.channels, c.channels) << c.name;
  }
}

TEST(Mp3FrameHeader, BitRatesAndSampleRatesOfTheStandards) {
  // ISO/IEC 11172-3 (MPEG-1) and 13818-3 (MPEG-2 Layer III), bit-rate
  // indices 1..14; index 0 (free format) and 15 (forbidden) give 0.
  const struct {
    const char* name;
    int versionBit, layerBits;
    int kbps[14];
  } tables[] = {
      {"mpeg1_layer1", 1, 3, {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}},
      {"mpeg1_layer2", 1, 2, {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384}},
      {"mpeg1_layer3", 1, 1, {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
      {"mpeg2_layer3", 0, 1, {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
  };
  for (const auto& t : tables) {
    SCOPED_TRACE(t.name);
    for (int i = 1; i <= 14; ++i)
      EXPECT_EQ(Mp3BitRateKbps(t.versionBit, t.layerBits, i), t.kbps[i - 1]) << i;
    EXPECT_EQ(Mp3BitRateKbps(t.versionBit, t.layerBits, 0), 0);
    EXPECT_EQ(Mp3BitRateKbps(t.versionBit, t.layerBits, 15), 0);
  }
  const int mpeg1[3] = {44100, 48000, 32000}, mpeg2[3] = {22050, 24000, 16000},
            mpeg25[3] = {11025, 12000, 8000};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Mp3SampleRateHz(1, false, i), mpeg1[i]);
    EXPECT_EQ(Mp3SampleRateHz(0, false, i), mpeg2[i]);
    EXPECT_EQ(Mp3SampleRateHz(0, true, i), mpeg25[i]);
  }
  EXPECT_EQ(Mp3SampleRateHz(1, false, 3), 0);
}

TEST(Mp3FrameHeader, SamplesFromTheBitRateWithoutLayer3Frames) {
  // Without Layer III frames the count is bytes * 8 * rate / bit rate.
  const struct {
    const char* name;
    uint8_t header[4];
    uint64_t size;
    uint32_t samples;
  } cases[] = {
      // 4000 bytes of 128 kbit/s at 44100 Hz: 4000 * 8 * 44100 / 128000.
      {"layer2_128k_44100", {0xFF, 0xFD, 0x80, 0x04}, 4000, 11025},
      // A lone header is enough: 4 * 8 * 44100 / 128000 = 11.025.
      {"layer2_header_alone", {0xFF, 0xFD, 0x80, 0x04}, 4, 11},
      {"three_bytes_are_no_header", {0xFF, 0xFD, 0x80, 0x04}, 3, 0},
      // 448 kbit/s at 32000 Hz: 4/7 sample per byte, 2^32 samples at
      // 7 * 2^30 bytes (only the first header is read), held to 2^32 - 1.
      {"held_to_32_bits", {0xFF, 0xFF, 0xE8, 0xC0}, uint64_t{7} << 30, 0xFFFFFFFFu},
      {"just_below_the_hold", {0xFF, 0xFF, 0xE8, 0xC0}, (uint64_t{7} << 30) - 7, 0xFFFFFFFCu},
      // A Layer III header with a reserved sampling rate gives no frame length.
      {"layer3_reserved_rate", {0xFF, 0xFB, 0x9C, 0x44}, 4, 0},
  };
  for (const auto& c : cases) {
    if (c.size > SIZE_MAX) continue;  // a 32-bit build cannot name that many bytes
    EXPECT_EQ(CountMp3Samples(c.header, static_cast<size_t>(c.size)), c.samples) << c.name;
  }
}

TEST(Mp3FrameHeader, SamplesOfTheLayer3FramesInMemory) {
  // 128 kbit/s at 44100 Hz: frames of 144000 * 128 / 44100 = 417 bytes,
  // 1152 samples each; the 3 bytes after the second frame hold no header.
  const uint8_t header[4] = {0xFF, 0xFB, 0x90, 0x44};
  std::vector<uint8_t> frames(2 * 417 + 3, 0);
  std::memcpy(&frames[0], header, 4);
  std::memcpy(&frames[417], header, 4);
  EXPECT_EQ(CountMp3Samples(frames.data(), frames.size()), 2u * 1152);
}

TEST(Mp3FrameHeader, FrameSyncNeedsElevenBits) {
  const uint8_t id3[4] = {'I', 'D', '3', 0x03};
  const uint8_t tenBits[4] = {0xFF, 0xDF, 0x90, 0x44};
  const uint8_t elevenBits[4] = {0xFF, 0xE0, 0x00, 0x00};
  EXPECT_FALSE(HasFrameSync(id3));
  EXPECT_FALSE(HasFrameSync(tenBits));
  EXPECT_TRUE(HasFrameSync(elevenBits));
}

TEST(WavHeader, SeventyBytesForTheFirstEdgeCase) {
  // A 128 kbit/s 44100 Hz joint-stereo file of 1000 bytes holding 20736 samples.
  const uint8_t first[4] = {0xFF, 0xFB, 0x90, 0x44};
  const auto h = BuildWavHeader(ReadFrameHeader(first), 1000, 20736);
  const uint8_t expected[kWavHeaderSize] = {
      'R', 'I', 'F', 'F', 0x26, 0x04, 0, 0,          // RIFF, 1000 + 62
      'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',        //
      30, 0, 0, 0,                                   // format chunk size
      85, 0,                                         // MPEG Layer-3
      2, 0,                                          // channels
      0x44, 0xAC, 0, 0,                              // 44100 Hz
      0x80, 0x3E, 0, 0,                              // 16000 bytes per second
      1, 0, 0, 0,                                    // block align, bits per sample
      12, 0, 1, 0,                                   // extra size, Layer-3 id
      2, 0, 0, 0,                                    // padding off
      96, 0, 1, 0,                                   // block size, frames per block
      0x71, 0x05,                                    // codec delay 1393
      'f', 'a', 'c', 't', 4, 0, 0, 0, 0x00, 0x51, 0, 0,  // 20736 samples
      'd', 'a', 't', 'a', 0xE8, 0x03, 0, 0,          // 1000 bytes
  };
  EXPECT_EQ(std::vector<uint8_t>(h.begin(), h.end()),
            std::vector<uint8_t>(expected, expected + kWavHeaderSize));
}

// MP3 files made by lame (see tests/data/README.md). The sample counts are
// what ffmpeg decodes from the converted file.
struct FixtureCase {
  const char* file;
  uint16_t channels;
  uint32_t sampleRateHz, bytesPerSecond, samples;
};

TEST(Mp3ToWav, LameFilesGetTheirHeaderAndAreCopiedWhole) {
  const FixtureCase cases[] = {
      {"mpeg1_joint_128k_44100.mp3", 2, 44100, 16000, 20736},
      {"mpeg1_mono_64k_48000.mp3", 1, 48000, 8000, 21888},
      {"mpeg1_stereo_320k_32000.mp3", 2, 32000, 40000, 16128},
      {"mpeg2_mono_32k_22050.mp3", 1, 22050, 4000, 10368},
      {"mpeg2_joint_40k_16000.mp3", 2, 16000, 5000, 8640},
      {"mpeg25_joint_24k_8000.mp3", 2, 8000, 3000, 5184},
      // Variable bit rate: the Xing frame says 128 kbit/s; the true average
      // is 6542 bytes over 25344 / 44100 s (tests/data/mp3/README.md).
      {"mpeg1_vbr_v2_44100.mp3", 2, 44100, 11383, 25344},
  };
  TempFolder folder;
  for (const FixtureCase& c : cases) {
    const std::string input = std::string(KORVANA_TEST_DATA_DIR) + "/mp3/" + c.file;
    const std::string output = folder.File(std::string(c.file) + ".wav");
    ConvertFailure failure;
    ASSERT_TRUE(ConvertMp3ToWavFile(input, output, &failure)) << c.file << ": " << failure.text;
    const std::string mp3 = ReadBytes(input);
    const std::string wav = ReadBytes(output);
    ASSERT_FALSE(mp3.empty()) << c.file;
    ASSERT_EQ(wav.size(), mp3.size() + 70) << c.file;
    EXPECT_EQ(wav.substr(0, 4), "RIFF") << c.file;
    EXPECT_EQ(Le32(wav, 4), mp3.size() + 62) << c.file;
    EXPECT_EQ(Le16(wav, 20), 85) << c.file;
    EXPECT_EQ(Le16(wav, 22), c.channels) << c.file;
    EXPECT_EQ(Le32(wav, 24), c.sampleRateHz) << c.file;
    EXPECT_EQ(Le32(wav, 28), c.bytesPerSecond) << c.file;
    EXPECT_EQ(Le32(wav, 58), c.samples) << c.file;
    EXPECT_EQ(Le32(wav, 66), mp3.size()) << c.file;
    EXPECT_TRUE(wav.compare(70, std::string::npos, mp3) == 0) << c.file << ": data differs";
  }
}

// An ID3v2 tag header: version, flags and the body's size in four 7-bit bytes.
std::string Id3Header(const char* magic, char version, char flags, uint32_t bodySize) {
  std::string header = std::string(magic, 3) + version + '\0' + flags;
  for (int shift = 21; shift >= 0; shift -= 7) header += static_cast<char>((bodySize >> shift) & 0x7F);
  return header;
}

// Files as downloaded: the audio behind one or more ID3v2 tags. The WAV
// holds the audio from its first frame on, with that frame's header fields
// and the samples of the frame walk from there.
TEST(Mp3ToWav, LeadingId3v2TagsAreLeftOut) {
  const std::string fixture = ReadBytes(std::string(KORVANA_TEST_DATA_DIR) + "/mp3/mpeg1_joint_128k_44100.mp3");
  ASSERT_FALSE(fixture.empty());
  const std::string v23 = Id3Header("ID3", 3, 0, 100) + std::string(100, '\0');
  const std::string v24WithFooter = Id3Header("ID3", 4, 0x10, 128) + std::string(128, 'T') +
                                    Id3Header("3DI", 4, 0x10, 128);
  // A body that looks like frames (FF FB ...) must be skipped all the same.
  const std::string v24Large = Id3Header("ID3", 4, 0, 16383) + std::string(16383, '\xFF');
  const struct {
    const char* name;
    std::string tags;
  } cases[] = {
      {"id3v2_3", v23},
      {"id3v2_4_with_footer", v24WithFooter},
      {"id3v2_4_all_size_bytes", v24Large},
      {"two_tags", v23 + v24WithFooter},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = folder.Write(std::string(c.name) + ".mp3", c.tags + fixture);
    const std::string output = folder.File(std::string(c.name) + ".wav");
    ConvertFailure failure;
    ASSERT_TRUE(ConvertMp3ToWavFile(input, output, &failure)) << failure.caption << failure.text;
    const std::string wav = ReadBytes(output);
    ASSERT_EQ(wav.size(), fixture.size() + 70);
    EXPECT_EQ(Le32(wav, 4), fixture.size() + 62);
    EXPECT_EQ(Le16(wav, 22), 2);
    EXPECT_EQ(Le32(wav, 24), 44100u);
    EXPECT_EQ(Le32(wav, 28), 16000u);
    EXPECT_EQ(Le32(wav, 58), 20736u);  // as for the untagged file
    EXPECT_EQ(Le32(wav, 66), fixture.size());
    EXPECT_TRUE(wav.compare(70, std::string::npos, fixture) == 0) << "data differs";
  }
}

TEST(Mp3FrameHeader, Id3v2TagLength) {
  const struct {
    const char* name;
    std::string bytes;
    uint32_t expected;
  } cases[] = {
      {"empty_tag", Id3Header("ID3", 3, 0, 0), 10},
      {"size_bytes_are_7_bits_each", Id3Header("ID3", 4, 0, 0x0FFFFFFF), 10 + 0x0FFFFFFF},
      {"footer_adds_10", Id3Header("ID3", 4, 0x10, 5), 25},
      {"other_flags_add_nothing", Id3Header("ID3", 3, 0x40, 5), 15},
      {"every_flag_but_the_footer_adds_nothing", Id3Header("ID3", 4, 0xEF, 5), 15},
      {"no_tag", std::string("\xFF\xFB\x90\x44\0\0\0\0\0\0", 10), 0},
      {"size_byte_with_high_bit_is_no_tag", std::string("ID3\x03\0\0\0\0\0\x80", 10), 0},
      {"too_short", "ID3\x03", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Id3v2TagLength(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()),
              c.expected);
  }
}

// Which streams are taken for MP3 audio, and the rates and sample counts
// their WAV declares. Frame lengths: 144000 (MPEG-1) or 72000 (MPEG-2)
// x kbit/s / Hz, plus the padding byte.
TEST(Mp3Stream, FramesThatFollowEachOther) {
  const std::string padded = Frames("\xFF\xFB\x92\x44", 418, 1);  // the padding bit set
  const struct {
    const char* name;
    std::string stream;
    bool accepted;
    uint32_t samples, bytesPerSecond;
  } cases[] = {
      {"three_frames", Frames128k(3), true, 3 * 1152, 16000},
      {"frames_then_a_tag", Frames128k(3) + "TAG" + std::string(125, ' '), true, 3 * 1152, 16000},
      {"padded_frame_between", Frames128k(1) + padded + Frames128k(1), true, 3 * 1152, 16000},
      {"one_frame_and_nothing_else", Frames128k(1), true, 1152, 16000},
      {"one_frame_then_other_data", Frames128k(1) + std::string(900, '\x11'), false, 1152, 16000},
      {"two_frames_then_a_tag", Frames128k(2) + "TAG", false, 2 * 1152, 16000},
      // 128 kbit/s, then two of 64 (208 bytes): 833 bytes over 3 * 1152
      // samples at 44100 Hz, 833 * 44100 / 3456 = 10629.4 bytes a second.
      {"variable_bit_rate", Frames128k(1) + Frames("\xFF\xFB\x50\x44", 208, 2), true, 3 * 1152,
       10629},
      // MPEG-2 at 22050 Hz, 32 kbit/s: 72000 * 32 / 22050 = 104 bytes, 576 samples.
      {"mpeg2_mono", Frames("\xFF\xF3\x40\xC4", 104, 3), true, 3 * 576, 4000},
      // A frame of another sampling rate (48000) ends the run after two.
      {"sampling_rate_changes", Frames128k(2) + Frames("\xFF\xFB\x94\x44", 384, 2), false,
       2 * 1152, 16000},
      {"layer2", Frames("\xFF\xFD\x90\x44", 417, 3), false, 0, 0},
      {"layer1", Frames("\xFF\xFF\x90\x44", 417, 3), false, 0, 0},
      {"reserved_layer", Frames("\xFF\xF9\x90\x44", 417, 3), false, 0, 0},
      {"reserved_version", Frames("\xFF\xEB\x90\x44", 417, 3), false, 0, 0},
      {"bit_rate_index_15", Frames("\xFF\xFB\xF0\x44", 417, 3), false, 0, 0},
      {"free_format", Frames("\xFF\xFB\x04\x44", 417, 3), false, 0, 0},
      {"reserved_sampling_rate", Frames("\xFF\xFB\x9C\x44", 417, 3), false, 0, 0},
      {"all_ff", std::string(2000, '\xFF'), false, 0, 0},
  };
  for (const auto& c : cases) {
    const Mp3StreamCheck check =
        CheckMp3Stream(reinterpret_cast<const uint8_t*>(c.stream.data()), c.stream.size());
    EXPECT_EQ(check.accepted, c.accepted) << c.name;
    if (c.samples == 0) continue;
    EXPECT_EQ(check.sampleCount, c.samples) << c.name;
    EXPECT_EQ(check.averageBytesPerSecond, c.bytesPerSecond) << c.name;
  }
}

TEST(Mp3ToWav, AnExistingOtherOutputIsReplaced) {
  TempFolder folder;
  const std::string mp3 = Frames("\xFF\xF3\x40\xC4", 104, 3);
  const std::string input = folder.Write("in.mp3", mp3);
  const std::string output = folder.Write("out.wav", std::string(5000, 'x'));
  ConvertFailure failure;
  ASSERT_TRUE(ConvertMp3ToWavFile(input, output, &failure)) << failure.caption << failure.text;
  const std::string wav = ReadBytes(output);
  ASSERT_EQ(wav.size(), mp3.size() + 70);
  EXPECT_EQ(Le16(wav, 22), 1);
  EXPECT_EQ(Le32(wav, 24), 22050u);
  EXPECT_EQ(Le32(wav, 28), 4000u);
}

struct FailureCase {
  const char* name;
  std::string input;     // contents of the input file; "<none>": no file
  std::string inputName, outputName;  // relative to the temporary folder
  std::string text, caption;
  bool outputWritten;
};

TEST(Mp3ToWav, FailuresAreReportedWithTextAndCaption) {
  const std::string frame = Frames128k(1);
  const std::string noFile = std::strerror(ENOENT);
  const FailureCase cases[] = {
      {"empty_file", "", "in.mp3", "out.wav", kTooShortText, kOpenInputCaption, false},
      {"three_bytes", "\xFF\xFB\x90", "in.mp3", "out.wav", kTooShortText, kOpenInputCaption,
       false},
      // The tag's size (16 bytes) covers the frame: no frame follows the tag.
      {"tag_hides_the_only_frame", std::string("ID3\x03\0\0\0\0\0\x10", 10) + frame, "in.mp3",
       "out.wav", "Invalid MP3 format", "MP3toWAV", false},
      {"tag_and_nothing_else", std::string("ID3\x04\0\0\0\0\0\0", 10), "in.mp3", "out.wav",
       "Invalid MP3 format", "MP3toWAV", false},
      {"tag_then_text", std::string("ID3\x04\0\0\0\0\0\0", 10) + "not a frame", "in.mp3",
       "out.wav", "Invalid MP3 format", "MP3toWAV", false},
      {"missing_input", "<none>", "in.mp3", "out.wav", noFile, kOpenInputCaption, false},
      {"same_path", frame, "in.mp3", "in.mp3", "INPUT & OUTPUT files must be different...",
       "Error Opening Output File", false},
      {"same_path_other_case", frame, "in.mp3", "IN.MP3",
       "INPUT & OUTPUT files must be different...", "Error Opening Output File", false},
      {"same_file_other_spelling", frame, "in.mp3", "sub/../in.mp3",
       "INPUT & OUTPUT files must be different...", "Error Opening Output File", false},
      {"output_folder_missing", frame, "in.mp3", "no-folder/out.wav", noFile,
       "Error Opening Output File", false},
      // A sync word is no MP3 stream: the frames must be Layer III with
      // valid indexes and follow each other.
      {"layer2_frames", Frames("\xFF\xFD\x90\x44", 417, 4), "in.mp3", "out.wav",
       "Invalid MP3 format", "MP3toWAV", false},
      {"bad_sampling_rate", Frames("\xFF\xFB\x9C\x44", 417, 4), "in.mp3", "out.wav",
       "Invalid MP3 format", "MP3toWAV", false},
      {"all_ff", std::string(4096, '\xFF'), "in.mp3", "out.wav", "Invalid MP3 format", "MP3toWAV",
       false},
      {"one_sync_then_text", frame + "some text that is no frame", "in.mp3", "out.wav",
       "Invalid MP3 format", "MP3toWAV", false},
  };
  for (const FailureCase& c : cases) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "sub");
    const std::string input =
        c.input == "<none>" ? folder.File(c.inputName) : folder.Write(c.inputName, c.input);
    const std::string output = folder.File(c.outputName);
    ConvertFailure failure;
    EXPECT_FALSE(ConvertMp3ToWavFile(input, output, &failure)) << c.name;
    EXPECT_EQ(failure.text, c.text) << c.name;
    EXPECT_EQ(failure.caption, c.caption) << c.name;
    // The file concerned: the input, or the output for output failures.
    EXPECT_EQ(failure.path, c.caption == std::string(kOpenOutputCaption) ? output : input)
        << c.name;
    if (c.input != "<none>") {
      EXPECT_EQ(ReadBytes(input), c.input) << c.name << ": the input changed";
    }
    if (c.outputName != c.inputName && c.outputName != "IN.MP3" &&
        c.outputName != "sub/../in.mp3") {
      EXPECT_EQ(std::filesystem::exists(output), c.outputWritten) << c.name;
    }
  }
}

#ifndef _WIN32
// A file the WAV sizes cannot describe is refused at once, by its length,
// with the file's name; nothing of it is read into memory.
TEST(Mp3ToWav, FileBeyondFourGigabytesIsRefusedByItsLength) {
  TempFolder folder;
  const std::string input = folder.Write("huge.mp3", Frames128k(3));
  std::filesystem::resize_file(input, 5'000'000'000ull);  // sparse: no disk space taken
  ConvertFailure failure;
  EXPECT_FALSE(ConvertMp3ToWavFile(input, folder.File("huge.wav"), &failure));
  EXPECT_EQ(failure.text, std::strerror(EFBIG));
  EXPECT_EQ(failure.caption, kOpenInputCaption);
  EXPECT_EQ(failure.path, input);
  EXPECT_FALSE(std::filesystem::exists(folder.File("huge.wav")));
}

#if !defined(__SANITIZE_ADDRESS__)
// The copy streams: a child process allowed 64 MB of address space beyond
// what it has converts a 256 MB file. (Sanitizers reserve address space of
// their own; the limit is not tried under them.)
TEST(Mp3ToWav, ConvertsInBoundedMemory) {
  TempFolder folder;
  constexpr uint64_t kInputBytes = 256ull << 20;
  const std::string input = folder.Write("big.mp3", Frames128k(3));
  std::filesystem::resize_file(input, kInputBytes);
  const std::string output = folder.File("big.wav");
  EXPECT_EQ(testing::FailureInChild([] { testing::LimitAddressSpace(64ull << 20); },
                                    [&] {
                                      ConvertFailure failure;
                                      return ConvertMp3ToWavFile(input, output, &failure);
                                    }),
            "");
  EXPECT_EQ(std::filesystem::file_size(output), kInputBytes + 70);
}
#endif

// A write that fails part-way (here the process may write no file beyond
// 64 kB) is an I/O error and leaves the WAV that was there as it was, with
// nothing else left in its folder.
TEST(Mp3ToWav, AFailedWriteKeepsTheOldWav) {
  TempFolder folder;
  const std::string input = folder.Write("in.mp3", Frames128k(3) + std::string(256 * 1024, '\0'));
  const std::string output = folder.Write("out.wav", "the user's old WAV");
  const auto limitFileSize = [] {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit bound = {64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &bound);
  };
  EXPECT_EQ(testing::FailureInChild(limitFileSize,
                                    [&] {
                                      ConvertFailure failure;
                                      return !ConvertMp3ToWavFile(input, output, &failure) &&
                                             failure.caption == kIoErrorCaption &&
                                             failure.text == std::strerror(EFBIG) &&
                                             failure.path == output;
                                    }),
            "")
      << "not reported as an I/O error of the output";
  EXPECT_EQ(ReadBytes(output), "the user's old WAV");
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "in.mp3" || name == "out.wav") << name << " was left behind";
  }
}
#endif

}  // namespace
}  // namespace korvana
