#include "convert/mp3_to_wav.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/file_replace.h"

namespace korvana {

namespace {

// Bit rates in kbit/s by bit-rate index 1..14 (ISO/IEC 11172-3 and 13818-3).
constexpr int kMpeg1Layer1Kbps[14] = {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448};
constexpr int kMpeg1Layer2Kbps[14] = {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
constexpr int kMpeg1Layer3Kbps[14] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr int kMpeg2Layer3Kbps[14] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
constexpr int kMpeg1SampleRateHz[3] = {44100, 48000, 32000};
constexpr int kMpeg2SampleRateHz[3] = {22050, 24000, 16000};
constexpr int kMpeg25SampleRateHz[3] = {11025, 12000, 8000};

constexpr int kLayer3Bits = 1;
constexpr uint32_t kLayer3SamplesPerFrameMpeg1 = 1152;
constexpr uint32_t kLayer3SamplesPerFrameMpeg2 = 576;
constexpr uint16_t kMp3FramesPerBlock = 1;
constexpr uint16_t kMpegLayer3Id = 1;            // MPEGLAYER3_ID_MPEG
constexpr uint32_t kMpegLayer3FlagPaddingOff = 2;  // MPEGLAYER3_FLAG_PADDING_OFF
constexpr uint32_t kFormatChunkSize = 30;
constexpr uint16_t kFormatExtraSize = 12;
constexpr uint8_t kId3v2FooterFlag = 0x10;  // flags byte, bit 4
constexpr size_t kCopyBlockBytes = 64 * 1024;
// The largest MP3 file whose WAV sizes fit the 32-bit fields.
constexpr uint64_t kMaxMp3Length = 0xFFFFFFFFull - (kWavHeaderSize - 8);

void PutLe16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

void PutLe32(uint8_t* at, uint32_t value) {
  PutLe16(at, value & 0xFFFFu);
  PutLe16(at + 2, value >> 16);
}

// Length in bytes of a Layer III frame, 0 when the header gives none.
uint32_t Layer3FrameLength(const Mp3FrameHeader& h) {
  if (h.bitRateKbps == 0 || h.sampleRateHz == 0) return 0;
  const uint32_t perKbps = h.versionBit == 1 ? 144000 : 72000;
  return perKbps * static_cast<uint32_t>(h.bitRateKbps) / static_cast<uint32_t>(h.sampleRateHz) +
         (h.padding ? 1 : 0);
}

// What the frames at the start of a stream tell: the Layer III frames that
// follow each other there with the first frame's version, layer and
// sampling rate, each with a valid header.
struct FrameWalk {
  Mp3FrameHeader first;
  uint64_t frames = 0;
  uint64_t bytes = 0;           // of those frames
  bool bitRateVaries = false;   // a frame's bit-rate index differs from the first's
};

uint32_t SamplesPerFrame(const Mp3FrameHeader& h) {
  return h.versionBit == 1 ? kLayer3SamplesPerFrameMpeg1 : kLayer3SamplesPerFrameMpeg2;
}

// Walks the frames of a stream of `size` bytes whose 4 bytes at an offset
// `headerAt(offset, bytes)` gives (false past the end).
template <typename HeaderAt>
FrameWalk WalkFrames(uint64_t size, HeaderAt headerAt) {
  FrameWalk walk;
  uint8_t bytes[4];
  if (!headerAt(0, bytes) || !IsLayer3FrameHeader(bytes)) return walk;
  walk.first = ReadFrameHeader(bytes);
  uint64_t at = 0;
  while (headerAt(at, bytes) && IsLayer3FrameHeader(bytes)) {
    const Mp3FrameHeader h = ReadFrameHeader(bytes);
    if (h.versionBit != walk.first.versionBit || h.mpeg25 != walk.first.mpeg25 ||
        h.sampleRateIndex != walk.first.sampleRateIndex) {
      break;
    }
    const uint32_t length = Layer3FrameLength(h);
    if (length < 4 || length > size - at) break;
    if (h.bitRateIndex != walk.first.bitRateIndex) walk.bitRateVaries = true;
    ++walk.frames;
    walk.bytes += length;
    at += length;
  }
  return walk;
}

uint32_t HeldTo32Bits(uint64_t value) {
  return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
}

uint32_t SampleCount(const FrameWalk& walk) {
  return HeldTo32Bits(walk.frames * SamplesPerFrame(walk.first));
}

// Whether a stream of `size` bytes is taken for MP3 audio.
bool Accepted(const FrameWalk& walk, uint64_t size) {
  return walk.frames >= kFramesToAccept || (walk.frames > 0 && walk.bytes == size);
}

// The WAV's average bytes per second: the first frame's bit rate where every
// frame has it; for a variable bit rate (whose first frame is often a Xing
// frame of some other rate) the frames' bytes over their playing time, so
// that players show the true length.
uint32_t AverageBytesPerSecond(const FrameWalk& walk) {
  const uint32_t firstFrames = static_cast<uint32_t>(walk.first.bitRateKbps) * 125;
  const uint64_t samples = walk.frames * SamplesPerFrame(walk.first);
  if (!walk.bitRateVaries || samples == 0) return firstFrames;
  return HeldTo32Bits((walk.bytes * static_cast<uint64_t>(walk.first.sampleRateHz) + samples / 2) /
                      samples);
}

// Samples per channel of a stream of `size` bytes: its Layer III frames, or
// an estimate from the first header's bit rate.
template <typename HeaderAt>
uint32_t CountSamples(uint64_t size, HeaderAt headerAt) {
  uint8_t bytes[4];
  if (!headerAt(0, bytes) || !HasFrameSync(bytes)) return 0;
  const FrameWalk walk = WalkFrames(size, headerAt);
  if (walk.frames > 0) return SampleCount(walk);
  const Mp3FrameHeader first = ReadFrameHeader(bytes);
  if (first.bitRateKbps == 0 || first.sampleRateHz == 0) return 0;
  return HeldTo32Bits(size * 8 * static_cast<uint64_t>(first.sampleRateHz) /
                      (static_cast<uint64_t>(first.bitRateKbps) * 1000));
}

// The input, closed when the conversion ends in any way.
struct InputFile {
  explicit InputFile(std::FILE* opened) : file(opened) {}
  ~InputFile() {
    if (file != nullptr) std::fclose(file);
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  std::FILE* file;
};

// 64-bit positions: the runtime's long is 32 bits on Windows.
bool SeekTo(std::FILE* file, uint64_t offset, int whence) {
#ifdef _WIN32
  return _fseeki64(file, static_cast<__int64>(offset), whence) == 0;
#else
  return fseeko(file, static_cast<off_t>(offset), whence) == 0;
#endif
}

bool TellPosition(std::FILE* file, uint64_t* position) {
#ifdef _WIN32
  const __int64 at = _ftelli64(file);
#else
  const off_t at = ftello(file);
#endif
  if (at < 0) return false;
  *position = static_cast<uint64_t>(at);
  return true;
}

// Reads up to `size` bytes at `offset`; the number read.
size_t ReadAt(std::FILE* file, uint64_t offset, uint8_t* bytes, size_t size) {
  if (!SeekTo(file, offset, SEEK_SET)) return 0;
  return std::fread(bytes, 1, size, file);
}

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string ErrorText(int error) { return std::strerror(error != 0 ? error : EIO); }

}  // namespace

bool HasFrameSync(const uint8_t bytes[4]) { return bytes[0] == 0xFF && bytes[1] >= 0xE0; }

bool IsLayer3FrameHeader(const uint8_t bytes[4]) {
  if (!HasFrameSync(bytes)) return false;
  const int version = (bytes[1] >> 3) & 3;  // 0 MPEG-2.5, 1 reserved, 2 MPEG-2, 3 MPEG-1
  const int layer = (bytes[1] >> 1) & 3;
  const int bitRateIndex = bytes[2] >> 4;
  const int sampleRateIndex = (bytes[2] >> 2) & 3;
  return version != 1 && layer == kLayer3Bits && bitRateIndex != 0 && bitRateIndex != 15 &&
         sampleRateIndex != 3;
}

int Mp3BitRateKbps(int versionBit, int layerBits, int index) {
  if (index < 1 || index > 14) return 0;
  switch (layerBits) {
    case 3: return kMpeg1Layer1Kbps[index - 1];
    case 2: return kMpeg1Layer2Kbps[index - 1];
    case 1: return versionBit == 1 ? kMpeg1Layer3Kbps[index - 1] : kMpeg2Layer3Kbps[index - 1];
    default: return 0;
  }
}

int Mp3SampleRateHz(int versionBit, bool mpeg25, int index) {
  if (index < 0 || index > 2) return 0;
  if (versionBit == 1) return kMpeg1SampleRateHz[index];
  return mpeg25 ? kMpeg25SampleRateHz[index] : kMpeg2SampleRateHz[index];
}

Mp3FrameHeader ReadFrameHeader(const uint8_t bytes[4]) {
  Mp3FrameHeader h;
  h.versionBit = (bytes[1] >> 3) & 1;
  h.mpeg25 = ((bytes[1] >> 3) & 3) == 0;
  h.layerBits = (bytes[1] >> 1) & 3;
  h.bitRateIndex = bytes[2] >> 4;
  h.sampleRateIndex = (bytes[2] >> 2) & 3;
  h.padding = ((bytes[2] >> 1) & 1) != 0;
  h.channelMode = bytes[3] >> 6;
  h.bitRateKbps = Mp3BitRateKbps(h.versionBit, h.layerBits, h.bitRateIndex);
  h.sampleRateHz = Mp3SampleRateHz(h.versionBit, h.mpeg25, h.sampleRateIndex);
  h.channels = (bytes[3] & 0xC0) == 0xC0 ? 1 : 2;
  return h;
}

uint32_t CountMp3Samples(const uint8_t* data, size_t size) {
  if (data == nullptr || size < 4) return 0;
  return CountSamples(size, [&](uint64_t at, uint8_t header[4]) {
    if (size - at < 4) return false;
    std::memcpy(header, data + at, 4);
    return true;
  });
}

uint32_t Id3v2TagLength(const uint8_t* bytes, size_t size) {
  if (size < kId3v2HeaderSize || std::memcmp(bytes, "ID3", 3) != 0) return 0;
  // The size is kept in four bytes of seven bits each ("synchsafe").
  for (size_t i = 6; i < 10; ++i)
    if (bytes[i] & 0x80) return 0;
  const uint32_t body = static_cast<uint32_t>(bytes[6]) << 21 | bytes[7] << 14 | bytes[8] << 7 |
                        bytes[9];
  const bool footer = (bytes[5] & kId3v2FooterFlag) != 0;
  return static_cast<uint32_t>(kId3v2HeaderSize) + body +
         (footer ? static_cast<uint32_t>(kId3v2HeaderSize) : 0);
}

Mp3StreamCheck CheckMp3Stream(const uint8_t* data, size_t size) {
  Mp3StreamCheck check;
  if (data == nullptr) return check;
  const FrameWalk walk = WalkFrames(size, [&](uint64_t at, uint8_t header[4]) {
    if (size < 4 || size - 4 < at) return false;
    std::memcpy(header, data + at, 4);
    return true;
  });
  check.accepted = Accepted(walk, size);
  check.sampleCount = SampleCount(walk);
  check.averageBytesPerSecond = AverageBytesPerSecond(walk);
  return check;
}

std::array<uint8_t, kWavHeaderSize> BuildWavHeader(const Mp3FrameHeader& header,
                                                   uint32_t mp3Length, uint32_t sampleCount) {
  return BuildWavHeader(header, mp3Length, sampleCount,
                        static_cast<uint32_t>(header.bitRateKbps) * 125);
}

std::array<uint8_t, kWavHeaderSize> BuildWavHeader(const Mp3FrameHeader& header,
                                                   uint32_t mp3Length, uint32_t sampleCount,
                                                   uint32_t averageBytesPerSecond) {
  std::array<uint8_t, kWavHeaderSize> h{};
  std::memcpy(&h[0], "RIFF", 4);
  PutLe32(&h[4], mp3Length + static_cast<uint32_t>(kWavHeaderSize - 8));
  std::memcpy(&h[8], "WAVEfmt ", 8);
  PutLe32(&h[16], kFormatChunkSize);
  PutLe16(&h[20], kMpegLayer3FormatTag);
  PutLe16(&h[22], static_cast<uint32_t>(header.channels));
  PutLe32(&h[24], static_cast<uint32_t>(header.sampleRateHz));
  PutLe32(&h[28], averageBytesPerSecond);
  PutLe16(&h[32], 1);  // block align
  PutLe16(&h[34], 0);  // bits per sample
  PutLe16(&h[36], kFormatExtraSize);
  PutLe16(&h[38], kMpegLayer3Id);
  PutLe32(&h[40], kMpegLayer3FlagPaddingOff);
  PutLe16(&h[44], kMp3BlockSize);
  PutLe16(&h[46], kMp3FramesPerBlock);
  PutLe16(&h[48], kMp3CodecDelay);
  std::memcpy(&h[50], "fact", 4);
  PutLe32(&h[54], 4);
  PutLe32(&h[58], sampleCount);
  std::memcpy(&h[62], "data", 4);
  PutLe32(&h[66], mp3Length);
  return h;
}

bool SameFilePath(const std::string& input, const std::string& output) {
  if (LowerCase(input) == LowerCase(output)) return true;
  // The same file under another spelling ("./a.mp3", a link): opening the
  // output would empty the input before it is read.
  std::error_code error;
  return std::filesystem::equivalent(std::filesystem::path(input),
                                     std::filesystem::path(output), error) &&
         !error;
}

bool ConvertMp3ToWavFile(const std::string& input, const std::string& output,
                         ConvertFailure* failure) {
  auto fail = [failure](std::string text, const char* caption, const std::string& path) {
    if (failure != nullptr) *failure = {std::move(text), caption, path};
    return false;
  };
  if (SameFilePath(input, output)) return fail(kSameFileText, kOpenOutputCaption, output);

  errno = 0;
  InputFile in(std::fopen(input.c_str(), "rb"));
  if (in.file == nullptr) return fail(ErrorText(errno), kOpenInputCaption, input);
  uint64_t size = 0;
  if (!SeekTo(in.file, 0, SEEK_END) || !TellPosition(in.file, &size))
    return fail(ErrorText(errno), kOpenInputCaption, input);
  if (size < 4) return fail(kTooShortText, kOpenInputCaption, input);

  // The audio starts behind the ID3v2 tags the file begins with.
  uint64_t audioStart = 0;
  for (;;) {
    uint8_t tag[kId3v2HeaderSize];
    const size_t got = ReadAt(in.file, audioStart, tag, sizeof tag);
    const uint32_t length = Id3v2TagLength(tag, got);
    if (length == 0) break;
    audioStart += length;
  }
  if (audioStart >= size) return fail(kInvalidMp3Text, kConverterCaption, input);
  const uint64_t audioLength = size - audioStart;
  if (audioLength > kMaxMp3Length) return fail(ErrorText(EFBIG), kOpenInputCaption, input);
  // Only a run of Layer III frames is taken for one, as decoders do when
  // they look for the stream: a sync word alone is found in any data.
  const FrameWalk walk = WalkFrames(audioLength, [&](uint64_t at, uint8_t header[4]) {
    return ReadAt(in.file, audioStart + at, header, 4) == 4;
  });
  if (std::ferror(in.file)) return fail(ErrorText(errno), kOpenInputCaption, input);
  if (!Accepted(walk, audioLength)) return fail(kInvalidMp3Text, kConverterCaption, input);
  if (!SeekTo(in.file, audioStart, SEEK_SET)) return fail(ErrorText(errno), kIoErrorCaption, input);

  const std::array<uint8_t, kWavHeaderSize> header =
      BuildWavHeader(walk.first, static_cast<uint32_t>(audioLength), SampleCount(walk),
                     AverageBytesPerSecond(walk));
  // The WAV is made beside the old one and takes its place only when whole:
  // a failure leaves the user's file as it was.
  int readError = 0;
  int writeError = 0;
  const FileReplaceResult result = ReplaceFileStreamed(
      output,
      [&](const FileBlockWriter& write) {
        if (!write(reinterpret_cast<const char*>(header.data()), header.size())) return false;
        std::vector<char> block(kCopyBlockBytes);
        uint64_t left = audioLength;
        while (left > 0) {
          const size_t want = static_cast<size_t>(std::min<uint64_t>(left, block.size()));
          errno = 0;
          const size_t got = std::fread(block.data(), 1, want, in.file);
          if (got == 0) {
            // Shorter than it was, or unreadable.
            readError = std::ferror(in.file) && errno != 0 ? errno : EIO;
            return false;
          }
          if (!write(block.data(), got)) return false;
          left -= got;
        }
        return true;
      },
      &writeError);
  switch (result) {
    case FileReplaceResult::kReplaced:
      return true;
    case FileReplaceResult::kNotCreated:
      return fail(ErrorText(writeError), kOpenOutputCaption, output);
    case FileReplaceResult::kWriteFailed:
      return fail(ErrorText(writeError), kIoErrorCaption, output);
    case FileReplaceResult::kNotCommitted:
      return fail(ErrorText(writeError), kCloseOutputCaption, output);
    case FileReplaceResult::kGivenUp:
      break;
  }
  return fail(ErrorText(readError), kIoErrorCaption, input);
}

}  // namespace korvana
