#pragma once
// MP3 files wrapped into WAV containers: a 70-byte RIFF/WAVE header that
// declares the MPEG Layer-3 wave format (format tag 85), with rates and
// channels from the first frame header, followed by the MP3 audio unchanged
// from its first frame on. A leading ID3v2 tag (titles, pictures: what most
// downloaded files begin with) is left out, as no WAV player expects one.
// Nothing is decoded; playback relies on the system's MPEG Layer-3 codec.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace korvana {

inline constexpr size_t kWavHeaderSize = 70;
inline constexpr uint16_t kMpegLayer3FormatTag = 85;
inline constexpr uint16_t kMp3BlockSize = 96;    // nBlockSize of the wave-format record
inline constexpr uint16_t kMp3CodecDelay = 1393;  // nCodecDelay, in samples

// The fields of an MPEG audio frame header that the WAV header needs.
struct Mp3FrameHeader {
  int versionBit = 0;    // b1 bit 3: 1 MPEG-1, 0 MPEG-2 (or 2.5)
  bool mpeg25 = false;   // b1 bits 4-3 both clear: the MPEG-2.5 extension
  int layerBits = 0;     // b1 bits 2-1: 1 Layer III, 2 Layer II, 3 Layer I, 0 reserved
  int bitRateIndex = 0;  // b2 bits 7-4
  int sampleRateIndex = 0;  // b2 bits 3-2
  bool padding = false;     // b2 bit 1
  int channelMode = 0;      // b3 bits 7-6; 3 = single channel
  int bitRateKbps = 0;      // from the tables; 0 for free format and invalid indexes
  int sampleRateHz = 0;     // from the tables; 0 for the reserved index
  int channels = 2;         // 1 for single channel, else 2
};

// Whether the four bytes start with the eleven frame-sync bits
// (b0 = 0xFF, b1 >= 0xE0).
bool HasFrameSync(const uint8_t bytes[4]);
// Whether they are the header of a frame this converter wraps: the sync
// bits, MPEG-1, MPEG-2 or MPEG-2.5 (not the reserved version), Layer III, a
// bit-rate index 1..14 (neither free format nor the forbidden 15) and a
// sampling-rate index 0..2.
bool IsLayer3FrameHeader(const uint8_t bytes[4]);

// Consecutive frames a stream must begin with to be taken for MP3 audio (as
// decoders ask before they lock on); a shorter stream must consist of whole
// frames only.
inline constexpr uint64_t kFramesToAccept = 3;

// What the converter makes of a stream (the bytes from the first frame on).
struct Mp3StreamCheck {
  bool accepted = false;        // kFramesToAccept valid frames, or nothing but frames
  uint32_t sampleCount = 0;     // samples per channel of the frames that follow each other
  uint32_t averageBytesPerSecond = 0;  // what the WAV declares
};
// The stream in memory, judged as ConvertMp3ToWavFile judges a file: the
// Layer III frames from its start with the first one's version and sampling
// rate. The average is the first frame's bit rate x 125 when every frame
// has that rate, else those frames' bytes over their playing time (their
// samples at the sampling rate), rounded: a variable bit rate file then
// shows its true length.
Mp3StreamCheck CheckMp3Stream(const uint8_t* data, size_t size);
// The frame header's fields; the sync bits are not checked here.
Mp3FrameHeader ReadFrameHeader(const uint8_t bytes[4]);
// Bit rate in kbit/s by version bit, layer bits and index 0..15 (0 when
// undefined: index 0 free format, 15, or the reserved layer).
int Mp3BitRateKbps(int versionBit, int layerBits, int index);
// Sampling rate in Hz by version bit and index 0..3 (index 3 gives 0). The
// MPEG-2.5 extension halves the MPEG-2 rates; taking it for MPEG-2 would
// declare twice the rate its frames are coded at.
int Mp3SampleRateHz(int versionBit, bool mpeg25, int index);

// Samples per channel in the stream: the frames from the start of `data`
// that follow each other with the first frame's version and layer, times the
// samples a frame holds; trailing bytes that are no frame (tags) are not
// counted. When no frame can be walked (free format), an estimate from the
// length and the first frame's bit rate, or 0.
uint32_t CountMp3Samples(const uint8_t* data, size_t size);

// The size of an ID3v2 tag header, and of its optional footer.
inline constexpr size_t kId3v2HeaderSize = 10;
// The length in bytes of the ID3v2 tag that `bytes` (the first
// kId3v2HeaderSize bytes of a file, or fewer) begins with: its header, the
// size its header gives (four 7-bit bytes) and its footer when the footer
// flag is set; 0 when they begin with no tag.
uint32_t Id3v2TagLength(const uint8_t* bytes, size_t size);

// The 70-byte header for an MP3 stream of `mp3Length` bytes holding
// `sampleCount` samples per channel.
std::array<uint8_t, kWavHeaderSize> BuildWavHeader(const Mp3FrameHeader& header,
                                                   uint32_t mp3Length, uint32_t sampleCount);
// The same with the average bytes per second given (the first form takes
// the header's bit rate x 125).
std::array<uint8_t, kWavHeaderSize> BuildWavHeader(const Mp3FrameHeader& header,
                                                   uint32_t mp3Length, uint32_t sampleCount,
                                                   uint32_t averageBytesPerSecond);

// Why a conversion stopped: the message text and its caption.
struct ConvertFailure {
  std::string text;
  std::string caption;
  std::string path;  // the input or output file
};

// Whether `input` and `output` name the same file: the same text without
// regard to letter case, or the same existing file by another spelling.
bool SameFilePath(const std::string& input, const std::string& output);

// Converts the MP3 file `input` into the WAV file `output`: ID3v2 tags at the
// start skipped, the stream judged as CheckMp3Stream judges it (a stream it
// does not accept is "Invalid MP3 format"), the header from the first frame,
// then the audio copied a block at a time (memory does not grow with the
// file). The WAV is written beside `output` and replaces it only when
// whole: after any failure an existing `output` is as it was. On failure
// returns false with the text and caption to show; `failure->path` names
// the file the failure concerns.
bool ConvertMp3ToWavFile(const std::string& input, const std::string& output,
                         ConvertFailure* failure);

// Message texts and captions of the converter.
inline constexpr char kSameFileText[] = "INPUT & OUTPUT files must be different...";
inline constexpr char kInvalidMp3Text[] = "Invalid MP3 format";
inline constexpr char kTooShortText[] = "The file is too short to be an MP3 file";
inline constexpr char kOpenInputCaption[] = "Error Opening Input File";
inline constexpr char kOpenOutputCaption[] = "Error Opening Output File";
inline constexpr char kConverterCaption[] = "MP3toWAV";
inline constexpr char kIoErrorCaption[] = "I/O Error";
inline constexpr char kCloseOutputCaption[] = "Error Closing Output File";

}  // namespace korvana
